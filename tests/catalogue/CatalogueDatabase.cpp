/*
 * Opens a private copy of the empty schema database for each test and can add a saved installation
 * that uses one combination.
 */
#include "CatalogueDatabase.h"

CatalogueDatabase::CatalogueDatabase()
{
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(openDatabaseCopy(m_storage, createdSchemaDatabase(), m_dir.filePath(QStringLiteral("data.mdb"))));
}

void CatalogueDatabase::addSavedInstallation(const char* column, long id)
{
    // The fixed ids suit one call per database.
    run(QStringLiteral("insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                       "CfgCablesJournalMinSpace) values(1, 'P1', Now(), Now(), 0, 0)"));
    run(QStringLiteral("insert into Transit(TransitName, ProjectId, Type, SealedInstallationId, OrderNum, ConfigType, "
                       "IsLocalProduct, WallType, InstType) values('T1', 1, 0, 1, 0, 0, 0, 0, 0)"));
    run(QStringLiteral("insert into SealedInstallation(SealedInstallationId, %1) values(1, %2)")
            .arg(QLatin1String(column))
            .arg(id));
}
