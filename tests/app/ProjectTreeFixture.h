#ifndef KVX_TESTS_APP_PROJECTTREEFIXTURE_H
#define KVX_TESTS_APP_PROJECTTREEFIXTURE_H

#include "DocumentFixture.h"

#include <QList>
#include <QStringList>

class CDRNDoc;
class CJBSObject;
class CJBSProject;
class CJBSTransit;
class CMainFrame;
class CProjectTreeView;
class QAction;
class QLineEdit;
class QMenu;
class QTreeWidgetItem;

/// The program's first project window with its project tree, the root selected, and what a
/// person does with the tree: the project menu, the label editor, the context menu.
class ProjectTreeFixture : public DocumentFixture {
protected:
    ProjectTreeFixture();
    /// Every test starts and ends with an empty clipboard and transfer folder.
    void SetUp() override;
    void TearDown() override;

    CMainFrame& mainFrame() const;

    bool chooseProjectItem(const QString& text);
    /// Transits named `names` made through the menu, named as the user names them.
    void addTransits(const QStringList& names);
    CJBSTransit* transit(int index) const;

    QTreeWidgetItem* node(int type, const CJBSObject* object = nullptr) const { return nodeIn(tree, type, object); }
    /// The node types of the root's children of `view` (the first window's tree for null),
    /// in order.
    QList<int> rootChildTypes(const CProjectTreeView* view = nullptr) const;

    /// A new project window, opened with the main toolbar's button; it becomes the active one.
    CDRNDoc* openNewProject();
    /// The names of the transits of `shown`, in the project's order.
    static QStringList transitNames(const CJBSProject& shown);
    /// The names of the transits of the nodes of `view`, in the tree's order.
    static QStringList transitNodeNames(const CProjectTreeView* view);

    /// Opens the label editor of `item`, of any tree, with F2; null when none opens.
    QLineEdit* openLabelEditor(QTreeWidgetItem* item);
    /// Types `text` over the whole label of `item`, of any tree, and ends the edit with Enter.
    void renameInLabel(QTreeWidgetItem* item, const QString& text);
    /// The context menu of `item` (of any tree) as a right click on its label opens it.
    QMenu* openContextMenu(QTreeWidgetItem* item);
    static QAction* menuItem(QMenu* menu, const QString& text);

    CDRNDoc* document;
    CJBSProject& project;
    CProjectTreeView* tree = nullptr;
};

#endif
