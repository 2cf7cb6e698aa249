#ifndef KVX_TESTS_REPORTS_DESIGNEDPROJECTFIXTURE_H
#define KVX_TESTS_REPORTS_DESIGNEDPROJECTFIXTURE_H

#include "model/CJBSProject.h"
#include "model/CJBSTransitUIConfig.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

class BuiltinCatalogueStorage;
class CDRNStorage;

/// A copy of the database holding the built-in catalogue (BuiltinCatalogueStorage), opened
/// once per test suite, and a project whose transits the program's auto-design designs.
class DesignedProjectFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    /// Adds a transit of the frame class named `className` for each entry of `cableCounts`,
    /// with that many cables of the class's grid diameters in turn, and designs them.
    void designProject(const QString& className, const std::vector<int>& cableCounts);

    static BuiltinCatalogueStorage* s_database;
    static CDRNStorage* s_storage;
    CJBSProject m_project{CJBSTransitUIConfig()};
};

#endif
