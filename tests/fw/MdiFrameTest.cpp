/*
 * Exercises documents, child windows, menus, toolbars and the main frame together in a running
 * application. Tests open windows through the fixture, act on them by command, shortcut or close,
 * and compare the menu bar, the command trace and the prompts that were shown. Closed documents
 * and windows are deleted later, so flushDeletes comes before a check that they are gone. Answers
 * to prompts must be queued before the action that asks. The idle test stands apart: it makes its
 * own application and runs a real event loop.
 */
#include "FrameworkFixture.h"

#include "fw/CMultiDocTemplate.h"
#include "fw/CView.h"
#include "platform/StringTable.h"
#include "support/UserActions.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

/// The texts of the menu bar's top-level entries.
QStringList menuBarTexts(QMainWindow* frame)
{
    QStringList texts;
    // The texts keep their "&" mnemonics, so expected values have to contain them.
    for (QAction* action : frame->menuBar()->actions())
        texts.append(action->text());
    return texts;
}

// Goes through the document's first view, so the document needs at least one. With several windows
// it gives the frame of that view alone. The cast relies on the fixture's template, which makes
// its frames from CMDIChildWnd.
fw::CMDIChildWnd* frameOf(fw::CDocument* document)
{
    return static_cast<fw::CMDIChildWnd*>(document->GetViews().front()->GetParentFrame());
}

} // namespace

TEST_F(FrameworkTest, EachDocumentWindowBringsItsOwnMenuWhenActivated)
{
    // This menu stands in the bar while no document window is open: before the first one, and
    // again after the last has closed.
    mainFrame->SetDefaultMenu(std::make_unique<fw::CMenu>(
        std::vector<fw::MenuItem>{{QStringLiteral("&System"), {{QStringLiteral("&New"), fw::IdFileNew}}}}));
    EXPECT_EQ(menuBarTexts(mainFrame), QStringList{QStringLiteral("&System")});

    TestDocument* first = openDocument(QStringLiteral("First"));
    TestDocument* second = openDocument(QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(mainFrame->childFrames().size(), 2);
    EXPECT_EQ(mainFrame->MDIGetActive(), frameOf(second));
    EXPECT_EQ(menuBarTexts(mainFrame), QStringList{QStringLiteral("Second")});
    EXPECT_EQ(frameOf(first)->subWindow()->windowTitle(), QStringLiteral("First"));

    // Activation moves the active frame, the active document and the menu bar together.
    mainFrame->MDIActivate(frameOf(first));
    EXPECT_EQ(mainFrame->MDIGetActive(), frameOf(first));
    EXPECT_EQ(mainFrame->GetActiveDocument(), first);
    EXPECT_EQ(menuBarTexts(mainFrame), QStringList{QStringLiteral("First")});

    first->OnCloseDocument();
    second->OnCloseDocument();
    flushDeletes();
    EXPECT_TRUE(mainFrame->childFrames().isEmpty());
    EXPECT_EQ(menuBarTexts(mainFrame), QStringList{QStringLiteral("&System")});
}

TEST_F(FrameworkTest, ADocumentClosedByItsOwnMenuItemOrShortcutGoesOnceTheCommandHasReturned)
{
    // Both ways run the close command from an object that belongs to the document's own menu.
    // Deleting the document at once would destroy that menu while it is still handling the event,
    // so deletion has to wait. Each round starts and ends without documents.
    for (const bool byShortcut : {false, true}) {
        SCOPED_TRACE(byShortcut ? "shortcut" : "menu item");
        TestDocument* staying = openDocument(QStringLiteral("Журнал кабелей"));
        TestDocument* closing = openDocument(QStringLiteral("Ведомость №2"));
        ASSERT_TRUE(staying && closing);
        bool deleted = false;
        // The destructor of the document writes to this local flag, so the document must be gone
        // before the round ends.
        closing->deleted = &deleted;
        // Becomes null by itself when the popup is deleted, so the test can ask about it without
        // touching a dead object.
        const QPointer<QMenu> popup = closing->GetDefaultMenu()->GetSubMenu(0);

        if (byShortcut) {
            // Shortcuts reach the frame only while its window is active, hence the wait.
            mainFrame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(mainFrame));
            QTest::keyClick(mainFrame, Qt::Key_K, Qt::ControlModifier);
            // The shortcut's own event is over; the menu and the document wait for the loop.
            EXPECT_TRUE(popup);
            EXPECT_FALSE(deleted);
            // The template drops the document from its list at once, although the object itself
            // still exists.
            EXPECT_EQ(docTemplate->GetDocuments(), QList<fw::CDocument*>{staying});
            flushDeletes();
        } else {
            // The helper fails the test when the menu goes while its item is handled.
            ASSERT_TRUE(UserActions::chooseMenuItem(*mainFrame, {QStringLiteral("Ведомость №2"), QStringLiteral("Close")}));
        }
        EXPECT_TRUE(deleted);
        // The menu belongs to the document and goes with it.
        EXPECT_FALSE(popup);
        EXPECT_EQ(docTemplate->GetDocuments(), QList<fw::CDocument*>{staying});
        EXPECT_EQ(mainFrame->MDIGetActive(), frameOf(staying));
        EXPECT_EQ(menuBarTexts(mainFrame), QStringList{QStringLiteral("Журнал кабелей")});
        // Leaves no document behind for the next round.
        staying->OnCloseDocument();
        flushDeletes();
    }
}

