#ifndef KVX_TESTS_SUPPORT_BUILDCACHE_H
#define KVX_TESTS_SUPPORT_BUILDCACHE_H

#include <QString>

#include <functional>

/// Files that a test program makes once for each build of itself and shares between its
/// processes: ctest runs every test in a process of its own, and a database that takes
/// seconds to make would otherwise be made again for every test. The files are kept in the
/// temporary folder, one folder per test program; a new build of the program removes the
/// files of its older builds. Tests copy a cached file and never write it.
namespace BuildCache {

/// The environment variable naming the temporary folder that holds the cached files: each
/// test process has a temporary folder of its own, which would keep them from being shared.
inline constexpr char rootVariable[] = "KVX_TEST_CACHE_ROOT";

/// Writes the file at the path it is given; false when it cannot.
using Maker = std::function<bool(const QString& target)>;

/// The path of the cached file `name` (a plain file name), made with `make` when this build
/// of the test program has not made it yet; processes that ask for it meanwhile wait. Empty
/// when it cannot be made.
QString file(const QString& name, const Maker& make);

/// The path of the cached file `name` when this build of the test program has made it;
/// empty otherwise.
QString made(const QString& name);

} // namespace BuildCache

#endif
