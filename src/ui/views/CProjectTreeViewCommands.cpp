// The project tree as the project window's command target: new and delete transit, the
// product-flag switches, print, label editing and the context menu.

#include "ui/views/CProjectTreeView.h"

#include "fw/CCmdUI.h"
#include "fw/CDRNForm.h"
#include "fw/CDocument.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/CommandIds.h"
#include "fw/ProjectDocument.h"
#include "fw/CSplitterWnd.h"
#include "fw/RightPaneHost.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/CClipboardManager.h"
#include "platform/MessageService.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/views/ProjectTreeNodes.h"
#include "ui/views/TransitFlags.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyledItemDelegate>

using namespace ProjectTreeNodes;

namespace {

// Carries out the project tree's commands: making and deleting a transit, switching bits of the
// transits' type flags, renaming through an editor in the label, printing and the context menu.
// registerCommands ties command ids to handlers, and the context menu sends its ids back through
// the same command routing. The handlers take their target from the current item, change the
// model, mostly by way of the document, and then bring nodes, state images and the right pane into
// line. Deleting needs its order kept: the page is stored before the transit is removed, and the
// node goes while the tree's signals are blocked.
enum : int {
    NewTransitCommand = 12743,
    DeleteCommand = 13111,
    // The flag commands are a range: an id's distance from this one is the number of the bit it
    // switches, so 13022 switches bit 0 and 13024 bit 2. Renumbering one end shifts the bits.
    ExCommand = 13022,
    FireResistanceCommand = 13024,
};

enum : int {
    EmptyNameText = 11720,
    DeleteTransitQuestion = 11746,
    InstallationChangedText = 3504,
    InstallationsChangedText = 3505,
};

/// Pages shown again after a flag switch, by node type.
struct RefreshedPage {
    int nodeType;
    int page;
};
// Matched against the type of the caret's own node. A type without a row, such as the transit node
// itself, has no page shown again.
const RefreshedPage refreshedPages[] = { { ComponentsNode, 3 }, { PackingPlanNode, 6 },
    { TransitSpecificationNode, 8 }, { TransitDrawingNode, 10 }, { InstallationNode, 13 } };

/// The label editor: only on the labels the tree allows, filled with the plain name and
/// taking no longer a name than the database keeps; the text it ends with goes to the tree,
/// never into the item.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    explicit LabelEditDelegate(CProjectTreeView* tree)
        : QStyledItemDelegate(tree)
        , m_tree(tree)
    {
    }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A null editor makes Qt drop the edit, so this one test covers each way an edit can be
        // started.
        if (!m_tree->CanEditLabel(m_tree->ItemOfIndex(index)))
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (!editor)
            return nullptr;
        // Without the filter the line edit would handle copy, cut and paste itself. With it they
        // run as tree commands, which find this editor again through LabelEditor().
        m_tree->WatchLabelEditorKeys(editor);
        const bool transit = m_tree->GetNodeType(m_tree->ItemOfIndex(index)) == TransitNode;
        // CanEditLabel has let through only project and transit nodes, so whatever is not a
        // transit here is the project.
        StoredTextLimit::Apply(qobject_cast<QLineEdit*>(editor),
            transit ? StoredTextLimit::TransitName : StoredTextLimit::ProjectName);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(m_tree->LabelEditText(m_tree->ItemOfIndex(index)));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            m_tree->EndLabelEdit(m_tree->ItemOfIndex(index), edit->text());
    }

    /// The size of a node's label, measured once per text: the column fits the widest label,
    /// so every layout asks for every row's size, and a search keystroke at 1,200 transits
    /// spent most of its time measuring the same texts again.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The key holds what tells one cached size from another: font, presence of an icon, and
        // text. The null character ends the font's part, so font and label cannot run into each
        // other. Two rows named alike, one with an icon and one without, differ in the sign and
        // are measured apart.
        const QString key = option.font.key() + QChar(0)
            + (index.data(Qt::DecorationRole).isNull() ? u'-' : u'+')
            + index.data(Qt::DisplayRole).toString();
        if (const auto known = m_measured.constFind(key); known != m_measured.cend())
            return *known;
        // Renames leave old texts behind: the cache starts again long before it matters.
        if (m_measured.size() >= measuredTextsKept)
            m_measured.clear();
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        m_measured.insert(key, size);
        return size;
    }

