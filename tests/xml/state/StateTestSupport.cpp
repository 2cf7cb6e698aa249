/*
 * Builds the projects that the state tests save, and turns projects into text that can be
 * compared. The fillers go through the model's own setters: one makes a small project with many
 * fields set by hand, the other a large one from a seeded generator. The describers read the
 * values back as lines of text and name cables by their place in the project instead of by
 * pointer, so that a saved project and its loaded copy can be compared. A further helper removes
 * objects from a filled project so that its observer can record them, and the last one gives the
 * dump as bytes.
 */
#include "StateTestSupport.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

// The ids and names match the objects fillDesignedProject makes: cable category 3 with mark 17,
// cable type 5, pipe category 4 with mark 8. Change them in both places. Each category comes
// before the mark that refers to it.
QStringList referenceRowStatements()
{
    return {
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (3, 'Power')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, "
                       "Active, Veins) values (17, 3, 'MK', 12.5, -1, '3x2.5')"),
        QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) "
                       "values (5, 'Signal', 255, 1)"),
        QStringLiteral("insert into CategoriesPipes(CategoryId, Name) values (4, 'Steel')"),
        QStringLiteral("insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, "
                       "Active) values (8, 4, 'PP', 33, -1)"),
    };
}

std::unique_ptr<CJBSProject> newProject()
{
    return std::make_unique<CJBSProject>(CJBSTransitUIConfig());
}

namespace {

// The project creates the cable, and the pointer is for further setup only. The ids are set after
// the cable has joined the project's keyed collection, so callers run Rekey once their cables are
// added.
CJBSProjectCablePipe* addCable(CJBSProject& project, long id, const QString& journalId)
{
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetId(CDatabaseId(id));
    cable->SetJournalId(journalId);
    return cable;
}

// The module joins the transit at once, and an id of 0 stands for one without a database row. Both
// image names come from the module's name: "M60" gives "M60_pp.jpg" and "M60_ex.jpg". The diameter
// range and the number of places are the same for each module made here.
CJBSSealedModule* addModule(CJBSTransit& transit, long id, const QString& name, long componentId,
    double width, double height)
{
    CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(componentId), /*add=*/true);
    module->SetId(CDatabaseId(id));
    module->SetName(name);
    module->SetExternalSize(width, height);
    module->SetDiameterRange(5, 30);
    module->SetCablesPlacesNum(4);
    module->SetPackPlanImage(name + QStringLiteral("_pp.jpg"));
    module->SetPackPlanExImage(name + QStringLiteral("_ex.jpg"));
    return module;
}

