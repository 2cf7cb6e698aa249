/*
 * Builds project windows and takes them down at exit. The openers differ only in the load callback
 * they pass to open(), which creates document and frame, fills the document, and on success shows
 * the window and registers the document with the auto-save. An attempt that fails is taken down
 * again before null is returned. At exit, CloseAllDocuments raises its flag, has WriteStateFiles
 * save the projects, reports the failures and only then lets the base class close the documents.
 */
#include "app/CDRNDocTemplate.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/ProjectMenus.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CWaitCursor.h"
#include "model/CJBSProject.h"
#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"

#include <mutex>

namespace {

enum : int { StateNotKeptText = 172, FailedToCreateText = 10507, UntitledText = 61443 };

} // namespace

CDRNDocTemplate::CDRNDocTemplate(FrameFactory frame, fw::ViewFactory view)
    : fw::CMultiDocTemplate(ProjectMenus::ProjectMenu, [] { return new CDRNDoc; }, std::move(frame), std::move(view))
{
}

CDRNDoc* CDRNDocTemplate::open(const std::function<bool(CDRNDoc&)>& load, bool makeVisible)
{
    auto* document = dynamic_cast<CDRNDoc*>(CreateNewDocument());
    if (!document) {
        MessageService::current().message(FailedToCreateText, MessageService::Icon::None);
        return nullptr;
    }
    // The frame's views join the document while it is built; a failure must not close it.
    const bool autoDelete = document->IsAutoDelete();
    document->SetAutoDelete(false);
    fw::CMDIChildWnd* frame = CreateNewFrame(document, nullptr);
    // Restored before loading starts, because the failure path below counts on the document going
    // away with its window.
    document->SetAutoDelete(autoDelete);
    if (!frame) {
        MessageService::current().message(FailedToCreateText, MessageService::Icon::None);
        // There is no frame to take the document along, so it is deleted here.
        delete document;
        return nullptr;
    }
    bool loaded = false;
    if (load) {
        // The wait cursor ends with this block, before the views get their initial update.
        const fw::CWaitCursor wait;
        loaded = load(*document);
    } else {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->SetEmbedded(true);
        loaded = document->OnNewDocument();
    }
    if (!loaded) {
        // The document goes with its window.
        frame->DestroyWindow();
        return nullptr;
    }
    // Comes after the load so that the views' first update finds a filled document.
    InitialUpdateFrame(frame, document, makeVisible);
    // Opened: its state file is the auto-save's to keep from now on.
    if (CDRNApp* app = CDRNApp::current())
        app->AddAutoSavedDocument(document);
    return document;
}

CDRNDoc* CDRNDocTemplate::OpenDocumentById(CDatabaseId id, const QString& name, bool makeVisible)
{
    if (!id.IsValid())
        return open({}, makeVisible);
    // Capturing by reference is enough: open() runs the callback before it returns and does not
    // keep it.
    return open(
        [&id, &name](CDRNDoc& document) {
            if (!document.OpenFromDatabase(id, name))
                return false;
            document.SetPathName(name);
            return true;
        },
        makeVisible);
}

fw::CDocument* CDRNDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    if (path.isEmpty())
        return open({}, makeVisible);
    return open([&path](CDRNDoc& document) { return document.OnOpenDocument(path); }, makeVisible);
}

CDRNDoc* CDRNDocTemplate::OpenKeptStateFile(const QString& path, const CDatabaseId& id)
{
    return open([&path, &id](CDRNDoc& document) { return document.OpenKeptStateFile(path, id); }, true);
}

void CDRNDocTemplate::SetDefaultTitle(fw::CDocument* document)
{
    QString title;
    if (!GetDocString(title, docName))
        title = StringTable::text(UntitledText);
    document->SetTitle(title);
}

bool CDRNDocTemplate::SaveAllModified()
{
    // Set before the base call, so that a document consulted during it already sees the flag.
    m_noQuestion = true;
    fw::CMultiDocTemplate::SaveAllModified();
    return true;
}

void CDRNDocTemplate::CloseAllDocuments(bool endSession)
{
    m_closingAll = true;
    // Not only the active project: another one may have changed since the last auto-save
    // written while it was active, and its changes would be lost at the next start. Told
    // once the lock is free: the auto-save thread may be waiting for it.
    for (const auto& [name, error] : WriteStateFiles()) {
        MessageService::current().message(
            StringTable::text(StateNotKeptText).arg(name, error), MessageService::Icon::Exclamation);
    }
    // Must stay last: WriteStateFiles walks the open documents, and none would be left to write
    // after this.
    fw::CMultiDocTemplate::CloseAllDocuments(endSession);
}

QList<std::pair<QString, QString>> CDRNDocTemplate::WriteStateFiles()
{
    QList<std::pair<QString, QString>> notWritten;
    CDRNApp* app = CDRNApp::current();
    // An empty list therefore means either that no write failed or that no project was active.
    if (!app || !app->GetActiveDocument())
        return notWritten;
    const QString folder = GetStateFolder();
    // Held for the whole loop and released on return, so the caller can show messages without it.
    const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
    for (fw::CDocument* document : GetDocuments()) {
        auto* project = static_cast<CDRNDoc*>(document);
        QString error;
        // A failure is only recorded and the loop goes on, so one unwritable file does not keep
        // the other projects from being written.
        if (!project->WriteStateFile(folder, &error))
            notWritten.append({ project->GetProject()->GetName(), error });
    }
    return notWritten;
}
