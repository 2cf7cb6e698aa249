#ifndef KVX_UI_VIEWS_CPROJECTTREEVIEW_H
#define KVX_UI_VIEWS_CPROJECTTREEVIEW_H

#include "fw/CView.h"
#include "fw/ClipboardAnswer.h"
#include "fw/ProjectTree.h"
#include "model/CJBSTransitObserver.h"
#include "platform/QueuedRefresh.h"
#include "ui/controls/CPPToolTip.h"
#include "xml/exchange/XmlFileInfo.h"

#include <QIcon>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class CDRNStorage;
class CJBSObject;
class CJBSProject;
class CJBSTransit;
class ProjectDocument;
class QLineEdit;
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
/// design problems, which the node's hint lists; the view observes every transit's status,
/// and recolours from the project on the UI thread only.
/// The hint of the node under the resting mouse shows in the view's HTML tooltip, on the
/// node's label.
///
/// The tree is also the project window's command target for the project: new transit
/// (12743), delete (13111 and the Delete key, after a question), the Ex, EMC and
/// fire-resistance switches (13022-13024), print and print preview passed on to the page;
/// copy, cut and paste of projects and transits as exchange files.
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

    /// `storage` is the database the Ex, EMC and fire-resistance switches repair the
    /// transits' installations with; none repairs nothing.
    explicit CProjectTreeView(CDRNStorage* storage = nullptr);
    /// Stops observing the project's transits.
    ~CProjectTreeView() override;

    /// Rebuilds the whole tree from the project, labels coloured by status; selects nothing.
    void OnInitialUpdate() override;
    /// The page of the chosen node stays the active view while the keyboard is in the tree:
    /// its commands and toolbar keep working, and the frame offers the tree every command
    /// that the page leaves.
    bool IsActivatedByFocus() const override { return false; }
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
    /// Rewrites the texts that carry the change marker: every transit node and the root.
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
    /// before `insertBefore` when given, else last among the transits; the caret, scrolled
    /// into sight, when `select` is set.
    QTreeWidgetItem* InsertTransitNode(CJBSTransit* transit, QTreeWidgetItem* insertAfter,
        QTreeWidgetItem* insertBefore, bool select);
    /// Puts the status-bar text of node type `type` into the main frame's status bar.
    void UpdateStatusBarText(int type);

    /// A transit's status changed, on any thread. On the UI thread the transit labels are
    /// redrawn in their status colour at once; a worker's change is handed to the UI thread,
    /// which redraws them at the next tick however many changes came, once no worker changes
    /// the project any more.
    void OnTransitStatusChanged() override;

    // Commands.

    /// A new transit with a free name, the product flags all transits share, the project's
    /// drawing language and packing-plan reserve; its node comes last among the transits,
    /// with the project's specification and drawings nodes when it is the first, and becomes
    /// the caret, in sight, its page shown.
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
    /// group. Asked once per content of the clipboard.
    bool CanPaste() const;

    // Clipboard.

    /// Copy (57634): with the label editor `edit`, its selected text goes on the clipboard
    /// (an empty selection empties the clipboard); without, the project or transit of the
    /// caret goes there as an exported exchange file. True when something was put there.
    bool CopyToClipboard(QLineEdit* edit);
    /// Writes the project (caret on the root) or the transit (caret on its node) into a new
    /// file in a new folder of the transfer folder, after the page stored its values; the
    /// file's path, or empty for other nodes and when it cannot be written (said to the user).
    QString ExportSelectedToTempFile();
    /// Cut (57635): in the label editor a copy of its selection; otherwise a copy, after
    /// which a transit of the caret is deleted without a question once the copy is on the
    /// clipboard (the project stays).
    void OnCut();
    /// Paste (57637): in the label editor the clipboard's text replaces the editor's; otherwise
    /// every transit file the clipboard carries joins the project after the caret's transit,
    /// and then every open project is checked as after a change of a reference book (cables
    /// that no longer fit their modules taken out and told).
    void OnPaste();
    /// Reads the transit file at `path` into a new transit of the project and gives it a free
    /// name (MakeUniquePastedName); the transit then belongs to this project and is marked
    /// modified. Null, with the project as it was, for a file of another kind or none and a
    /// file that cannot be read (each told with the file's name and why, as the import of
    /// projects tells it) and a name that cannot be made free.
    CJBSTransit* ImportTransitFromFile(const QString& path);
    /// Gives `transit`, read from a file into `project`, a name no other transit has: one of
    /// another project keeps its name or is refused (11744); one of this project gets "Копия "
    /// in front as often as needed; refused (11747) when the name gets over 50 characters.
    bool MakeUniquePastedName(CJBSProject& project, CJBSTransit& transit);
    /// Puts `transit` after the transit of `insertAfter`, else before that of `insertBefore`,
    /// else after the transit holding the caret, in the project's list and in the tree; its
    /// node is not selected. Items that hold no transit count as not given.
    void InsertImportedTransit(
        CJBSTransit* transit, QTreeWidgetItem* insertAfter, QTreeWidgetItem* insertBefore);
    // Drag and drop of exchange files: a project's own transits move, other files are
    // pasted.

    /// Where a drop goes: after the transit of `insertAfter`, else before that of
    /// `insertBefore` (null: not given); the insert mark shows before `mark`, or after it
    /// with `markAfter` (null: none).
    struct DropPositions {
        QTreeWidgetItem* insertAfter = nullptr;
        QTreeWidgetItem* insertBefore = nullptr;
        QTreeWidgetItem* mark = nullptr;
        bool markAfter = false;
    };
    /// Where `files` dropped over `item` go: after the node holding the object of `item` when
    /// that is a transit (transit files) or the project (group files), and before that
    /// node's next sibling; else before the holding node of the first item below that fits.
    /// None over the dragged node or a node of its subtree, nor next to it on either side.
    DropPositions GetDropPositions(QTreeWidgetItem* item, const QList<XmlFileInfo>& files) const;
    /// Move when the first transit or group file among `files` is of this project, copy when
    /// it is of another; ignore when there is none.
    Qt::DropAction GetDropEffect(const QList<XmlFileInfo>& files) const;
    /// The kind all transit and group files among `files` share; Unknown when they differ or
    /// there is none.
    static ExchangeFileKind GetCommonDropKind(const QList<XmlFileInfo>& files);
    /// The node of the one dragged transit when `files` is a single file of this project:
    /// among the root's transits for a transit file, the name compared ignoring letter case;
    /// null otherwise.
    QTreeWidgetItem* FindDraggedTransitNode(const QList<XmlFileInfo>& files) const;
    /// Drops `files`: a transit of this project moves to the positions, a transit file of
    /// another project is pasted there (as OnPaste checks the open projects after it); other
    /// files bring nothing and are told. True when a transit was placed.
    bool DropFiles(const QList<XmlFileInfo>& files, const DropPositions& positions);
    /// Tells, one file after the other, why none of `files`, dropped on the tree, is taken.
    void RefuseDroppedFiles(const QList<XmlFileInfo>& files) const;
    /// Forgets the dragged files and the drop positions and removes the insert mark.
    void EndDrag();

    /// The open label editor; null when no label is being edited.
    QLineEdit* LabelEditor() const;
    /// Has the copy, cut and paste keys typed into the label editor `editor` run the tree's
    /// commands.
    void WatchLabelEditorKeys(QWidget* editor);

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
    /// refused when empty (11720); the editor takes no longer a name than the database
    /// keeps. The label itself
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
    /// Drags the root or a transit node as its exported file, which also goes on the
    /// clipboard; moving and copying allowed.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    /// The tree, with the insert mark of a drag over it.
    void paintEvent(QPaintEvent* event) override;

