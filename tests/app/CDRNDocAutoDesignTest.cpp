#include "AutoDesignDialogDriver.h"
#include "DocumentFixture.h"
#include "GridCables.h"
#include "SpecificationLines.h"

#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "catalogue/CDRNDictionary.h"
#include "db/CMFCDaoRecordset.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/state/TransitStateText.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace AutoDesignDialogDriver;

const int autoDesignCommand = 24267;
const int clearDesignCommand = 24268;
const int autoDesignTransitCommand = 24269;
const int clearTransitDesignCommand = 24270;
const int autoDesignProjectCommand = 24271;
const int clearProjectDesignCommand = 24272;

/// Auto-design of a project window's transits over the program's database with its built-in
/// catalogue: frames of class "VA", chosen in the auto-design dialog with solid filling, and
/// cables that fit plain modules on a 10 mm grid, which the catalogue's fillers close up.
class CDRNDocAutoDesignTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        CDatabaseId material;
        ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), frameClass, classId, material));
        project.GetUIConfig().SetMassOperationType(7);
        project.GetUIConfig().SetTopVariationDiam(0);
        const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
        ASSERT_FALSE(diameters.empty());
        std::size_t next = 0;
        for (int cables : {1, 3, 5, 2, 4, 6}) {
            CJBSTransit* transit = document->CreateNewTransit();
            ASSERT_TRUE(transit);
            for (int c = 0; c < cables; ++c) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                cable->SetDiameter(diameters[next++ % diameters.size()]);
                transit->AddCablePipe(cable);
            }
        }
        document->RefreshProjectTree(false);
        document->SetModifiedAndRefresh(false, &project);
        ASSERT_FALSE(document->IsModified());
        databaseBefore = databaseHash();
    }

    QByteArray databaseHash() const
    {
        QFile file(sandbox.databasePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    /// The transits that have a frame.
    int designedTransits() const
    {
        const CJBSTransits& transits = document->GetProject()->GetTransits();
        int designed = 0;
        for (int i = 0; i < transits.GetCount(); ++i)
            designed += transits.GetAt(i)->GetSealedFrame().IsDefined() ? 1 : 0;
        return designed;
    }

    QMainWindow& mainWindow() const { return *app->GetMainWnd(); }

    /// Runs `command`: its menu item, updated for the current selection, or else a click on
    /// its toolbar button.
    void runCommand(int command)
    {
        app->OnIdle(0);
        if (QAction* item = app->GetMainWnd()->GetMenu()->findCommand(command)) {
            ASSERT_TRUE(item->isEnabled()) << command;
            item->trigger();
            return;
        }
        ASSERT_TRUE(UserActions::clickToolBarButton(mainWindow(), command)) << command;
    }

    /// Triggers the design command `command` and answers its dialog with class "VA" for both
    /// kinds of transit and solid filling. When the whole project is designed, the design runs
    /// under the progress dialog, which `watch` sees at every turn of the event loop.
    void design(int command, bool wholeProject, const std::function<void(CCoolProgressDlg&)>& watch = {})
    {
        dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) { designSolidWithClass(dialog, frameClass); });
        QTimer timer;
        if (wholeProject) {
            dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
            if (watch) {
                QObject::connect(&timer, &QTimer::timeout, [&] { watch(document->GetProgressDlg()); });
                timer.start(0);
            }
        }
        const int runs = dialogs.runs();
        runCommand(command);
        EXPECT_EQ(dialogs.runs(), runs + (wholeProject ? 2 : 1));
    }

    /// Selects the node of the transit at `index` in the window's tree, or the root for -1.
    void select(int index) const
    {
        CProjectTreeView* tree = treeOf(document);
        ASSERT_TRUE(tree);
        CJBSObject* wanted = index < 0 ? static_cast<CJBSObject*>(document->GetProject())
                                       : document->GetProject()->GetTransits().GetAt(index);
        tree->setCurrentItem(nodeIn(tree, index < 0 ? ProjectTreeNodes::ProjectNode : ProjectTreeNodes::TransitNode, wanted));
        ASSERT_EQ(tree->GetSelectedObject(), wanted);
    }

    const QString frameClass = QStringLiteral("VA");
    CDatabaseId classId;
    ScriptedDialogs dialogs;
    CDRNDoc* document = nullptr;
    QByteArray databaseBefore;
};

