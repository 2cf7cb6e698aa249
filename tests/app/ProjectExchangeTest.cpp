// A project travels through an exchange file as a person sends it: «Экспорт» of the project
// window, then «Импорт» → «Проекты» of the program; files the import refuses are told and
// leave the database as it was.
#include "AutoDesignDialogDriver.h"
#include "GridCables.h"
#include "SettingsPageFixture.h"
#include "SpecificationLines.h"

#include "catalogue/CDRNDictionary.h"
#include "db/CDRNStorage.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/UserActions.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

const int exchangeExportCommand = 12728;
const int exchangeImportCommand = 12729;

class ProjectExchangeTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }

    void choose(int command)
    {
        QAction* item = app->GetMainWnd()->GetMenu()->findCommand(command);
        ASSERT_TRUE(item) << command;
        item->trigger();
    }

    /// Exports the active project with the project window's command into `path`.
    void exportProject(const QString& path)
    {
        prompts.answerSaveFile(path);
        choose(exchangeExportCommand);
        ASSERT_TRUE(QFile::exists(path));
    }

    /// Imports `path` with the program's command; the project it opened, or null.
    CDRNDoc* importProject(const QString& path)
    {
        const qsizetype before = documents().size();
        prompts.answerOpenFiles({ path });
        choose(exchangeImportCommand);
        return documents().size() > before ? documents().back() : nullptr;
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        return path;
    }

    /// The rows of the reference books and the number of rows of every table: what an import
    /// may change in the database.
    QString databaseRows() const
    {
        CDRNStorage& storage = *app->GetStorage();
        QString rows;
        for (const QString& table : columnOf(storage,
                 QStringLiteral("select name as n from sqlite_master where type = 'table' order by name"))
                 .split(QLatin1Char(','))) {
            rows += table + QLatin1Char(' ')
                + QString::number(numberOf(storage, QStringLiteral("select count(*) as n from \"%1\"").arg(table)))
                + QLatin1Char('\n');
        }
        for (const char* sql : { "select MarkCableId || '|' || Name || '|' || ifnull(Veins, '') || '|' || ExternalDiameter "
                                 "|| '|' || ifnull(CategoryId, '') as n from MarksCables order by MarkCableId",
                 "select CategoryId || '|' || Name as n from CategoriesCables order by CategoryId",
                 "select CableTypeId || '|' || Name || '|' || Color as n from CablesTypes order by CableTypeId" })
            rows += columnOf(storage, QString::fromUtf8(sql)) + QLatin1Char('\n');
        return rows;
    }

    QTemporaryDir m_folder;
};

QString installationOf(const CJBSTransit& transit)
{
    const CJBSInstallation& installation = transit.GetInstallation();
    return QStringLiteral("монтаж %1 %2 сочетания %3 %4 вторая сторона %5 %6 полоса %7 глубина %8 зеркально %9")
        .arg(installation.GetMainInstallationTypeId().GetValue())
        .arg(installation.GetSecondaryInstallationTypeId().GetValue())
        .arg(installation.GetClassCombinationId().GetValue())
        .arg(installation.GetSleeveCombinationId().GetValue())
        .arg(installation.GetSecondaryClassId().GetValue())
        .arg(installation.GetSecondarySleeveId().GetValue())
        .arg(installation.GetStripId().GetValue())
        .arg(installation.GetDepth())
        .arg(installation.IsFirstMirrored() * 10 + installation.IsSecondMirrored());
}

