#ifndef KVX_UI_VIEWS_CPROJECTTREEVIEW_H
#define KVX_UI_VIEWS_CPROJECTTREEVIEW_H

#include "fw/CView.h"
#include "fw/ProjectTree.h"
#include "model/CJBSTransitObserver.h"
#include "ui/controls/CPPToolTip.h"

#include <QTreeWidget>

#include <cstdint>

class CDRNStorage;
class CJBSObject;
class CJBSProject;
class CJBSTransit;
class ProjectDocument;
class QMenu;
class RightPaneHost;
namespace ProjectTreeNodes {
struct Node;
}

/// The project tree: the first view of every project window, on the left under the transit
/// search box. Each item is one node of the project with its node type (0 the project,
/// 1 a transit, ...; ProjectTreeNodes) and the model object it stands for, kept in the item's
/// data roles. Selecting a node shows its page in the right pane, fed with its object, and
/// puts the node's text into the status bar. Transit labels are red while the transit has
/// design problems, which the node's hint lists; the view observes every transit's status.
/// The hint of the node under the resting mouse shows in the view's HTML tooltip, on the
/// node's label.
///
/// The tree is also the project window's command target for the project: new transit
/// (12743), delete (13111 and the Delete key, after a question), the Ex, EMC and
/// fire-resistance switches (13022-13024), print and print preview passed on to the page.
/// Only the labels of the project and of transits can be edited; a new label goes to the
/// document as a rename and shows once the model has it.
class CProjectTreeView : public QTreeWidget,
                         public fw::CView,
                         public ProjectTree,
                         public CJBSTransitObserver {
    Q_OBJECT
public:
    /// Data roles of column 0 of an item: the node type (int), the model object
    /// (CJBSObject*, stored as a void pointer) and the state image (the product flags
    /// shown, 0 for none).
    static constexpr int NodeTypeRole = Qt::UserRole;
    static constexpr int NodeObjectRole = Qt::UserRole + 1;
    static constexpr int StateImageRole = Qt::UserRole + 2;

    /// Transit names are at most this many characters long.
    static constexpr int MaxTransitNameLength = 50;

    /// `storage` is the database the Ex, EMC and fire-resistance switches repair the
    /// transits' installations with; none repairs nothing.
    explicit CProjectTreeView(CDRNStorage* storage = nullptr);
    /// Stops observing the project's transits.
    ~CProjectTreeView() override;

    /// Rebuilds the whole tree from the project; selects nothing.
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    /// The node type of `item`; -1 for no item.
    int GetNodeType(const QTreeWidgetItem* item) const;
    /// The model object of `item`: its transit for a transit's nodes, the project for the
    /// project's; null for no item.
    CJBSObject* GetNodeObject(const QTreeWidgetItem* item) const;
    /// The model object of the selected item; null when nothing is selected.
    CJBSObject* GetSelectedObject() const override;
    /// The nearest item at or above `item` whose node type is `type`; null when none.
    QTreeWidgetItem* FindTransitAncestor(QTreeWidgetItem* item, int type) const;
    /// The hint of `item`: what the node is for, or a transit's problems.
    QString NodeHint(const QTreeWidgetItem* item) const;
    /// The tooltip that shows the hints.
    CPPToolTip& GetHintTip() { return m_hintTip; }

    void SetRootItemText(const QString& text) override;
    void SelectRootItem() override;
    /// Selects the sibling after the selected node (nothing selected when there is none).
    void SelectNextSibling() override;
    /// Makes the next rebuild show the journal import results under the groups node.
    void ShowImportResultsOnRebuild() override { m_showImportResults = true; }
    /// Rewrites the texts that carry the change marker: the transit node holding the
    /// selection and the root.
    void RefreshModifiedTexts() override;
    /// Gives the transit node holding the selection, and the root, their product flags.
    void UpdateTransitStateImage() override;
    /// Adds (`show`) the packing-plan node of the selected transit, or removes it: 1 when
    /// the node is there, respectively was removed; 0 when there is no such node.
    int ShowPackingPlanNode(bool show) override;
    /// Inserts the node of a transit that the wizard added to the project, selects it and
    /// marks the document and the project modified.
    void AddTransit(CJBSTransit* transit) override;
    /// Inserts the node of `transit` under the root: after `insertAfter` when given, else
    /// before `insertBefore` when given, else last among the transits; the caret when
    /// `select` is set.
    QTreeWidgetItem* InsertTransitNode(CJBSTransit* transit, QTreeWidgetItem* insertAfter,
        QTreeWidgetItem* insertBefore, bool select);
    /// Puts the status-bar text of node type `type` into the main frame's status bar.
    void UpdateStatusBarText(int type);

    /// A transit's status changed: transit labels are redrawn in their status colour.
    void OnTransitStatusChanged() override;

    // Commands.

    /// A new transit with a free name, the product flags all transits share, the project's
    /// drawing language and packing-plan reserve; its node comes last among the transits,
    /// unselected, with the project's specification and drawings nodes when it is the first.
    void OnNewTransit();
    /// Removes the transit of the caret node, after question 11746 when `ask` is set; the
    /// page first writes itself into the model. The project's specification and drawings
    /// nodes go with the last transit.
    void DeleteSelected(bool ask);
    /// Commands 13022 (Ex), 13023 (EMC), 13024 (fire resistance): on the root every transit
    /// shown switches its own flag; elsewhere the transit of the caret does. True (handled).
    virtual bool OnToggleTransitFlag(int id);
    /// Inverts the product flag of command `id` of `transit`, repairs its installation and
    /// validates it; true when the installation changed.
    bool ToggleTransitFlag(int id, CJBSTransit* transit);
    /// Shows the page of the caret node again from its transit (the page stores, then
    /// reloads); nothing for nodes without such a page.
    void RefreshCurrentPage();

    /// Whether the clipboard carries an exchange file of a transit or of a cable and pipe
    /// group.
    bool CanPaste() const;

    // Transit search.

    /// Keeps only the transit nodes whose transit names contain `text` (letter case counts):
    /// nodes already removed stay away; an empty text brings every transit back. False
    /// without a project.
    bool ApplyFilter(const QString& text);
    /// Selects the root, then deletes the node of `transit` (the transit node whose transit
    /// has exactly that name), or with null every transit node and the specification and
    /// drawings nodes. False without a root.
    bool RemoveTransitNodes(const CJBSTransit* transit);
    /// Shows every transit again in the project's order, followed by the specification and
    /// drawings nodes. False without a project.
    bool RestoreTransitNodes();

    // Label editing.

    /// Whether the label of `item` may be edited: the root's and transits' only.
    bool CanEditLabel(const QTreeWidgetItem* item) const;
    /// The text an edit of `item`'s label starts with: the plain name, without change marker.
    QString LabelEditText(const QTreeWidgetItem* item) const;
    /// The edit of `item`'s label ended with `text`: a rename of the project or the transit,
    /// refused when empty (11720), ignored when a transit's is too long. The label itself
    /// changes only through the model.
    void EndLabelEdit(QTreeWidgetItem* item, const QString& text);
    /// The item of `index`; null for none.
    QTreeWidgetItem* ItemOfIndex(const QModelIndex& index) const { return itemFromIndex(index); }

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The "current project" popup at the node under the point, which becomes the caret;
    /// commands the node cannot take are greyed, and the chosen one goes to the tree.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void registerCommands();
    /// The document's project; null without a project document.
    CJBSProject* project() const;
    ProjectDocument* projectDocument() const;
    /// The splitter that shows the pages; null when the tree is not in a project window.
    RightPaneHost* rightPaneHost() const;
    bool isTransitNode(const QTreeWidgetItem* item) const;
    /// The transit whose subtree holds the caret; null when none does.
    QTreeWidgetItem* caretTransitNode() const;
    /// Deletes the project's specification and drawings nodes and clears the root's state
    /// image, once the project has no transit.
    void removeProjectLevelNodesWithoutTransits();
    /// A copy of `popup` whose items run their command in the tree, enabled as the frame
    /// routes their update.
    void copyMenuItems(const QMenu& popup, QMenu& menu);
    QTreeWidgetItem* root() const { return topLevelItem(0); }
    /// A new item for `node` with its children, under `parent` at `index` (-1 appends).
    QTreeWidgetItem* insertNode(
        QTreeWidgetItem* parent, int index, const ProjectTreeNodes::Node& node);
    void setStateImage(QTreeWidgetItem* item, std::uint32_t flags);
    /// Gives the root the flags every transit has; nothing when there is no transit.
    void updateRootStateImage();
    /// Transit labels red while the transit has problems, black otherwise.
    void updateTransitColours();
    /// Groups node first, transits in their order, project specification and drawings last.
    void sortRootChildren();
    /// Appends the project specification and drawings nodes when missing.
    void addProjectLevelNodes();
    void onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    /// Answers the tooltip before a tip shows: the hint of the node at `point`, placed on the
    /// node's label; nothing when no node is there.
    void setHintOfNodeAt(QPoint& point, TipTool& tool) const;

    CDRNStorage* m_storage;
    bool m_showImportResults = false;
    CPPToolTip m_hintTip;
};

#endif
