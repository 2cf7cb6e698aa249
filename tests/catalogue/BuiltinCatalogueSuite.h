#ifndef KVX_TESTS_CATALOGUE_BUILTINCATALOGUESUITE_H
#define KVX_TESTS_CATALOGUE_BUILTINCATALOGUESUITE_H

#include "BuiltinCatalogueStorage.h"

#include <gtest/gtest.h>

/// A suite whose tests share one database of the built-in catalogue, made before the first
/// test and removed after the last; the tests only read the catalogue.
class BuiltinCatalogueSuite : public testing::Test {
protected:
    static void SetUpTestSuite() { s_catalogue = new BuiltinCatalogueStorage; }
    static void TearDownTestSuite()
    {
        delete s_catalogue;
        s_catalogue = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_catalogue->IsCreated()); }

    static CDRNStorage* storage() { return s_catalogue->storage(); }

private:
    inline static BuiltinCatalogueStorage* s_catalogue = nullptr;
};

#endif
