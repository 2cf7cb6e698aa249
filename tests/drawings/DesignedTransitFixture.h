#ifndef KVX_TESTS_DRAWINGS_DESIGNEDTRANSITFIXTURE_H
#define KVX_TESTS_DRAWINGS_DESIGNEDTRANSITFIXTURE_H

#include "model/CJBSProject.h"
#include "model/CJBSTransitUIConfig.h"

#include <QString>

#include <gtest/gtest.h>

class BuiltinCatalogueStorage;
class CDRNStorage;
class CJBSTransit;

/// A copy of the database holding the built-in catalogue (BuiltinCatalogueStorage), the
/// program's stroke fonts, and a project whose transits the program's auto-design designs.
class DesignedTransitFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    /// A transit of the frame class named `className` with `cables` cables of the class's
    /// grid diameters, from the `first`-th diameter on, designed by the auto-design.
    CJBSTransit& designTransit(
        const QString& name, const QString& className, int cables, int first = 0);

    static BuiltinCatalogueStorage* s_database;
    static CDRNStorage* s_storage;
    CJBSProject m_project { CJBSTransitUIConfig() };
};

#endif
