/*
 * Keeps one QSettings object on the user's INI profile. The two default configurations pass
 * through UIConfigProfile, while the active project and the update addresses are handled here by
 * key. Both writing paths end in sync(), so changes do not wait for QSettings to flush them later.
 */
#include "app/AppSettings.h"

#include "cad/text/RFontRegistry.h"
#include "model/UIConfigProfile.h"

#include <QSettings>
#include <QStringList>

namespace {

const QString activeProjectUidKey = QStringLiteral("Common/ActiveProjectUID");
const QString updateCheckAddressKey = QStringLiteral("Common/UpdateCheckAddress");
const QString updateDownloadAddressKey = QStringLiteral("Common/UpdateDownloadAddress");

QStringList registeredFontNames()
{
    // The registry's order is kept, because the first name becomes the font when none is stored.
    QStringList names;
    for (const std::string& name : RFontRegistry::GetFontNames())
        names.append(QString::fromStdString(name));
    return names;
}

} // namespace

AppSettings::AppSettings()
    : m_profile(std::make_unique<QSettings>(
          QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Nerith"), QStringLiteral("KVX")))
{
}

// Defined here, where QSettings is a complete type; the header merely declares it, and unique_ptr
// needs the full type to delete it.
AppSettings::~AppSettings() = default;

void AppSettings::Load(CJBSTransitUIConfig& transitConfig, CJBSProjectUIConfig& projectConfig,
    const QString& defaultFrameBorder)
{
    UIConfigProfile::load(
        *m_profile, registeredFontNames(), defaultFrameBorder, transitConfig, projectConfig);
}

void AppSettings::Save(const CJBSTransitUIConfig& transitConfig, const CJBSProjectUIConfig& projectConfig)
{
    UIConfigProfile::save(*m_profile, transitConfig, projectConfig);
    m_profile->sync();
}

QString AppSettings::GetActiveProjectUid() const
{
    // A missing key gives an invalid QVariant, which converts to an empty string.
    return m_profile->value(activeProjectUidKey).toString();
}

void AppSettings::SetActiveProjectUid(const QString& uid)
{
    m_profile->setValue(activeProjectUidKey, uid);
    m_profile->sync();
}

QString AppSettings::GetUpdateCheckAddress() const
{
    return m_profile->value(updateCheckAddressKey).toString();
}

QString AppSettings::GetUpdateDownloadAddress() const
{
    return m_profile->value(updateDownloadAddressKey).toString();
}
