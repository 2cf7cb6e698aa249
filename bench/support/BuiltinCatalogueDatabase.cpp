/*
 * Creates a database during construction and records the outcome.
 */
#include "BuiltinCatalogueDatabase.h"

#include "catalogue/sync/BuiltinCatalogueServices.h"

BuiltinCatalogueDatabase::BuiltinCatalogueDatabase()
{
    installCatalogueServices(m_storage);
    int error = 0;
    // An invalid directory skips creation, leaving m_created false.
    m_created = m_dir.isValid()
        && m_storage.CreateDatabase(path(), QString(), error);
}
