/*
 * Calls the catalogue repairs through CDRNDbSchema, which is built on a real storage, and through
 * a default-constructed CatalogueServices. The first has to change rows, while the second has to
 * report success from the repairs called on it.
 */
#include "UpgradeDatabase.h"

#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"

namespace {

using FixupServicesTest = UpgradeDatabase;

TEST_F(FixupServicesTest, TheSchemaObjectReachesTheRepairsOfTheBuiltInCatalogue)
{
    setBuild(35);
    const ModuleRecord& record = catalogue().ModuleTable1[2];
    // 0.5 marks the module as damaged. The count of 0 further down shows that the first range
    // call, for type 1 and record 2, replaced it.
    run(QStringLiteral("update SealingModules set MinValue = 0.5 where ModuleName = '%1'")
            .arg(QString::fromUtf8(record.ModuleName)));
    CDRNDbSchema schema(m_storage);

    schema.catalogue().SetModuleDiameterRange(1, 2);
    schema.catalogue().SetModuleDiameterRange(4, 0); // modules type 4 has no table
    schema.catalogue().SetModuleDiameterRange(1, 1000);

    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from SealingModules where MinValue = 0.5")), 0);
    EXPECT_TRUE(schema.catalogue().CorrectDraftApertureMin());
    EXPECT_TRUE(schema.catalogue().UpdateSpecialModule());
    EXPECT_FALSE(schema.catalogue().AddClassSleeve(0, CDatabaseId())) << "a null sleeve";
    EXPECT_TRUE(schema.catalogue().CorrectStandardConfigModuleCounts());
}

TEST(EmptyCatalogueServicesTest, EveryRepairSucceedsWithoutWriting)
{
    CatalogueServices empty;
    // The chain stops at the first call that returns false, so it passes only if all the listed
    // repairs succeed.
    EXPECT_TRUE(empty.RetireFrameTypes() && empty.RefreshClassDrafts(0, 0, 1)
        && empty.CorrectDraftApertureMin() && empty.AddDraftParts(0, 0, 1)
        && empty.SplitClassDrafts() && empty.AddTable3Modules() && empty.AddEmc6And7Modules()
        && empty.AddTable1Models28And32() && empty.AddTable7Modules() && empty.AddTable1Models51Up()
        && empty.AddTable9Modules() && empty.AddMissingTable0Modules() && empty.SyncModuleWeights()
        && empty.UpdateSpecialModule());
}

} // namespace