private:
    // Counted in entries: with 100000 stored, the next unknown text empties the whole table and
    // then becomes its first entry.
    static constexpr qsizetype measuredTextsKept = 100000;
    CProjectTreeView* m_tree;
    // Mutable because Qt declares sizeHint const, while a text met for the first time has to be
    // stored there.
    mutable QHash<QString, QSize> m_measured;
};

} // namespace

void CProjectTreeView::registerCommands()
{
    // The view does not take ownership of a delegate. Passing the tree as its parent is what
    // deletes it, and it keeps the delegate's pointer to the tree valid.
    setItemDelegate(new LabelEditDelegate(this));
    // A click on a label already selected, or the platform's edit key, opens the editor. A double
    // click is not among the triggers.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    registerClipboardCommands();
    addCommand(NewTransitCommand, [this] { OnNewTransit(); });
    // The command asks first; OnCut calls the same method with false, as the transit is then
    // already on the clipboard.
    addCommand(DeleteCommand, [this] { DeleteSelected(true); });
    addUpdate(DeleteCommand, [this](fw::CCmdUI* ui) { ui->Enable(isTransitNode(currentItem())); });
    addCommandRange(ExCommand, FireResistanceCommand, [this](int id) { OnToggleTransitFlag(id); });
    addCommand(fw::IdFilePrint, [this] {
        if (RightPaneHost* host = rightPaneHost())
            host->PrintView();
    });
    addCommand(fw::IdFilePrintPreview, [this] {
        if (RightPaneHost* host = rightPaneHost())
            host->PrintPreviewView();
    });
}

bool CProjectTreeView::isTransitNode(const QTreeWidgetItem* item) const
{
    return GetNodeType(item) == TransitNode;
}

// Goes by the node's object, not by its type: a page node below a transit answers with the transit
// as well. Callers that mean the transit's own node test isTransitNode first or climb with
// FindTransitAncestor. An object of another class gives null.
CJBSTransit* CProjectTreeView::transitOfNode(const QTreeWidgetItem* item) const
{
    return dynamic_cast<CJBSTransit*>(GetNodeObject(item));
}

QTreeWidgetItem* CProjectTreeView::caretTransitNode() const
{
    return FindTransitAncestor(currentItem(), TransitNode);
}

void CProjectTreeView::OnNewTransit()
{
    ProjectDocument* document = projectDocument();
    CJBSProject* shown = project();
    if (!document || !shown || !root())
        return;
    // This and the common flags are read before the transit is made. Afterwards the count would
    // include it, and its own flags would take part in what the others have in common.
    const bool hadNone = shown->GetTransits().GetCount() == 0;
    const std::uint32_t commonFlags = GetCommonTransitFlags(shown->GetTransits());
    CJBSTransit* transit = document->CreateNewTransit();
    if (!transit)
        return;
    transit->GetUIConfig().GetProductsFilter().SetTypeFlags(commonFlags);
    QTreeWidgetItem* item = InsertTransitNode(transit, nullptr, nullptr, false);
    transit->GetUIConfig().SetEnglishLanguage(shown->GetUIConfig().GetLanguageFlag());
    transit->SetPackingPlanReserve(shown->GetPackingPlanReserve());
    transit->SetStatusObserver(this);
    afterTransitsAdded(hadNone);
    // The person goes on with the transit made: its page shows, its node in sight.
    if (item)
        selectInSight(item);
}

