/*
 * Registers itself as Qt's handler for each given scheme, so QDesktopServices::openUrl reaches
 * open() until the destructor unregisters the schemes.
 */
#include "support/AddressOpener.h"

#include <QDesktopServices>

AddressOpener::AddressOpener(QStringList schemes)
    : m_schemes(std::move(schemes))
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

AddressOpener::~AddressOpener()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void AddressOpener::open(const QUrl& url)
{
    opened << url;
}
