#include "support/FailingReads.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

struct Plan {
    QByteArray suffix;
    int afterReads = 0;
    FailingReads::Mode mode = FailingReads::Mode::Once;
    int failure = SQLITE_IOERR_READ;
    std::atomic<bool> active{false};
    std::atomic<int> reads{0};
    std::atomic<int> failures{0};
};

Plan& plan()
{
    static Plan shared;
    return shared;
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

int readWatched(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    Plan& shared = plan();
    const int read = ++shared.reads;
    const bool fails = shared.active
        && (shared.mode == FailingReads::Mode::Once ? read - 1 == shared.afterReads : read > shared.afterReads);
    if (fails) {
        ++shared.failures;
        return shared.failure;
    }
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int closeWatched(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

// Version 1 of the methods: the engine neither maps the file into memory (which would bypass the
// reads) nor keeps a shared-memory index of a write-ahead log beside it.
const sqlite3_io_methods watchedMethods = {
    1,
    &closeWatched,
    &readWatched,
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xWrite(realOf(f), b, n, o); },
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

sqlite3_vfs*& original()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

bool isWatched(const char* name, int flags)
{
    if (!name || !(flags & SQLITE_OPEN_MAIN_DB))
        return false;
    const QByteArray& suffix = plan().suffix;
    const std::size_t length = std::strlen(name);
    return length >= static_cast<std::size_t>(suffix.size())
        && std::memcmp(name + length - suffix.size(), suffix.constData(), suffix.size()) == 0;
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* real = original();
    if (!isWatched(name, flags))
        return real->xOpen(real, name, file, flags, outFlags);
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    watched->base.pMethods = nullptr;
    const int rc = real->xOpen(real, name, watched->real, flags, outFlags);
    if (watched->real->pMethods)
        watched->base.pMethods = &watchedMethods;
    return rc;
}

sqlite3_vfs& failingVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs made = *original();
        made.zName = "kvx-failing-reads";
        made.pNext = nullptr;
        made.szOsFile = static_cast<int>(sizeof(WatchedFile)) + original()->szOsFile;
        made.xOpen = &openFile;
        return made;
    }();
    return vfs;
}

} // namespace

FailingReads::FailingReads(const QString& fileName, int afterReads, Mode mode, Fault fault)
{
    if (!original())
        original() = sqlite3_vfs_find(nullptr);
    Plan& shared = plan();
    shared.suffix = '/' + fileName.toUtf8();
    shared.afterReads = afterReads;
    shared.mode = mode;
    shared.failure = fault == Fault::ReadError ? SQLITE_IOERR_READ : SQLITE_IOERR_CORRUPTFS;
    shared.reads = 0;
    shared.failures = 0;
    shared.active = true;
    sqlite3_vfs_register(&failingVfs(), /*makeDflt=*/1);
}

FailingReads::~FailingReads()
{
    plan().active = false;
    sqlite3_vfs_unregister(&failingVfs());
    sqlite3_vfs_register(original(), /*makeDflt=*/1);
}

int FailingReads::reads() const
{
    return plan().reads;
}

int FailingReads::failures() const
{
    return plan().failures;
}