// The project must already hold cables K-12 and K-13, since the lookups below are not checked.
// Values are given to the transit's texts, options, filter, frame, objects, sleeve and
// installation, so that one lost between saving and loading shows up as a differing line in
// describeTransit.
void fillDesignedTransit(CJBSTransit& transit, CJBSProject& project)
{
    transit.SetId(CDatabaseId(11));
    transit.SetName(QStringLiteral("T-1"));
    transit.SetComment(QStringLiteral("comment \"quoted\" & <angled>"));
    transit.SetNameDraw(QStringLiteral("Проходка кабельная"));
    transit.SetNumberDraw(QStringLiteral("ЧТ-001"));
    transit.SetTextOnDetailSpec(QStringLiteral("spec text"));
    transit.SetGrouping(false);
    transit.SetConfigId(CDatabaseId(2));
    transit.SetImported(true);
    transit.SetExCompatible(true);
    transit.SetModulesType(2);
    transit.SetModified(true);
    transit.SetPackingPlanReserve(7.5);
    CJBSTransitUIConfig& config = transit.GetUIConfig();
    config.SetUseCableIds(true);
    config.SetShowLegend(false);
    config.SetShowHiddenLines(true);
    config.SetFont(QStringLiteral("Sans"));
    config.SetFrameBorder(QStringLiteral("A3.dxf"));
    config.SetEnglishLanguage(1);
    CJBSProductsFilter& filter = config.GetProductsFilter();
    filter.SetTypeFlags(CJBSProductsFilter::TypeEx | CJBSProductsFilter::TypeEmc);
    filter.SetEmcLevel(3);
    filter.SetLocalProductPreferred(false);
    filter.SetWallTypeRadioId(14516);
    filter.SetInstallationTypeRadioId(14531);

    // The frame is 240 wide with sections of 120 by 120, which makes two sections side by side and
    // one row.
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetClassId(CDatabaseId(1));
    frame.SetFrameId(CDatabaseId(1));
    frame.SetDraftInfoId(CDatabaseId(1));
    frame.SetMaterialId(CDatabaseId(1));
    frame.SetWeight(3.5);
    frame.SetSize(240, 120);
    frame.SetSectionSize(120, 120);

    CJBSProjectCablePipe* k12 = project.FindCablePipeByJournalId(QStringLiteral("K-12"));
    CJBSProjectCablePipe* k13 = project.FindCablePipeByJournalId(QStringLiteral("K-13"));
    // This cable has no journal id and no mark, so it can't be looked up as the other two are. It
    // is added after the project's first Rekey, which is why fillDesignedProject runs Rekey again
    // at its end.
    CJBSProjectCablePipe* unnumbered = addCable(project, 44, QString());
    unnumbered->SetDiameter(7.25);
    for (CJBSProjectCablePipe* cable : { k12, k13, unnumbered })
        transit.AddCablePipe(cable);

    CJBSSealedModule* placed = addModule(transit, 51, QStringLiteral("M60"), 103, 60, 60);
    placed->SetPosition(0, 120);
    // A half turn leaves the size of a module as it is, here 60 by 60.
    placed->SetRotation(CJBSSealedModule::RotationHalf, /*apply=*/false);
    placed->SetSelected(true);
    placed->SetWeight(1.25);
    placed->AddCable(k12);
    placed->AddCable(unnumbered);
    // At the upper-right corner: turned once, its stored size is the turned one.
    CJBSSealedModule* corner = addModule(transit, 52, QStringLiteral("M40"), 104, 40, 60);
    corner->SetSpecialPos(CJBSSealedObject::SpecialPosUpperRight);
    corner->SetPosition(180, 120);
    corner->SetWoc(true);
    corner->AddCable(k13);
    // This module has no row yet, carries no cables and is given no position, unlike the two
    // above.
    CJBSSealedModule* unplaced = addModule(transit, 0, QStringLiteral("M120"), 105, 120, 120);
    unplaced->SetSelected(true);
    transit.AddCompressionUnit(CDatabaseId(1), 120, 20, 0, 20, 2, QStringLiteral("cu"), 0)
        ->SetId(CDatabaseId(61));
    // The plate is allocated here and handed to the transit with add set, so it is not deleted
    // here. Its ids are set before the transfer and its position after it.
    auto* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    plate->SetId(CDatabaseId(62));
    plate->SetComponentId(CDatabaseId(1));
    transit.SetupSealedObject(/*add=*/true, QStringLiteral("cp.jpg"), 120, 120, plate);
    plate->SetPosition(120, 120);

    CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    sleeve.SetId(CDatabaseId(71));
    sleeve.SetSleeveId(CDatabaseId(1));
    sleeve.SetTypeId(CDatabaseId(10));
    sleeve.SetMaterialId(CDatabaseId(1));
    sleeve.SetDraftId(CDatabaseId(10));
    sleeve.SetWeight(4.5);
    sleeve.SetSealKit(true);

    CJBSInstallation& installation = transit.GetInstallation();
    installation.SetId(CDatabaseId(81));
    installation.SetMainInstallationTypeId(CDatabaseId(1));
    installation.SetSecondaryInstallationTypeId(CDatabaseId(2));
    installation.SetStripId(CDatabaseId(91));
    installation.SetClassCombinationId(CDatabaseId(2));
    installation.SetSecondaryClassId(CDatabaseId(2));
    installation.SetDepth(150);
    // Runs last, when the frame, the objects, the sleeve and the installation are all in place.
    transit.Validate();
}

} // namespace

