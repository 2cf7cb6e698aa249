#ifndef KVX_TESTS_SUPPORT_ORDINARYFILEACCESS_H
#define KVX_TESTS_SUPPORT_ORDINARYFILEACCESS_H

#include <QString>

/// While it lives, the file permissions of the calling thread are checked as those of an
/// ordinary user, also when the test runs as root (whom permissions do not stop): a folder
/// without write permission then refuses new files, and a file without read permission
/// cannot be opened, as they are for a user of the program. Other threads are not affected.
class OrdinaryFileAccess {
public:
    OrdinaryFileAccess();
    ~OrdinaryFileAccess();
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

    /// Makes `folder` readable and searchable by every user but writable by none, and each
    /// of its parents up to `root` searchable, so that an ordinary user reaches it and cannot
    /// write into it. False when the permissions cannot be set.
    static bool makeReadOnlyFolder(const QString& root, const QString& folder);

private:
    /// The file-system user before; negative when it was not changed.
    int m_previousUser = -1;
};

#endif
