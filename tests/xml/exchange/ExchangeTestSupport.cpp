/*
 * Prepares the data the exchange tests run on: the rows of a catalogue database, a project in
 * memory and the raw bytes of files. The catalogue is a list of SQL statements, which the fixture
 * class hands on through its catalogueStatements() override. The project is built from the bottom
 * up: categories, marks and cable types first, then the cables that point at them, and last a
 * transit that takes cables already made. Ids and names agree between the two, for example mark 17
 * "ВВГнг" and cable type 5 "Сигнальный", so a change on one side usually needs the same change on
 * the other.
 */
#include "ExchangeTestSupport.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <QFile>

QStringList exchangeCatalogueStatements()
{
    QStringList rows = catalogueFixtureStatements() + installationChoiceStatements();
    // Rows come after the rows they refer to: categories before the marks that carry their ids,
    // and further down the cable types before their compatibility pairs.
    rows << QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (3, 'Силовые')")
         << QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (6, 'Связь')")
         << QStringLiteral("insert into CategoriesPipes(CategoryId, Name) values (4, 'Сталь')")
         << QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, "
                           "Active, Veins) values (17, 3, 'ВВГнг', 12.5, -1, '3x2,5')")
         << QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, "
                           "Active, Veins) values (18, null, 'КВВГ', 9.3, 0, '')")
         << QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, "
                           "Active, Veins) values (19, 6, 'Кабель \"А&Б\"', 21.75, -1, '4x1\n1x0,5')")
         << QStringLiteral("insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, "
                           "Active) values (8, 4, 'ПНД', 33, -1)");
    // Only the first element spells out std::tuple; it fixes the element type that the other
    // braced lists convert to. The ids run 5, 7, 6, 8 while the sort order runs 1 to 4, so a
    // reader that sorts by id gives a different order. Colours hold red in the lowest byte: 255 is
    // 0x0000FF, red, and 16711680 is 0xFF0000, blue.
    for (const auto& [id, name, color, order] :
        { std::tuple { 5, "Сигнальный", 255, 1 }, { 7, "Оптический", 16777215, 2 },
            { 6, "Контрольный", 16711680, 3 }, { 8, "Силовой", 0, 4 } }) {
        rows << QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) "
                               "values (%1, '%2', %3, %4)")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(color)
                    .arg(order);
    }
    // The pairs are stored in either order: compatibility holds both ways.
    rows << QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (5, 8)")
         << QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (6, 5)");
    return rows;
}

std::unique_ptr<CJBSProject> newExchangeProject()
{
    return std::make_unique<CJBSProject>(CJBSTransitUIConfig());
}

CJBSCategory* addCategory(CJBSProject& project, long id, const QString& name, bool cable)
{
    auto* category = new CJBSCategory(cable);
    category->SetId(CDatabaseId(id));
    category->SetName(name);
    project.GetCategories(cable).Add(category);
    return category;
}

// Leaves the mark without a category; a caller that wants one sets it on the returned pointer,
// which is the same object that was given to the project.
CJBSMark* addMark(CJBSProject& project, long id, const QString& name, const QString& veins,
    double diameter, bool cable)
{
    auto* mark = new CJBSMark(cable);
    mark->SetId(CDatabaseId(id));
    mark->SetName(name);
    mark->SetVeins(veins);
    mark->SetDiameter(diameter);
    project.GetMarks(cable).Add(mark);
    return mark;
}

CJBSCablesType* addCableType(CJBSProject& project, long id, const QString& name, std::uint32_t color)
{
    auto* type = new CJBSCablesType;
    type->SetId(CDatabaseId(id));
    type->SetName(name);
    type->SetColor(color);
    project.GetCablesTypes().Add(type);
    return type;
}

CJBSProjectCablePipe* addCable(CJBSProject& project, long id, const QString& journalId, bool cable)
{
    CJBSProjectCablePipe* added = project.NewCablePipe();
    added->SetId(CDatabaseId(id));
    added->SetJournalId(journalId);
    added->SetCable(cable);
    // The id is set after the project has made the object, so the collection must be keyed again
    // before the cable can be found under that id.
    project.GetCablesPipes().Rekey();
    return added;
}

