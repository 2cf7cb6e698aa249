// The project tree as the project window's command target: new and delete transit, the
// product-flag switches, renaming in the label editor and the context menu, through the
// project menu, the tree's keys and its popup.
#include "ProjectTreeFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "fw/CFrameWnd.h"
#include "fw/CView.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CTransitSettingsForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

namespace {

using namespace ProjectTreeNodes;
using Icon = MessageService::Icon;
using Answer = MessageService::Answer;

using ProjectTreeCommands = ProjectTreeFixture;

// The settings are put on the project before it has any transit, then two transits are made
// through the menu. The first shows which nodes come with it, the second shows what a new transit
// takes over from the project and from the transit already there.
TEST_F(ProjectTreeCommands, NewTransitTakesTheSharedFlagsAndTheProjectsSettingsAndComesLast)
{
    project.GetUIConfig().SetEnglishLanguage(1);
    project.SetPackingPlanReserve(12.5);
    // The project's page shows them, as it does once a person typed them there.
    document->SyncVisibleForms(true, false, 0);
    // An empty project has no specification node, so its presence after the command is the first
    // transit's doing.
    ASSERT_FALSE(node(ProjectSpecificationNode));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Новый ввод")));
    ASSERT_EQ(project.GetTransits().GetCount(), 1);
    EXPECT_EQ(tree->currentItem(), node(TransitNode, transit(0)));
    // Only the last three children of the root are compared, so the nodes above the transits can
    // change without touching this check.
    EXPECT_EQ(rootChildTypes().mid(rootChildTypes().size() - 3),
        (QList<int> { TransitNode, ProjectSpecificationNode, AllDrawingsNode }));

    // The only transit there is gets flags 1 and 4, with 2 left clear, so the second transit has
    // to end up with exactly 5. Transits whose flags differ from one another are not covered here.
    transit(0)->GetUIConfig().GetProductsFilter().SetTypeFlags(1 | 4);
    ASSERT_TRUE(document->RenameTransit(transit(0), QStringLiteral("Ввод ЩР-14, подвал")));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Новый ввод")));
    ASSERT_EQ(project.GetTransits().GetCount(), 2);
    CJBSTransit* added = transit(1);
    EXPECT_EQ(added->GetUIConfig().GetProductsFilter().GetTypeFlags(), 1u | 4u);
    EXPECT_EQ(added->GetUIConfig().GetLanguageFlag(), 1);
    EXPECT_DOUBLE_EQ(added->GetPackingPlanReserve(), 12.5);
    EXPECT_EQ(rootChildTypes().mid(rootChildTypes().size() - 4),
        (QList<int> { TransitNode, TransitNode, ProjectSpecificationNode, AllDrawingsNode }));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // The list of node types cannot tell one transit from the other. The child indexes show that
    // the added one stands directly below the older one.
    EXPECT_EQ(root->indexOfChild(node(TransitNode, added)),
        root->indexOfChild(node(TransitNode, transit(0))) + 1);
    EXPECT_EQ(tree->currentItem(), node(TransitNode, added));
    EXPECT_TRUE(document->IsModified());
}

// A project whose tree scrolls: the transit made comes last, out of what the tree showed; it
// is selected, its page shown, and the tree scrolls to it.
TEST_F(ProjectTreeCommands, NewTransitIsSelectedAndBroughtIntoSight)
{
    // These 80 transits are made in the model alone, so the tree knows nothing of them until it is
    // refreshed. Indexes start at 0, so the one added by the button below is transit(80), the
    // 81st.
    for (int i = 1; i <= 80; ++i)
        project.NewTransit()->SetName(QStringLiteral("Ввод ЩР-%1").arg(i));
    document->RefreshProjectTree(true);
    // The view is put at the top and pending events are run before the click. Otherwise the last
    // rows might be in sight already, and the scrolling would not be tested.
    tree->scrollToTop();
    QCoreApplication::processEvents();

    ASSERT_TRUE(UserActions::clickToolBarButton(mainFrame(), 12743));
    ASSERT_EQ(project.GetTransits().GetCount(), 81);
    QTreeWidgetItem* added = node(TransitNode, transit(80));
    ASSERT_TRUE(added);
    EXPECT_EQ(tree->currentItem(), added);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*> { added });
    // Scrolling may finish only in the event loop, so the condition is polled rather than checked
    // once. The viewport must contain the whole rectangle of the row; a row cut off at the edge
    // does not count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->viewport()->rect().contains(tree->visualItemRect(added)); }))
        << "the new transit's node in sight";
    // The cast gives null when the active view is of another class, so the assertion after it also
    // covers a wrong page.
    auto* page = dynamic_cast<CTransitSettingsForm*>(tree->GetParentFrame()->GetActiveView());
    ASSERT_TRUE(page) << "the transit's page is the active view";
    EXPECT_EQ(page->GetTransit(), transit(80));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(mainFrame().statusBar()->currentMessage(), StringTable::text(11787));
}