TEST_F(FrameworkTest, ACommandTravelsFromTheActiveViewThroughDocumentAndFramesToTheApplication)
{
    TestDocument* document = openDocument(QStringLiteral("Doc"));
    ASSERT_TRUE(document);

    // False, since each target on the way declines. With a document window open the application
    // comes before the main frame.
    EXPECT_FALSE(mainFrame->routeCommand(traceCommand));
    EXPECT_EQ(trace, (QStringList{QStringLiteral("view"), QStringLiteral("document"), QStringLiteral("child frame"),
                                  QStringLiteral("application"), QStringLiteral("main frame")}));

    // The first target that handles it ends the journey.
    trace.clear();
    EXPECT_TRUE(mainFrame->routeCommand(documentCommand));
    EXPECT_EQ(document->documentCommands, 1);
    EXPECT_TRUE(trace.isEmpty());

    // A range handler learns which of its commands came.
    auto* view = dynamic_cast<TestView*>(mainFrame->MDIGetActive()->GetActiveView());
    ASSERT_TRUE(view);
    EXPECT_TRUE(mainFrame->routeCommand(lastRangeCommand));
    EXPECT_TRUE(mainFrame->routeCommand(firstRangeCommand));
    // One past the end of the range, 30013, which no target handles.
    EXPECT_FALSE(mainFrame->routeCommand(lastRangeCommand + 1));
    // The handler gets the ids themselves in the order sent: 30012, then 30010.
    EXPECT_EQ(view->rangeCommands, (QList<int>{lastRangeCommand, firstRangeCommand}));

    // Without a document window the main frame comes before the application.
    document->OnCloseDocument();
    flushDeletes();
    trace.clear();
    mainFrame->routeCommand(traceCommand);
    EXPECT_EQ(trace, (QStringList{QStringLiteral("main frame"), QStringLiteral("application")}));
}

TEST_F(FrameworkTest, UpdateHandlersDecideWhetherAMenuItemIsEnabledAndWhetherItsCommandRuns)
{
    TestDocument* document = openDocument(QStringLiteral("Doc"));
    ASSERT_TRUE(document);
    fw::CMenu* menu = document->GetDefaultMenu();
    QAction* disabled = menu->findCommand(disabledCommand);
    QAction* traced = menu->findCommand(traceCommand);
    // Emitting the signal by hand updates the items as opening the popup would, without showing
    // it.
    emit menu->GetSubMenu(0)->aboutToShow();

    EXPECT_FALSE(disabled->isEnabled());
    // No update handler: enabled because command handlers exist.
    EXPECT_TRUE(traced->isEnabled());
    // The view does have a handler for this command, but its update handler disables it, and
    // routing respects that. Neither routing the id nor triggering the item may run the handler.
    EXPECT_FALSE(mainFrame->routeCommand(disabledCommand));
    disabled->trigger();
    EXPECT_FALSE(trace.contains(QStringLiteral("disabled command ran")));

    // A command that no target handles is disabled.
    fw::CMenu orphan({{QStringLiteral("Popup"), {{QStringLiteral("Nobody"), 30999}}}});
    mainFrame->SetMenu(&orphan);
    emit orphan.GetSubMenu(0)->aboutToShow();
    EXPECT_FALSE(orphan.findCommand(30999)->isEnabled());
    // The menu is a local object, so the frame has to let go of it before it is destroyed.
    mainFrame->SetMenu(nullptr);
}

