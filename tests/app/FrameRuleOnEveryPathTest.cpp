// The rule of the frames a transit may take for what it routes, met on every path a person
// changes what a transit routes or brings a transit in: the frame goes at once, one message
// names the transit and why, and the save that follows says nothing more.
#include "SettingsPageFixture.h"

#include "AutoDesignDialogDriver.h"
#include "SpecificationLines.h"
#include "TreeDrops.h"

#include "app/CDRNApp.h"
#include "db/CDRNStorage.h"
#include "fw/CommandIds.h"
#include "import/DRNXLSRecord.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/dialogs/CEditProjectCablePipe.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/views/CKVXTransitCablesPipesForm.h"
#include "ui/views/CPipesGroupForm.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

/// What a transit routes.
struct Routed {
    int cables = 0;
    int plasticPipes = 0;
};

/// A transit's name and why the rule took its frame.
using Refused = std::pair<QString, QString>;

/// The program's window on a project whose transits a test designs by hand, as an earlier build
/// or another installation may have left them, and then changes as a person does.
class FrameRuleOnEveryPath : public SettingsPageFixture {
protected:
    CDRNStorage& storage() const { return *app->GetStorage(); }

    /// A transit `name` of the shown project in the first frame (or frame `frameType`) of class
    /// `frameClass`, with its first configuration and material, routing `routed`: cables and
    /// pipes of journal ids like a switchboard's and diameters drawn in 8 to 30 mm.
    CJBSTransit* addTransit(const QString& name, const char* frameClass, Routed routed, const char* frameType = nullptr)
    {
        CJBSTransit* transit = document->CreateNewTransit();
        EXPECT_TRUE(transit);
        if (!transit)
            return nullptr;
        transit->SetName(name);
        route(transit, routed);
        const long classId = numberOf(storage(), QStringLiteral("select ClassId as n from Classes where Name = '%1'")
                                                     .arg(QString::fromUtf8(frameClass)));
        const QString typeCondition
            = frameType ? QStringLiteral(" and FrameType = '%1'").arg(QString::fromUtf8(frameType)) : QString();
        const long frameId = numberOf(storage(),
            QStringLiteral("select min(FrameId) as n from Frames where ClassId = %1%2").arg(classId).arg(typeCondition));
        const long draftId = numberOf(storage(),
            QStringLiteral("select min(DraftInfoId) as n from FramesDraftsInfo where FrameId = %1").arg(frameId));
        EXPECT_GT(draftId, 0) << frameClass;
        transit->SetModulesType(static_cast<int>(numberOf(storage(),
            QStringLiteral("select SealingModulesType as n from Classes where ClassId = %1").arg(classId))));
        CJBSSealedFrame& frame = transit->GetSealedFrame();
        frame.SetClassId(CDatabaseId(classId));
        frame.SetFrameId(CDatabaseId(frameId));
        frame.SetDraftInfoId(CDatabaseId(draftId));
        frame.SetMaterialId(CDatabaseId(numberOf(storage(),
            QStringLiteral("select min(MaterialId) as n from DraftMaterials where DraftInfoId = %1").arg(draftId))));
        transit->NoteDesignMadeForItsCables();
        transit->Validate();
        document->RefreshProjectTree(false);
        return transit;
    }

    /// Lays `routed` through `transit`.
    void route(CJBSTransit* transit, Routed routed)
    {
        std::uniform_real_distribution<double> diameter(8.0, 30.0);
        const QString prefix = transit->GetName().section(QLatin1Char(' '), -1);
        const auto lay = [&](int count, bool plastic) {
            for (int i = 0; i < count; ++i) {
                CJBSProjectCablePipe* item = transit->GetProject()->NewCablePipe();
                item->SetCable(!plastic);
                item->SetPlastic(plastic);
                item->SetJournalId(QStringLiteral("%1-%2%3").arg(prefix, plastic ? QStringLiteral("Т") : QStringLiteral("К"))
                                       .arg(++m_items));
                item->SetDiameter(std::round(diameter(m_random) * 10) / 10);
                transit->AddCablePipe(item);
            }
        };
        lay(routed.cables, false);
        lay(routed.plasticPipes, true);
    }

