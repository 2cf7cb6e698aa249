/*
 * Builds document windows from three factories: the document is made and listed, a child frame is
 * created around it, the document is emptied or loaded, and only then do the views get their
 * initial update. The document list and each document's m_pDocTemplate are changed together in
 * AddDocument() and RemoveDocument().
 */
#include "fw/CMultiDocTemplate.h"

#include "fw/CDocument.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CView.h"
#include "fw/CWaitCursor.h"
#include "fw/CWinApp.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

namespace fw {

namespace {
const int untitledText = 61443;
const int failedToCreateText = 10507;
} // namespace

CMultiDocTemplate::CMultiDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame,
                                     ViewFactory view)
    : m_resourceId(resourceId)
    , m_documentFactory(std::move(document))
    , m_frameFactory(std::move(frame))
    , m_viewFactory(std::move(view))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Each entry leaves the list before its document is deleted, so a RemoveDocument() call during
    // the deletion finds nothing and the list holds no dangling pointer.
    while (!m_documents.isEmpty())
        delete m_documents.takeLast();
}

bool CMultiDocTemplate::GetDocString(QString& text, DocStringIndex index) const
{
    const QStringList fields = StringTable::text(m_resourceId).split(QLatin1Char('\n'));
    // A text of "A\nB" has fields 0 and 1; asking for filterName (3) gives an empty text and
    // false.
    text = index < fields.size() ? fields[index] : QString();
    return !text.isEmpty();
}

void CMultiDocTemplate::AddDocument(CDocument* document)
{
    // A document belongs to one template at a time. Adding it again to the same template moves it
    // to the end instead of listing it twice.
    if (document->m_pDocTemplate)
        document->m_pDocTemplate->RemoveDocument(document);
    m_documents.append(document);
    document->m_pDocTemplate = this;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document)
{
    // The back pointer is cleared only if the document was in this list, so another template's
    // document stays untouched.
    if (m_documents.removeOne(document))
        document->m_pDocTemplate = nullptr;
}

CDocument* CMultiDocTemplate::CreateNewDocument()
{
    CDocument* document = m_documentFactory ? m_documentFactory() : nullptr;
    if (document)
        AddDocument(document);
    return document;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd*)
{
    CWinApp* app = CWinApp::instance();
    auto* mainFrame = app ? dynamic_cast<CMDIFrameWnd*>(app->GetMainWnd()) : nullptr;
    if (!mainFrame || !m_frameFactory)
        return nullptr;
    CMDIChildWnd* frame = m_frameFactory();
    if (!frame)
        return nullptr;
    const CCreateContext context{m_viewFactory, document};
    if (!frame->Create(mainFrame, &context)) {
        // The frame is still owned here when Create() fails.
        delete frame;
        return nullptr;
    }
    return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument*, bool makeVisible)
{
    frame->InitialUpdateFrame(makeVisible);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document) {
        MessageService::current().message(failedToCreateText, MessageService::Icon::None);
        return nullptr;
    }
    // The frame's views join the document while it is built; a failure must not close it.
    const bool autoDelete = document->IsAutoDelete();
    document->SetAutoDelete(false);
    CMDIChildWnd* frame = CreateNewFrame(document, nullptr);
    // Restored before the result is tested, so both outcomes continue with the document's own
    // setting.
    document->SetAutoDelete(autoDelete);
    if (!frame) {
        MessageService::current().message(failedToCreateText, MessageService::Icon::None);
        // With auto-delete off during the frame's creation, the document is still there and has to
        // be deleted here.
        delete document;
        return nullptr;
    }
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->SetEmbedded(true);
        if (!document->OnNewDocument()) {
            // Here the frame is destroyed and the document is not deleted directly; its
            // auto-delete setting is in force again.
            frame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        if (!document->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        // Set only after a successful load, so a failed one never gives the document this path.
        document->SetPathName(path);
    }
    // Comes last because the views' OnInitialUpdate() is to find the document already filled.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document)
{
    QString title;
    if (!GetDocString(title, docName))
        title = StringTable::text(untitledText);
    document->SetTitle(title);
}

bool CMultiDocTemplate::SaveAllModified()
{
    // Stops at the first refusal; later documents are not asked.
    for (CDocument* document : std::as_const(m_documents)) {
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void CMultiDocTemplate::CloseAllDocuments(bool)
{
    // Loops over a copy, because closing a document may take it out of m_documents.
    for (CDocument* document : QList<CDocument*>(m_documents))
        document->OnCloseDocument();
}

} // namespace fw
