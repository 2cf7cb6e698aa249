#ifndef KVX_UI_DIALOGS_PROJECTWINDOWFINDER_H
#define KVX_UI_DIALOGS_PROJECTWINDOWFINDER_H

#include <QString>

class CDatabaseId;
class CJBSProject;

namespace fw {
class CMDIChildWnd;
}

/// How the project dialogs find the windows of open projects: the main frame implements it
/// as its second base, and the dialogs find it as the application's main window.
class ProjectWindowFinder {
public:
    virtual ~ProjectWindowFinder() = default;

    /// The window that shows the project of record `id`; null when none does.
    virtual fw::CMDIChildWnd* FindChildByProjectId(const CDatabaseId& id) = 0;
    /// The window whose project is named `name`, letter case ignored; null when none.
    virtual fw::CMDIChildWnd* FindChildByProjectName(const QString& name) = 0;
    /// The project shown in `frame`; null when its document shows none.
    virtual CJBSProject* GetProjectOf(fw::CMDIChildWnd* frame) = 0;
};

#endif
