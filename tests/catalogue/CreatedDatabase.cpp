/*
 * Creates the catalogue database in a cached file and opens copies of it for the tests.
 */
#include "CreatedDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "support/BuildCache.h"
#include "support/DatabaseOnDisk.h"

QString createdCatalogueDatabase()
{
    static const QString path = BuildCache::file(QStringLiteral("created.mdb"), [](const QString& file) {
        // Ids left from earlier use would name rows that the new file does not have.
        BuiltinCatalogue::current().resetIds();
        CDRNStorage storage;
        installCatalogueServices(storage);
        const bool created = createSchemaDatabase(storage, file);
        // Closed here, before the file is handed out for copying.
        storage.Close(true);
        BuiltinCatalogue::current().resetIds();
        return created;
    });
    return path;
}

bool openCreatedCatalogueCopy(CDRNStorage& storage, const QString& path)
{
    return openDatabaseCopy(storage, createdCatalogueDatabase(), path);
}