// Deletion is tried by key and by menu, with the answers No and Yes. Going down from two transits
// to none shows that the specification and drawings nodes stay as long as one transit is left.
TEST_F(ProjectTreeCommands, DeleteAsksFirstAndTheLastTransitTakesTheProjectNodes)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2-К") });
    // On the project's node there is nothing to delete.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(UserActions::isMenuItemEnabled(
        mainFrame(), { QStringLiteral("Текущий проект"), QStringLiteral("Удалить объект ...") }));

    // The pointers are taken before anything is deleted, because indexes shift afterwards. Once
    // its transit is deleted, `first` serves only as the key for looking up a node that should be
    // gone.
    CJBSTransit* first = transit(0);
    CJBSTransit* second = transit(1);
    tree->setCurrentItem(node(TransitNode, first));
    // The answer has to be scripted before the key press, because the question is asked and
    // answered inside keyClick.
    prompts.answerMessage(Answer::No);
    QTest::keyClick(tree, Qt::Key_Delete);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, StringTable::text(11746));
    EXPECT_EQ(prompts.messages()[0].icon, Icon::Exclamation);
    EXPECT_EQ(prompts.messages()[0].buttons, MessageService::Buttons::YesNo);
    EXPECT_EQ(project.GetTransits().GetCount(), 2);

    prompts.answerMessage(Answer::Yes);
    QTest::keyClick(tree, Qt::Key_Delete);
    ASSERT_EQ(project.GetTransits().GetCount(), 1);
    // With index 0 removed, the second transit moves down into its place; the same object must be
    // found there.
    EXPECT_EQ(transit(0), second);
    EXPECT_FALSE(node(TransitNode, first));
    EXPECT_TRUE(node(ProjectSpecificationNode));

    // Flag 2 is set directly and the Ex command adds 1, so the transit has 3. As the root shows
    // the flags its transits share, its image is then not 0, and the check after the deletion can
    // see it being cleared.
    second->GetUIConfig().GetProductsFilter().SetTypeFlags(2);
    tree->setCurrentItem(node(TransitNode, second));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Использовать Ex")));
    ASSERT_NE(tree->topLevelItem(0)->data(0, CProjectTreeView::StateImageRole).toInt(), 0);
    prompts.answerMessage(Answer::Yes);
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Удалить объект ...")));
    EXPECT_EQ(project.GetTransits().GetCount(), 0);
    EXPECT_FALSE(node(TransitNode));
    EXPECT_FALSE(node(ProjectSpecificationNode));
    EXPECT_FALSE(node(AllDrawingsNode));
    // Without transits there are no flags to share, so the root must drop the image it showed a
    // moment ago.
    EXPECT_EQ(tree->topLevelItem(0)->data(0, CProjectTreeView::StateImageRole).toInt(), 0);
}

