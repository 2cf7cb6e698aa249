// The project tree's clipboard: projects and transits copied as exchange files of the
// transfer folder, transit files pasted into the project, and the label editor's text.

#include "ui/views/CProjectTreeView.h"

#include "fw/Accelerators.h"
#include "fw/CCmdUI.h"
#include "fw/CWaitCursor.h"
#include "fw/CommandIds.h"
#include "fw/ProjectDocument.h"
#include "fw/RightPaneHost.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/CClipboardManager.h"
#include "platform/CFileManager.h"
#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"
#include "platform/TransferFileName.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/FrameRuleAfterChange.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/dialogs/ReferenceBookFiles.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <iterator>
#include <set>
#include <vector>

using namespace ProjectTreeNodes;

namespace {

enum : int {
    TakenNameText = 11744,
    NameTooLongText = 11747,
    CopyPrefixText = 11812,
    UnreadableFileText = 61697,
};

/// The project's cables, to tell the ones an import adds.
std::set<const CJBSProjectCablePipe*> cablesOf(const CJBSProject& project)
{
    std::set<const CJBSProjectCablePipe*> cables;
    const CJBSProjectCablesPipes& all = project.GetCablesPipes();
    for (auto it = all.Begin(); it != all.End(); ++it)
        cables.insert(it->second);
    return cables;
}

/// Deletes the project's cables that are not among `kept`: those an import added for a
/// transit that was taken out again.
void removeCablesNotIn(CJBSProject& project, const std::set<const CJBSProjectCablePipe*>& kept)
{
    CJBSProjectCablesPipes& all = project.GetCablesPipes();
    for (auto it = all.Begin(); it != all.End();)
        it = kept.count(it->second) ? std::next(it) : all.Erase(it, /*bDelete=*/true);
}

/// Tells that the file at `path` was not read: where reading stopped and why, when `exchange`
/// knows it, else only that.
void tellUnread(const CDRNXMLio& exchange, const QString& path)
{
    const QString refusal = exchange.GetRefusal(path);
    MessageService::current().message(
        refusal.isEmpty() ? StringTable::text(UnreadableFileText) : refusal,
        MessageService::Icon::Exclamation);
}

void showNameMessage(int textId, const QString& name)
{
    MessageService::current().message(
        StringTable::text(textId).replace(QStringLiteral("%s"), name), MessageService::Icon::Exclamation);
}

/// The label editor's keys of the main window's accelerators go to the tree's commands, so
/// that they act on the editor as the commands say rather than as the editor would.
class LabelEditorKeys : public QObject {
public:
    LabelEditorKeys(CProjectTreeView* tree, QObject* parent)
        : QObject(parent)
        , m_tree(tree)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const int command = fw::AcceleratorCommand(*key);
        if (command != fw::IdEditCopy && command != fw::IdEditCut && command != fw::IdEditPaste)
            return QObject::eventFilter(watched, event);
        // Taking the override makes the key arrive as a key press, here again.
        key->accept();
        if (event->type() == QEvent::KeyPress)
            m_tree->OnCmdMsg(command, fw::CmdCode::Command, nullptr);
        return true;
    }

private:
    CProjectTreeView* m_tree;
};

} // namespace

void CProjectTreeView::registerClipboardCommands()
{
    addCommand(fw::IdEditCopy, [this] { CopyToClipboard(LabelEditor()); });
    addUpdate(fw::IdEditCopy, [this](fw::CCmdUI* ui) {
        ui->Enable(isTransitNode(currentItem()) || (currentItem() && currentItem() == root()));
    });
    addCommand(fw::IdEditCut, [this] { OnCut(); });
    addUpdate(fw::IdEditCut, [this](fw::CCmdUI* ui) { ui->Enable(isTransitNode(currentItem())); });
    addCommand(fw::IdEditPaste, [this] { OnPaste(); });
    addUpdate(fw::IdEditPaste, [this](fw::CCmdUI* ui) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ui->Enable(CanPaste() || (LabelEditor() && data && data->hasText()));
    });
}

void CProjectTreeView::WatchLabelEditorKeys(QWidget* editor)
{
    editor->installEventFilter(new LabelEditorKeys(this, editor));
}

QLineEdit* CProjectTreeView::LabelEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

bool CProjectTreeView::CopyToClipboard(QLineEdit* edit)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (edit) {
        const QString selected = edit->selectedText();
        clipboard->clear();
        if (selected.isEmpty())
            return false;
        clipboard->setText(selected);
        return true;
    }
    QString path;
    {
        const fw::CWaitCursor wait;
        path = ExportSelectedToTempFile();
    }
    // A copy that failed leaves the clipboard as it was.
    if (path.isEmpty())
        return false;
    auto* data = new QMimeData;
    data->setUrls({ QUrl::fromLocalFile(path) });
    clipboard->setMimeData(data);
    return true;
}

