/*
 * Drives the project tree of the document opened first the way a user would, with menu choices,
 * key presses and events sent to real widgets. The constructor binds the document, its project and
 * its tree once, so these members stay on the first window even after openNewProject adds another.
 * Helpers that look for a widget or action give null when there is none. Those using ASSERT_TRUE
 * only leave their own body on failure, so a caller has to check for fatal failures itself.
 */
#include "ProjectTreeFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/CFileManager.h"
#include "support/UserActions.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

ProjectTreeFixture::ProjectTreeFixture()
    : document(onlyDocument())
    , project(*document->GetProject())
    , tree(treeOf(document))
{
    tree->setCurrentItem(tree->topLevelItem(0));
}

// The clipboard belongs to the system rather than to the fixture, so without this its contents
// would carry over from one test to the next.
void ProjectTreeFixture::SetUp()
{
    QApplication::clipboard()->clear();
    CFileManager().RemoveAll();
}

void ProjectTreeFixture::TearDown()
{
    QApplication::clipboard()->clear();
    CFileManager().RemoveAll();
}

CMainFrame& ProjectTreeFixture::mainFrame() const
{
    return *qobject_cast<CMainFrame*>(app->GetMainWnd());
}

bool ProjectTreeFixture::chooseProjectItem(const QString& text)
{
    return UserActions::chooseMenuItem(mainFrame(), { QStringLiteral("Текущий проект"), text });
}

void ProjectTreeFixture::addTransits(const QStringList& names)
{
    for (const QString& name : names) {
        ASSERT_TRUE(chooseProjectItem(QStringLiteral("Новый ввод")));
        // The new transit is taken to be the last in the list: with two already there the count
        // becomes 3 and index 2 is renamed.
        CJBSTransit* transit = project.GetTransits().GetAt(project.GetTransits().GetCount() - 1);
        ASSERT_TRUE(document->RenameTransit(transit, name));
    }
}

CJBSTransit* ProjectTreeFixture::transit(int index) const
{
    return project.GetTransits().GetAt(index);
}

QList<int> ProjectTreeFixture::rootChildTypes(const CProjectTreeView* view) const
{
    view = view ? view : tree;
    QList<int> types;
    QTreeWidgetItem* root = view->topLevelItem(0);
    for (int index = 0; index < root->childCount(); ++index)
        types.append(view->GetNodeType(root->child(index)));
    return types;
}

CDRNDoc* ProjectTreeFixture::openNewProject()
{
    const qsizetype before = documents().size();
    if (!UserActions::clickToolBarButton(mainFrame(), fw::IdFileNew) || documents().size() != before + 1)
        return nullptr;
    // Relies on documents() listing the newest last; the count check above has made sure exactly
    // one was added.
    return documents().back();
}

QStringList ProjectTreeFixture::transitNames(const CJBSProject& shown)
{
    QStringList names;
    for (int index = 0; index < shown.GetTransits().GetCount(); ++index)
        names << shown.GetTransits().GetAt(index)->GetName();
    return names;
}

QStringList ProjectTreeFixture::transitNodeNames(const CProjectTreeView* view)
{
    QStringList names;
    QTreeWidgetItem* root = view->topLevelItem(0);
    for (int index = 0; index < root->childCount(); ++index) {
        if (view->GetNodeType(root->child(index)) == ProjectTreeNodes::TransitNode)
            names << view->GetNodeObject(root->child(index))->GetName();
    }
    return names;
}

QLineEdit* ProjectTreeFixture::openLabelEditor(QTreeWidgetItem* item)
{
    QTreeWidget* view = item->treeWidget();
    // F2 edits the current item, so the item must be made current first.
    view->setCurrentItem(item);
    QTest::keyClick(view, Qt::Key_F2);
    // An editor closed earlier may linger hidden until Qt deletes it, hence the visibility check.
    for (QLineEdit* edit : view->viewport()->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

void ProjectTreeFixture::renameInLabel(QTreeWidgetItem* item, const QString& text)
{
    QLineEdit* edit = openLabelEditor(item);
    ASSERT_TRUE(edit);
    edit->selectAll();
    // Typed characters replace the selection, but an empty text has none to type, so Backspace
    // clears the label instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        UserActions::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // The editor hands its text over once control is back in the event loop.
    QCoreApplication::processEvents();
}

QMenu* ProjectTreeFixture::openContextMenu(QTreeWidgetItem* item)
{
    QTreeWidget* view = item->treeWidget();
    const QPoint point = view->visualItemRect(item).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    // sendEvent returns once the event is handled, so the menu is found only if the handler leaves
    // it open.
    QApplication::sendEvent(view->viewport(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* ProjectTreeFixture::menuItem(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->findChildren<QAction*>()) {
        // Mnemonic marks are dropped from a copy of the text, so "&Open" matches "Open".
        if (action->text().remove(u'&') == text)
            return action;
    }
    return nullptr;
}
