#ifndef KVX_APP_APPSETTINGS_H
#define KVX_APP_APPSETTINGS_H

#include <QString>

#include <memory>

class QSettings;
class CJBSProjectUIConfig;
class CJBSTransitUIConfig;

/// The application's settings profile: the INI file "Nerith/KVX.ini" in the user's settings
/// folder, the same profile that fw::CWinApp keeps for the application "KVX" after
/// SetRegistryKey("Nerith"). The section "Common" holds the drawing options and auto-design
/// choices of the default configurations and "ActiveProjectUID"; "CablesJournal" holds the
/// cable-journal options. Several objects may be open on the profile at once; each sees what
/// the others wrote. Use an object on one thread at a time.
///
///     AppSettings settings;
///     settings.Load(transitDefaults, projectDefaults, defaultFrame); // at start-up
///     settings.Save(transitDefaults, projectDefaults);              // at exit
class AppSettings {
public:
    AppSettings();
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    /// Reads both default configurations. Every value is read on its own: a missing or
    /// unreadable one takes its default and the values after it are read all the same. The
    /// font is the stored one, or the first font that the CAD core registered when none is
    /// stored; without registered fonts it is empty. The sheet frame is the stored one, else
    /// `defaultFrameBorder`; when both are empty the configuration keeps its own.
    void Load(CJBSTransitUIConfig& transitConfig, CJBSProjectUIConfig& projectConfig,
        const QString& defaultFrameBorder);
    /// Writes both default configurations under the names Load() reads and flushes the file.
    void Save(const CJBSTransitUIConfig& transitConfig, const CJBSProjectUIConfig& projectConfig);

    /// The unique id of the project that was active last; empty when none was recorded.
    QString GetActiveProjectUid() const;
    /// Records `uid` as the active project; the file is written before this returns, so the
    /// value survives a crash.
    void SetActiveProjectUid(const QString& uid);

    /// The address the update check asks ("Common/UpdateCheckAddress") and the address its
    /// notice links to ("Common/UpdateDownloadAddress"); empty when not set.
    QString GetUpdateCheckAddress() const;
    QString GetUpdateDownloadAddress() const;

private:
    std::unique_ptr<QSettings> m_profile;
};

#endif