    /// What the rule says of a class for plastic pipes only, and of one that takes one item.
    static QString plasticOnly(const char* frameClass) { return StringTable::text(332).arg(QString::fromUtf8(frameClass)); }
    static QString oneItem(const char* frameClass, int count)
    {
        return StringTable::text(333).arg(QString::fromUtf8(frameClass)).arg(count);
    }
    /// The one message that names the transits of project `projectName` that lost their frames.
    static QString refusedMessage(const QString& projectName, const std::vector<Refused>& transits)
    {
        QString text = StringTable::text(331).arg(projectName);
        for (const auto& [name, why] : transits)
            text += QLatin1Char('\n') + StringTable::text(278).arg(name, why);
        return text;
    }
    /// Expects one message since the first `before`, with `text` and the exclamation icon.
    void expectToldOnce(qsizetype before, const QString& text) const
    {
        ASSERT_EQ(prompts.messages().size(), before + 1);
        EXPECT_EQ(prompts.messages().back().text, text);
        EXPECT_EQ(prompts.messages().back().icon, Icon::Exclamation);
    }
    /// The lines of the transit's specification that name its frame class.
    QStringList frameLines(CJBSTransit& transit, const char* frameClass) const
    {
        return specificationLines(&storage(), transit).filter(QString::fromUtf8(frameClass));
    }

    /// Adds a cable of diameter `diameter` to `transit` on its cables page, as a person does.
    void addCableOnItsPage(CJBSTransit* transit, const QString& diameter)
    {
        clickNode(ProjectTreeNodes::TransitCablesNode, transit);
        auto* form = findView<CKVXTransitCablesPipesForm>();
        ASSERT_TRUE(form && form->GetTransit() == transit);
        const int before = transit->GetCablesPipes().GetCount();
        auto* field = control<QComboBox>(form, 20097);
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        UserActions::typeText(field, diameter);
        QTest::mouseClick(control<QPushButton>(form, CKVXTransitCablesPipesForm::AddButton), Qt::LeftButton);
        ASSERT_EQ(transit->GetCablesPipes().GetCount(), before + 1);
    }
    /// Runs `step` on the next dialog of class `Dialog`.
    template <class Dialog> void inNext(std::function<void(Dialog&)> step) { m_dialogs->handleNext<Dialog>(std::move(step)); }
    /// The dialogs are scripted until a save, which runs the program's own save dialog.
    void saveUnscripted(const QString& name)
    {
        m_dialogs.reset();
        saveAs(name);
        m_dialogs.emplace();
    }

    std::optional<ScriptedDialogs> m_dialogs { std::in_place };
    std::mt19937 m_random { 152 };
    int m_items = 0;
};

using TransitCablesForm = CKVXTransitCablesPipesForm;

/// The cable or pipe of `form`'s list at `row` chosen with a click.
void clickRow(TransitCablesForm* form, int row)
{
    CColorList* list = form->GetList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
}

