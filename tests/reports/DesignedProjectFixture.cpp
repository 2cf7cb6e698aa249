/*
 * Opens one catalogue database per test suite and designs transits on it for a test's own project.
 * The suite setup fills the shared static pointers, which SetUp checks before a test may use
 * designProject.
 */
#include "DesignedProjectFixture.h"

#include "BuiltinCatalogueStorage.h"
#include "GridDesign.h"

#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

BuiltinCatalogueStorage* DesignedProjectFixture::s_database = nullptr;
CDRNStorage* DesignedProjectFixture::s_storage = nullptr;

void DesignedProjectFixture::SetUpTestSuite()
{
    s_database = new BuiltinCatalogueStorage;
    // Stays null when the database did not open, so that SetUp fails each test instead of letting
    // it use a null storage.
    s_storage = s_database->IsOpen() ? s_database->storage() : nullptr;
}

void DesignedProjectFixture::TearDownTestSuite()
{
    delete s_database;
    s_database = nullptr;
    s_storage = nullptr;
}

void DesignedProjectFixture::SetUp()
{
    ASSERT_TRUE(s_storage);
}

void DesignedProjectFixture::designProject(const QString& className, const std::vector<int>& cableCounts)
{
    GridDesign design(s_storage, m_project, className);
    ASSERT_TRUE(design.IsReady()) << className.toStdString();
    // Transits already in the project are skipped, so a second call designs just the ones it
    // added.
    const int designedBefore = m_project.GetTransits().GetCount();
    int first = 0;
    for (int cables : cableCounts) {
        design.addTransit(QStringLiteral("Ввод %1-%2").arg(className).arg(cables), cables, first);
        // The next transit starts where this one's cables ended: counts {1, 3, 7} start at 0, 1
        // and 4.
        first += cables;
    }
    for (int i = designedBefore; i < m_project.GetTransits().GetCount(); ++i)
        ASSERT_TRUE(design.design(*m_project.GetTransits().GetAt(i)));
}