// Ids and names of the categories, marks and cable type must agree with referenceRowStatements,
// which puts the same entries into a test's catalogue. The texts are chosen to be hard to store:
// Cyrillic letters, quotes, an ampersand, a line break and a very long note.
void fillDesignedProject(CJBSProject& project)
{
    project.SetId(CDatabaseId(7));
    project.SetUid(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    project.SetName(QStringLiteral("Проект «Север»"));
    project.SetResponsible(QStringLiteral("Иванов"));
    project.SetStatus(QStringLiteral("draft"));
    project.SetDeveloperLabel(QStringLiteral("Разраб."));
    project.SetDeveloper(QStringLiteral("Petrov"));
    project.SetTesterLabel(QStringLiteral("Пров."));
    project.SetTester(QStringLiteral("Sidorov"));
    project.SetTControllerLabel(QStringLiteral("Т.контр."));
    project.SetTController(QStringLiteral("A"));
    project.SetNControllerLabel(QStringLiteral("Н.контр."));
    project.SetNController(QStringLiteral("B"));
    project.SetApproverLabel(QStringLiteral("Утв."));
    project.SetApprover(QStringLiteral("C"));
    project.SetAgentDistr(QStringLiteral("Agent & Co"));
    // An XML parser turns a raw line break inside an attribute value into a space, so this text
    // comes back unchanged only if the break is written as character references.
    project.SetCustomerAddress(QStringLiteral("Street 1\r\nCity"));
    // Longer than any fixed attribute buffer.
    project.SetNotes(QString(3000, QLatin1Char('n')) + QStringLiteral(" \"end\""));
    project.GetUIConfig().SetEnglishLanguage(1);
    project.SetPackingPlanReserve(12.5);
    project.SetModified(true);

    // Categories come before marks because a mark points to its category. The objects made with
    // new are handed to the project's lists and are not deleted here.
    auto* category = new CJBSCategory(/*isCable=*/true);
    category->SetId(CDatabaseId(3));
    category->SetName(QStringLiteral("Power"));
    project.GetCategories(true).Add(category);
    auto* mark = new CJBSMark(/*isCable=*/true);
    mark->SetId(CDatabaseId(17));
    mark->SetName(QStringLiteral("MK"));
    mark->SetVeins(QStringLiteral("3x2.5"));
    mark->SetDiameter(12.5);
    mark->SetCategory(category);
    project.GetMarks(true).Add(mark);
    auto* pipeCategory = new CJBSCategory(/*isCable=*/false);
    pipeCategory->SetId(CDatabaseId(4));
    pipeCategory->SetName(QStringLiteral("Steel"));
    project.GetCategories(false).Add(pipeCategory);
    auto* pipeMark = new CJBSMark(/*isCable=*/false);
    pipeMark->SetId(CDatabaseId(8));
    pipeMark->SetName(QStringLiteral("PP"));
    pipeMark->SetDiameter(33);
    pipeMark->SetCategory(pipeCategory);
    project.GetMarks(false).Add(pipeMark);
    auto* type = new CJBSCablesType;
    type->SetId(CDatabaseId(5));
    type->SetName(QStringLiteral("Signal"));
    type->SetColor(255);
    project.GetCablesTypes().Add(type);

    // K-12 gets its data through a mark and a cable type, while K-13 has no mark and carries its
    // own category and diameter. Between them they cover both the set and the absent references in
    // describeCable.
    CJBSProjectCablePipe* k12 = addCable(project, 41, QStringLiteral("K-12"));
    k12->SetMark(mark);
    k12->SetCablesType(type);
    CJBSProjectCablePipe* k13 = addCable(project, 42, QStringLiteral("K-13"));
    k13->SetCategory(category);
    k13->SetDiameter(20.5);
    k13->SetPlastic(true);
    // A new entry is switched from cable to pipe here, and then takes a mark from the pipe list.
    CJBSProjectCablePipe* pipe = addCable(project, 43, QStringLiteral("P-1"));
    pipe->SetCable(false);
    pipe->SetMark(pipeMark);
    // Must come after the ids are set and before the next call, which looks up K-12 and K-13 by
    // journal id.
    project.GetCablesPipes().Rekey();

    fillDesignedTransit(*project.NewTransit(), project);

    // A nearly bare transit: an id, a name and two cables. It shares K-12 with the first transit,
    // so a change to that cable or its mark touches both transits as well as the project's own
    // cables. The pipe runs through this transit alone.
    CJBSTransit& cleared = *project.NewTransit();
    cleared.SetId(CDatabaseId(12));
    cleared.SetName(QStringLiteral("T-2"));
    cleared.AddCablePipe(k12);
    cleared.AddCablePipe(pipe);
    cleared.Validate();
    // Needed a second time for the cable without a journal id that fillDesignedTransit added after
    // the first call.
    project.GetCablesPipes().Rekey();
}

// Works on an empty project or on top of fillDesignedProject. In the second case the project's id,
// unique id and name are replaced and the new transits follow the existing ones. With zero
// transits only the project's own fields change.
void fillLargeDesignedProject(CJBSProject& project, int transits)
{
    // The fixed seed gives the same project on each run. The order of the draws is part of the
    // data: adding, removing or moving one changes the values drawn after it.
    QRandomGenerator random(300);
    project.SetId(CDatabaseId(9));
    project.SetUid(QStringLiteral("FEDCBA9876543210FEDCBA9876543210"));
    project.SetName(QStringLiteral("Судно пр. 22220, кабельные трассы"));
    project.SetModified(true);
    const QStringList moduleNames { QStringLiteral("RM 20"), QStringLiteral("RM 30"), QStringLiteral("RM 40"),
        QStringLiteral("RM 60") };
    // One counter serves transits, cables, modules and the other parts, so no id is given twice
    // here. It starts above the ids fillDesignedProject gives its objects. In the first transit
    // the transit takes 1001, its first cable 1002 and that cable's module 1003, so cable ids have
    // gaps between them.
    long nextId = 1000;
    for (int t = 1; t <= transits; ++t) {
        CJBSTransit& transit = *project.NewTransit();
        // Transits added since the last save have no row yet.
        transit.SetId(CDatabaseId(t % 10 == 0 ? 0 : ++nextId));
        transit.SetName(QStringLiteral("Т-%1").arg(t));
        transit.SetNameDraw(QStringLiteral("Проходка через переборку %1").arg(random.bounded(10, 200)));
        transit.SetModified(random.bounded(3) == 0);
        // The upper bound is excluded, so a transit gets 4 to 40 cables, laid out in at most 6
        // columns.
        const int cables = random.bounded(4, 41);
        const int columns = std::min(cables, 6);
        // Four module names give a cell of 60, the side of every module below whatever its name.
        const double cell = moduleNames.size() * 15.0;
        CJBSSealedFrame& frame = transit.GetSealedFrame();
        frame.SetClassId(CDatabaseId(1 + random.bounded(3)));
        frame.SetFrameId(CDatabaseId(1 + random.bounded(40)));
        frame.SetDraftInfoId(CDatabaseId(1 + random.bounded(40)));
        frame.SetMaterialId(CDatabaseId(1));
        frame.SetWeight(random.bounded(200, 2000) / 10.0);
        // The integer division rounds the number of rows up, and 20 is added for the compression
        // unit. With 14 cables in 6 columns that is (14 + 5) / 6 = 3 rows, so the height is 3 * 60
        // + 20 = 200.
        const double height = ((cables + columns - 1) / columns) * cell + 20;
        frame.SetSize(columns * cell, height);
        frame.SetSectionSize(columns * cell, cell);
        for (int c = 0; c < cables; ++c) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetId(CDatabaseId(++nextId));
            cable->SetJournalId(QStringLiteral("К-%1.%2").arg(t).arg(c + 1));
            // Gives diameters from 6.0 to 42.5 in steps of 0.1.
            cable->SetDiameter(random.bounded(60, 426) / 10.0);
            transit.AddCablePipe(cable);
            const QString& name = moduleNames[random.bounded(moduleNames.size())];
            // The component id follows from the name's place in the list: "RM 20" gives 100 and
            // "RM 60" gives 103.
            CJBSSealedModule* module = addModule(transit, ++nextId, name, 100 + moduleNames.indexOf(name), cell, cell);
            // Modules fill the grid row by row. For c = 8 with 6 columns the column is 2 and the
            // row is 1, which gives the position 120, 60.
            module->SetPosition((c % columns) * cell, (c / columns) * cell);
            module->AddCable(cable);
        }
        // The unit is as wide as the frame and starts where the rows of modules end: for the
        // height of 200 that is 180, or 3 * 60.
        transit.AddCompressionUnit(CDatabaseId(1), columns * cell, 20, 0, height - 20, 2,
                     QStringLiteral("cu.jpg"), 0)
            ->SetId(CDatabaseId(++nextId));
        // Unlike the sleeve of the designed transit, this one is left without a type;
        // StateDumpCacheTest sets one as an edit of its own.
        CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
        sleeve.SetId(CDatabaseId(++nextId));
        sleeve.SetSleeveId(CDatabaseId(1 + random.bounded(20)));
        sleeve.SetMaterialId(CDatabaseId(1));
        CJBSInstallation& installation = transit.GetInstallation();
        installation.SetId(CDatabaseId(++nextId));
        // Every fifth transit has an installation chosen. The draws are made in this branch alone,
        // so changing the condition also changes the transits that follow.
        if (t % 5 == 0) {
            installation.SetMainInstallationTypeId(CDatabaseId(1 + random.bounded(4)));
            installation.SetClassCombinationId(CDatabaseId(1 + random.bounded(8)));
            installation.SetDepth(random.bounded(150, 400));
        } else {
            // As the design leaves it: no installation type, the depth reset.
            installation.Reset();
        }
        transit.Validate();
    }
    // One call after the loop is enough, because no cable is looked up while the transits are
    // being made.
    project.GetCablesPipes().Rekey();
}