TEST_F(ProjectExchangeTest, AnExportedProjectImportsWithTheSameTransitsStatusAndSpecification)
{
    // Two cable types the book holds compatible, and a third compatible with neither.
    CDRNStorage* storage = app->GetStorage();
    runStatements(*storage,
        { QStringLiteral("insert into CablesTypes(Name, Color, SortOrder) values ('Силовой', 255, 1)"),
            QStringLiteral("insert into CablesTypes(Name, Color, SortOrder) values ('Контрольный', 65280, 2)"),
            QStringLiteral("insert into CablesTypes(Name, Color, SortOrder) values ('Связь «КИП»', 16711680, 3)"),
            QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values "
                           "((select CableTypeId from CablesTypes where Name = 'Силовой'), "
                           "(select CableTypeId from CablesTypes where Name = 'Контрольный'))") });
    CDRNDictionary dictionary(storage);
    CJBSCablesType_Serializator reader(storage, &project->GetCablesTypes());
    CJBSCablesType* types[] = { reader.GetCablesType(dictionary.FindCableTypeId(QStringLiteral("Силовой"))),
        reader.GetCablesType(dictionary.FindCableTypeId(QStringLiteral("Контрольный"))),
        reader.GetCablesType(dictionary.FindCableTypeId(QStringLiteral("Связь «КИП»"))) };
    for (CJBSCablesType* type : types)
        ASSERT_TRUE(type);

    // Transits as a journal gives them: numbered cables of random diameters about the class's
    // module ranges; the first two mix the compatible types, the third carries the third type.
    CDatabaseId classId;
    CDatabaseId material;
    ASSERT_TRUE(GridCables::findFrameClass(storage, QStringLiteral("VA"), classId, material));
    const std::vector<double> diameters = GridCables::diameters(storage, classId);
    ASSERT_FALSE(diameters.empty());
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::size_t> pickDiameter(0, diameters.size() - 1);
    std::uniform_real_distribution<double> shift(-0.3, 0.3);
    const QString names[] = { QStringLiteral("Ввод 1, шп. 42"), QStringLiteral("Щит ЩР-14 «север»"),
        QStringLiteral("Кабельный проход К-3") };
    const int counts[] = { 9, 14, 4 };
    for (int t = 0; t < 3; ++t) {
        CJBSTransit* transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(names[t]);
        for (int c = 0; c < counts[t]; ++c) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetJournalId(QStringLiteral("%1-К%2").arg(c % 2 ? "ЩР" : "ГРЩ").arg(100 * (t + 1) + c));
            cable->SetDiameter(std::round((diameters[pickDiameter(random)] + shift(random)) * 10) / 10);
            cable->SetCablesType(t == 2 ? types[2] : types[c % 2]);
            transit->AddCablePipe(cable);
        }
    }
    project->GetUIConfig().SetMassOperationType(7);
    project->GetUIConfig().SetTopVariationDiam(0);
    document->RefreshProjectTree(false);
    AutoDesignDialogDriver::designProjectFromMenu(mainWindow(), QStringLiteral("VA"));
    ASSERT_FALSE(HasFatalFailure());
    const CJBSTransits& sent = project->GetTransits();
    for (int t = 0; t < sent.GetCount(); ++t) {
        ASSERT_TRUE(sent.GetAt(t)->GetSealedFrame().IsDefined()) << t;
        EXPECT_TRUE(sent.GetAt(t)->GetInstallation().GetMainInstallationTypeId().IsValid()) << t;
        EXPECT_EQ(sent.GetAt(t)->GetStatus() & CJBSTransit::StatusIncompatibleSections, 0) << t;
    }
    // The design mixed the compatible types in a section: without their compatibility a
    // transit turns red.
    for (CJBSCablesType* type : types) {
        type->ClearCompatible();
        type->EnsureCompatibleList();
    }
    bool mixed = false;
    for (int t = 0; t < 2; ++t) {
        sent.GetAt(t)->Validate();
        mixed = mixed || (sent.GetAt(t)->GetStatus() & CJBSTransit::StatusIncompatibleSections) != 0;
    }
    EXPECT_TRUE(mixed);
    CJBSCablesType_Serializator(storage, &project->GetCablesTypes()).LoadCompatibility();
    for (int t = 0; t < 2; ++t)
        sent.GetAt(t)->Validate();

    const QString path = m_folder.filePath(QStringLiteral("Насосная №2.xml"));
    exportProject(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QString installationLines;
    for (const QByteArray& line : written.readAll().split('\n')) {
        if (line.contains("<installation") || line.contains("<frame") || line.contains("<sleeve"))
            installationLines += QString::fromUtf8(line);
    }
    CDRNDoc* imported = importProject(path);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(prompts.messages().isEmpty());
    const CJBSTransits& received = imported->GetProject()->GetTransits();
    ASSERT_EQ(received.GetCount(), sent.GetCount());
    for (int t = 0; t < sent.GetCount(); ++t) {
        SCOPED_TRACE(sent.GetAt(t)->GetName().toStdString());
        CJBSTransit& original = *sent.GetAt(t);
        CJBSTransit& copy = *received.GetAt(t);
        EXPECT_EQ(copy.GetName(), original.GetName());
        EXPECT_EQ(copy.GetStatus(), original.GetStatus());
        EXPECT_EQ(copy.GetCablesPipes().GetCount(), original.GetCablesPipes().GetCount());
        EXPECT_EQ(installationOf(copy).toStdString(), installationOf(original).toStdString()) << installationLines.toStdString();
        const QStringList articles = specificationLines(storage, original);
        EXPECT_FALSE(articles.isEmpty());
        EXPECT_EQ(specificationLines(storage, copy).join(QLatin1Char('\n')).toStdString(),
            articles.join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(ProjectExchangeTest, ARefusedFileIsToldWithItsPlaceAndChangesNothing)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n"
                            "<project name=\"Причал №3\" version=\"1\">\r\n";
    // A cable of a mark the book lacks: its reading adds the mark, which a refusal takes back.
    const QByteArray newMark = "\t<cable journal_id=\"К-1\" diameter=\"21.4\" is_cable=\"1\" mark=\"КГН-новая\" "
                               "veins=\"3x2,5\" cable_type=\"Новый тип\">\r\n\t</cable>\r\n";
    const QByteArray tail = "</project>\r\n";
    const QByteArray longValue(1024 * 1024 + 1, 'x');
    QByteArray manyAttributes;
    for (int i = 0; i < 1000000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    // A start tag of 16 MB in attributes each under the limit of a value.
    QByteArray longTag;
    for (int i = 0; longTag.size() < 16 * 1000 * 1000; ++i)
        longTag += " n" + QByteArray::number(i) + "=\"" + QByteArray(100000, 'n') + "\"";
    // Where the limits stop reading depends on how the parser counts them: those cases name
    // no column, and any column is taken.
    const int anyColumn = 0;
    const struct {
        const char* name;
        QByteArray content;
        int line;
        int column;
        int reason;
    } cases[] = {
        { "с меткой порядка байтов", "\xEF\xBB\xBF" + head + newMark + tail, 1, 1, 24277 },
        { "с неверным UTF-8", head + newMark + "\t<cable journal_id=\"К-\xC3\x28\">\r\n\t</cable>\r\n" + tail, 6, 24, 24276 },
        { "оборванный", head + newMark + "\t<transit name=\"Ввод 1\">\r\n\t\t<cable journal_id=\"К-1\"", 7, 26, 24278 },
        { "со значением больше 1 МиБ", head + newMark + "\t<cable journal_id=\"" + longValue + "\">\r\n" + tail, 6, 22 + 1024 * 1024, 24279 },
        { "с тегом в 16 МБ", head + newMark + "\t<transit" + longTag + ">\r\n\t</transit>\r\n" + tail, 6, anyColumn, 24279 },
        { "с миллионом атрибутов", head + newMark + "\t<transit" + manyAttributes + ">\r\n\t</transit>\r\n" + tail, 6, anyColumn, 24279 },
        { "с ошибкой после новой марки", head + newMark + "\t<transit name=\"Ввод 1\">\r\n\t\t<cable journal_id=\"К-2\" diameter=18.25></cable>\r\n\t</transit>\r\n" + tail, 7, 36, 24276 },
        { "с атрибутом без значения", head + newMark + "\t<transit name=\"Ввод 1\">\r\n\t\t<frame class=\"YB\" broken type=\"1\" config=\"YB-S\" material_id=\"0\">\r\n\t\t</frame>\r\n\t</transit>\r\n" + tail, 7, 28, 251 },
        { "с атрибутом дважды", head + newMark + "\t<transit name=\"Ввод 1\">\r\n\t\t<cable journal_id=\"К-1\" mark=\"КГН-новая\" mark=\"КГН\">\r\n\t\t</cable>\r\n\t</transit>\r\n" + tail, 7, 48, 252 },
        { "с чужим закрывающим тегом", head + newMark + "\t<transit name=\"Ввод 1\">\r\n\t\t<cable journal_id=\"К-1\" diameter=\"18.25\">\r\n\t\t</cabel>\r\n\t</transit>\r\n" + tail, 8, 10, 253 },
    };
    const QString before = databaseRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromUtf8(c.name) + QStringLiteral(".xml"), c.content);
        const qsizetype messagesBefore = prompts.messages().size();
        prompts.answerMessage(MessageService::Answer::Ok);
        EXPECT_EQ(importProject(path), nullptr);
        ASSERT_EQ(prompts.messages().size(), messagesBefore + 1);
        const QString placeholder = QStringLiteral("\u0001");
        const QString expected = StringTable::text(24275)
                                     .arg(QDir::toNativeSeparators(path))
                                     .arg(c.line)
                                     .arg(c.column == anyColumn ? placeholder : QString::number(c.column))
                                     .arg(StringTable::text(c.reason));
        const QString shown = prompts.messages().back().text;
        if (c.column == anyColumn) {
            const QStringList sides = expected.split(placeholder);
            bool isNumber = false;
            shown.mid(sides[0].size(), shown.size() - sides[0].size() - sides[1].size()).toLongLong(&isNumber);
            EXPECT_TRUE(shown.startsWith(sides[0]) && shown.endsWith(sides[1]) && isNumber) << shown.toStdString();
        } else {
            EXPECT_EQ(shown.toStdString(), expected.toStdString());
        }
        EXPECT_EQ(prompts.messages().back().icon, MessageService::Icon::Stop);
        EXPECT_EQ(databaseRows().toStdString(), before.toStdString());
    }
    EXPECT_EQ(documents().size(), 1);

    // The same file whole is taken, and adds its mark and type.
    const qsizetype shown = prompts.messages().size();
    const QString whole = writeFile(QStringLiteral("целый.xml"), head + newMark + tail);
    ASSERT_TRUE(importProject(whole));
    EXPECT_EQ(prompts.messages().size(), shown);
    EXPECT_NE(databaseRows(), before);
}

TEST_F(ProjectExchangeTest, AFileWithNamesAProjectCannotHoldTwiceIsRefusedSayingWhichAndTheProjectStillSaves)
{
    const QString path = writeFile(QStringLiteral("Дубли.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n"
        "<project name=\"Дубли\" version=\"1\">\r\n"
        "\t<cable journal_id=\"К-7\" diameter=\"14.3\" is_cable=\"1\" mark=\"ВВГ-дубль\" veins=\"3x1,5\">\r\n\t</cable>\r\n"
        "\t<cable journal_id=\"К-8\" diameter=\"16\" is_cable=\"1\">\r\n\t</cable>\r\n"
        "\t<cable journal_id=\"К-7\" diameter=\"18.2\" is_cable=\"1\">\r\n\t</cable>\r\n"
        "\t<transit name=\"Ввод 1\">\r\n\t\t<cable journal_id=\"К-7\">\r\n\t\t</cable>\r\n\t</transit>\r\n"
        "\t<transit name=\"ВВОД 1\">\r\n\t</transit>\r\n"
        "\t<transit name=\"Ввод 2\">\r\n\t</transit>\r\n"
        "</project>\r\n");
    const QString before = databaseRows();
    prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_EQ(importProject(path), nullptr);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text.toStdString(),
        StringTable::text(24280)
            .arg(QDir::toNativeSeparators(path),
                StringTable::text(24281) + QLatin1Char('\n') + StringTable::text(24282).arg(QStringLiteral("К-7"))
                    + QLatin1Char('\n') + StringTable::text(24283).arg(QStringLiteral("ВВОД 1")))
            .toStdString());
    EXPECT_EQ(databaseRows().toStdString(), before.toStdString());

    // Told which names, the user mends the file; it imports and the project saves.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray mended = file.readAll();
    file.close();
    mended.replace("journal_id=\"К-7\" diameter=\"18.2\"", "journal_id=\"К-9\" diameter=\"18.2\"");
    mended.replace("\"ВВОД 1\"", "\"Ввод 1а\"");
    CDRNDoc* imported = importProject(writeFile(QStringLiteral("Дубли исправлено.xml"), mended));
    ASSERT_TRUE(imported);
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(imported->GetProject()->GetTransits().GetCount(), 3);
    EXPECT_EQ(imported->GetProject()->GetCablesPipes().GetCount(), 3);
    document = imported;
    project = imported->GetProject();
    saveAs(QStringLiteral("Дубли"));
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_FALSE(imported->IsModified());
    EXPECT_EQ(storedProjects(QStringLiteral("Дубли")), 1);
}

/// The modules, compression units and cover plates of `transit` with their places, one line
/// each, sorted: the plan a person sees.
QString planOf(const CJBSTransit& transit)
{
    QStringList lines;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject& object = *objects.GetAt(i);
        double x = 0.0;
        double y = 0.0;
        object.GetPosition(x, y);
        lines << QStringLiteral("%1 %2 в (%3, %4)").arg(object.GetKind()).arg(object.GetComponentId().GetValue()).arg(x).arg(y);
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// The trial's path: a designed project whose transit was copied into it is exported and
// imported, the imported project is saved, a transit of it is cleared and designed again as
// the program's messages advise, and the project is saved and reopened. The design's removed
// modules and fillers lose their rows: every module stands once at its place, and the
// reopened transits are whole with the plan and specification they had.
TEST_F(ProjectExchangeTest, AnImportedProjectDesignedAgainAfterItsSaveStoresEachModuleOnceAtItsPlace)
{
    CDRNStorage* storage = app->GetStorage();
    CDatabaseId classId;
    CDatabaseId material;
    ASSERT_TRUE(GridCables::findFrameClass(storage, QStringLiteral("VA"), classId, material));
    const std::vector<double> diameters = GridCables::diameters(storage, classId);
    ASSERT_FALSE(diameters.empty());
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> pickDiameter(0, diameters.size() - 1);
    for (int t = 0; t < 2; ++t) {
        CJBSTransit* transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        for (int c = 0; c < 7 + 3 * t; ++c) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            // Two cables of each transit have no journal id, as typed on its cables page.
            if (c >= 2)
                cable->SetJournalId(QStringLiteral("%1-К%2").arg(c % 2 ? "ЩР" : "ГРЩ").arg(100 * (t + 1) + c));
            cable->SetDiameter(diameters[pickDiameter(random)]);
            transit->AddCablePipe(cable);
        }
    }
    project->GetUIConfig().SetMassOperationType(7);
    document->RefreshProjectTree(false);
    AutoDesignDialogDriver::designProjectFromMenu(mainWindow(), QStringLiteral("VA"));
    ASSERT_FALSE(HasFatalFailure());
    const auto choose = [&](const QString& menu, const QString& item) {
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { menu, item }));
    };
    const QString projectMenu = QStringLiteral("Текущий проект");
    clickNode(ProjectTreeNodes::TransitNode, project->GetTransits().GetAt(0));
    choose(projectMenu, QStringLiteral("Копировать объект ..."));
    choose(projectMenu, QStringLiteral("Вставить объект ..."));
    ASSERT_EQ(project->GetTransits().GetCount(), 3);

    std::vector<QString> exported;
    for (int t = 0; t < project->GetTransits().GetCount(); ++t)
        exported.push_back(planOf(*project->GetTransits().GetAt(t)));
    const QString path = m_folder.filePath(QStringLiteral("Котельная №1.xml"));
    exportProject(path);
    CDRNDoc* imported = importProject(path);
    ASSERT_TRUE(imported);
    document = imported;
    project = imported->GetProject();
    const CJBSTransits& transits = project->GetTransits();
    // Imported, every transit is whole with the plan it was exported with.
    ASSERT_EQ(transits.GetCount(), 3);
    for (int t = 0; t < transits.GetCount(); ++t) {
        EXPECT_EQ(transits.GetAt(t)->GetStatus(), 0) << t;
        EXPECT_EQ(planOf(*transits.GetAt(t)).toStdString(), exported[std::size_t(t)].toStdString()) << t;
    }
    saveAs(QStringLiteral("Котельная №1, принятая"));
    CJBSTransit* copy = transits.GetAt(1);
    ASSERT_EQ(copy->GetName(), QStringLiteral("Копия Транзит 1"));

    clickNode(ProjectTreeNodes::TransitNode, copy);
    prompts.answerMessage(MessageService::Answer::Yes);
    choose(QStringLiteral("Текущий ввод"), QStringLiteral("Очистить"));
    ASSERT_EQ(copy->GetSealedObjects().GetCount(), 0);
    AutoDesignDialogDriver::designProjectFromMenu(mainWindow(), QStringLiteral("VA"));
    ASSERT_FALSE(HasFatalFailure());
    std::vector<QString> plans;
    std::vector<QStringList> specifications;
    for (int t = 0; t < transits.GetCount(); ++t) {
        ASSERT_EQ(transits.GetAt(t)->GetStatus(), 0) << t;
        plans.push_back(planOf(*transits.GetAt(t)));
        specifications.push_back(specificationLines(storage, *transits.GetAt(t)));
    }
    choose(projectMenu, QStringLiteral("Сохранить"));

    const QString ofProject = QStringLiteral("(select TransitId from Transit where ProjectId = %1)").arg(project->GetId().GetValue());
    EXPECT_EQ(numberOf(*storage, QStringLiteral("select count(*) as n from (select TransitId, TopLeftX, TopLeftY "
                                                "from SealedModules where TransitId in %1 "
                                                "group by TransitId, TopLeftX, TopLeftY having count(*) > 1)")
                                     .arg(ofProject)),
              0);
    long held = 0;
    for (int t = 0; t < transits.GetCount(); ++t) {
        for (int i = 0; i < transits.GetAt(t)->GetSealedObjects().GetCount(); ++i)
            held += transits.GetAt(t)->GetSealedObjects().GetAt(i)->GetKind() == CJBSSealedObject::KindModule;
    }
    EXPECT_EQ(numberOf(*storage, QStringLiteral("select count(*) as n from SealedModules where TransitId in %1").arg(ofProject)), held);

    closeWindow(document);
    openStored(QStringLiteral("Котельная №1, принятая"));
    ASSERT_EQ(project->GetTransits().GetCount(), 3);
    for (int t = 0; t < 3; ++t) {
        CJBSTransit& reopened = *project->GetTransits().GetAt(t);
        SCOPED_TRACE(reopened.GetName().toStdString());
        EXPECT_EQ(reopened.GetStatus(), 0);
        EXPECT_EQ(planOf(reopened).toStdString(), plans[std::size_t(t)].toStdString());
        EXPECT_EQ(specificationLines(storage, reopened).join(QLatin1Char('\n')).toStdString(),
                  specifications[std::size_t(t)].join(QLatin1Char('\n')).toStdString());
    }
}

} // namespace