// IndependentReaderTest.cpp expects 18 elements in the export of this project and 14 in that of
// its transit, so adding or removing an object here can change both numbers.
void fillSmallDesignedProject(CJBSProject& project)
{
    project.SetUid(QStringLiteral("7E3A19C04B2D4F6E8A1B2C3D4E5F6071"));
    // The quotes and the ampersand here, the angle brackets in the address and the line break in
    // the notes are characters that XML must escape; tests compare these texts after a round trip.
    project.SetName(QStringLiteral("Причал №3 & \"Север\""));
    project.SetResponsible(QStringLiteral("Иванов И.И."));
    project.SetStatus(QStringLiteral("В работе"));
    project.SetDeveloperLabel(QStringLiteral("Разраб."));
    project.SetDeveloper(QStringLiteral("Петров"));
    project.SetApproverLabel(QStringLiteral("Утв."));
    project.SetCustomerAddress(QStringLiteral("г. Мурманск, <пирс 2>"));
    project.SetNotes(QStringLiteral("Первая строка\nвторая строка"));
    project.SetPackingPlanReserve(12.5);
    project.SetModified(true);

    CJBSCategory* power = addCategory(project, 3, QStringLiteral("Силовые"), true);
    CJBSMark* mark = addMark(project, 17, QStringLiteral("ВВГнг"), QStringLiteral("3x2,5"), 12.5, true);
    mark->SetCategory(power);
    CJBSMark* pipeMark = addMark(project, 8, QStringLiteral("ПНД"), QString(), 33, false);
    CJBSCablesType* signal = addCableType(project, 5, QStringLiteral("Сигнальный"), 255);

    CJBSProjectCablePipe* k1 = addCable(project, 41, QStringLiteral("K-1"));
    k1->SetMark(mark);
    k1->SetCablesType(signal);
    // K-2 has no mark, so its category and diameter are set on the cable itself, while K-1 gets a
    // mark that has both.
    CJBSProjectCablePipe* k2 = addCable(project, 42, QStringLiteral("K-2"));
    k2->SetCategory(power);
    k2->SetDiameter(7.3);
    CJBSProjectCablePipe* pipe = addCable(project, 43, QStringLiteral("Т-5"), /*cable=*/false);
    pipe->SetMark(pipeMark);
    CJBSProjectCablePipe* unnumbered = addCable(project, 44, QString());
    unnumbered->SetDiameter(18.25);

    CJBSTransit* transit = project.NewTransit();
    transit->SetName(QStringLiteral("Ввод 1"));
    transit->SetComment(QStringLiteral("Борт, шп. 42"));
    transit->SetNameDraw(QStringLiteral("Проходка кабельная"));
    transit->SetNumberDraw(QStringLiteral("КВ.001"));
    transit->SetGrouping(false);
    transit->SetConfigId(CDatabaseId(1));
    transit->SetPackingPlanReserve(20);
    CJBSTransitUIConfig& config = transit->GetUIConfig();
    config.SetUseCableIds(true);
    config.SetFont(QStringLiteral("ISOCPEUR"));
    config.SetFrameBorder(QStringLiteral("A3"));
    config.SetEnglishLanguage(1);
    CJBSProductsFilter& filter = config.GetProductsFilter();
    filter.SetTypeFlags(CJBSProductsFilter::TypeEx | CJBSProductsFilter::TypeEmc);
    filter.SetEmcLevel(3);
    filter.SetWallTypeRadioId(14516);
    filter.SetInstallationTypeRadioId(14531);

    CJBSSealedFrame& frame = transit->GetSealedFrame();
    frame.SetClassId(CDatabaseId(1));
    frame.SetFrameId(CDatabaseId(1));
    frame.SetDraftInfoId(CDatabaseId(1));
    frame.SetMaterialId(CDatabaseId(1));
    frame.SetSize(100, 160);
    frame.SetSectionSize(60, 120);

    // The pipe Т-5 is left out on purpose of this list, so the project holds four cables and pipes
    // but the transit only three.
    for (CJBSProjectCablePipe* cable : { k1, k2, unnumbered })
        transit->AddCablePipe(cable);
    CJBSSealedModule* placed = transit->NewSealedModule(CDatabaseId(27), /*add=*/true);
    placed->SetExternalSize(20, 27);
    placed->SetPosition(0, 120);
    placed->SetRotation(CJBSSealedModule::RotationHalf, /*apply=*/false);
    // K-2 goes into no module, which leaves one cable that belongs to the transit but has no place
    // in the frame.
    placed->AddCable(k1);
    placed->AddCable(unnumbered);
    CJBSSealedModule* filler = transit->NewSealedModule(CDatabaseId(201), /*add=*/true);
    filler->SetExternalSize(60, 60);
    transit->AddCompressionUnit(CDatabaseId(1), 60, 15, 0, 15, 0.5, QStringLiteral("cu.pln"), 0);
    auto* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    plate->SetComponentId(CDatabaseId(1));
    transit->SetupSealedObject(/*add=*/true, QStringLiteral("cp.pln"), 60, 120, plate);
    // Set after SetupSealedObject(), so that (120, 35) is the final position whatever the setup
    // assigns.
    plate->SetPosition(120, 35);

    CJBSSealedSleeve& sleeve = transit->GetSealedSleeve();
    sleeve.SetSleeveId(CDatabaseId(1));
    sleeve.SetTypeId(CDatabaseId(91));
    sleeve.SetMaterialId(CDatabaseId(1));
    sleeve.SetDraftId(CDatabaseId(1));
    sleeve.SetWeight(2.25);

    CJBSInstallation& installation = transit->GetInstallation();
    installation.SetMainInstallationTypeId(CDatabaseId(1));
    installation.SetSecondaryInstallationTypeId(CDatabaseId(2));
    installation.SetStripId(CDatabaseId(91));
    installation.SetClassCombinationId(CDatabaseId(2));
    installation.SetDepth(100);
}

// An empty file and one that cannot be opened give the same result, so a test that must tell them
// apart has to check for the file itself.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray testDataFile(const QString& name)
{
    // The directory macro has to be a string literal, because it is joined to "/" at compile time.
    return fileBytes(QStringLiteral(KVX_EXCHANGE_TEST_DATA_DIR "/") + name);
}