QString CProjectTreeView::ExportSelectedToTempFile()
{
    CJBSProject* shown = project();
    QTreeWidgetItem* caret = currentItem();
    CJBSTransit* transit = isTransitNode(caret) ? transitOfNode(caret) : nullptr;
    if (!shown || !m_storage || !caret || (caret != root() && !transit))
        return QString();
    // What the page shows but has not yet stored belongs to the copy.
    if (RightPaneHost* host = rightPaneHost())
        host->StoreFormToModel();
    const QString folder = CFileManager().CreateTempFile();
    const QString name = safeTransferFileName(
        SanitizeFileName(transit ? transit->GetName() : shown->GetName()) + QStringLiteral(".xml"));
    if (folder.isEmpty() || name.isEmpty()) {
        ReferenceBookFiles::ReportExportFailure(QDir::tempPath());
        return QString();
    }
    const QString path = folder + name;
    CDRNXMLio exchange(m_storage);
    QString error;
    const bool exported
        = transit ? exchange.ExportTransit(*transit, path, &error) : exchange.ExportProject(*shown, path, &error);
    if (!exported) {
        ReferenceBookFiles::ReportExportFailure(error);
        return QString();
    }
    return path;
}

void CProjectTreeView::OnCut()
{
    if (QLineEdit* edit = LabelEditor()) {
        CopyToClipboard(edit);
        return;
    }
    // The transit goes only once it is safe on the clipboard; the project is only copied.
    if (CopyToClipboard(nullptr) && isTransitNode(currentItem()))
        DeleteSelected(false);
}

void CProjectTreeView::OnPaste()
{
    ProjectDocument* document = projectDocument();
    CJBSProject* shown = project();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!document || !shown || !root() || !data)
        return;
    if (QLineEdit* edit = LabelEditor()) {
        QString text;
        // Typed over the whole text, so that the editor's limit is told as for a key.
        if (CClipboardManager::GetText(*data, text)) {
            edit->selectAll();
            edit->insert(text);
        }
        return;
    }
    const bool hadNone = shown->GetTransits().GetCount() == 0;
    QStringList files;
    CClipboardManager::GetXmlFileList(*data, files);
    std::vector<CJBSTransit*> pasted;
    for (const QString& file : std::as_const(files)) {
        if (file.isEmpty())
            continue;
        if (CJBSTransit* transit = ImportTransitFromFile(file)) {
            InsertImportedTransit(transit, nullptr, nullptr);
            pasted.push_back(transit);
        }
    }
    if (!pasted.empty()) {
        afterTransitsAdded(hadNone);
        ApplyFrameRuleAfterChange(document, m_storage, pasted, /*incoming=*/true);
        // The files' cables take their marks' diameters from the books (which the files may
        // have changed), and those their modules may not take: every open project, this one
        // too, is checked as after a change of a book.
        ReferenceBookChanges::RefreshOpenProjects();
        reloadProjectPage();
    }
}

CJBSTransit* CProjectTreeView::ImportTransitFromFile(const QString& path)
{
    CJBSProject* shown = project();
    if (!shown || !m_storage)
        return nullptr;
    CDRNXMLio exchange(m_storage);
    // A file of another kind, or none, is told as the menu's import of projects tells it.
    if (const QString refusal = exchange.RefusalOfKind(path, ExchangeFileKind::Transit); !refusal.isEmpty()) {
        MessageService::current().message(refusal, MessageService::Icon::Exclamation);
        return nullptr;
    }
    const std::set<const CJBSProjectCablePipe*> cablesBefore = cablesOf(*shown);
    CJBSTransit* transit = shown->NewTransit();
    // Once the file is read, the names it could not resolve are reported and the transit is
    // given a free name, before the books keep the file's writes: a file refused for either
    // changes neither the books nor the project.
    bool readWhole = false;
    const auto keep = [&] {
        readWhole = true;
        return exchange.ReportUnresolvedNames() && MakeUniquePastedName(*shown, *transit);
    };
    if (!exchange.ImportTransit(*shown, *transit, path, false, keep)) {
        if (!readWhole || !exchange.GetRefusal(path).isEmpty())
            tellUnread(exchange, path);
        shown->RemoveTransit(transit, false);
        removeCablesNotIn(*shown, cablesBefore);
        return nullptr;
    }
    transit->SetUid(shown->GetUid());
    // A transit new to the project is to save.
    transit->SetModified(true);
    return transit;
}

bool CProjectTreeView::MakeUniquePastedName(CJBSProject& project, CJBSTransit& transit)
{
    const QString name = transit.GetName();
    if (transit.GetUid() != project.GetUid() && project.IsTransitNameTaken(name, &transit)) {
        showNameMessage(TakenNameText, name);
        return false;
    }
    const int longest = StoredTextLimit::Limit(StoredTextLimit::TransitName);
    if (name.size() > longest) {
        showNameMessage(NameTooLongText, name);
        return false;
    }
    QString candidate = name;
    while (project.IsTransitNameTaken(candidate, &transit)) {
        candidate.prepend(StringTable::text(CopyPrefixText));
        if (candidate.size() > longest) {
            showNameMessage(NameTooLongText, name);
            return false;
        }
    }
    transit.SetName(candidate);
    return true;
}

void CProjectTreeView::InsertImportedTransit(
    CJBSTransit* transit, QTreeWidgetItem* insertAfter, QTreeWidgetItem* insertBefore)
{
    CJBSProject* shown = project();
    if (!shown || !transit || !root())
        return;
    // A position stands for the transit node holding it; one holding no transit is none.
    QTreeWidgetItem* after = FindTransitAncestor(insertAfter, TransitNode);
    QTreeWidgetItem* before = FindTransitAncestor(insertBefore, TransitNode);
    if (!after && !before)
        after = caretTransitNode();
    shown->GetTransits().Place(
        transit, transitOfNode(after), transitOfNode(before));
    transit->SetStatusObserver(this);
    InsertTransitNode(transit, after, after ? nullptr : before, false);
}