TEST_F(CDRNDocAutoDesignTest, DesigningTheProjectDesignsEveryTransitInMemoryUnderTheProgressDialog)
{
    bool sawDialog = false;
    bool snapshotDuringRun = false;
    design(autoDesignProjectCommand, true, [&](CCoolProgressDlg& dialog) {
        if (!dialog.isVisible())
            return;
        sawDialog = true;
        // The auto-save must not read the model while the worker changes it.
        snapshotDuringRun = snapshotDuringRun || !document->TakeStateText().text.isEmpty();
    });

    CCoolProgressDlg& dialog = document->GetProgressDlg();
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(snapshotDuringRun);
    EXPECT_FALSE(document->TakeStateText().text.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), StringTable::text(40130));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("40049"))->text(), StringTable::text(40126));
    EXPECT_EQ(dialog.findChild<QProgressBar*>(QStringLiteral("14085"))->value(), 100);
    EXPECT_TRUE(app->IsWorkerFinished());

    const CJBSTransits& transits = document->GetProject()->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit& transit = *transits.GetAt(i);
        SCOPED_TRACE(transit.GetName().toStdString());
        EXPECT_EQ(transit.GetSealedFrame().GetClassId().GetValue(), classId.GetValue());
        EXPECT_TRUE(transit.AreAllCablesInModules());
    }
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetProject()->IsModified());
    EXPECT_EQ(storedProjects(document->GetProject()->GetName()), 0);
    EXPECT_EQ(databaseHash(), databaseBefore) << "auto-design writes nothing to the database";

    // Clearing asks first: No keeps the designs, Yes clears them all.
    prompts.answerMessage(MessageService::Answer::No);
    runCommand(clearProjectDesignCommand);
    EXPECT_EQ(designedTransits(), transits.GetCount());
    prompts.answerMessage(MessageService::Answer::Yes);
    runCommand(clearProjectDesignCommand);
    EXPECT_EQ(designedTransits(), 0);
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().back().text, StringTable::text(40120));
    EXPECT_EQ(prompts.messages().back().buttons, MessageService::Buttons::YesNo);
}

TEST_F(CDRNDocAutoDesignTest, DesigningAllWithTheDialogsClassesAndSavingStoresThemInTheTransitRows)
{
    design(autoDesignProjectCommand, true);
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    ASSERT_EQ(designedTransits(), transits.GetCount());

    const QString name = QStringLiteral("Подстанция 110 кВ «Северная», корпус 2");
    dialogs.handleNext<CSaveProjectDlg>([&](CSaveProjectDlg& save) {
        save.nameEdit()->selectAll();
        typeText(save.nameEdit(), name);
        QTest::keyClick(save.nameEdit(), Qt::Key_Return);
    });
    runCommand(fw::IdFileSave);
    ASSERT_EQ(storedProjects(name), 1);
    EXPECT_FALSE(document->IsModified());

    CMFCDaoRecordset rows(app->GetStorage());
    ASSERT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                          QStringLiteral("select t.ClassId, t.FrameId from Transit t, Project p where t.ProjectId = "
                                         "p.ProjectId and p.ProjectName = '%1'")
                              .arg(name)));
    int stored = 0;
    for (; !rows.IsEOF(); rows.MoveNext(), ++stored) {
        CDatabaseId storedClass;
        CDatabaseId storedFrame;
        rows.GetId(QStringLiteral("ClassId"), storedClass);
        rows.GetId(QStringLiteral("FrameId"), storedFrame);
        EXPECT_EQ(storedClass.GetValue(), classId.GetValue()) << stored;
        EXPECT_TRUE(storedFrame.IsValid()) << stored;
    }
    EXPECT_EQ(stored, transits.GetCount());
}

