/*
 * Checks the services the document offers to its views and to long operations: storing and loading
 * forms, modified flags, project tree calls, new transits and cancellable work. The fixture
 * replaces the window's own tree with a widget that records each call as a short text and adds two
 * recording forms, one visible and one hidden. A test calls the document, then compares the
 * recorded texts, hints and objects with what it expects. Since the records accumulate, they are
 * cleared between steps that are judged separately.
 */
#include "app/CDRNDoc.h"

#include "DocumentFixture.h"
#include "app/AppGlobals.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNApp.h"
#include "fw/CDRNForm.h"
#include "fw/CView.h"
#include "fw/ProjectTree.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <thread>
#include <vector>

namespace {

/// A project tree that notes what the document asks of it.
class NotingTree : public QWidget, public fw::CView, public ProjectTree {
public:
    // QWidget is the first base in the list, so it is already constructed when CView's constructor
    // receives this pointer.
    NotingTree()
        : fw::CView(this)
    {
    }
    // What the tree reports as its selection; set by the tests and not owned.
    CJBSObject* selected = nullptr;
    QStringList calls;
    // Any value other than 0 serves, because 0 is the document's answer when it has no tree.
    int packingPlanResult = 7;

    CJBSObject* GetSelectedObject() const override { return selected; }
    void RefreshModifiedTexts() override
    {
        calls << QStringLiteral("texts");
        textsThread = QThread::currentThread();
    }
    // The thread of the latest text refresh, which lets a test prove that the call arrived on the
    // UI thread.
    QThread* textsThread = nullptr;
    void UpdateTransitStateImage() override { calls << QStringLiteral("state image"); }
    void OnInitialUpdate() override { calls << QStringLiteral("rebuild"); }
    void SelectRootItem() override { calls << QStringLiteral("select root"); }
    void SelectNextSibling() override { calls << QStringLiteral("select next"); }
    void ShowImportResultsOnRebuild() override { calls << QStringLiteral("expand"); }
    int ShowPackingPlanNode(bool show) override
    {
        calls << (show ? QStringLiteral("show plan") : QStringLiteral("hide plan"));
        return packingPlanResult;
    }
    void SetRootItemText(const QString& text) override { calls << QStringLiteral("root ") + text; }
    void AddTransit(CJBSTransit* transit) override { calls << QStringLiteral("add ") + transit->GetName(); }
};

/// A form that notes the objects it loads and the hints it stores with.
class NotingForm : public QWidget, public fw::CView, public CDRNForm {
public:
    // As in the tree, the widget base is constructed before CView is handed the pointer.
    NotingForm()
        : fw::CView(this)
    {
    }
    QList<CJBSObject*> loaded;
    QList<int> saved;

    void SaveToModel(int hint) override { saved << hint; }
    void LoadFromModel(CJBSObject* object) override { loaded << object; }
    void ResetForm() override {}
};

class CDRNDocServicesTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        // Created before the noting tree is attached, so the tree's record does not start with
        // this transit being added.
        transit = document->CreateNewTransit();
        // The window's own tree steps aside for the noting one.
        const QList<fw::CView*> views = document->GetViews();
        // Loops over a copy of the list, because removing a view changes the document's own list.
        for (fw::CView* view : views) {
            if (dynamic_cast<ProjectTree*>(view))
                document->RemoveView(view);
        }
        // The casts give the braced list one common element type; pointers to the two different
        // classes could not form it.
        for (fw::CView* view : {static_cast<fw::CView*>(&tree), static_cast<fw::CView*>(&shown),
                                static_cast<fw::CView*>(&hidden)})
            document->AddView(view);
        // The second form is never shown, so it stays invisible in every test and stands for a
        // page in the background.
        tree.show();
        shown.show();
    }

    CDRNDoc* document = nullptr;
    CJBSTransit* transit = nullptr;
    NotingTree tree;
    NotingForm shown;
    NotingForm hidden;
};

