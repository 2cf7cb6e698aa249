#ifndef KVX_TESTS_SUPPORT_WRAPPEDENGINEFILE_H
#define KVX_TESTS_SUPPORT_WRAPPEDENGINEFILE_H

#include <sqlite3.h>

/// What the tests' stand-ins for the engine's file layer share: a file they watch wraps the
/// engine's own file, which follows it in the same block, and passes every call through to it
/// but the reads and writes the stand-in takes over.
namespace WrappedEngineFile {

using ReadMethod = int (*)(sqlite3_file*, void*, int, sqlite3_int64);
using WriteMethod = int (*)(sqlite3_file*, const void*, int, sqlite3_int64);

/// The engine's own file that `file` wraps.
sqlite3_file* realOf(sqlite3_file* file);
/// A read and a write passed through to the wrapped file.
int readThrough(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
int writeThrough(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset);

/// Version 1 of the methods, `read` and `write` for the reads and writes, every other call
/// passed through: the engine neither maps the file into memory (which would bypass both) nor
/// keeps a shared-memory index of a write-ahead log beside it.
sqlite3_io_methods methods(ReadMethod read, WriteMethod write);

/// The size of a file of `engine` wrapped, for the stand-in's `szOsFile`.
int sizeWithin(const sqlite3_vfs* engine);

/// Opens `name` through `engine` into the wrapped file `file`, which calls `wrapping` once open.
int open(sqlite3_vfs* engine, const char* name, sqlite3_file* file, int flags, int* outFlags,
    const sqlite3_io_methods* wrapping);

} // namespace WrappedEngineFile

#endif