// The shared end of a new transit, a paste and a drop, called once after the nodes are in.
// `hadNone` is the state before the first addition: a project going from 0 to 2 transits gets its
// project-level nodes here, one going from 2 to 3 has them already.
void CProjectTreeView::afterTransitsAdded(bool hadNone)
{
    ProjectDocument* document = projectDocument();
    CJBSProject* shown = project();
    if (!document || !shown)
        return;
    // Transit nodes come in sorted; the project's own nodes follow them all.
    if (hadNone && shown->GetTransits().GetCount() > 0)
        addProjectLevelNodes();
    updateRootStateImage();
    // The project changed: closing it must not lose the added transits.
    document->SetModifiedAndRefresh(true, shown);
    // The project's status text counts its transits.
    if (!currentItem() || currentItem() == root())
        UpdateStatusBarText(ProjectNode);
}

// Acts only while the caret stands on a node of the project itself; with a transit's page showing
// there is nothing to reload.
void CProjectTreeView::reloadProjectPage()
{
    CJBSProject* shown = project();
    if (!shown || GetNodeObject(currentItem()) != shown)
        return;
    for (fw::CView* view : GetDocument()->GetViews()) {
        auto* form = dynamic_cast<CDRNForm*>(view);
        if (!form || !view->widget()->isVisible())
            continue;
        // Saving goes first: loading straight away would put the model's older values over what
        // has been typed.
        form->SaveTypedValues();
        form->LoadFromModel(shown);
    }
}

// Deletes the transit the caret belongs to, be it on the transit's node or on one of its pages.
// With `ask` false no question comes, so the caller must have settled that already.
void CProjectTreeView::DeleteSelected(bool ask)
{
    ProjectDocument* document = projectDocument();
    QTreeWidgetItem* caret = currentItem();
    CJBSObject* object = GetNodeObject(caret);
    if (!document || !object)
        return;
    if (ask
        && MessageService::current().message(DeleteTransitQuestion,
               MessageService::Icon::Exclamation, MessageService::Buttons::YesNo)
            != MessageService::Answer::Yes)
        return;
    RightPaneHost* host = rightPaneHost();
    // Stored while the transit is still in the project to take the values.
    if (host)
        host->StoreFormToModel();
    CJBSTransit* transit = transitOfNode(caret);
    // The node of the transit goes, whichever of its nodes held the caret.
    QTreeWidgetItem* transitItem = FindTransitAncestor(caret, TransitNode);
    if (!transit || !transitItem)
        return;
    // The tree stops observing before the removal, so that status changes on the way do not reach
    // a node about to go. If the document refuses, the node stays and the tree observes the
    // transit again.
    if (transit->GetStatusObserver() == this)
        transit->SetStatusObserver(nullptr);
    if (!document->RemoveTransit(transit)) {
        transit->SetStatusObserver(this);
        return;
    }
    {
        // The page was stored above: the node taking the caret shows its page without
        // writing into the removed transit.
        const QSignalBlocker quiet(this);
        delete transitItem;
        removeProjectLevelNodesWithoutTransits();
    }
    RefreshModifiedTexts();
    // The blocked signals kept the change of caret from being handled, so it is passed on by hand.
    // The previous item is given as null because that node is deleted.
    onCurrentItemChanged(currentItem(), nullptr);
    setFocus();
}

void CProjectTreeView::removeProjectLevelNodesWithoutTransits()
{
    CJBSProject* shown = project();
    QTreeWidgetItem* top = root();
    if (!shown || !top || shown->GetTransits().GetCount() > 0)
        return;
    // Runs backwards because a delete moves the later children down by one. Going from index 2 to
    // 0, deleting child 2 and then child 1 leaves child 0 where the loop expects it; a forward
    // loop would skip a node after each delete.
    for (int index = top->childCount() - 1; index >= 0; --index) {
        const int type = GetNodeType(top->child(index));
        if (type == ProjectSpecificationNode || type == AllDrawingsNode)
            delete top->child(index);
    }
    setStateImage(top, 0);
}

