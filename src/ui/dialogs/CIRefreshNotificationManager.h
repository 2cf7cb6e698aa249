#ifndef KVX_UI_DIALOGS_CIREFRESHNOTIFICATIONMANAGER_H
#define KVX_UI_DIALOGS_CIREFRESHNOTIFICATIONMANAGER_H

class CDatabaseId;

/// What the reference books ask of the open projects: the main frame implements it as a
/// base, and the books find it as the application's main window (Current()).
class CIRefreshNotificationManager {
public:
    virtual ~CIRefreshNotificationManager() = default;

    /// After a reference book changed, or an import into a project, which may have changed
    /// the books and given cables diameters their modules do not take: every open project
    /// reads its reference data again.
    virtual void RefreshOpenProjects() = 0;
    /// After a reference book changed, or an import into a project: every open project's state
    /// file is written anew, naming the book rows as they are now.
    virtual void WriteStateFiles() = 0;
    /// Whether no open project, saved or not, has a cable (with `cables`; pipe otherwise) in
    /// a transit that refers to the row `id` through a flagged kind. When one has, message
    /// 11910 names those projects and the answer is false.
    virtual bool IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) = 0;

    /// The application's main window when it is one; null otherwise.
    static CIRefreshNotificationManager* Current();
};

#endif
