#ifndef KVX_TESTS_CATALOGUE_BUILTINCATALOGUESTORAGE_H
#define KVX_TESTS_CATALOGUE_BUILTINCATALOGUESTORAGE_H

#include "db/CDRNStorage.h"

#include <QTemporaryDir>

/// A copy of the database the program creates with the whole built-in catalogue (see
/// createdCatalogueDatabase()) in a temporary folder, opened as the program opens it, with the
/// catalogue ids that start-up caches cached; the caches are cleared and the folder removed
/// with the object. Its user may write to the copy.
class BuiltinCatalogueStorage {
public:
    BuiltinCatalogueStorage();
    ~BuiltinCatalogueStorage();
    BuiltinCatalogueStorage(const BuiltinCatalogueStorage&) = delete;
    BuiltinCatalogueStorage& operator=(const BuiltinCatalogueStorage&) = delete;

    /// False (with a test failure) when the copy could not be made or opened.
    bool IsOpen() const { return m_open; }
    CDRNStorage* storage() { return &m_storage; }

private:
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
    bool m_open = false;
};

#endif
