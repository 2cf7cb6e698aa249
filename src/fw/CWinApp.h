#ifndef KVX_FW_CWINAPP_H
#define KVX_FW_CWINAPP_H

#include "fw/CCmdTarget.h"
// Complete, because the main window is held through a QPointer.
#include "fw/CFrameWnd.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QSettings;

namespace fw {

class CMultiDocTemplate;

/// The application object: the one instance of a class derived from it lives for the whole
/// run (create it after the QApplication). It owns the document templates and the main
/// window, keeps the settings profile and is the last target of command routing.
///
///     int main(int argc, char** argv) {
///         QApplication qt(argc, argv);
///         fw::WidgetMessageService prompts(&CApplyChangesDlg::Ask);
///         CDRNApp app;
///         return app.InitInstance() ? app.Run() : app.ExitInstance();
///     }
///
/// Commands: the new document (IdFileNew, mapped by the derived class with
/// `addCommand(fw::IdFileNew, [this] { OnFileNew(); })`) and exit (IdAppExit).
class CWinApp : public CCmdTarget {
public:
    /// `appName` names the application and its settings profile.
    explicit CWinApp(const QString& appName);
    /// Closes the documents still open, then deletes the main window, the templates and
    /// whatever closing left to delete later.
    ~CWinApp() override;

    /// The application object; null while none exists.
    static CWinApp* instance();

    const QString& appName() const { return m_appName; }

    /// Start-up; false ends the program without running the event loop. This base does
    /// nothing and succeeds.
    virtual bool InitInstance() { return true; }
    /// Shut-down after the event loop; the result is the program's exit code.
    virtual int ExitInstance() { return 0; }
    /// Runs the event loop, with idle updates of the toolbars each time the events that came in
    /// are done (none while nothing happens), and then ExitInstance().
    int Run();
    /// Idle processing: updates the enabled, checked and text state of the main window's
    /// toolbar buttons. False: no further idle work is wanted.
    virtual bool OnIdle(long count);

    /// Puts the settings profile under `company` (an organisation folder of the user's
    /// settings, the profile named after the application).
    void SetRegistryKey(const QString& company);
    /// The profile value `entry` of `section`; `defaultValue` when it is missing or no number.
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = QString());
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);

    /// Registers a document template, owned by the application from now on.
    void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    /// The templates in the order they were registered.
    std::vector<CMultiDocTemplate*> docTemplates() const;

    /// The main window; null until SetMainWnd().
    CFrameWnd* GetMainWnd() const { return m_mainWnd; }
    /// Makes `frame` the main window, owned by the application.
    void SetMainWnd(std::unique_ptr<CFrameWnd> frame);

    /// A new empty document of the first template.
    void OnFileNew();
    /// Acts on the program's arguments (the first one being the program): the first
    /// argument that is no switch ("-x...", or "/x" without a further '/' and naming no file)
    /// is a file that the first template opens; without one, a new empty document. False
    /// when that fails.
    bool ProcessShellCommand(const QStringList& arguments);
    /// Asks every modified document of every template whether to save it; false when one
    /// refuses to close.
    bool SaveAllModified();
    /// Closes every document of every template.
    void CloseAllDocuments(bool endSession);

private:
    QSettings& profile();
    void OnAppExit();

    QString m_appName;
    QString m_company;
    std::unique_ptr<QSettings> m_profile;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    QPointer<CFrameWnd> m_mainWnd;
};

} // namespace fw

#endif
