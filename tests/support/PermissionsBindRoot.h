#ifndef KVX_TESTS_SUPPORT_PERMISSIONSBINDROOT_H
#define KVX_TESTS_SUPPORT_PERMISSIONSBINDROOT_H

#include <QString>

#include <linux/capability.h>
#include <sys/types.h>

/// While it lives, file permissions bind the calling thread also when the test runs as root:
/// it runs without the capabilities that let root pass them by, as root still, so that a file
/// of another user with mode 0600 cannot be opened, as for a user who is not its owner.
/// Other threads are not affected.
class PermissionsBindRoot {
public:
    PermissionsBindRoot();
    ~PermissionsBindRoot();
    PermissionsBindRoot(const PermissionsBindRoot&) = delete;
    PermissionsBindRoot& operator=(const PermissionsBindRoot&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
};

/// The account "nobody", which owns no file of the tests: a file given to it is another user's.
constexpr uid_t otherAccount = 65534;
/// The name of the account `user`, or its number when it has none.
QString accountName(uid_t user);

#endif