// Designed with EMC, transits without a frame get the class's frames with a material they come
// in, the one their components page shows: they are whole at once, and showing each of their
// pages leaves their specification, what is kept of them and their change mark as they were.
TEST_F(CDRNDocAutoDesignTest, AnEmcDesignGivesEveryFrameAMaterialAndShowingThePagesChangesNothing)
{
    dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) {
        click(control<QCheckBox>(dialog, CAutoDesign::EmcBox));
        designSolidWithClass(dialog, frameClass);
    });
    dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
    runCommand(autoDesignProjectCommand);
    ASSERT_EQ(dialogs.runs(), 2);

    CDRNStorage* storage = app->GetStorage();
    CDRNDictionary dictionary(storage);
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    ASSERT_EQ(designedTransits(), transits.GetCount());
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit& transit = *transits.GetAt(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(transit.GetUIConfig().GetProductsFilter().IsEmc());
        EXPECT_TRUE(transit.GetSealedFrame().GetMaterialId().IsValid());
        EXPECT_TRUE(dictionary.HasMaterialArticle(transit)) << "the frame's article in its material";
    }

    dialogs.handleNext<CSaveProjectDlg>([&](CSaveProjectDlg& save) {
        save.nameEdit()->selectAll();
        typeText(save.nameEdit(), QStringLiteral("Экранированный щит ЩР-7, подвал"));
        QTest::keyClick(save.nameEdit(), Qt::Key_Return);
    });
    runCommand(fw::IdFileSave);
    ASSERT_FALSE(document->IsModified());
    // The one-cable transit and one of several cables.
    for (const int index : { 0, 2 }) {
        CJBSTransit* transit = transits.GetAt(index);
        SCOPED_TRACE(transit->GetName().toStdString());
        const QStringList designed = specificationLines(storage, *transit);
        ASSERT_FALSE(designed.filter(QStringLiteral("рама")).isEmpty());
        const QByteArray state = TransitStateText(*transit);
        showEveryPageOf(document, transit, [&](int type, int tab) {
            SCOPED_TRACE(testing::Message() << "page " << type << ", tab " << tab);
            EXPECT_EQ(specificationLines(storage, *transit), designed);
            EXPECT_EQ(TransitStateText(*transit), state) << "what the state file keeps of it";
            EXPECT_FALSE(transit->IsModified());
            EXPECT_FALSE(document->IsModified());
        });
    }
}

TEST_F(CDRNDocAutoDesignTest, TheProjectRunGivesEveryTransitTheDesignItGetsAloneInAnyOrder)
{
    // A journal's transits beside the fixture's: cables of diameters near the modules'
    // middles, some of one diameter several times, numbers in Cyrillic.
    CJBSProject& project = *document->GetProject();
    const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::size_t> pickDiameter(0, diameters.size() - 1);
    std::uniform_real_distribution<double> shift(-0.4, 0.4);
    for (int cables : {9, 1, 17, 12, 7, 24}) {
        CJBSTransit* transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        for (int c = 0; c < cables; ++c) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetJournalId(QStringLiteral("КЛ-%1.%2").arg(transit->GetName()).arg(c + 1));
            const double diameter = c % 4 == 3 ? diameters.front() : diameters[pickDiameter(random)] + shift(random);
            cable->SetDiameter(std::round(diameter * 10) / 10);
            transit->AddCablePipe(cable);
        }
    }
    document->RefreshProjectTree(false);

    // Once by the project command in its worker, under the progress dialog.
    select(-1);
    design(autoDesignProjectCommand, true);
    const CJBSTransits& transits = project.GetTransits();
    ASSERT_EQ(designedTransits(), transits.GetCount());
    const QByteArray byProject = document->TakeStateText().text.joined();
    // The state file below the project's own attributes, which the project page fills with
    // its default labels once it is left: the cables and the designed transits.
    const auto belowProjectTag = [](const QByteArray& state) { return state.mid(state.indexOf("version=\"1\">")); };

    // Then cleared and designed again one transit at a time, the last one first.
    prompts.answerMessage(MessageService::Answer::Yes);
    runCommand(clearProjectDesignCommand);
    ASSERT_EQ(designedTransits(), 0);
    for (int i = transits.GetCount() - 1; i >= 0; --i) {
        select(i);
        design(autoDesignTransitCommand, false);
    }
    ASSERT_EQ(designedTransits(), transits.GetCount());
    EXPECT_EQ(belowProjectTag(document->TakeStateText().text.joined()), belowProjectTag(byProject));
}