// What a person does: a click on a transit's label, then keys, which go wherever the focus is.
TEST_F(ProjectTreeCommands, AClickedTransitTakesTheArrowKeysAndTheDeleteKey)
{
    // Three transits give the clicked middle one a neighbour on each side, so both arrow keys have
    // somewhere to go and a deletion leaves names on either side of the gap.
    addTransits({ QStringLiteral("Ввод КВ-3 (насосная)"), QStringLiteral("Ввод 7/2"), QStringLiteral("Щит ЩР-14") });
    CJBSTransit* first = transit(0);
    CJBSTransit* middle = transit(1);
    CJBSTransit* last = transit(2);
    // Keys go to whichever widget has the focus, not straight to the tree, so a page that took the
    // focus would get them and the checks after it would fail. A failed assertion in here leaves
    // only the lambda, not the test.
    const auto pressKey = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, key);
        QCoreApplication::processEvents();
    };
    const auto activeView = [this] { return tree->GetParentFrame()->GetActiveView(); };

    // Item views take mouse events on their viewport, and visualItemRect is in the viewport's
    // coordinates, so the click is sent there and not to the tree widget itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node(TransitNode, middle)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(tree->currentItem(), node(TransitNode, middle));
    // The transit's page shows and is the active view; the keyboard stays in the tree.
    EXPECT_NE(activeView(), static_cast<fw::CView*>(tree));
    EXPECT_EQ(QApplication::focusWidget(), tree);

    // The transits are collapsed: the arrows step from one to the next, each time.
    const struct {
        Qt::Key key;
        CJBSTransit* selected;
    } steps[] = { { Qt::Key_Down, last }, { Qt::Key_Up, middle }, { Qt::Key_Up, first }, { Qt::Key_Down, middle } };
    // From the middle transit the steps lead to the last, the middle, the first and back to the
    // middle. The deletion below counts on ending there, so a changed step must still finish on
    // the middle one.
    for (const auto& step : steps) {
        pressKey(step.key);
        EXPECT_EQ(tree->currentItem(), node(TransitNode, step.selected)) << step.selected->GetName().toStdString();
        // Each step must bring up a page as the active view again, while the next key still has to
        // reach the tree.
        EXPECT_NE(activeView(), static_cast<fw::CView*>(tree));
    }

    // Delete asks first; No keeps the transit, Yes takes it and its node away.
    prompts.answerMessage(Answer::No);
    pressKey(Qt::Key_Delete);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, StringTable::text(11746));
    EXPECT_EQ(project.GetTransits().GetCount(), 3);
    prompts.answerMessage(Answer::Yes);
    pressKey(Qt::Key_Delete);
    ASSERT_EQ(prompts.messages().size(), 2);
    // The middle transit is gone, so the expected names come from the two that remain. The tree's
    // labels are then compared with the model, which checks their order as well.
    EXPECT_EQ(transitNames(project), (QStringList { first->GetName(), last->GetName() }));
    EXPECT_EQ(transitNodeNames(tree), transitNames(project));
    EXPECT_EQ(QApplication::focusWidget(), tree);

    // On a node other than a transit the key asks nothing and deletes nothing.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node(GroupsNode)).center());
    // No answer is scripted for this key press. The count of messages must stay at the two asked
    // before.
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(project.GetTransits().GetCount(), 2);
}

// One table runs accepted, shortened and refused names through the label editor, for a transit and
// for the project. The length limit is then tried while typing, and last the names are read back
// from the saved database.
TEST_F(ProjectTreeCommands, LabelEditsRenameThroughTheModelOrAreRefused)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2") });
    // The text is exactly at the limit, and the assertion guards that: with one letter less,
    // adding a letter would no longer go over 50 and the shortening cases would test nothing.
    const QString fifty = QStringLiteral("Кабельный ввод КВ-12 насосной станции, ось А/7, №3");
    ASSERT_EQ(fifty.size(), 50);
    const QString projectFifty = QStringLiteral("Насосная станция №3, реконструкция 2024, очередь I");
    ASSERT_EQ(projectFifty.size(), 50);
    // The name taken is «Ввод 1», the one typed is «ввод 1»: names that differ only in case count
    // as the same. The message quotes the name as it was typed.
    const QString takenText = StringTable::text(11744).replace(QStringLiteral("%s"), QStringLiteral("ввод 1"));
    struct Case {
        int transit; // -1: the project
        QString text;
        QString nameAfter;
        QString message; // empty: none
        Icon icon;
    };
    // The cases build on each other. The first gives the transit the 50-character name, the second
    // types 51 characters and is cut back to that same name, and the refusals after it must leave
    // it. The project's own name is read when the table is built, so its refused case has to come
    // before the cases that rename the project.
    const Case cases[] = {
        { 1, fifty, fifty, {}, Icon::None },
        { 1, fifty + u'Ж', fifty, {}, Icon::None },
        { 1, QString(), fifty, StringTable::text(11720), Icon::Exclamation },
        { 1, QStringLiteral("ввод 1"), fifty, takenText, Icon::Stop },
        { -1, QString(), project.GetName(), StringTable::text(11720), Icon::Exclamation },
        { -1, projectFifty + u'Ж', projectFifty, {}, Icon::None },
        { -1, QStringLiteral("Причал №3 «Северный»"), QStringLiteral("Причал №3 «Северный»"), {},
            Icon::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // One branch is cast to the base class because pointers to a project and to a transit have
        // no common type the conditional operator could choose by itself.
        CJBSObject* object = c.transit < 0 ? static_cast<CJBSObject*>(&project) : transit(c.transit);
        // Messages pile up over the cases, so each one compares against the count at its own
        // start.
        const qsizetype messages = prompts.messages().size();
        // An answer is scripted only where a message is expected, so none is left over for a later
        // case.
        if (!c.message.isEmpty())
            prompts.answerMessage(Answer::Ok);
        renameInLabel(node(c.transit < 0 ? ProjectNode : TransitNode, object), c.text);
        EXPECT_EQ(object->GetName(), c.nameAfter);
        ASSERT_EQ(prompts.messages().size(), messages + (c.message.isEmpty() ? 0 : 1));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompts.messages().last().text, c.message);
            EXPECT_EQ(prompts.messages().last().icon, c.icon);
        }
        // Only the start of the label is compared, because the tree may add to the name, as it
        // does with the change marker.
        EXPECT_TRUE(node(c.transit < 0 ? ProjectNode : TransitNode, object)->text(0).startsWith(c.nameAfter));
    }
    // Nodes that stand for neither the project nor a transit have no name to change, so no editor
    // opens on them.
    EXPECT_FALSE(openLabelEditor(node(ComponentsNode, transit(0))));
    EXPECT_FALSE(openLabelEditor(node(GroupsNode)));

    // The editor starts from the plain name, without the change marker, and tells at once
    // that a longer name than the database keeps is not taken.
    QLineEdit* edit = openLabelEditor(node(TransitNode, transit(0)));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("Ввод 1"));
    // With the old name selected, typing replaces it. Otherwise the 51 characters would be added
    // to «Ввод 1» and the limit would cut at another place.
    edit->selectAll();
    UserActions::typeText(edit, fifty + u'Ж');
    EXPECT_EQ(edit->text(), fifty);
    // The tooltip may appear a little later, so the comparison is repeated until it holds or time
    // runs out.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Поле вмещает не более 50 знаков."));
    // Escape drops the typed text, so this transit is still «Ввод 1» when the project is saved
    // below.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCoreApplication::processEvents();

    answerSaveDialog(QStringLiteral("Причал №3 «Северный»"));
    ASSERT_TRUE(document->DoFileSave());
    // The query finds the project by the name the last case gave it. «Ввод 1» sorts before the
    // name starting with «К», and the second name must come back with all its 50 characters.
    EXPECT_EQ(columnOf(*app->GetStorage(),
                  QStringLiteral("select t.TransitName as n from Transit t, Project p where "
                                 "t.ProjectId = p.ProjectId and p.ProjectName = 'Причал №3 «Северный»' "
                                 "order by t.TransitName")),
        QStringLiteral("Ввод 1,") + fifty);
}

