/*
 * Opens one catalogue database per test suite and hands its storage to the tests, while each test
 * designs transits in a project of its own.
 */
#include "DesignedTransitFixture.h"

#include "DrawingFiles.h"

#include "BuiltinCatalogueStorage.h"
#include "DrawingTexts.h"
#include "GridDesign.h"

#include "model/CJBSTransit.h"

BuiltinCatalogueStorage* DesignedTransitFixture::s_database = nullptr;
CDRNStorage* DesignedTransitFixture::s_storage = nullptr;

void DesignedTransitFixture::SetUpTestSuite()
{
    if (s_database)
        return;
    s_database = new BuiltinCatalogueStorage;
    // A database that failed to open leaves the storage null, and SetUp then fails each test
    // before its body runs.
    s_storage = s_database->IsOpen() ? s_database->storage() : nullptr;
}

void DesignedTransitFixture::TearDownTestSuite()
{
    delete s_database;
    s_database = nullptr;
    s_storage = nullptr;
}

void DesignedTransitFixture::SetUp()
{
    ASSERT_TRUE(s_storage);
    DrawingFiles::installStrokeFonts();
}

CJBSTransit& DesignedTransitFixture::designTransit(
    const QString& name, const QString& className, int cables, int first)
{
    GridDesign design(s_storage, m_project, className);
    // Expectations, not assertions, because an assertion cannot return from a function with a
    // result.
    EXPECT_TRUE(design.IsReady());
    CJBSTransit& transit = design.addTransit(name, cables, first);
    EXPECT_TRUE(design.design(transit));
    return transit;
}
