/*
 * Runs ComponentSynchronizer on three parts and two materials defined here and compares the stored
 * rows. The fixture places both arrays in a BuiltinCatalogue that the synchronizer reads, and the
 * ids of parts come back through m_partIds. Parts are matched by key or, without one, by name.
 * Materials must be inserted once before their refresh or name upgrade has rows to work on.
 */
#include "catalogue/sync/ComponentSynchronizer.h"

#include "CatalogueDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <QStringList>

#include <array>

namespace {

const std::array<PartRecord, 3> parts = { {
    { 1, "Longside size" },
    { 2, "Shorside size" },
    { 0, "Part. wall size" }, // no key: found by name
} };

// The two numbers after the id are flags, and a 1 is stored as -1. The quotes in the first name
// test the escaping of SQL text.
const std::array<MaterialRecord, 2> materials = { {
    { 1, 1, 1, "Сталь 'Люкс'", "Steel" },
    { 2, 0, 0, "Пластик", "Plastic" },
} };

class ComponentSynchronizerTest : public CatalogueDatabase {
protected:
    ComponentSynchronizerTest()
    {
        m_catalogue.PartCatalogue = BuiltinTable<PartRecord>(parts, m_partIds);
        m_catalogue.MaterialCatalogue = materials;
    }

    QString partRows() { return column(QStringLiteral("select PartId || ':' || PartName as n from Parts order by PartId")); }
    QString materialRows()
    {
        return column(QStringLiteral("select MaterialId || ':' || IsEMC || ':' || IsEx || ':' || RUSName || ':' || ENUName as n "
                                     "from Materials order by MaterialId"));
    }

    // The table built in the constructor writes its ids into this array, so a test can read them
    // here directly.
    std::array<CDatabaseId, 3> m_partIds {};
    BuiltinCatalogue m_catalogue;
    // Built before the constructor body fills the catalogue, so it has to refer to m_catalogue
    // rather than hold a copy. It must stay declared after it.
    ComponentSynchronizer m_sync { m_storage, m_catalogue };
};

TEST_F(ComponentSynchronizerTest, SyncPartsRewritesByKeyAndLeavesOtherRows)
{
    // The third record has no key: it is found by name, here as row 9.
    struct Case {
        const char* name;
        QStringList before;
        QString after;
    };
    const Case cases[] = {
        { "only the keyless part stored", { QStringLiteral("insert into Parts values (9, 'Part. wall size')") },
            QStringLiteral("1:Longside size,2:Shorside size,9:Part. wall size") },
        { "a renamed row and a foreign one",
            { QStringLiteral("insert into Parts values (2, 'Other')"), QStringLiteral("insert into Parts values (4, 'Mine')"),
                QStringLiteral("insert into Parts values (9, 'Part. wall size')") },
            QStringLiteral("1:Longside size,2:Shorside size,4:Mine,9:Part. wall size") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from Parts"));
        // Clears the ids of the previous case too, so that id 9 must be found anew each time.
        m_catalogue.PartCatalogue.resetIds();
        for (const QString& sql : c.before)
            run(sql);
        ASSERT_TRUE(m_sync.SyncParts());
        EXPECT_EQ(partRows(), c.after);
        // The record has key 0, so 9 can only come from the row with its name.
        EXPECT_EQ(m_partIds[2], CDatabaseId(9));
        ASSERT_TRUE(m_sync.SyncParts());
        EXPECT_EQ(partRows(), c.after);
    }
}

TEST_F(ComponentSynchronizerTest, APartWithoutKeyOrRowFails)
{
    // No row has the name of the third record, and without a key it cannot be added, so the whole
    // run reports failure.
    EXPECT_FALSE(m_sync.GetPartId(2).IsValid());
    EXPECT_FALSE(m_sync.SyncParts());
}

TEST_F(ComponentSynchronizerTest, MaterialsAreInsertedAndRefreshedWithQuotesIntact)
{
    ASSERT_TRUE(m_sync.InsertMaterials());
    EXPECT_EQ(materialRows(), QStringLiteral("1:-1:-1:Сталь 'Люкс':Steel,2:0:0:Пластик:Plastic"));

    // The refresh restores IsEx and RUSName, keeps ENUName and other rows, adds nothing.
    run(QStringLiteral("update Materials set IsEx = 0, RUSName = 'x', ENUName = 'Mine' where MaterialId = 1"));
    // The refresh must still succeed without this row and must not bring it back.
    run(QStringLiteral("delete from Materials where MaterialId = 2"));
    run(QStringLiteral("insert into Materials values (10, 0, 0, 'r', 'e')"));
    ASSERT_TRUE(m_sync.UpdateMaterials());
    EXPECT_EQ(materialRows(), QStringLiteral("1:-1:-1:Сталь 'Люкс':Mine,10:0:0:r:e"));
    // Before build 94 the file has no names yet: the flag alone is written.
    run(QStringLiteral("update Materials set IsEx = 0, RUSName = 'x' where MaterialId = 1"));
    // Below build 94 IsEx still returns to -1, but RUSName keeps the 'x' set above.
    ASSERT_TRUE(m_storage.SetBuildNumber(93));
    ASSERT_TRUE(m_sync.UpdateMaterials());
    EXPECT_EQ(materialRows(), QStringLiteral("1:-1:-1:x:Mine,10:0:0:r:e"));
}

TEST_F(ComponentSynchronizerTest, InsertingMaterialsTwiceFails)
{
    ASSERT_TRUE(m_sync.InsertMaterials());
    // A repeated insert reports failure and leaves the count at 2, so it cannot serve as a
    // refresh.
    EXPECT_FALSE(m_sync.InsertMaterials());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Materials")), 2);
}

TEST_F(ComponentSynchronizerTest, TheUpgradeWritesBothNamesOfEveryMaterialAndNeedsEachOnesRow)
{
    ASSERT_TRUE(m_sync.InsertMaterials());
    run({ QStringLiteral("update Materials set RUSName = '', ENUName = ''"),
        QStringLiteral("insert into Materials values (10, 0, 0, 'r', 'e')") });
    // Unlike UpdateMaterials, this also writes ENUName. Row 10 has no record and keeps its names.
    ASSERT_TRUE(m_sync.FillMaterialNames());
    EXPECT_EQ(materialRows(), QStringLiteral("1:-1:-1:Сталь 'Люкс':Steel,2:0:0:Пластик:Plastic,10:0:0:r:e"));
    run(QStringLiteral("delete from Materials where MaterialId = 2"));
    // A missing row is an error here, while UpdateMaterials passes over it.
    EXPECT_FALSE(m_sync.FillMaterialNames());
}

} // namespace