private:
    void registerCommands();
    void registerClipboardCommands();
    void enableDragAndDrop();
    /// The drop positions and the drop action for the dragged files at `point`.
    Qt::DropAction updateDropAt(const QPoint& point);
    /// The transit node of `transit` under the root; null when it has none.
    QTreeWidgetItem* transitNodeOf(const CJBSTransit* transit) const;
    /// Deletes the node of `transit`, which stays in the project; the page shown from it
    /// stores first.
    void removeTransitNode(const CJBSTransit* transit);
    /// Transit nodes were added: appends the project's specification and drawings nodes when
    /// the project had no transit before (`hadNone`), gives the root its flags, marks the
    /// document and the project modified and, on the project's node, counts the transits in
    /// the status bar again.
    void afterTransitsAdded(bool hadNone);
    /// After transits were pasted or dropped in: the page shown from the project's own node
    /// (its cables, say) fills itself again from the project, having stored what was typed
    /// there, and lists what they brought; nothing when a transit's page shows.
    void reloadProjectPage();
    /// The document's project; null without a project document.
    CJBSProject* project() const;
    ProjectDocument* projectDocument() const;
    /// The splitter that shows the pages; null when the tree is not in a project window.
    RightPaneHost* rightPaneHost() const;
    bool isTransitNode(const QTreeWidgetItem* item) const;
    /// The transit `item` holds as its object (a transit's node and the nodes below it);
    /// null for other nodes and for none.
    CJBSTransit* transitOfNode(const QTreeWidgetItem* item) const;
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
    /// A new item for `node` with its children, a transit's in its status colour, outside
    /// the tree; `parent` is the item it will go under (null for the root). Built apart, the
    /// nodes join the tree at once, not each with its own change of the tree.
    QTreeWidgetItem* newNode(const QTreeWidgetItem* parent, const ProjectTreeNodes::Node& node);
    /// Opens the documentation and groups nodes at or below `item`, which is in the tree.
    void expandOpenNodes(QTreeWidgetItem* item);
    void setStateImage(QTreeWidgetItem* item, std::uint32_t flags);
    /// The pictures of image pair `image` with the marks of product flags `flags`, painted
    /// once for the tree: the nodes share them.
    const QIcon& nodeIcon(int image, std::uint32_t flags);
    /// Runs `change`, which changes the labels, colours or images of many nodes, with the
    /// column's width held, and then fits the column to its widest label once. The column
    /// otherwise measures every label again at each node's change, which grows with the
    /// square of the transits.
    void changeManyNodes(const std::function<void()>& change);
    /// Gives the root the flags every transit has; nothing when there is no transit.
    void updateRootStateImage();
    /// Transit labels red while the transit has problems, black otherwise.
    void updateTransitColours();
    /// UI thread, at a tick after a worker's status changes: the labels take their colours,
    /// unless the project is busy (false: a later tick tries again).
    bool recolourUnlessBusy();
    /// Groups node first, transits in their order, project specification and drawings last.
    void sortRootChildren();
    /// Puts `children`, in this order, under the root in place of all its children, in one
    /// change of the tree; the nodes open and the caret stay so. Children left out are
    /// outside the tree, for the caller to delete.
    void replaceRootChildren(const QList<QTreeWidgetItem*>& children);
    /// Selects the root, then deletes the root's transit nodes whose transits `away` gives
    /// (null for a node without one), and with `projectLevelNodes` the specification and
    /// drawings nodes, in one change of the tree. False without a root.
    bool removeTransitNodesWhere(
        const std::function<bool(const CJBSTransit*)>& away, bool projectLevelNodes);
    /// Makes `item` the caret, its page shown, and scrolls the tree to bring it into sight.
    void selectInSight(QTreeWidgetItem* item);
    /// Appends the project specification and drawings nodes when missing.
    void addProjectLevelNodes();
    void onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    /// Answers the tooltip before a tip shows: the hint of the node at `point`, placed on the
    /// node's label; nothing when no node is there.
    void setHintOfNodeAt(QPoint& point, TipTool& tool) const;

    CDRNStorage* m_storage;
    /// Whether the clipboard's content offers a file to paste, asked once per content.
    mutable fw::ClipboardAnswer m_clipboardOffersPaste;
    bool m_showImportResults = false;
    /// Whether the tree was built once: a later build is a rebuild.
    bool m_built = false;
    /// The object of the page the window opened with, shown before any node was chosen (the
    /// project): the first node chosen stores that page into it, as leaving a node does. Null
    /// once a node was chosen or the tree was rebuilt for another project object.
    CJBSObject* m_openingPageObject = nullptr;
    CPPToolTip m_hintTip;
    /// The recolouring that status changes made on workers ask for.
    QueuedRefresh m_statusColours;
    /// The node pictures painted so far, by image pair and product flags.
    std::map<std::pair<int, std::uint32_t>, QIcon> m_nodeIcons;
    QList<XmlFileInfo> m_draggedFiles;
    DropPositions m_dropPositions;
};

#endif
