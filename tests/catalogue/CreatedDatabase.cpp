#include "CreatedDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "support/DatabaseOnDisk.h"

#include <QTemporaryDir>

QString createdCatalogueDatabase()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("created.mdb"));
        BuiltinCatalogue::current().resetIds();
        CDRNStorage storage;
        installCatalogueServices(storage);
        createSchemaDatabase(storage, file);
        storage.Close(true);
        BuiltinCatalogue::current().resetIds();
        return file;
    }();
    return path;
}