TEST_F(FrameworkTest, AShortcutNamedInAMenuTextRunsItsCommand)
{
    TestDocument* document = openDocument(QStringLiteral("Doc"));
    ASSERT_TRUE(document);
    // The part of the text after the tab becomes the shortcut. Ctrl+R appears in this menu and not
    // in the document's own, so the command can only have come from here.
    fw::CMenu menu({{QStringLiteral("File"), {{QStringLiteral("&Run\tCtrl+R"), documentCommand}}}});
    mainFrame->SetMenu(&menu);
    mainFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainFrame));

    QTest::keyClick(mainFrame, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(document->documentCommands, 1);
    mainFrame->SetMenu(nullptr);
}

TEST_F(FrameworkTest, ClosingAModifiedDocumentWindowAsksToSaveIt)
{
    TestDocument* document = openDocument(QStringLiteral("Plan"));
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    QMdiSubWindow* window = frameOf(document)->subWindow();

    // Cancel must leave the window and its document in place; flushing the deletes afterwards
    // would expose a deletion that was scheduled all the same.
    prompts.answerMessage(MessageService::Answer::Cancel);
    window->close();
    flushDeletes();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, StringTable::text(61699).arg(QStringLiteral("Plan")));
    EXPECT_EQ(prompts.messages()[0].buttons, MessageService::Buttons::YesNoCancel);
    EXPECT_EQ(docTemplate->GetDocuments().size(), 1);

    // Yes saves: a document without a path asks where.
    prompts.answerMessage(MessageService::Answer::Yes);
    // Two answers are used up by one close: Yes to the question, then the path for the save.
    prompts.answerSaveFile(QStringLiteral("/projects/plan.kvx"));
    window->close();
    flushDeletes();
    // The save runs before the document goes, with the path that was chosen.
    EXPECT_EQ(trace, QStringList{QStringLiteral("save /projects/plan.kvx")});
    // Saved documents close without a question.
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(docTemplate->GetDocuments().isEmpty());
    EXPECT_TRUE(mainFrame->childFrames().isEmpty());
}

TEST_F(FrameworkTest, ASecondWindowOnADocumentClosesWithoutAskingAndTheLastOneAsks)
{
    TestDocument* document = openDocument(QStringLiteral("Plan"));
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    // Opens a second window on the same document, so one document now has two frames and two
    // views.
    mainFrame->routeCommand(fw::IdWindowNew);
    ASSERT_EQ(mainFrame->childFrames().size(), 2);
    EXPECT_EQ(document->GetViews().size(), 2);

    // No answer is queued, because closing this window leaves another view on the document and no
    // change can be lost yet.
    mainFrame->childFrames().front()->subWindow()->close();
    flushDeletes();
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(document->GetViews().size(), 1);

    // Now the last view is closing. No discards the changes and lets the document go without a
    // save.
    prompts.answerMessage(MessageService::Answer::No);
    mainFrame->childFrames().front()->subWindow()->close();
    flushDeletes();
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(docTemplate->GetDocuments().isEmpty());
}

TEST_F(FrameworkTest, ClosingTheMainWindowAsksForEveryModifiedDocumentAndStopsAtCancel)
{
    TestDocument* first = openDocument(QStringLiteral("First"));
    TestDocument* second = openDocument(QStringLiteral("Second"));
    TestDocument* clean = openDocument(QStringLiteral("Clean"));
    ASSERT_TRUE(first && second && clean);
    first->SetModifiedFlag();
    second->SetModifiedFlag();

    // The answers are taken in order: No for the first document, Cancel for the second. Cancel
    // stops the whole close, so even the first document, whose changes were given up, stays open.
    prompts.answerMessage(MessageService::Answer::No);
    prompts.answerMessage(MessageService::Answer::Cancel);
    EXPECT_FALSE(mainFrame->close());
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(docTemplate->GetDocuments().size(), 3);
    EXPECT_TRUE(mainFrame->isVisible());

    // The second attempt asks about both modified documents again and not about the clean one,
    // which brings the total to 2 + 2 = 4 messages.
    prompts.answerMessage(MessageService::Answer::No);
    prompts.answerMessage(MessageService::Answer::No);
    EXPECT_TRUE(mainFrame->close());
    flushDeletes();
    EXPECT_EQ(prompts.messages().size(), 4);
    EXPECT_TRUE(docTemplate->GetDocuments().isEmpty());
    EXPECT_TRUE(mainFrame->childFrames().isEmpty());
}

