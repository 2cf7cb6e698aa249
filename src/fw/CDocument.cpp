/*
 * Manages a document from its creation through saving to closing, centred on its list of views.
 * Document and view point at each other, and AddView and RemoveView keep both sides in step;
 * frames are not stored but found through the views. The close command asks SaveModified first,
 * then OnCloseDocument destroys the frames, empties the data and may schedule deletion. Losing the
 * last view leads to the same closing path, without the question.
 */
#include "fw/CDocument.h"

#include "fw/CFrameWnd.h"
#include "fw/CMultiDocTemplate.h"
#include "fw/CView.h"
#include "fw/CommandIds.h"
#include "fw/DeferredDelete.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/UiThread.h"

#include <QFileInfo>

namespace fw {

namespace {
const int untitledText = 61443;
const int askToSaveText = 61699;
} // namespace

CDocument::CDocument()
{
    addCommand(IdFileClose, [this] { OnFileClose(); });
    addCommand(IdFileSave, [this] { DoFileSave(); });
    addCommand(IdFileSaveAs, [this] { DoSave(QString()); });
}

CDocument::~CDocument()
{
    // Only the back pointers are cleared: RemoveView would change the list during the loop and
    // could start another close.
    for (CView* view : std::as_const(m_views))
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    for (CFrameWnd* frame : frames())
        frame->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const QString& path, bool)
{
    m_strPathName = path;
    m_bEmbedded = false;
    // The title follows the path: "jobs/a.dat" gives "a.dat", and the frames are retitled through
    // SetTitle.
    SetTitle(QFileInfo(path).fileName());
}

const QList<CView*>& CDocument::GetViews() const
{
    UiThread::expectCurrent("fw::CDocument::GetViews");
    return m_views;
}

void CDocument::AddView(CView* view)
{
    // Joining twice has no effect, which keeps each view in the list once.
    if (view->m_pDocument == this)
        return;
    // The view leaves its old document first; if it was the last one there, an auto-deleting
    // document closes.
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_views.append(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    if (!m_views.removeOne(view))
        return;
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // Without the auto-delete flag a document outlives its last view.
    if (m_views.isEmpty() && m_bAutoDelete)
        OnCloseDocument();
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    // Assigned directly, so this reset does not raise the count that SetModifiedFlag keeps.
    m_bModified = false;
    return true;
}

bool CDocument::OnOpenDocument(const QString&)
{
    return false;
}

bool CDocument::OnSaveDocument(const QString&)
{
    return false;
}

void CDocument::OnCloseDocument()
{
    // The frames go first; while they go, losing the last view must not close us again.
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
    // The loop runs over a separate list, so views that leave as their frames go do not disturb
    // it.
    for (CFrameWnd* frame : frames())
        frame->DestroyWindow();
    // Restored before the contents go, as the test below needs the original setting. A document
    // without the flag stays in its template, emptied.
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (!m_bAutoDelete)
        return;
    // The command that closed the document may still run in it (its command table, its
    // menu): it leaves its template now and goes once that command has returned.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    deferDelete(this);
}

bool CDocument::SaveModified()
{
    if (!m_bModified)
        return true;
    // The question names the file, else the title, else a stock text for untitled documents.
    QString name = QFileInfo(m_strPathName).fileName();
    if (name.isEmpty())
        name = m_strTitle;
    if (name.isEmpty())
        name = StringTable::text(untitledText);
    const QString question = StringTable::text(askToSaveText).arg(name);
    switch (MessageService::current().message(question, MessageService::Icon::Question,
                                              MessageService::Buttons::YesNoCancel)) {
    case MessageService::Answer::Yes:
        // A cancelled file choice or a failed save answers false, so the document stays open and
        // the changes are not lost.
        return DoFileSave();
    case MessageService::Answer::No:
        return true;
    default:
        return false;
    }
}

bool CDocument::DoSave(const QString& name, bool replace)
{
    QString path = name;
    if (path.isEmpty()) {
        MessageService::FileChoice choice;
        choice.fileName = m_strPathName.isEmpty() ? m_strTitle : m_strPathName;
        path = MessageService::current().chooseSaveFile(choice);
        if (path.isEmpty())
            return false;
    }
    // Path and title change only after the store succeeded; a failed Save As leaves the old ones
    // in place.
    if (!OnSaveDocument(path))
        return false;
    if (replace)
        SetPathName(path);
    return true;
}

bool CDocument::DoFileSave()
{
    // An empty path name makes DoSave ask for a file.
    return DoSave(m_strPathName);
}

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // While another frame shows the document, nothing is asked, since closing this one loses no
    // data.
    return isShownOutside(frame) || SaveModified();
}

bool CDocument::isShownOutside(const CFrameWnd* frame) const
{
    for (CView* view : m_views) {
        const CFrameWnd* other = view->GetParentFrame();
        // Views without a frame do not count as showing the document.
        if (other && other != frame)
            return true;
    }
    return false;
}

void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}

QList<CFrameWnd*> CDocument::frames() const
{
    QList<CFrameWnd*> result;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        // Two views in one frame give one entry; otherwise OnCloseDocument would destroy that
        // frame twice.
        if (frame && !result.contains(frame))
            result.append(frame);
    }
    return result;
}

} // namespace fw