// Flags are switched per transit and not set to one common value: Ex flips bit 1 and EMC flips bit
// 2 of each transit the command covers.
TEST_F(ProjectTreeCommands, ExOnTheRootSwitchesEachTransitOnItsOwn)
{
    addTransits({ QStringLiteral("Ввод А"), QStringLiteral("Ввод Б") });
    // The transits start with 3 and 2, so a command that gave both the same state would be caught.
    transit(0)->GetUIConfig().GetProductsFilter().SetTypeFlags(1 | 2);
    transit(1)->GetUIConfig().GetProductsFilter().SetTypeFlags(2);
    document->RefreshProjectTree(true);
    // Making the transits has modified the document. The flag is cleared so that the check below
    // can only be met by the command itself.
    document->SetModifiedFlag(false);

    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Использовать Ex")));
    // Bit 1 is flipped in each: 3 becomes 2, and 2 becomes 3.
    EXPECT_EQ(transit(0)->GetUIConfig().GetProductsFilter().GetTypeFlags(), 2u);
    EXPECT_EQ(transit(1)->GetUIConfig().GetProductsFilter().GetTypeFlags(), 1u | 2u);
    // A transit's image number equals its flags. The root shows the bits that both have in common,
    // here 2 out of 2 and 3.
    EXPECT_EQ(node(TransitNode, transit(0))->data(0, CProjectTreeView::StateImageRole).toInt(), 2);
    EXPECT_EQ(node(TransitNode, transit(1))->data(0, CProjectTreeView::StateImageRole).toInt(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->data(0, CProjectTreeView::StateImageRole).toInt(), 2);
    EXPECT_TRUE(document->IsModified());

    // Below a transit only that transit switches.
    tree->setCurrentItem(node(ComponentsNode, transit(1)));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Использовать EMC")));
    EXPECT_EQ(transit(0)->GetUIConfig().GetProductsFilter().GetTypeFlags(), 2u);
    // EMC takes bit 2 from 3 and leaves 1. The first transit still has 2, so no bit is shared any
    // more and the root's image goes to 0.
    EXPECT_EQ(transit(1)->GetUIConfig().GetProductsFilter().GetTypeFlags(), 1u);
    EXPECT_EQ(tree->topLevelItem(0)->data(0, CProjectTreeView::StateImageRole).toInt(), 0);
}

// The Ex, EMC and fire-resistance buttons show the flags of what the active window's tree
// has selected; a new, empty project shows none pressed, not those of the project before it.
TEST_F(ProjectTreeCommands, TheFlagButtonsShowOnlyTheActiveProjectsFlags)
{
    const int flagButtons[] = { 13022, 13023, 13024 };
    // The buttons are read anew on every call, because their state depends on which window is
    // active and what is selected in its tree.
    const auto pressed = [this, &flagButtons] {
        QList<bool> shown;
        for (int id : flagButtons)
            shown << UserActions::isToolBarButtonPressed(mainFrame(), id);
        return shown;
    };
    const QList<bool> all { true, true, true };
    const QList<bool> none { false, false, false };
    addTransits({ QStringLiteral("Ввод ЩР-2, отм. -3.600") });
    transit(0)->GetUIConfig().GetProductsFilter().SetTypeFlags(1 | 2 | 4);
    // «Новый ввод» leaves the new transit selected. (A click on it would start its rename a
    // moment later, in this window, which would come to the front again over the next one.)
    ASSERT_EQ(tree->currentItem(), node(TransitNode, transit(0)));
    // The flags were set in the model after the transit was made, with no refresh of the tree in
    // between, so the buttons must not depend on one.
    ASSERT_EQ(pressed(), all);

    CDRNDoc* empty = openNewProject();
    ASSERT_TRUE(empty);
    // The first project is still open with all three flags set. Its state must not show through
    // when another window is the active one.
    EXPECT_EQ(pressed(), none) << "nothing chosen in the new project";
    clickNodeIn(treeOf(empty), ProjectNode, nullptr);
    EXPECT_EQ(pressed(), none) << "its project without transits";
    clickNodeIn(treeOf(empty), GroupsNode, nullptr);
    EXPECT_EQ(pressed(), none) << "its cables and pipes";

    // Back in the first project's window its transit's flags show again.
    QMdiSubWindow* first = app->FindFrameByProjectUid(project.GetUid())->subWindow();
    // The window is activated through its MDI area, without a click in the tree, so the earlier
    // selection there has to be enough to bring the flags back.
    first->mdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(pressed(), all);
}

// The popup is opened on three kinds of node: one that can be neither deleted nor copied, the
// root, and a transit. On the last two a command is also run from it.
TEST_F(ProjectTreeCommands, ContextMenuGreysWhatTheNodeCannotTakeAndRunsInTheTree)
{
    addTransits({ QStringLiteral("Ввод 1") });
    // The clipboard is shared and outlives a single test; an exchange file left there by an
    // earlier one could make the paste entry available.
    QApplication::clipboard()->clear();
    QMenu* menu = openContextMenu(node(GroupsNode));
    ASSERT_TRUE(menu);
    // Opening the popup must also make its node the current one, since the commands work on the
    // tree's current node.
    EXPECT_EQ(tree->currentItem(), node(GroupsNode));
    for (const QString& text : { QStringLiteral("Удалить объект ..."), QStringLiteral("Копировать объект ..."),
             QStringLiteral("Вырезать объект ..."), QStringLiteral("Вставить объект ...") }) {
        QAction* item = menuItem(menu, text);
        ASSERT_TRUE(item) << text.toStdString();
        EXPECT_FALSE(item->isEnabled()) << text.toStdString();
    }
    EXPECT_TRUE(menu->actions().last()->isSeparator());
    menu->close();

    menu = openContextMenu(tree->topLevelItem(0));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menuItem(menu, QStringLiteral("Удалить объект ..."))->isEnabled());
    QAction* newTransit = menuItem(menu, QStringLiteral("Новый ввод"));
    ASSERT_TRUE(newTransit && newTransit->isEnabled());
    // Triggering the action runs the command at once, so the count can be checked as soon as the
    // popup is closed.
    newTransit->trigger();
    menu->close();
    EXPECT_EQ(project.GetTransits().GetCount(), 2);

    // The transit's node is looked up afresh, since the command before it has changed the tree.
    menu = openContextMenu(node(TransitNode, transit(0)));
    ASSERT_TRUE(menu);
    // Deleting from the popup asks the same question as the key does, so the Yes has to be waiting
    // before the action is triggered.
    prompts.answerMessage(Answer::Yes);
    menuItem(menu, QStringLiteral("Удалить объект ..."))->trigger();
    menu->close();
    EXPECT_EQ(project.GetTransits().GetCount(), 1);
}

} // namespace