namespace {

// Six significant digits hide differences too small to matter after a number has gone through
// text: 20.5 stays "20.5", and 1234567 becomes "1.23457e+06".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString id(const CDatabaseId& value)
{
    return QString::number(value.GetValue());
}

// Gives the cable's place in the project's own order, counted from 0, or -1 if the project does
// not hold it. Pointers differ between a project and its loaded copy, but places agree when both
// hold the same cables in the same order. The search is linear and is repeated for each cable
// listed.
int cableIndex(const CJBSProject& project, const CJBSProjectCablePipe* cable)
{
    int index = 0;
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it, ++index) {
        if (it->second == cable)
            return index;
    }
    return -1;
}

// An absent mark, category or type is shown as a dash, which keeps it apart from one whose id is
// 0. The six strings fill the first six places in one step; each later call fills the lowest place
// left, so the order of the last two matters.
QString describeCable(const CJBSProjectCablePipe& cable)
{
    return QStringLiteral("cable %1 '%2' mark %3 category %4 type %5 d %6 cable %7 plastic %8")
        .arg(id(cable.GetId()), cable.GetJournalId(),
            cable.GetMark() ? id(cable.GetMark()->GetId()) : QStringLiteral("-"),
            cable.GetCategory() ? id(cable.GetCategory()->GetId()) : QStringLiteral("-"),
            cable.GetCablesType() ? id(cable.GetCablesType()->GetId()) : QStringLiteral("-"),
            number(cable.GetDiameter()))
        .arg(cable.IsCable())
        .arg(cable.IsPlastic());
}

