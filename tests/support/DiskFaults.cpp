#include "support/DiskFaults.h"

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
    const QByteArray wanted = plan().name + suffix;
    const std::size_t length = std::strlen(name);
    return length >= static_cast<std::size_t>(wanted.size())
        && std::memcmp(name + length - wanted.size(), wanted.constData(), wanted.size()) == 0;
}

/// A file of the watched name: the engine's own file follows this header in the same block.
struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<WatchedFile*>(file)->real;
}

int writeWatched(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    Plan& shared = plan();
    if (shared.active && shared.fault == DiskFaults::Fault::FullDiskOnWrite) {
        ++shared.failures;
        return SQLITE_FULL;
    }
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int closeWatched(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

// Version 1 of the methods: the engine neither maps the file into memory (which would bypass the
// writes) nor keeps a shared-memory index of a write-ahead log beside it.
const sqlite3_io_methods watchedMethods = {
    1,
    &closeWatched,
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); },
    &writeWatched,
    [](sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); },
    [](sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); },
    [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); },
    [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); },
    [](sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
    [](sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* real = original();
    Plan& shared = plan();
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    watched->base.pMethods = nullptr;
    if (!(flags & SQLITE_OPEN_MAIN_DB) || !isWatched(name, ""))
        return real->xOpen(real, name, file, flags, outFlags);
    if (shared.fault == DiskFaults::Fault::OpenFailsOnce) {
        if (shared.failures++ == 0) {
            errno = EIO;
            return SQLITE_CANTOPEN;
        }
        return real->xOpen(real, name, file, flags, outFlags);
    }
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    const int rc = real->xOpen(real, name, watched->real, flags, outFlags);
    if (watched->real->pMethods)
        watched->base.pMethods = &watchedMethods;
    return rc;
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
        made.szOsFile = static_cast<int>(sizeof(WatchedFile)) + original()->szOsFile;
        made.xOpen = &openFile;
        made.xDelete = &deleteFile;
        return made;
    }();
    return vfs;
}

} // namespace

DiskFaults::DiskFaults(const QString& fileName, Fault fault)
{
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
    plan().active = false;
    sqlite3_vfs_unregister(&faultyVfs());
    sqlite3_vfs_register(original(), /*makeDflt=*/1);
}

int DiskFaults::failures() const
{
    return plan().failures;
}
