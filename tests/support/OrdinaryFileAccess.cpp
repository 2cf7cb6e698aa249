#include "support/OrdinaryFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

/// The user "nobody".
constexpr uid_t ordinaryUser = 65534;

} // namespace

OrdinaryFileAccess::OrdinaryFileAccess()
{
    // Only the file-system user changes, and only for this thread: the process keeps root's
    // rights for everything else and gets them back at the end.
    if (geteuid() == 0)
        m_previousUser = setfsuid(ordinaryUser);
}

OrdinaryFileAccess::~OrdinaryFileAccess()
{
    if (m_previousUser >= 0)
        setfsuid(static_cast<uid_t>(m_previousUser));
}

bool OrdinaryFileAccess::makeReadOnlyFolder(const QString& root, const QString& folder)
{
    constexpr auto searchable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::ExeOther;
    constexpr auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    const QString top = QDir::cleanPath(root);
    for (QString parent = QFileInfo(folder).absolutePath(); parent.startsWith(top);
         parent = QFileInfo(parent).absolutePath()) {
        if (!QFile::setPermissions(parent, searchable))
            return false;
        if (parent == top)
            break;
    }
    return QFile::setPermissions(folder, readOnly);
}