TEST_F(CDRNDocAutoDesignTest, CancelInTheDialogStopsBetweenTransits)
{
    bool clicked = false;
    design(autoDesignProjectCommand, true, [&](CCoolProgressDlg& dialog) {
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("14085"));
        if (clicked || !dialog.isVisible() || bar->value() == 0)
            return;
        clicked = true;
        dialog.findChild<QPushButton*>(QStringLiteral("2"))->click();
    });

    ASSERT_TRUE(clicked);
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    const int designed = designedTransits();
    EXPECT_GE(designed, 1);
    EXPECT_LT(designed, document->GetProject()->GetTransits().GetCount());
    // Transits come in order: the designed ones are the first.
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_EQ(transits.GetAt(i)->GetSealedFrame().IsDefined(), i < designed) << i;
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(databaseHash(), databaseBefore);
}

// The database failing under the run: the worker's design throws. The dialog ends, the
// program is released, and the failure is told as a failed command's is.
TEST_F(CDRNDocAutoDesignTest, ADatabaseFaultUnderTheRunEndsItAndIsReported)
{
    prompts.answerMessage(MessageService::Answer::Ok);
    dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) { designSolidWithClass(dialog, frameClass); });
    // The worker waits for the dialog's window: the database is gone before it reads any of it.
    dialogs.handleNext<CCoolProgressDlg>([this](CCoolProgressDlg& progress) {
        app->GetStorage()->Close(true);
        waitForProgressEnd(progress);
        ASSERT_EQ(app->GetStorage()->OpenDatabase(sandbox.databasePath(), QString(), false, false, QString()), 1);
    });
    runCommand(autoDesignProjectCommand);

    EXPECT_EQ(dialogs.runs(), 2);
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_EQ(designedTransits(), 0);
    ASSERT_EQ(prompts.messages().size(), 1);
    const ScriptedPrompts::Message& told = prompts.messages().front();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);
    EXPECT_TRUE(told.text.startsWith(StringTable::text(61700).section(QLatin1Char('%'), 0, 0)))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("not open"))) << told.text.toStdString();
    // The program goes on: the design commands are offered again.
    app->OnIdle(0);
    EXPECT_TRUE(app->GetMainWnd()->GetMenu()->findCommand(autoDesignProjectCommand)->isEnabled());
}

TEST_F(CDRNDocAutoDesignTest, TransitCommandsActOnTheSelectedTransitAndFallBackToTheProject)
{
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    select(2);
    design(autoDesignTransitCommand, false);
    EXPECT_TRUE(transits.GetAt(2)->GetSealedFrame().IsDefined());
    EXPECT_EQ(designedTransits(), 1);
    EXPECT_TRUE(document->IsModified());

    select(4);
    design(autoDesignCommand, false);
    EXPECT_TRUE(transits.GetAt(4)->GetSealedFrame().IsDefined());
    EXPECT_EQ(designedTransits(), 2);

    select(2);
    prompts.answerMessage(MessageService::Answer::Yes);
    runCommand(clearTransitDesignCommand);
    EXPECT_FALSE(transits.GetAt(2)->GetSealedFrame().IsDefined());
    EXPECT_EQ(designedTransits(), 1);

    // With the project's node selected the toolbar commands take the whole project.
    select(-1);
    design(autoDesignCommand, true);
    EXPECT_EQ(designedTransits(), transits.GetCount());
    select(-1);
    prompts.answerMessage(MessageService::Answer::Yes);
    runCommand(clearDesignCommand);
    EXPECT_EQ(designedTransits(), 0);
    EXPECT_EQ(databaseHash(), databaseBefore);
}