TEST_F(CDRNDocServicesTest, VisibleFormsStoreOrLoadTheSelectedObjectOfTheVisibleTree)
{
    // Each row gives the state of the tree, the two flags passed to SyncVisibleForms and the
    // expected records. A visible form either stores with the hint, here 3, or loads the
    // selection, never both. Storing needs no selection but loading does, and a hidden tree
    // suppresses everything, including the state image that was asked for.
    const struct {
        const char* name;
        bool treeVisible;
        bool selection;
        bool load;
        bool refreshTree;
        std::vector<int> saved;
        int loads;
        QStringList treeCalls;
    } cases[] = {
        {"store", true, true, false, false, {3}, 0, {}},
        {"load", true, true, true, false, {}, 1, {}},
        {"load with state image", true, true, true, true, {}, 1, {QStringLiteral("state image")}},
        {"nothing selected: the page shown still stores", true, false, false, true, {3}, 0,
         {QStringLiteral("state image")}},
        {"nothing selected to load", true, false, true, false, {}, 0, {}},
        {"hidden tree", false, true, true, true, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree.setVisible(c.treeVisible);
        tree.selected = c.selection ? transit : nullptr;
        tree.calls.clear();
        shown.saved.clear();
        shown.loaded.clear();
        document->SyncVisibleForms(c.load, c.refreshTree, 3);
        // As a vector: Qt's comparison of two empty lists passes null to memcmp.
        EXPECT_EQ(std::vector<int>(shown.saved.begin(), shown.saved.end()), c.saved);
        ASSERT_EQ(shown.loaded.size(), c.loads);
        // The list is empty when no load is expected, and front() must not be called on an empty
        // list.
        if (c.loads) {
            EXPECT_EQ(shown.loaded.front(), transit);
        }
        EXPECT_EQ(tree.calls, c.treeCalls);
        EXPECT_TRUE(hidden.saved.isEmpty() && hidden.loaded.isEmpty()) << "a hidden page is left alone";
    }
}

TEST_F(CDRNDocServicesTest, TheMainWindowHasTheActiveProjectsVisiblePagesStoreTheirData)
{
    tree.selected = transit;
    ASSERT_EQ(app->GetActiveDocument(), document);
    // The message is posted rather than sent, so the forms store nothing until processEvents
    // delivers it.
    RegisteredMessage::post(app->GetMainWnd(), AppGlobals::saveVisibleViewDataMessage());
    QCoreApplication::processEvents();
    // This route stores with hint 1, not with the 3 used in the table above.
    EXPECT_EQ(std::vector<int>(shown.saved.begin(), shown.saved.end()), std::vector<int>{1});
    EXPECT_TRUE(hidden.saved.isEmpty());
    EXPECT_TRUE(tree.calls.isEmpty()) << "the tree is not redrawn";

    // Without an active project nothing is stored.
    shown.saved.clear();
    app->ClearActiveDocument();
    RegisteredMessage::post(app->GetMainWnd(), AppGlobals::saveVisibleViewDataMessage());
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.saved.isEmpty());
}

TEST_F(CDRNDocServicesTest, TheModifiedFlagsChangeBeforeTheTreeRedraws)
{
    document->SetModifiedAndRefresh(true, transit);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
    EXPECT_EQ(tree.calls, QStringList{QStringLiteral("texts")});

    document->SetModifiedAndRefresh(false, document->GetProject());
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->GetProject()->IsModified());
    EXPECT_TRUE(transit->IsModified()) << "only the object given changes";

    tree.calls.clear();
    // Without an object only the document's own flag is set, and the tree's texts are not
    // refreshed.
    document->SetModifiedAndRefresh(true, nullptr);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(tree.calls.isEmpty());

    // From a worker thread the tree is still reached on the UI thread.
    tree.calls.clear();
    // Atomic because the worker writes it while the UI thread polls it. It is set after the
    // document's call has returned.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        document->SetModifiedAndRefresh(false, transit);
        done = true;
    });
    // Keeps the UI thread handling events while the worker runs, so a call passed over to it can
    // be carried out. Joining first would stop the event handling and could leave both threads
    // waiting for each other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(tree.calls, QStringList{QStringLiteral("texts")});
    EXPECT_EQ(tree.textsThread, QThread::currentThread());
    EXPECT_FALSE(transit->IsModified());
}

TEST_F(CDRNDocServicesTest, TreeServicesReachTheFirstTreeAndDoNothingWithoutOne)
{
    document->RefreshProjectTree(true);
    document->NotifyProjectTree(0);
    EXPECT_EQ(document->ShowPackingPlanNode(true), 7);
    document->ShowPackingPlanNode(false);
    // The extra parentheses keep the macro from splitting the list at its commas. The first two
    // calls account for the first three entries, and the plan node for the other two.
    EXPECT_EQ(tree.calls, (QStringList{QStringLiteral("rebuild"), QStringLiteral("select root"), QStringLiteral("expand"),
                                       QStringLiteral("show plan"), QStringLiteral("hide plan")}));

    // From here on the document has no tree: the plan call answers 0 instead of 7, and the
    // detached tree's record stays at five entries.
    document->RemoveView(&tree);
    EXPECT_EQ(document->ShowPackingPlanNode(true), 0);
    document->RefreshProjectTree(true);
    EXPECT_EQ(tree.calls.size(), 5);
}