TEST_F(FrameworkTest, ANewDocumentGetsTheDefaultTitleAndItsViewsTheirInitialUpdate)
{
    // Without a file among the arguments a new document is created.
    ASSERT_TRUE(app->ProcessShellCommand({QStringLiteral("kvx"), QStringLiteral("/s")}));
    ASSERT_EQ(docTemplate->GetDocuments().size(), 1);
    fw::CDocument* document = docTemplate->GetDocuments().front();
    // The template has no document string to take a title from, so the default text is used.
    EXPECT_EQ(document->GetTitle(), StringTable::text(61443));
    auto* view = dynamic_cast<TestView*>(document->GetViews().front());
    ASSERT_TRUE(view);
    // Opening must give the view exactly one initial update, not a second one when the frame is
    // shown.
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(frameOf(document)->GetActiveView(), view);
    EXPECT_TRUE(frameOf(document)->subWindow()->isVisible());
}

TEST_F(FrameworkTest, AFileOnTheCommandLineIsOpenedAndAFailedOpenLeavesNothing)
{
    // The file need not exist: TestDocument notes the path and reports success.
    ASSERT_TRUE(app->ProcessShellCommand({QStringLiteral("kvx"), QStringLiteral("/s"), QStringLiteral("/tmp/a.kvx")}));
    EXPECT_TRUE(trace.contains(QStringLiteral("open /tmp/a.kvx")));
    ASSERT_EQ(docTemplate->GetDocuments().size(), 1);
    EXPECT_EQ(docTemplate->GetDocuments().front()->GetPathName(), QStringLiteral("/tmp/a.kvx"));

    // A document that cannot load takes its window with it and shows nothing.
    auto failing = std::make_unique<fw::CMultiDocTemplate>(
        501,
        [this] {
            // With opens cleared, OnOpenDocument returns false, as for a file that cannot be read.
            auto* document = new TestDocument(trace);
            document->opens = false;
            return document;
        },
        [this] { return new TestChildFrame(trace); }, [this] { return new TestView(trace); });
    EXPECT_EQ(failing->OpenDocumentFile(QStringLiteral("/tmp/broken.kvx")), nullptr);
    flushDeletes();
    EXPECT_TRUE(failing->GetDocuments().isEmpty());
    // The frame that remains is that of the document opened first; the failed open added none.
    EXPECT_EQ(mainFrame->childFrames().size(), 1);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(FrameworkTest, ToolbarButtonsFollowTheirUpdateHandlersAtIdleTime)
{
    TestDocument* document = openDocument(QStringLiteral("Doc"));
    ASSERT_TRUE(document);
    // An id of 0 makes a separator. The last id has no handler anywhere, so its button has to be
    // disabled just as a menu item would be.
    QToolBar* bar = mainFrame->createToolBar(QStringLiteral("Main"), {traceCommand, 0, disabledCommand, 30999});
    // Ties the bar to the command that shows and hides it, which the menu part below depends on.
    mainFrame->setControlBar(fw::IdViewToolbar, bar);
    // Called directly because no event loop runs here; this pass sets the state of the buttons.
    app->OnIdle(0);
    const QList<QAction*> buttons = bar->actions();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isSeparator());
    EXPECT_FALSE(buttons[2]->isEnabled());
    EXPECT_FALSE(buttons[3]->isEnabled());

    buttons[0]->trigger();
    // A toolbar button takes the same route as a menu item and starts at the active view.
    EXPECT_EQ(trace.first(), QStringLiteral("view"));

    // The toolbar's own show/hide command, checked while it is shown.
    fw::CMenu menu({{QStringLiteral("View"), {{QStringLiteral("Toolbar"), fw::IdViewToolbar}}}});
    mainFrame->SetMenu(&menu);
    emit menu.GetSubMenu(0)->aboutToShow();
    EXPECT_TRUE(menu.findCommand(fw::IdViewToolbar)->isChecked());
    menu.findCommand(fw::IdViewToolbar)->trigger();
    EXPECT_TRUE(bar->isHidden());
    // The check mark is brought up to date when the popup is about to show, so the signal is
    // needed again after the bar was hidden.
    emit menu.GetSubMenu(0)->aboutToShow();
    EXPECT_FALSE(menu.findCommand(fw::IdViewToolbar)->isChecked());
    mainFrame->SetMenu(nullptr);
}