/// Unticks «Пластиковая» (`checkId`) of `dialog` where it is ticked, then clicks `ok`.
void untickPlasticAndConfirm(QWidget& dialog, int checkId, QPushButton* ok)
{
    auto* plastic = dialog.findChild<QCheckBox*>(QString::number(checkId));
    ASSERT_TRUE(plastic && plastic->isVisible() && plastic->isEnabled());
    if (plastic->isChecked())
        plastic->click();
    ASSERT_FALSE(plastic->isChecked());
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// A transit's cables page, its pipes page and the project's pipes page change what a transit
// routes: the frame that no longer fits goes at once, the transit shows unfinished, one message
// names it and why, and its specification lists no frame. The save and the reopening that follow
// say nothing more, and the frame stays gone.
TEST_F(FrameRuleOnEveryPath, ThePagesOfCablesAndPipesTakeAFrameThatNoLongerFitsAwayAtOnceAndSayWhyOnce)
{
    const struct {
        const char* what;
        QString name;
        const char* frameClass;
        Routed routed;
        QString why;
        std::function<void(CJBSTransit*)> change;
    } cases[] = {
        { "a second cable added on the cables page of a one-cable transit", QStringLiteral("Ввод ЩР-1"), "YD", { 1, 0 },
            oneItem("YD", 2),
            [this](CJBSTransit* transit) { addCableOnItsPage(transit, QStringLiteral("17.5")); } },
        { "a cable added beside the plastic pipe on the cables page", QStringLiteral("Ввод ТП-2"), "PA", { 0, 1 },
            plasticOnly("PA"),
            [this](CJBSTransit* transit) { addCableOnItsPage(transit, QStringLiteral("21.3")); } },
        { "the plastic pipe made not plastic on the transit's pipes page", QStringLiteral("Ввод ТП-3"), "PA", { 0, 1 },
            plasticOnly("PA"),
            [this](CJBSTransit* transit) {
                clickNode(ProjectTreeNodes::TransitPipesNode, transit);
                auto* form = findView<TransitCablesForm>();
                ASSERT_TRUE(form && form->GetTransit() == transit);
                clickRow(form, 0);
                inNext<CEditTransitCablePipe>(
                    [](CEditTransitCablePipe& dialog) { untickPlasticAndConfirm(dialog, 15044, dialog.okButton()); });
                QTest::mouseClick(control<QPushButton>(form, TransitCablesForm::EditButton), Qt::LeftButton);
                ASSERT_EQ(m_dialogs->runs(), 1);
                ASSERT_FALSE(transit->GetCablesPipes().GetAt(0)->IsPlastic());
            } },
        { "the plastic pipe made not plastic on the project's pipes page", QStringLiteral("Ввод ТП-4"), "PA", { 0, 1 },
            plasticOnly("PA"),
            [this](CJBSTransit* transit) {
                clickNode(ProjectTreeNodes::ProjectPipesNode, project);
                auto* form = findView<CPipesGroupForm>();
                ASSERT_TRUE(form);
                CJBSProjectCablePipe* pipe = transit->GetCablesPipes().GetAt(0);
                auto* list = control<CColorList>(form, CPipesGroupForm::List);
                const QList<QTreeWidgetItem*> rows = list->findItems(pipe->GetJournalId(), Qt::MatchExactly, 0);
                ASSERT_EQ(rows.size(), 1);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
                inNext<CEditProjectCablePipe>([](CEditProjectCablePipe& dialog) {
                    untickPlasticAndConfirm(
                        dialog, CEditProjectCablePipe::PlasticCheck, dialog.findChild<QPushButton*>(QStringLiteral("1")));
                });
                // The edit of the selected rows, as the right mouse button opens it.
                QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(rows.front()).center());
                ASSERT_EQ(m_dialogs->runs(), 1);
                ASSERT_FALSE(pipe->IsPlastic());
            } },
    };
    const QString projectName = QStringLiteral("Подстанция 110 кВ «Северная»");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.emplace();
        CJBSTransit* transit = addTransit(c.name, c.frameClass, c.routed);
        ASSERT_TRUE(transit);
        project->SetName(projectName);
        ASSERT_TRUE(transit->Validate()) << "the transit is whole before the change";
        ASSERT_FALSE(frameLines(*transit, c.frameClass).isEmpty());
        markUnmodified(transit);
        prompts.answerMessage(Answer::Ok);
        const qsizetype before = prompts.messages().size();
        c.change(transit);
        ASSERT_FALSE(HasFatalFailure());
        expectToldOnce(before, refusedMessage(projectName, { { c.name, c.why } }));
        EXPECT_FALSE(transit->GetSealedFrame().HasClassId());
        EXPECT_FALSE(transit->GetSealedFrame().GetFrameId().IsValid());
        EXPECT_NE(transit->GetStatus(), 0) << "shown unfinished";
        EXPECT_TRUE(transit->IsModified());
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(frameLines(*transit, c.frameClass), QStringList());
    }

    const qsizetype told = prompts.messages().size();
    saveUnscripted(projectName);
    EXPECT_EQ(prompts.messages().size(), told) << "the save says nothing more";
    closeWindow(document);
    openStored(projectName);
    EXPECT_EQ(prompts.messages().size(), told) << "nor does the reopening";
    for (const auto& c : cases) {
        const CJBSTransit* reopened = project->FindTransitByName(c.name);
        ASSERT_TRUE(reopened) << c.name.toStdString();
        EXPECT_FALSE(reopened->GetSealedFrame().HasClassId()) << c.name.toStdString();
    }
}