// Flips one bit of the transit's type flags and tells whether the repair of its installation
// changed anything. The order counts: the repair has to see the new flags, and the validation the
// repaired transit. Without a storage there is no repair and the answer is false.
bool CProjectTreeView::ToggleTransitFlag(int id, CJBSTransit* transit)
{
    CJBSProductsFilter& filter = transit->GetUIConfig().GetProductsFilter();
    // For id 13023 the mask is 1u << 1, that is 2: flags 5 become 7, and a second switch makes
    // them 5 again. The id must lie in the command range, as a smaller one would give a negative
    // shift.
    filter.SetTypeFlags(filter.GetTypeFlags() ^ (1u << (id - ExCommand)));
    bool changed = false;
    if (m_storage) {
        CJBSTransit_Serializator repair(m_storage, transit);
        changed = repair.RepairInstallation();
    }
    transit->Validate();
    return changed;
}

// With the caret on the root the switch goes to the project's transits, otherwise to the transit
// around the caret. On the root each transit's own bit is flipped, not set to a common value:
// transits with the bit at 0 and 1 end with 1 and 0.
bool CProjectTreeView::OnToggleTransitFlag(int id)
{
    ProjectDocument* document = projectDocument();
    QTreeWidgetItem* top = root();
    QTreeWidgetItem* caret = currentItem();
    if (!document || !top || !caret)
        return true;
    if (caret == top) {
        bool changed = false;
        changeManyNodes([&] {
            for (int index = 0; index < top->childCount(); ++index) {
                QTreeWidgetItem* item = top->child(index);
                CJBSTransit* transit = isTransitNode(item) ? transitOfNode(item) : nullptr;
                if (!transit)
                    continue;
                // The call stands left of `||` on purpose: the other way round, the first transit
                // reporting a change would keep all later ones from being switched.
                changed = ToggleTransitFlag(id, transit) || changed;
                transit->SetModified(true);
                setStateImage(item, GetTransitFlags(*transit));
            }
        });
        // Told once after the loop, however many transits had their installation changed.
        if (changed)
            MessageService::current().message(
                InstallationsChangedText, MessageService::Icon::Exclamation);
        updateRootStateImage();
        // Every transit of the project changed with the project's switch.
        document->SetModifiedAndRefresh(true, project());
        return true;
    }
    // The caret may be on one of the transit's pages, while the state image belongs to the
    // transit's own node.
    QTreeWidgetItem* transitItem = caretTransitNode();
    CJBSTransit* transit = transitOfNode(transitItem);
    if (!transit)
        return true;
    const bool changed = ToggleTransitFlag(id, transit);
    setStateImage(transitItem, GetTransitFlags(*transit));
    updateRootStateImage();
    if (changed)
        MessageService::current().message(InstallationChangedText, MessageService::Icon::Exclamation);
    RefreshCurrentPage();
    document->SetModifiedAndRefresh(true, transit);
    return true;
}

void CProjectTreeView::RefreshCurrentPage()
{
    QTreeWidgetItem* caret = currentItem();
    const int type = GetNodeType(caret);
    CJBSTransit* transit = transitOfNode(caret);
    RightPaneHost* host = rightPaneHost();
    if (!transit || !host)
        return;
    for (const RefreshedPage& entry : refreshedPages) {
        if (entry.nodeType != type)
            continue;
        host->SwitchRightPane(entry.page, true, transit);
        // The host is known only by its interface; if it is a splitter as well, the pane in row 0,
        // column 1 becomes the active one.
        if (auto* splitter = dynamic_cast<fw::CSplitterWnd*>(host))
            splitter->SetActivePane(0, 1);
        UpdateStatusBarText(type);
    }
}

bool CProjectTreeView::CanPaste() const
{
    // The check looks into the clipboard's files, so it is handed over as a function for
    // m_clipboardOffersPaste to run. A missing storage means no, since ImportTransitFromFile can
    // take nothing without one.
    return m_clipboardOffersPaste.get([this] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QStringList files;
        if (!data || !m_storage || !CClipboardManager::GetXmlFileList(*data, files))
            return false;
        CDRNXMLio detection(m_storage);
        return detection.HasFileOfKinds(files, { ExchangeFileKind::Transit, ExchangeFileKind::CablesPipesGroup });
    });
}

