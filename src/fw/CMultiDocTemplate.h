#ifndef KVX_FW_CMULTIDOCTEMPLATE_H
#define KVX_FW_CMULTIDOCTEMPLATE_H

#include "fw/CCmdTarget.h"
#include "fw/CCreateContext.h"

#include <QList>
#include <QString>

#include <functional>

namespace fw {

class CDocument;
class CFrameWnd;
class CMDIChildWnd;

/// Ties a document class to its child frame class and to the first view of each frame, and
/// makes every document window of that kind inside the application's main frame (a
/// CMDIFrameWnd). Keeps the list of its open documents.
///
///     app.AddDocTemplate(std::make_unique<CDRNDocTemplate>(11711,
///         [] { return new CDRNDoc; }, [] { return new CChildFrame; },
///         [] { return new CProjectTreeView; }));
class CMultiDocTemplate : public CCmdTarget {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;

    /// Fields of the template's document string (string `resourceId`, fields separated by
    /// line breaks).
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CMultiDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    /// Deletes the documents still open.
    ~CMultiDocTemplate() override;

    int resourceId() const { return m_resourceId; }
    /// The field `index` of the document string; false when it is missing or empty.
    bool GetDocString(QString& text, DocStringIndex index) const;

    const QList<CDocument*>& GetDocuments() const { return m_documents; }
    void AddDocument(CDocument* document);
    void RemoveDocument(CDocument* document);

    /// A new document of the template's class, added to the template; null when none is made.
    virtual CDocument* CreateNewDocument();
    /// A new child frame for `document` inside the application's main frame, with its views
    /// created; null when there is no main frame or the frame cannot be created.
    virtual CMDIChildWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    /// Runs every view's OnInitialUpdate() and, with `makeVisible`, shows and activates the
    /// frame.
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible = true);

    /// Opens a document window: a new empty document when `path` is empty, else the document
    /// loaded from `path`. Null, with nothing left open, when a step fails; a document or
    /// frame that cannot be made is reported with message 10507.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    /// Gives a new document its title: the document-name field, else "untitled" (61443).
    virtual void SetDefaultTitle(CDocument* document);
    /// Asks every modified document whether to save it; false when one refuses to close.
    virtual bool SaveAllModified();
    /// Closes every document. `endSession` is passed on from the caller and not used here.
    virtual void CloseAllDocuments(bool endSession);

private:
    int m_resourceId;
    DocumentFactory m_documentFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
    QList<CDocument*> m_documents;
};

} // namespace fw

#endif
