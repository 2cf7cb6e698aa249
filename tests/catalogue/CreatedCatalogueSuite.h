#ifndef KVX_TESTS_CATALOGUE_CREATEDCATALOGUESUITE_H
#define KVX_TESTS_CATALOGUE_CREATEDCATALOGUESUITE_H

#include "db/CDatabaseId.h"

#include <gtest/gtest.h>

#include <QString>

class BuiltinCatalogueStorage;
class CDRNStorage;

/// Tests on the built-in catalogue: a copy of the created database (BuiltinCatalogueStorage),
/// opened once for the suite. Tests may write to the copy; the next suite gets a fresh one.
class CreatedCatalogueSuite : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override { ASSERT_NE(s_storage, nullptr) << "the catalogue database did not open"; }

    static CDRNStorage* storage() { return s_storage; }
    /// The number that `sql` selects as "n".
    static CDatabaseId idOf(const QString& sql);

private:
    static BuiltinCatalogueStorage* s_catalogue;
    static CDRNStorage* s_storage;
};

#endif