/// An application that counts its idle passes.
class IdleCountingApp : public fw::CWinApp {
public:
    IdleCountingApp()
        : fw::CWinApp(QStringLiteral("IdleCount"))
    {
    }
    bool OnIdle(long count) override
    {
        // Counts the pass and leaves the result to the base class, so that counting does not
        // change when idle processing stops.
        ++passes;
        return fw::CWinApp::OnIdle(count);
    }
    int passes = 0;
};

TEST(IdleProcessing, RunsOnceTheEventsAreDoneAndNeverWhileNothingHappens)
{
    IdleCountingApp app;
    // With both values still at -1 the lower bound below fails, so the test cannot pass if the
    // timers never fire.
    int afterEvent = -1;
    int atQuit = -1;
    // Taken while the first event is being handled, before the idle pass that follows it.
    QTimer::singleShot(0, [&] { afterEvent = app.passes; });
    QTimer::singleShot(700, [&] {
        atQuit = app.passes;
        QApplication::quit();
    });
    app.Run();
    // One pass after the first events; the quiet 700 ms bring none (an idle timer of 100 ms
    // would have made about seven).
    EXPECT_GE(atQuit, afterEvent + 1);
    // With 0 passes at the first event, 1 or 2 are accepted at the end; the bound leaves room for
    // one extra pass but not for a repeating timer.
    EXPECT_LE(atQuit, afterEvent + 2);
}

TEST_F(FrameworkTest, TheProfileKeepsIntegersAndTextsPerSection)
{
    // A missing entry gives the default that was passed in.
    EXPECT_EQ(app->GetProfileInt(QStringLiteral("Common"), QStringLiteral("Missing"), 7), 7);
    EXPECT_TRUE(app->WriteProfileInt(QStringLiteral("Common"), QStringLiteral("MassOperationType"), 5));
    EXPECT_TRUE(app->WriteProfileString(QStringLiteral("CablesJournal"), QStringLiteral("Separator"), QStringLiteral(";")));
    EXPECT_TRUE(app->WriteProfileString(QStringLiteral("Common"), QStringLiteral("Text"), QStringLiteral("abc")));
    // The entry exists, but "abc" is not a number, so the default of -1 comes back and not 0.
    EXPECT_EQ(app->GetProfileInt(QStringLiteral("Common"), QStringLiteral("Text"), -1), -1);

    // A new application object reads what the previous one wrote.
    app.reset();
    // The fixture's mainFrame and docTemplate are no longer usable after the reset. The same
    // registry key has to be set on the new object for it to look in the same place.
    TestApp next(trace);
    next.SetRegistryKey(QStringLiteral("Nerith"));
    EXPECT_EQ(next.GetProfileInt(QStringLiteral("Common"), QStringLiteral("MassOperationType"), 0), 5);
    EXPECT_EQ(next.GetProfileString(QStringLiteral("CablesJournal"), QStringLiteral("Separator")), QStringLiteral(";"));
    EXPECT_EQ(next.GetProfileString(QStringLiteral("Common"), QStringLiteral("None"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST_F(FrameworkTest, DeletingTheMainFrameClosesTheDocumentsItStillShows)
{
    ASSERT_TRUE(openDocument(QStringLiteral("First")));
    ASSERT_TRUE(openDocument(QStringLiteral("Second")));
    // Makes three windows for two documents, so one document is reached through more than one
    // frame while the main frame is torn down.
    mainFrame->routeCommand(fw::IdWindowNew);

    // The application gives up the main frame, so mainFrame must not be used from here on. The
    // template still belongs to the application and can be asked.
    app->SetMainWnd(nullptr);
    flushDeletes();
    EXPECT_TRUE(docTemplate->GetDocuments().isEmpty());
    // The documents are unmodified and no answer is queued, so nothing may be asked while they
    // close.
    EXPECT_TRUE(prompts.messages().isEmpty());
}
