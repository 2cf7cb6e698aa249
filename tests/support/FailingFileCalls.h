#ifndef KVX_TESTS_SUPPORT_FAILINGFILECALLS_H
#define KVX_TESTS_SUPPORT_FAILINGFILECALLS_H

#include <QString>

/// A disk or file system that fails a call on the files of a folder, as the system reports it:
/// while an object lives, every call of the kind `call` on a descriptor of a file in `folder`
/// (not the folder itself) fails with the system's error number `error`, in this process. A
/// close that fails still releases its descriptor, as the system does. Only one may live at a
/// time.
class FailingFileCalls {
public:
    enum class Call {
        /// fsync: the file's bytes cannot be brought to the disk.
        Sync,
        /// close: a file system that writes late (over a network) tells a write's failure there.
        Close,
    };

    FailingFileCalls(const QString& folder, Call call, int error);
    ~FailingFileCalls();
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

    /// How many calls failed.
    int failures() const;
};

#endif
