/*
 * Opens one copy of the created catalogue database for a whole suite of tests and deletes it after
 * the last.
 */
#include "CreatedCatalogueSuite.h"

#include "BuiltinCatalogueStorage.h"

#include "support/DatabaseOnDisk.h"

BuiltinCatalogueStorage* CreatedCatalogueSuite::s_catalogue = nullptr;
CDRNStorage* CreatedCatalogueSuite::s_storage = nullptr;

void CreatedCatalogueSuite::SetUpTestSuite()
{
    s_catalogue = new BuiltinCatalogueStorage;
    // Null if the copy did not open; SetUp() then fails each test.
    s_storage = s_catalogue->IsOpen() ? s_catalogue->storage() : nullptr;
}

void CreatedCatalogueSuite::TearDownTestSuite()
{
    delete s_catalogue;
    s_catalogue = nullptr;
    s_storage = nullptr;
}

CDatabaseId CreatedCatalogueSuite::idOf(const QString& sql)
{
    return CDatabaseId(numberOf(*s_storage, sql));
}