bool CProjectTreeView::CanEditLabel(const QTreeWidgetItem* item) const
{
    const int type = GetNodeType(item);
    return type == ProjectNode || type == TransitNode;
}

QString CProjectTreeView::LabelEditText(const QTreeWidgetItem* item) const
{
    CJBSObject* object = CanEditLabel(item) ? GetNodeObject(item) : nullptr;
    return object ? object->GetName() : QString();
}

void CProjectTreeView::EndLabelEdit(QTreeWidgetItem* item, const QString& text)
{
    ProjectDocument* document = projectDocument();
    const int type = GetNodeType(item);
    if (!document || !CanEditLabel(item))
        return;
    CJBSTransit* transit = type == TransitNode ? transitOfNode(item) : nullptr;
    if (type == TransitNode && !transit)
        return;
    // The message is all that happens: neither document nor item is touched, so the old name
    // stays.
    if (text.isEmpty()) {
        MessageService::current().message(EmptyNameText, MessageService::Icon::Exclamation);
        return;
    }
    if (type == ProjectNode)
        document->RenameProject(text);
    else
        document->RenameTransit(transit, text);
}

void CProjectTreeView::keyPressEvent(QKeyEvent* event)
{
    // Plain Delete ends here on every node, also where it deletes nothing, and does not reach
    // QTreeWidget. With a modifier held or a label being edited the key goes on to the base class.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier
        && state() != QAbstractItemView::EditingState) {
        if (isTransitNode(currentItem()))
            DeleteSelected(true);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CProjectTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    ProjectDocument* document = projectDocument();
    QMenu* popup = document ? document->GetProjectPopup() : nullptr;
    if (!popup)
        return;
    // A menu called by key opens at the mouse pointer, and the node under the pointer, not the one
    // that had the caret, becomes its target.
    const QPoint global
        = event->reason() == QContextMenuEvent::Keyboard ? QCursor::pos() : event->globalPos();
    QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(global));
    // The caret moves before the menu shows because the commands act on currentItem().
    setCurrentItem(item);
    if (!item)
        return;
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this method and deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    copyMenuItems(*popup, *menu);
    menu->addSeparator();
    const bool transitNode = isTransitNode(item);
    const bool copyable = transitNode || item == root();
    // The popup's commands go to the tree itself: the page's own state of the clipboard
    // commands does not count here.
    for (QAction* action : menu->findChildren<QAction*>()) {
        // The search goes down into submenus too, since the copied submenus are children of this
        // menu.
        const int id = fw::CMenu::commandId(action);
        // Delete is only ever switched off here; on a transit node it keeps the state
        // copyMenuItems gave it.
        if (id == DeleteCommand && !transitNode)
            action->setEnabled(false);
        else if (id == fw::IdEditCopy || id == fw::IdEditCut)
            action->setEnabled(copyable);
        else if (id == fw::IdEditPaste)
            action->setEnabled(CanPaste());
    }
    activateWindow();
    menu->popup(global);
}

// Rebuilds the document's popup in a menu of the tree, calling itself for submenus, so that
// enabling and disabling entries leaves the original alone. Text and command id are taken over;
// the frame, if there is one, then updates each entry's state.
void CProjectTreeView::copyMenuItems(const QMenu& popup, QMenu& menu)
{
    fw::CFrameWnd* frame = GetParentFrame();
    for (QAction* source : popup.actions()) {
        if (source->isSeparator()) {
            menu.addSeparator();
        } else if (QMenu* subMenu = source->menu()) {
            copyMenuItems(*subMenu, *menu.addMenu(source->text()));
        } else {
            QAction* item = menu.addAction(source->text());
            const int id = fw::CMenu::commandId(source);
            fw::CMenu::setCommandId(item, id);
            if (frame)
                frame->updateCommandUi(item);
            // The id is captured by value, as the entry is chosen after this loop has ended.
            connect(item, &QAction::triggered, this,
                [this, id] { OnCmdMsg(id, fw::CmdCode::Command, nullptr); });
        }
    }
}
