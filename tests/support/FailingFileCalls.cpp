#include "support/FailingFileCalls.h"

#include "support/NextDefinition.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

struct Plan {
    QByteArray folder;
    FailingFileCalls::Call call = FailingFileCalls::Call::Sync;
    int error = 0;
    std::atomic<bool> active { false };
    std::atomic<int> failures { 0 };
};

Plan& plan()
{
    static Plan shared;
    return shared;
}

/// Whether `call` on `descriptor` is to fail: the plan is for it, and the descriptor is open on
/// a file of the plan's folder. The caller's errno is left as it was.
bool fails(FailingFileCalls::Call call, int descriptor)
{
    Plan& shared = plan();
    if (!shared.active || shared.call != call)
        return false;
    const int saved = errno;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    errno = saved;
    const QByteArray& folder = shared.folder;
    return length > folder.size() && QByteArray::fromRawData(target, folder.size()) == folder;
}

int failWith(int error)
{
    ++plan().failures;
    errno = error;
    return -1;
}

using FileCall = int (*)(int);

FileCall realFsync()
{
    static const auto real = nextDefinition<FileCall>("fsync");
    return real;
}

FileCall realClose()
{
    static const auto real = nextDefinition<FileCall>("close");
    return real;
}

// Both are looked up while the program loads, before any thread runs: a stand-in called later
// never enters the dynamic loader, which a sanitizer's report would not survive (its
// symbolizer closes files through the stand-in while it holds the loader's state).
[[maybe_unused]] const bool lookedUpAtLoad = (realFsync(), realClose(), true);

} // namespace

// The program and its libraries sync and close files through these; the process's own
// definitions come before the C library's.
extern "C" int fsync(int descriptor)
{
    if (fails(FailingFileCalls::Call::Sync, descriptor))
        return failWith(plan().error);
    return realFsync()(descriptor);
}

extern "C" int close(int descriptor)
{
    const bool failing = fails(FailingFileCalls::Call::Close, descriptor);
    const int closed = realClose()(descriptor);
    return failing ? failWith(plan().error) : closed;
}

FailingFileCalls::FailingFileCalls(const QString& folder, Call call, int error)
{
    Plan& shared = plan();
    shared.folder = QFile::encodeName(QDir(folder).absolutePath()) + '/';
    shared.call = call;
    shared.error = error;
    shared.failures = 0;
    shared.active = true;
}

FailingFileCalls::~FailingFileCalls()
{
    plan().active = false;
}

int FailingFileCalls::failures() const
{
    return plan().failures;
}
