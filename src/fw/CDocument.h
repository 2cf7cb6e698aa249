#ifndef KVX_FW_CDOCUMENT_H
#define KVX_FW_CDOCUMENT_H

#include "fw/CCmdTarget.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace fw {

class CFrameWnd;
class CMenu;
class CMultiDocTemplate;
class CView;

/// The data of one document window: title, path name, modified flag and the views that show
/// it. Documents are made by their template (CMultiDocTemplate). With the auto-delete flag
/// set (the default) a document deletes itself when it closes, which happens when its last
/// view goes or OnCloseDocument() runs: it leaves its template at once and is deleted once
/// the command that closed it has returned (fw::deferDelete()).
///
/// Commands: close (IdFileClose), save (IdFileSave) and save as (IdFileSaveAs).
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const QString& GetTitle() const { return m_strTitle; }
    /// Sets the title and shows it in the frames of the views.
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    /// Sets the path name and makes the title the file name of the path; clears the embedded
    /// flag. This framework keeps no list of recent files.
    virtual void SetPathName(const QString& path, bool addToRecent = true);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true)
    {
        m_bModified = modified;
        ++m_modifiedFlagSets;
    }
    /// How many times the modified flag was set, either way: code that changes the document
    /// sets it, so an unchanged count tells that nobody said the document changed.
    std::uint64_t GetModifiedFlagSets() const { return m_modifiedFlagSets; }
    bool IsAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(bool autoDelete) { m_bAutoDelete = autoDelete; }
    /// Set on a new document made without showing it.
    bool IsEmbedded() const { return m_bEmbedded; }
    void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }

    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    /// The views showing the document, in the order they joined it. Every notification a
    /// document gives its views passes here, so only the UI thread may ask: asked on another
    /// thread, it is reported as such (UiThread::expectCurrent()).
    const QList<CView*>& GetViews() const;
    void AddView(CView* view);
    /// Takes `view` off the document (OnChangedViewList() follows).
    void RemoveView(CView* view);

    /// A new empty document: contents deleted, path cleared, not modified. True.
    virtual bool OnNewDocument();
    /// Loads the document from `path`. This base reads nothing and fails.
    virtual bool OnOpenDocument(const QString& path);
    /// Stores the document under `path`. This base stores nothing and fails.
    virtual bool OnSaveDocument(const QString& path);
    /// Closes every frame that shows the document, deletes its contents and, with the
    /// auto-delete flag, takes the document off its template and deletes it once the
    /// running command has returned: nothing may use it after that command.
    virtual void OnCloseDocument();
    /// Empties the document's data. This base holds none.
    virtual void DeleteContents() {}

    /// Whether the document may close: true when it is not modified; otherwise asks whether
    /// to save the changes (Yes saves through DoFileSave(), No closes, Cancel keeps it open).
    virtual bool SaveModified();
    /// Saves under `name`; an empty name asks for one first. With `replace` the document
    /// takes the name as its path name.
    virtual bool DoSave(const QString& name, bool replace = true);
    /// Saves under the path name (asking for one when there is none).
    virtual bool DoFileSave();
    /// Whether `frame` may close: true while another frame still shows the document,
    /// otherwise SaveModified().
    virtual bool CanCloseFrame(CFrameWnd* frame);
    /// Whether a frame other than `frame` shows one of the document's views.
    bool isShownOutside(const CFrameWnd* frame) const;
    /// The menu that the main frame shows while this document's frame is active; null for
    /// the main frame's own menu.
    virtual CMenu* GetDefaultMenu() { return nullptr; }
    /// A view joined or left; closes the document when the last one left and the document
    /// deletes itself.
    virtual void OnChangedViewList();

private:
    friend class CMultiDocTemplate;

    void OnFileClose();
    /// The frames that show the document, each once, in view order.
    QList<CFrameWnd*> frames() const;

    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    std::uint64_t m_modifiedFlagSets = 0;
    bool m_bAutoDelete = true;
    bool m_bEmbedded = false;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    QList<CView*> m_views;
};

} // namespace fw

#endif
