// Opens a database file of an older schema build, with byte patches laid over it, as the
// program opens its database at start-up: the build is read, the file upgraded to the
// program's build and its tables and columns compared with those of a new database. The files are small ones (the whole schema, no catalogue rows) of several
// older builds, made once by the tests' builder of old schemas. The input chooses the file and
// the patches: its first byte the build (modulo their count), then patches, each a 4-byte
// little-endian offset (modulo the file's size), a byte whose low 4 bits give the length less
// one, and that many bytes.
#include "OldSchemaBuilder.h"
#include "support/DatabaseOnDisk.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/schema/ExpectedSchema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const QTemporaryDir& Folder()
{
    // Removed when the fuzzer exits.
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    return folder;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

/// The files of the older builds, each made from the one before by undoing more steps.
const std::vector<QByteArray>& OldBuildFiles()
{
    static const std::vector<QByteArray> files = [] {
        const QString path = Folder().filePath(QStringLiteral("old.mdb"));
        CDRNStorage storage;
        if (!createSchemaDatabase(storage, path))
            std::abort();
        std::vector<QByteArray> made;
        for (long build : { 135L, 131L, 121L, 114L, 100L, 72L, 54L, 34L, 23L }) {
            if (!OldSchemaBuilder(storage).makeBuild(build))
                std::abort();
            storage.Close(true);
            made.push_back(fileBytes(path));
            if (storage.OpenDatabase(path, QString(), false, false, QString()) != 1)
                std::abort();
        }
        storage.Close(true);
        BuiltinCatalogue::current().resetIds();
        return made;
    }();
    return files;
}

void ApplyPatches(QByteArray& file, const std::uint8_t* data, std::size_t size)
{
    while (size >= 5 && !file.isEmpty()) {
        const std::uint32_t offset = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t { data[3] } << 24;
        const std::size_t length = std::min<std::size_t>((data[4] & 0x0F) + 1, size - 5);
        data += 5;
        size -= 5;
        for (std::size_t i = 0; i < length; ++i)
            file[(offset + i) % file.size()] = static_cast<char>(data[i]);
        data += length;
        size -= length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<QByteArray>& files = OldBuildFiles();
    QByteArray bytes = files[data[0] % files.size()];
    ApplyPatches(bytes, data + 1, size - 1);

    // A fresh folder: no journal of an earlier run lies beside the file.
    QDir folder(Folder().filePath(QStringLiteral("run")));
    folder.removeRecursively();
    if (!QDir().mkpath(folder.path()))
        std::abort();
    const QString path = folder.filePath(QStringLiteral("data.mdb"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    CDRNStorage storage;
    installCatalogueServices(storage);
    if (storage.OpenDatabase(path, QString(), /*readBuild=*/true, /*backup=*/false, QString()) == 1) {
        // What start-up asks next: whether the file holds every table and column.
        try {
            ExpectedSchema::missingFrom(storage);
        } catch (const DbException&) {
        }
    }
    storage.Close(true);
    BuiltinCatalogue::current().resetIds();
    return 0;
}