TEST_F(CDRNDocServicesTest, ANewTransitJoinsTheProjectAsItWasMadeAndTheFirstTreeShowsIt)
{
    CJBSProject& project = *document->GetProject();
    // Differs on purpose from the font given to each transit below, so copying the project's
    // defaults over the transit would show.
    project.GetNewTransitDefaults().SetFont(QStringLiteral("ISOCPEUR"));
    // The order matters: the second round detaches the tree and nothing attaches it again.
    for (const bool withTree : {true, false}) {
        SCOPED_TRACE(withTree ? "with a tree" : "without a tree");
        if (!withTree)
            document->RemoveView(&tree);
        tree.calls.clear();
        // Handed to the document, which puts this same object at the end of the project's list;
        // the test does not delete it.
        auto* made = new CJBSTransit;
        made->SetName(withTree ? QStringLiteral("ВК-3/7 отсек Б") : QStringLiteral("ВК-3/8"));
        made->GetUIConfig().SetFont(QStringLiteral("ГОСТ тип А"));
        document->AddNewTransit(made);
        const CJBSTransits& transits = project.GetTransits();
        EXPECT_EQ(transits.GetAt(transits.GetCount() - 1), made);
        EXPECT_EQ(made->GetProject(), &project);
        EXPECT_EQ(made->GetUid(), project.GetUid());
        EXPECT_EQ(made->GetUIConfig().GetFont(), QStringLiteral("ГОСТ тип А")) << "the defaults are not copied again";
        EXPECT_EQ(tree.calls, withTree ? QStringList{QStringLiteral("add ВК-3/7 отсек Б")} : QStringList());
    }
    const int count = project.GetTransits().GetCount();
    // A null transit is ignored and the list keeps its length.
    document->AddNewTransit(nullptr);
    EXPECT_EQ(project.GetTransits().GetCount(), count);
}

TEST_F(CDRNDocServicesTest, ALongOperationReportsAndStopsAtTheUsersCancel)
{
    CCoolProgressDlg& dialog = document->GetProgressDlg();
    int unitsDone = 0;
    bool sawCancel = false;
    QTimer cancel;
    // Plays the user: it waits until the dialog is visible and the bar has reached 30, then clicks
    // cancel once. Stopping the timer first prevents further clicks, also during the second
    // operation.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("14085"));
        if (!dialog.isVisible() || bar->value() < 30)
            return;
        cancel.stop();
        dialog.findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    cancel.start(1);
    // The work has no end of its own, so only the cancel lets this call return. The position
    // cycles from 0 to 100, unit 101 starting again at 0, which keeps every report in range
    // however long the click takes.
    document->RunLongOperation(61698, [&] {
        document->SetProgressText(61443);
        for (int unit = 0;; ++unit) {
            if (document->IsLongOperationCancelled()) {
                sawCancel = true;
                return;
            }
            document->SetProgressPos(unit % 101);
            ++unitsDone;
        }
    });
    EXPECT_TRUE(sawCancel);
    // The bar shows 30 only after units 0 to 29 have been counted.
    EXPECT_GE(unitsDone, 30);
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_EQ(dialog.windowTitle(), StringTable::text(61698));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("40049"))->text(), StringTable::text(61443));
    EXPECT_EQ(document->SetProgressPos(90), 0) << "reports after the cancel are dropped";

    // The next operation starts afresh and ends by itself.
    document->RunLongOperation(61698, [&] {
        // The cancel of the previous run must not carry over, or this work would count as
        // cancelled from its first step.
        EXPECT_FALSE(document->IsLongOperationCancelled());
        EXPECT_FALSE(app->IsWorkerFinished());
        // Reported before SetCancelled, because reports after a cancel are dropped and the bar
        // would then not show 100.
        document->SetProgressPos(100);
        dialog.Close();
        dialog.SetCancelled(true);
        EXPECT_TRUE(document->IsLongOperationCancelled());
    });
    EXPECT_EQ(dialog.findChild<QProgressBar*>(QStringLiteral("14085"))->value(), 100);
    EXPECT_TRUE(app->IsWorkerFinished());
}

} // namespace
