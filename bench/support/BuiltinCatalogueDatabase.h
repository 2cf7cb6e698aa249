#ifndef KVX_BENCH_BUILTINCATALOGUEDATABASE_H
#define KVX_BENCH_BUILTINCATALOGUEDATABASE_H

#include "db/CDRNStorage.h"

#include <QTemporaryDir>

/// A new database in a temporary folder, filled with the whole built-in catalogue by the
/// program's own creation; the folder goes with the object.
class BuiltinCatalogueDatabase {
public:
    BuiltinCatalogueDatabase();

    /// False when the folder or the database could not be made.
    bool isCreated() const { return m_created; }
    CDRNStorage* storage() { return &m_storage; }
    /// The database file.
    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }

private:
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
    bool m_created = false;
};

#endif