// Transit files of a project an earlier build stored, holding three cables in a frame of one
// and a frame the catalogue retired since, are pasted, dropped, and imported within their
// project file: each time the transits lose those frames (the retired frame's class stays), one
// message names both with why, the transit of a frame still supplied keeps it, and the save
// that follows says nothing more.
TEST_F(FrameRuleOnEveryPath, TransitFilesLoseTheFramesTheyMayNotTakeWhenPastedDroppedOrImported)
{
    const QString origin = QStringLiteral("Танкер «Анадырь»");
    project->SetName(origin);
    const QString crowded = QStringLiteral("Ввод ЩР-1");
    const QString retired = QStringLiteral("Ввод Т-3");
    const QString kept = QStringLiteral("Ввод Отсек 12");
    CJBSTransit* transits[] = { addTransit(crowded, "YD", { 3, 0 }), addTransit(retired, "VA", { 4, 0 }, "4"),
        addTransit(kept, "VA", { 5, 0 }, "2") };
    // Each transit copied as a person copies it, and the project exported.
    QList<QUrl> files;
    for (CJBSTransit* transit : transits) {
        ASSERT_TRUE(transit);
        tree()->setCurrentItem(nodeIn(tree(), ProjectTreeNodes::TransitNode, transit));
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Копировать объект ...") }));
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_TRUE(copied && copied->urls().size() == 1);
        files << copied->urls().front();
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString projectFile = folder.filePath(QStringLiteral("Танкер Анадырь.xml"));
    prompts.answerSaveFile(projectFile);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Экспорт ...") }));
    ASSERT_TRUE(QFileInfo::exists(projectFile));
    // The catalogue of this build no longer supplies frame VA 4, as an upgrade retires frames.
    ASSERT_TRUE(storage().Execute(QStringLiteral("update Frames set IsActive = 0 where FrameType = '4' and ClassId = "
                                                 "(select ClassId from Classes where Name = 'VA')")));
    const std::vector<Refused> told { { crowded, oneItem("YD", 3) },
        { retired, StringTable::text(336).arg(QStringLiteral("VA"), QStringLiteral("4")) } };
    const auto filesOffered = [&files] {
        auto* data = new QMimeData;
        data->setUrls(files);
        return data;
    };

    const struct {
        const char* how;
        std::function<void()> bringIn;
    } ways[] = {
        { "pasted with Ctrl+V",
            [&] {
                ASSERT_TRUE(UserActions::clickToolBarButton(mainWindow(), fw::IdFileNew));
                QApplication::clipboard()->setMimeData(filesOffered());
                // The new window gives its tree the keyboard.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            } },
        { "dropped",
            [&] {
                ASSERT_TRUE(UserActions::clickToolBarButton(mainWindow(), fw::IdFileNew));
                document = documents().back();
                const std::unique_ptr<QMimeData> dragged(filesOffered());
                EXPECT_EQ(TreeDrops::dragAndDrop(tree(), tree()->topLevelItem(0), *dragged), Qt::CopyAction);
            } },
        { "imported",
            [&] {
                prompts.answerOpenFiles({ projectFile });
                ASSERT_TRUE(UserActions::chooseMenuItem(
                    mainWindow(), { QStringLiteral("Система"), QStringLiteral("Импорт"), QStringLiteral("Проекты...") }));
            } },
    };
    int number = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const qsizetype windows = documents().size();
        prompts.answerMessage(Answer::Ok);
        const qsizetype before = prompts.messages().size();
        way.bringIn();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(documents().size(), windows + 1);
        document = documents().back();
        project = document->GetProject();
        expectToldOnce(before, refusedMessage(project->GetName(), told));
        ASSERT_EQ(project->GetTransits().GetCount(), 3);
        CJBSTransit* lost = project->FindTransitByName(crowded);
        const CJBSTransit* retiredFrame = project->FindTransitByName(retired);
        CJBSTransit* stays = project->FindTransitByName(kept);
        ASSERT_TRUE(lost && retiredFrame && stays);
        EXPECT_FALSE(lost->GetSealedFrame().HasClassId());
        EXPECT_EQ(lost->GetCablesPipes().GetCount(), 3);
        EXPECT_EQ(frameLines(*lost, "YD"), QStringList());
        EXPECT_EQ(retiredFrame->GetSealedFrame().GetClassId(), transits[1]->GetSealedFrame().GetClassId());
        EXPECT_FALSE(retiredFrame->GetSealedFrame().GetFrameId().IsValid());
        EXPECT_EQ(retiredFrame->GetCablesPipes().GetCount(), 4);
        EXPECT_EQ(stays->GetSealedFrame().GetFrameId(), transits[2]->GetSealedFrame().GetFrameId());
        EXPECT_FALSE(frameLines(*stays, "VA").isEmpty());

        const qsizetype afterwards = prompts.messages().size();
        saveUnscripted(QStringLiteral("%1, %2").arg(origin).arg(++number));
        EXPECT_EQ(prompts.messages().size(), afterwards) << "the save says nothing more";
    }
}

// A journal that routes three more cables through a transit of a round seal of one cable:
// the import takes the frame away before its design, and tells it once.
TEST_F(FrameRuleOnEveryPath, AJournalRoutingMoreCablesThroughATransitOfOneCableTakesItsFrameAway)
{
    const QString name = QStringLiteral("ЩР-1");
    CJBSTransit* transit = addTransit(name, "YD", { 1, 0 });
    ASSERT_TRUE(transit);
    project->SetName(QStringLiteral("Насосная станция II подъёма"));
    project->GetUIConfig().SetMassOperationType(7);
    project->GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
    PreviewRows rows;
    const QStringList cells[] = {
        { QStringLiteral("№"), QStringLiteral("Ø"), QString(), QString(), QString(), QStringLiteral("Маршрут") },
        { QStringLiteral("1Э-12"), QStringLiteral("14,2"), QString(), QString(), QString(), name },
        { QStringLiteral("1Э-13"), QStringLiteral("9,8"), QString(), QString(), QString(), name },
        { QStringLiteral("2К-4/1"), QStringLiteral("21,5"), QString(), QString(), QString(), name },
    };
    int number = 0;
    for (const QStringList& row : cells) {
        CPreviewString line;
        for (int c = 0; c < row.size(); ++c)
            line.SetAt(c + 1, row[c]);
        rows.emplace(++number, line);
    }
    document->SetImportSource(rows, { 1, 2, 0, 0, 0, 6 }, { QStringLiteral("Журнал ЩР"), true, false, false, false });
    m_dialogs->handleNext<CAutoDesign>(
        [](CAutoDesign& dialog) { AutoDesignDialogDriver::designSolidWithClass(dialog, QStringLiteral("VA")); });
    m_dialogs->handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
    prompts.answerMessage(Answer::Ok);
    const qsizetype before = prompts.messages().size();
    EXPECT_TRUE(document->ImportCablesJournal());
    ASSERT_EQ(transit->GetCablesPipes().GetCount(), 4);
    const QString told = refusedMessage(project->GetName(), { { name, oneItem("YD", 4) } });
    QStringList refusals;
    for (qsizetype i = before; i < prompts.messages().size(); ++i) {
        if (prompts.messages().at(i).text.startsWith(StringTable::text(331).arg(project->GetName())))
            refusals << prompts.messages().at(i).text;
    }
    EXPECT_EQ(refusals, QStringList { told });
    // The design that follows gives the transit a class that takes its cables.
    const CDatabaseId oneCable(numberOf(storage(), QStringLiteral("select ClassId as n from Classes where Name = 'YD'")));
    EXPECT_NE(transit->GetSealedFrame().GetClassId(), oneCable);
}

// A transit of a class for plastic pipes only whose pipe is deleted routes nothing: it keeps
// its design, and is told nothing, when it is saved and reopened from the database, from its
// state file at the next start and from an exchange file.
TEST_F(FrameRuleOnEveryPath, ATransitThatRoutesNothingKeepsItsDesignAtEveryOpening)
{
    const QString projectName = QStringLiteral("Котельная №2, ПНД");
    const QString name = QStringLiteral("Ввод ТП-7");
    CJBSTransit* transit = addTransit(name, "PA", { 0, 1 });
    ASSERT_TRUE(transit);
    project->SetName(projectName);
    const CJBSSealedFrame& designed = transit->GetSealedFrame();
    const CDatabaseId classId = designed.GetClassId();
    const CDatabaseId frameId = designed.GetFrameId();
    const CDatabaseId draftId = designed.GetDraftInfoId();

    clickNode(ProjectTreeNodes::TransitPipesNode, transit);
    auto* form = findView<TransitCablesForm>();
    ASSERT_TRUE(form && form->GetTransit() == transit);
    clickRow(form, 0);
    prompts.answerMessage(Answer::Ok);
    QTest::mouseClick(control<QPushButton>(form, TransitCablesForm::DeleteButton), Qt::LeftButton);
    ASSERT_EQ(transit->GetCablesPipes().GetCount(), 0);
    ASSERT_EQ(prompts.messages().size(), 1) << "the question whether to delete, and nothing more";
    saveUnscripted(projectName);

    const auto expectKept = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(prompts.messages().size(), 1) << "nothing told";
        const CJBSTransit* opened = project->FindTransitByName(name);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->GetCablesPipes().GetCount(), 0);
        EXPECT_EQ(opened->GetSealedFrame().GetClassId(), classId);
        EXPECT_EQ(opened->GetSealedFrame().GetFrameId(), frameId);
        EXPECT_EQ(opened->GetSealedFrame().GetDraftInfoId(), draftId);
    };
    closeWindow(document);
    openStored(projectName);
    expectKept("from the database");

    endRun();
    restart();
    document = nullptr;
    for (CDRNDoc* reopened : documents()) {
        if (reopened->GetProject()->GetName() == projectName)
            document = reopened;
    }
    ASSERT_TRUE(document) << "reopened from its state file";
    project = document->GetProject();
    expectKept("from its state file");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Котельная 2.xml"));
    prompts.answerSaveFile(file);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Экспорт ...") }));
    const qsizetype windows = documents().size();
    prompts.answerOpenFiles({ file });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Система"), QStringLiteral("Импорт"), QStringLiteral("Проекты...") }));
    ASSERT_EQ(documents().size(), windows + 1);
    document = documents().back();
    project = document->GetProject();
    expectKept("from an exchange file");
}

} // namespace