// Cables appear in the transit's or module's own order, so a changed order shows as a difference
// too. A cable that the project does not hold appears as -1.
QString cableList(const CJBSProject& project, const CJBSTransitCablesPipes& cables)
{
    QStringList places;
    for (int i = 0; i < cables.GetCount(); ++i)
        places << QString::number(cableIndex(project, cables.GetAt(i)));
    return places.join(QLatin1Char(','));
}

// Any object gives two lines, and a module gives a third with what only modules have. The project
// is passed along just to turn the module's cables into places.
void describeSealedObject(
    QStringList& lines, const CJBSProject& project, const CJBSSealedObject& object)
{
    double width = 0, height = 0, x = 0, y = 0;
    object.GetExternalSize(width, height);
    object.GetPosition(x, y);
    lines << QStringLiteral("  object kind %1 id %2 component %3 size %4x%5 at %6,%7 special %8 "
                            "weight %9")
                 .arg(object.GetKind())
                 .arg(id(object.GetId()), id(object.GetComponentId()), number(width),
                     number(height), number(x), number(y))
                 .arg(object.GetSpecialPos())
                 .arg(number(object.GetWeight()))
          << QStringLiteral("   image '%1' selected %2")
                 .arg(object.GetImage())
                 .arg(object.IsSelected());
    // This check is what makes the cast below valid: only objects of the module kind are treated
    // as modules.
    if (object.GetKind() != CJBSSealedObject::KindModule)
        return;
    const auto& module = static_cast<const CJBSSealedModule&>(object);
    double minimum = 0, maximum = 0;
    module.GetDiameterRange(minimum, maximum);
    lines << QStringLiteral("   module '%1' rotation %2 images '%3' '%4' range %5-%6 places %7 "
                            "woc %8 cables %9")
                 .arg(module.GetName())
                 .arg(module.GetRotation())
                 .arg(module.GetPackPlanImage(), module.GetPackPlanExImage(), number(minimum),
                     number(maximum))
                 .arg(module.GetCablesPlacesNum())
                 .arg(module.IsWoc())
                 .arg(cableList(project, module.GetCables()));
}

