#ifndef KVX_TESTS_CATALOGUE_BUILTINCATALOGUESTORAGE_H
#define KVX_TESTS_CATALOGUE_BUILTINCATALOGUESTORAGE_H

#include "db/CDRNStorage.h"

#include <QTemporaryDir>

/// A new database in a temporary folder holding the whole built-in catalogue, created as the
/// program creates it, with the catalogue ids that start-up caches cached; the caches are
/// cleared and the folder removed with the object.
class BuiltinCatalogueStorage {
public:
    BuiltinCatalogueStorage();
    ~BuiltinCatalogueStorage();
    BuiltinCatalogueStorage(const BuiltinCatalogueStorage&) = delete;
    BuiltinCatalogueStorage& operator=(const BuiltinCatalogueStorage&) = delete;

    /// False (with a test failure) when the database could not be made.
    bool IsCreated() const { return m_created; }
    CDRNStorage* storage() { return &m_storage; }

private:
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
    bool m_created = false;
};

#endif
