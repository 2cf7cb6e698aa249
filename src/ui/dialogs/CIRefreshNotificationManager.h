#ifndef KVX_UI_DIALOGS_CIREFRESHNOTIFICATIONMANAGER_H
#define KVX_UI_DIALOGS_CIREFRESHNOTIFICATIONMANAGER_H

class CDatabaseId;

namespace fw {
class CDocument;
}

/// What the reference books ask of the open projects: the main frame implements it as a
/// base, and the books find it as the application's main window (Current()).
class CIRefreshNotificationManager {
public:
    virtual ~CIRefreshNotificationManager() = default;

    /// After a reference book changed: every open project reads its reference data again.
    virtual void RefreshOpenProjects() = 0;
    /// After an import into the project of `importer` changed the reference books: every
    /// other open project reads its reference data again (the importer's project took the
    /// changes as it made them).
    virtual void RefreshOtherOpenProjects(const fw::CDocument* importer) = 0;
    /// Whether no open project, saved or not, has a cable (with `cables`; pipe otherwise) in
    /// a transit that refers to the row `id` through a flagged kind. When one has, message
    /// 11910 names those projects and the answer is false.
    virtual bool IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) = 0;

    /// The application's main window when it is one; null otherwise.
    static CIRefreshNotificationManager* Current();
};

#endif
