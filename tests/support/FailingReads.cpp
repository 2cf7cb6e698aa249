/*
 * Makes chosen reads of a database file fail by standing a copy of the default VFS in the
 * original's place. Its open gives a matching main database a wrapped file whose reads run through
 * readWatched, where a counter decides whether the read fails or goes on to the real file.
 * Connections to matching files share that one counter, and those opened before the object exists
 * are not wrapped.
 */
#include "support/FailingReads.h"

#include "support/WrappedEngineFile.h"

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

int readWatched(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    Plan& shared = plan();
    // With afterReads 2, reads 1 and 2 pass and read 3 fails; Once lets read 4 through (3 == 2 is
    // false), FromThenOn fails it too (4 > 2). The number comes from the atomic increment itself,
    // so two threads never judge by the same one.
    const int read = ++shared.reads;
    const bool fails = shared.active
        && (shared.mode == FailingReads::Mode::Once ? read - 1 == shared.afterReads : read > shared.afterReads);
    if (fails) {
        ++shared.failures;
        return shared.failure;
    }
    return WrappedEngineFile::readThrough(file, buffer, amount, offset);
}

const sqlite3_io_methods* watchedMethods()
{
    static const sqlite3_io_methods methods = WrappedEngineFile::methods(&readWatched, &WrappedEngineFile::writeThrough);
    return &methods;
}

sqlite3_vfs*& original()
{
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

bool isWatched(const char* name, int flags)
{
    // Journals and temporary files are opened without this flag, so their reads are neither
    // counted nor failed.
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
    return WrappedEngineFile::open(real, name, file, flags, outFlags, watchedMethods());
}

sqlite3_vfs& failingVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs made = *original();
        made.zName = "kvx-failing-reads";
        made.pNext = nullptr;
        made.szOsFile = WrappedEngineFile::sizeWithin(original());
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
    // Files still open keep readWatched, which goes on counting but no longer fails.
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
