#ifndef KVX_APP_CDRNDOCTEMPLATE_H
#define KVX_APP_CDRNDOCTEMPLATE_H

#include "db/CDatabaseId.h"
#include "fw/CMultiDocTemplate.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class CDRNDoc;

/// The one document template of the program: makes every project window, from a stored
/// project by record id, from a state file, or as a new empty project, and hands each one
/// that opened to the auto-save. At exit it lets the windows close without questions and
/// writes every open project's state file first.
class CDRNDocTemplate : public fw::CMultiDocTemplate {
public:
    /// Resource 11711; documents are CDRNDoc, shown in frames of `frame` whose first view is
    /// made by `view`.
    CDRNDocTemplate(FrameFactory frame, fw::ViewFactory view);

    /// A window showing the stored project `id` under `name`, or a new empty project for the
    /// null id; null, with nothing left open, when that fails (the document or the template
    /// has told the user). Does not look for a window already showing the project.
    CDRNDoc* OpenDocumentById(CDatabaseId id, const QString& name, bool makeVisible = true);
    /// A window showing the project of the state file at `path`, or a new empty project
    /// for an empty path; null, silently, when the state file cannot be loaded.
    fw::CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true) override;
    /// A window showing the stored project `id` from the state file at `path` kept for it
    /// (CDRNDoc::OpenKeptStateFile); null when the file does not open for it.
    CDRNDoc* OpenKeptStateFile(const QString& path, const CDatabaseId& id);
    /// "Новый проект" (the document name of string 11711), else "Без названия".
    void SetDefaultTitle(fw::CDocument* document) override;
    /// Sets the no-question flag: from now on no document asks before it closes. True.
    bool SaveAllModified() override;
    /// Sets the closing-all flag, writes the state file of every open project
    /// (WriteStateFiles) and closes every document, keeping their state files. A state file
    /// that cannot be written is told: the project's latest changes are not kept (a file that
    /// holds the project already needs no write, see CDRNDoc::WriteStateText).
    void CloseAllDocuments(bool endSession) override;
    /// Writes the state file of every open project, while a project window is active, under
    /// the auto-save lock (CDRNDoc::WriteStateFile). The name of each project whose file could
    /// not be written, with why.
    QList<std::pair<QString, QString>> WriteStateFiles();

    bool IsClosingAll() const { return m_closingAll; }
    bool IsNoQuestion() const { return m_noQuestion; }

private:
    /// The steps shared by both ways of opening: a document with its frame, then `load`
    /// (null: a new project), then the initial update.
    CDRNDoc* open(const std::function<bool(CDRNDoc&)>& load, bool makeVisible);

    bool m_closingAll = false;
    bool m_noQuestion = false;
};

#endif
