#ifndef KVX_APP_CDRNAPP_H
#define KVX_APP_CDRNAPP_H

#include "db/CDRNStorage.h"
#include "fw/CWinApp.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"

#include <QString>
#include <QStringList>

#include <memory>

class CChildFrame;
class CDatabaseId;
class SingleInstance;

/// The application: runs start-up and shut-down and owns, for the whole run, the database,
/// the default transit and project configurations that new projects copy, and the claim on
/// being the user's only running instance.
///
///     QApplication qt(argc, argv);
///     fw::WidgetMessageService prompts;
///     CDRNApp app(qt.arguments());
///     return app.InitInstance() ? app.Run() : app.ExitInstance();
class CDRNApp : public fw::CWinApp {
public:
    /// `arguments`: the command line, the program first; an argument containing "/s"
    /// suppresses the splash screen. `instanceSocket`: the local socket through which the
    /// user's running instance is found.
    explicit CDRNApp(QStringList arguments, QString instanceSocket = defaultInstanceSocket());
    ~CDRNApp() override;

    /// The user's instance socket (SingleInstance::defaultSocketName()).
    static QString defaultInstanceSocket();

    /// Start-up. False when the program must end without running: another instance runs
    /// (it is brought to the front), or the database cannot be opened or created.
    bool InitInstance() override;
    /// Shut-down after the event loop: the database is closed, the settings are written and
    /// the CAD core is cleared. The result is the program's exit code.
    int ExitInstance() override;

    /// The one database of the run; open from the end of start-up until shut-down.
    CDRNStorage* GetStorage() { return &m_storage; }
    /// The drawing options and auto-design and journal choices that new transits and
    /// projects copy; read from the settings at start-up, written back at exit.
    CJBSTransitUIConfig* GetDefaultTransitUIConfig() { return &m_defaultTransitUIConfig; }
    CJBSProjectUIConfig* GetDefaultProjectUIConfig() { return &m_defaultProjectUIConfig; }
    /// The largest project record id at start-up (0 without projects): new projects are
    /// numbered after it.
    long GetProjectCounter() const { return m_projectCounter; }

    /// The project window that shows the project of record `id`; null when none does.
    CChildFrame* FindFrameByProjectId(const CDatabaseId& id);
    /// Command 11740: the list of stored projects, to delete some of them.
    void OnDeleteProjects();

    /// Reads the default configurations from the settings profile.
    void LoadSettings();
    /// Writes the default configurations into the settings profile.
    void SaveSettings();

private:
    void CloseAppDatabase();
    /// Creates, loads and shows the main window.
    bool CreateMainWindow();
    void BringMainWindowToFront();

    QStringList m_arguments;
    QString m_instanceSocket;
    std::unique_ptr<SingleInstance> m_instance;
    CDRNStorage m_storage;
    CJBSTransitUIConfig m_defaultTransitUIConfig;
    CJBSProjectUIConfig m_defaultProjectUIConfig;
    long m_projectCounter = 0;
    bool m_settingsLoaded = false;
};

#endif
