/*
 * Stands a copy of the engine's default VFS in its place, with the open and delete calls replaced,
 * until the object dies. Those calls check one process-wide plan that the constructor fills, and
 * pass on to the original VFS whatever the plan does not cover. A connection opened before the
 * object exists keeps the VFS it was opened with, so the faults do not reach it.
 */
#include "support/DiskFaults.h"

#include "support/WrappedEngineFile.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

struct Plan {
    QByteArray name;
    DiskFaults::Fault fault = DiskFaults::Fault::FullDiskOnWrite;
    std::atomic<bool> active{false};
    std::atomic<int> failures{0};
};

Plan& plan()
{
    static Plan shared;
    return shared;
}

sqlite3_vfs*& original()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

// Whether the file `name` is the watched one followed by `suffix`.
bool isWatched(const char* name, const char* suffix)
{
    if (!name || !plan().active)
        return false;
    // The plan's name begins with '/', so only a whole file name matches: for "a.db", "/tmp/a.db"
    // ends in "/a.db" and matches, while "/tmp/ba.db" does not.
    const QByteArray wanted = plan().name + suffix;
    const std::size_t length = std::strlen(name);
    return length >= static_cast<std::size_t>(wanted.size())
        && std::memcmp(name + length - wanted.size(), wanted.constData(), wanted.size()) == 0;
}

int writeWatched(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    Plan& shared = plan();
    if (shared.active && shared.fault == DiskFaults::Fault::FullDiskOnWrite) {
        ++shared.failures;
        return SQLITE_FULL;
    }
    return WrappedEngineFile::writeThrough(file, buffer, amount, offset);
}

const sqlite3_io_methods* watchedMethods()
{
    static const sqlite3_io_methods methods = WrappedEngineFile::methods(&WrappedEngineFile::readThrough, &writeWatched);
    return &methods;
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* real = original();
    Plan& shared = plan();
    // The engine calls xClose on a file whose pMethods is set even after a failed open, so the
    // field must be null before the early return below.
    file->pMethods = nullptr;
    if (!(flags & SQLITE_OPEN_MAIN_DB) || !isWatched(name, ""))
        return real->xOpen(real, name, file, flags, outFlags);
    if (shared.fault == DiskFaults::Fault::OpenFailsOnce) {
        if (shared.failures++ == 0) {
            errno = EIO;
            return SQLITE_CANTOPEN;
        }
        return real->xOpen(real, name, file, flags, outFlags);
    }
    return WrappedEngineFile::open(real, name, file, flags, outFlags, watchedMethods());
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder)
{
    Plan& shared = plan();
    if (shared.fault == DiskFaults::Fault::JournalStays && isWatched(name, "-journal")) {
        ++shared.failures;
        return SQLITE_IOERR_DELETE;
    }
    return original()->xDelete(original(), name, syncFolder);
}

sqlite3_vfs& faultyVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs made = *original();
        made.zName = "kvx-disk-faults";
        made.pNext = nullptr;
        // The engine allocates this many bytes for a file before it calls xOpen, so the size must
        // leave room for the wrapper.
        made.szOsFile = WrappedEngineFile::sizeWithin(original());
        made.xOpen = &openFile;
        made.xDelete = &deleteFile;
        return made;
    }();
    return vfs;
}

} // namespace

DiskFaults::DiskFaults(const QString& fileName, Fault fault)
{
    // This must come before the first faultyVfs(), which copies what original() points to.
    if (!original())
        original() = sqlite3_vfs_find(nullptr);
    Plan& shared = plan();
    shared.name = '/' + fileName.toUtf8();
    shared.fault = fault;
    shared.failures = 0;
    shared.active = true;
    sqlite3_vfs_register(&faultyVfs(), /*makeDflt=*/1);
}

DiskFaults::~DiskFaults()
{
    // A connection still open keeps the replaced calls; with the plan off they pass through.
    plan().active = false;
    sqlite3_vfs_unregister(&faultyVfs());
    // Unregistering the default leaves an arbitrary VFS in that role, so the original is
    // registered again to take it back.
    sqlite3_vfs_register(original(), /*makeDflt=*/1);
}

int DiskFaults::failures() const
{
    return plan().failures;
}
