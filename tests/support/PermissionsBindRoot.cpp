/*
 * Drops three capabilities from the thread's effective set on construction and puts the saved sets
 * back on destruction.
 */
#include "support/PermissionsBindRoot.h"

#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

PermissionsBindRoot::PermissionsBindRoot()
{
    syscall(SYS_capget, &m_header, m_saved);
    __user_cap_data_struct bound[2] = {m_saved[0], m_saved[1]};
    // Only the effective bits go; the permitted ones stay, which is what lets the destructor raise
    // them again.
    bound[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH | 1U << CAP_FOWNER);
    syscall(SYS_capset, &m_header, bound);
}

PermissionsBindRoot::~PermissionsBindRoot()
{
    syscall(SYS_capset, &m_header, m_saved);
}

QString accountName(uid_t user)
{
    const passwd* entry = getpwuid(user);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
}