// The toolbar's run on an open transit that stays red (one cable is thicker than any module
// takes, so the run is offered again) leaves it one packing-plan node, run after run, and
// the other transits theirs; each run names the cable left without a module and says what to
// do.
TEST_F(CDRNDocAutoDesignTest, RepeatedToolbarRunsOnAnOpenTransitKeepOnePackingPlanNode)
{
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    CJBSTransit* transit = transits.GetAt(1);
    CJBSProjectCablePipe* thick = document->GetProject()->NewCablePipe();
    thick->SetJournalId(QStringLiteral("КЛ-900"));
    thick->SetDiameter(900);
    transit->AddCablePipe(thick);
    document->RefreshProjectTree(false);
    select(1);
    CProjectTreeView* tree = treeOf(document);
    QTreeWidgetItem* transitNode = tree->currentItem();
    transitNode->setExpanded(true);
    const auto planNodes = [tree](const CJBSTransit* of) {
        const QTreeWidgetItem* node = nodeIn(tree, ProjectTreeNodes::TransitNode, of);
        int plans = 0;
        for (int index = 0; index < node->childCount(); ++index)
            plans += tree->GetNodeType(node->child(index)) == ProjectTreeNodes::PackingPlanNode ? 1 : 0;
        return plans;
    };
    ASSERT_EQ(planNodes(transit), 1);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        app->OnIdle(0);
        ASSERT_TRUE(UserActions::isToolBarButtonEnabled(mainWindow(), autoDesignCommand));
        const qsizetype told = prompts.messages().size();
        prompts.answerMessage(MessageService::Answer::Ok);
        design(autoDesignCommand, false);
        EXPECT_TRUE(transit->GetSealedFrame().IsDefined());
        EXPECT_NE(transit->GetStatus(), 0);
        ASSERT_EQ(prompts.messages().size(), told + 1);
        EXPECT_EQ(prompts.messages().last().text,
            StringTable::text(270).arg(document->GetProject()->GetName()) + QStringLiteral("\n\n")
                + StringTable::text(275) + QLatin1Char('\n') + transit->GetName()
                + QStringLiteral(": КЛ-900 (900.00 мм)"));
        ASSERT_EQ(tree->currentItem(), transitNode);
        EXPECT_EQ(planNodes(transit), 1);
    }
    for (int index = 0; index < transits.GetCount(); ++index)
        EXPECT_EQ(planNodes(transits.GetAt(index)), 1) << index;
}

TEST_F(CDRNDocAutoDesignTest, RunAndClearAreOfferedWhereTheyChangeSomething)
{
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    select(0);
    design(autoDesignTransitCommand, false);
    ASSERT_EQ(transits.GetAt(0)->GetStatus(), 0);
    ASSERT_NE(transits.GetAt(1)->GetStatus(), 0);

    // The node: a transit's own node, a node below it, the project (-1), the groups node (-2).
    struct Case {
        int transit;
        int nodeType;
        bool run;
        bool clear;
    };
    const Case cases[] = {
        { 0, 1, false, true },
        { 0, 2, false, true },
        { 1, 1, true, false },
        { -1, 0, true, true },
        { -2, 14, true, true },
    };
    CProjectTreeView* tree = treeOf(document);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transit << "/" << c.nodeType);
        CJBSObject* object = c.transit >= 0 ? static_cast<CJBSObject*>(transits.GetAt(c.transit))
                                            : static_cast<CJBSObject*>(document->GetProject());
        tree->setCurrentItem(nodeIn(tree, c.nodeType, object));
        ASSERT_EQ(tree->GetNodeType(tree->currentItem()), c.nodeType);
        auto& frame = mainWindow();
        EXPECT_EQ(UserActions::isToolBarButtonEnabled(frame, autoDesignCommand), c.run);
        EXPECT_EQ(UserActions::isToolBarButtonEnabled(frame, clearDesignCommand), c.clear);
        const QString transitMenu = QStringLiteral("Текущий ввод");
        EXPECT_EQ(UserActions::isMenuItemEnabled(frame, { transitMenu, QStringLiteral("Выполнить автопроектирование...") }),
                  c.transit >= 0);
        EXPECT_EQ(UserActions::isMenuItemEnabled(frame, { transitMenu, QStringLiteral("Очистить") }), c.transit >= 0);
    }

    // Clearing one transit from a node below it rebuilds the tree with the root selected.
    select(0);
    tree->setCurrentItem(tree->currentItem()->child(0));
    prompts.answerMessage(MessageService::Answer::Yes);
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий ввод"), QStringLiteral("Очистить") }));
    EXPECT_FALSE(transits.GetAt(0)->GetSealedFrame().IsDefined());
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
}

} // namespace