// Appends the transit's own fields first, then its frame, cables, sealed objects, sleeve and
// installation. Sealed objects are written in list order, so the same objects in another order
// count as a difference. A new field of the transit is compared by the tests only once it is added
// here.
void describeTransit(QStringList& lines, const CJBSProject& project, const CJBSTransit& transit)
{
    const CJBSTransitUIConfig& config = transit.GetUIConfig();
    const CJBSProductsFilter& filter = config.GetProductsFilter();
    // The nine drawing options further down are written side by side without separators, so a
    // differing one is found by its position in the run.
    lines << QStringLiteral("transit %1 '%2' '%3' '%4' '%5' '%6' uid %7 modified %8")
                 .arg(id(transit.GetId()), transit.GetName(), transit.GetComment(),
                     transit.GetNameDraw(), transit.GetNumberDraw(), transit.GetTextOnDetailSpec(),
                     transit.GetUid())
                 .arg(transit.IsModified())
          << QStringLiteral(" grouping %1 config %2 plastic %3 active %4 ex %5 imported %6 type %7 "
                            "reserve %8")
                 .arg(transit.IsGrouping())
                 .arg(id(transit.GetConfigId()))
                 .arg(transit.IsPlastic())
                 .arg(transit.IsActive())
                 .arg(transit.IsExCompatible())
                 .arg(transit.IsImported())
                 .arg(transit.GetModulesType())
                 .arg(number(transit.GetPackingPlanReserve()))
          << QStringLiteral(" filter flags %1 emc %2 local %3 wall %4 installation %5")
                 .arg(filter.GetTypeFlags())
                 .arg(filter.GetEmcType())
                 .arg(filter.IsLocalProductPreferred())
                 .arg(filter.GetWallTypeRadioId())
                 .arg(filter.GetInstallationTypeRadioId())
          << QStringLiteral(" options %1%2%3%4%5%6%7%8%9")
                 .arg(config.GetUseCableIds())
                 .arg(config.GetShowSpecTable())
                 .arg(config.GetShowProjectName())
                 .arg(config.GetShowTransitName())
                 .arg(config.GetDrawNotesInModules())
                 .arg(config.GetNotUseCableIndicator())
                 .arg(config.GetUnicodeDrawingTexts())
                 .arg(config.GetShowLegend())
                 .arg(config.GetShowHiddenLines())
          << QStringLiteral(" font '%1' border '%2' language %3")
                 .arg(config.GetFont(), config.GetFrameBorder())
                 .arg(config.GetLanguageFlag());
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    double width = 0, height = 0, sectionWidth = 0, sectionHeight = 0;
    frame.GetSize(width, height);
    frame.GetSectionSize(sectionWidth, sectionHeight);
    lines << QStringLiteral(" frame class %1 frame %2 draft %3 material %4 weight %5 size %6x%7 "
                            "section %8x%9")
                 .arg(id(frame.GetClassId()), id(frame.GetFrameId()), id(frame.GetDraftInfoId()),
                     id(frame.GetMaterialId()), number(frame.GetWeight()), number(width),
                     number(height), number(sectionWidth), number(sectionHeight))
          << QStringLiteral(" cables %1").arg(cableList(project, transit.GetCablesPipes()));
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i)
        describeSealedObject(lines, project, *objects.GetAt(i));
    const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    lines << QStringLiteral(" sleeve %1 sleeve %2 type %3 material %4 draft %5 weight %6 kit %7")
                 .arg(id(sleeve.GetId()), id(sleeve.GetSleeveId()), id(sleeve.GetTypeId()),
                     id(sleeve.GetMaterialId()), id(sleeve.GetDraftId()),
                     number(sleeve.GetWeight()))
                 .arg(sleeve.HasSealKit());
    const CJBSInstallation& installation = transit.GetInstallation();
    lines << QStringLiteral(" installation %1 main %2 secondary %3 strip %4 combinations %5 %6 "
                            "secondary class %7 sleeve %8 depth %9")
                 .arg(id(installation.GetId()), id(installation.GetMainInstallationTypeId()),
                     id(installation.GetSecondaryInstallationTypeId()),
                     id(installation.GetStripId()), id(installation.GetClassCombinationId()),
                     id(installation.GetSleeveCombinationId()),
                     id(installation.GetSecondaryClassId()),
                     id(installation.GetSecondarySleeveId()))
                 .arg(installation.GetDepth());
}

} // namespace

