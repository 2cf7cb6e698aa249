/*
 * Wraps an SQLite file so that reads and writes can be replaced while the other calls go to the
 * engine's own file. The caller gets a method table from methods(), allocates sizeWithin() bytes
 * per file and opens through open(), which places the real file right behind the wrapper. The
 * table must outlive the files opened with it, since they keep a pointer to it.
 */
#include "support/WrappedEngineFile.h"

namespace WrappedEngineFile {
namespace {

// `base` has to stay first: SQLite passes a sqlite3_file pointer, which realOf casts back to this
// struct.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

int closeThrough(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

} // namespace

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<WrappedFile*>(file)->real;
}

int readThrough(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int writeThrough(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

sqlite3_io_methods methods(ReadMethod read, WriteMethod write)
{
    // Version 1 tells SQLite that the table ends before the shared-memory and mapping methods, so
    // the null entries are not called.
    return {
        1,
        &closeThrough,
        read,
        write,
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
}

int sizeWithin(const sqlite3_vfs* engine)
{
    // With a 16-byte wrapper and an engine file of 120 bytes, this gives 136.
    return static_cast<int>(sizeof(WrappedFile)) + engine->szOsFile;
}

int open(sqlite3_vfs* engine, const char* name, sqlite3_file* file, int flags, int* outFlags,
    const sqlite3_io_methods* wrapping)
{
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->base.pMethods = nullptr;
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    const int rc = engine->xOpen(engine, name, wrapped->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper
    // mirrors what the real open left there.
    if (wrapped->real->pMethods)
        wrapped->base.pMethods = wrapping;
    return rc;
}

} // namespace WrappedEngineFile