// Two projects count as equal when these lines are equal, so whatever is not written here is not
// compared. Categories, marks and cable types appear only through the ids that cables refer to;
// their names and colours do not.
QStringList describeProject(const CJBSProject& project)
{
    QStringList lines;
    lines << QStringLiteral("project %1 '%2' uid %3 modified %4 language %5 reserve %6")
                 .arg(id(project.GetId()), project.GetName(), project.GetUid())
                 .arg(project.IsModified())
                 .arg(project.GetUIConfig().GetLanguageFlag())
                 .arg(number(project.GetPackingPlanReserve()));
    const QStringList texts = { project.GetResponsible(), project.GetStatus(),
        project.GetDeveloperLabel(), project.GetDeveloper(), project.GetTesterLabel(),
        project.GetTester(), project.GetTControllerLabel(), project.GetTController(),
        project.GetNControllerLabel(), project.GetNController(), project.GetApproverLabel(),
        project.GetApprover(), project.GetAgentDistr(), project.GetCustomerAddress(),
        project.GetNotes() };
    // An empty text still gives a line, so each text keeps its place in the list.
    for (const QString& text : texts)
        lines << QStringLiteral(" text '%1'").arg(text);
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    // Walks the cables in the order that cableIndex counts, so place 2 in a transit's cable list
    // means the third cable line here.
    for (auto it = cables.Begin(); it != cables.End(); ++it)
        lines << describeCable(*it->second);
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        describeTransit(lines, project, *transits.GetAt(i));
    return lines;
}

// The project needs at least one transit, and its observer must be set beforehand if the removals
// are to be recorded. Everything removed is also created here, so the transits, modules and cables
// that were there before remain.
void removeIntoJournal(CJBSProject& project)
{
    // The transit is removed together with the module in it. Its pointer is not used after the
    // removal.
    CJBSTransit* gone = project.NewTransit();
    gone->SetId(CDatabaseId(13));
    gone->SetName(QStringLiteral("T-3"));
    addModule(*gone, 54, QStringLiteral("M60"), 103, 60, 60);
    project.RemoveTransit(gone, /*record=*/true);

    CJBSTransit& designed = *project.GetTransits().GetAt(0);
    CJBSSealedModule* module = addModule(designed, 53, QStringLiteral("M40"), 104, 40, 40);
    designed.RemoveSealedObject(module, /*unplaceOnly=*/false);
    // The same kind of module as the one before but with id 0, so removal is exercised both with
    // and without a database row.
    CJBSSealedModule* unsaved = addModule(designed, 0, QStringLiteral("M40"), 104, 40, 40);
    designed.RemoveSealedObject(unsaved, /*unplaceOnly=*/false);

    CJBSProjectCablePipe* cable = addCable(project, 45, QStringLiteral("K-99"));
    cable->SetDiameter(9);
    // The cable got its id after it was added, so the collection is brought up to date before the
    // cable is deleted from it.
    project.GetCablesPipes().Rekey();
    project.DeleteCablePipe(cable);
}

// Removed transits are shown by id, name and number of objects, and removed objects by kind and
// id. Cables are described in full, in the same form as in describeProject, so the two outputs can
// be compared line by line.
QStringList describeJournal(CDRNDocProcessingHistory& journal)
{
    QStringList lines;
    const CJBSTransits& transits = journal.GetRemovedTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit& transit = *transits.GetAt(i);
        lines << QStringLiteral("transit %1 '%2' objects %3")
                     .arg(id(transit.GetId()), transit.GetName())
                     .arg(transit.GetSealedObjects().GetCount());
    }
    const CJBSSealedObjects& objects = journal.GetRemovedSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i)
        lines << QStringLiteral("object kind %1 id %2")
                     .arg(objects.GetAt(i)->GetKind())
                     .arg(id(objects.GetAt(i)->GetId()));
    const CJBSProjectCablesPipes& cables = journal.GetRemovedCables();
    for (auto it = cables.Begin(); it != cables.End(); ++it)
        lines << describeCable(*it->second);
    return lines;
}

// Saves into memory the way a dump goes to a file. A failed save marks the running test as failed
// and still returns whatever was written. EXPECT is used because the ASSERT macros return without
// a value, which a function with a result does not allow.
QByteArray dumpBytes(CDRNXMLDUMPio& dump, const CJBSProject& project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(dump.SaveDump(project, buffer, &error)) << error.toStdString();
    return buffer.data();
}
