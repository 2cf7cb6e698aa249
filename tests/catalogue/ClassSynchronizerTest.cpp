#include "catalogue/sync/ClassSynchronizer.h"

#include "CatalogueDatabase.h"
#include "FixtureCatalogue.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "platform/StringTable.h"

#include <array>

namespace {

/// The fixture's classes FX-R (no sleeve), FX-S (sleeve 0 and none) and FX-K (sleeves 0 and 1,
/// no texts), with the fixture's sleeve FS-100 in Sleeves as row 5 and FS-KIT missing.
class ClassSynchronizerTest : public CatalogueDatabase {
protected:
    ClassSynchronizerTest()
    {
        m_catalogue.resetIds();
        run(QStringLiteral("insert into Sleeves (SleeveId, Name, SpecificationType, UseWithEx) values (5, 'FS-100', 0, 1)"));
    }

    QString classRows()
    {
        return column(QStringLiteral("select ClassId || ':' || Name || ':' || ClassType || ':' || Title || ':' || "
                                     "length(Description) || ':' || coalesce(ImgJpgEMC, '-') || ':' || IsActive || "
                                     "IsFireResistance as n from Classes order by ClassId"));
    }
    QString links()
    {
        return column(QStringLiteral("select ClassId || ':' || coalesce(SleeveId, '-') as n from ClassesSleeves "
                                     "order by ClassesSleevesId"));
    }
    QString combinations()
    {
        return column(QStringLiteral("select ClassCombinationId || ':' || MainClassId || ':' || "
                                     "coalesce(SecondaryClassId, '-') as n from ClassCombinations order by "
                                     "ClassCombinationId"));
    }

    BuiltinCatalogue m_catalogue = fixtureCatalogue();
    ClassSynchronizer m_sync { m_storage, m_catalogue };
};

TEST_F(ClassSynchronizerTest, WritesClassesLinksAndCombinationsAndRepeatsWithoutChange)
{
    // FX-S exists in another letter case: it is rewritten in place.
    run(QStringLiteral("insert into Classes values (9, 'fx-s', 7, 7, 'old.jpg', null, 'old', 'old', 1, 1, 0, 0, 0, 0)"));
    const QString title = StringTable::text(10201);
    ASSERT_FALSE(title.isEmpty());
    const QString rows = QStringLiteral("9:FX-S:1:%1:%2::10,10:FX-R:0:%1:%3:qel_img/regular_frames/fx/fx-r_emc.jpg:11,"
                                        "11:FX-K:1::0::00")
                             .arg(title)
                             .arg(StringTable::text(10305).size())
                             .arg(StringTable::text(10304).size());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        m_catalogue.resetIds();
        ASSERT_TRUE(m_sync.SyncClasses());
        // The empty texts are stored as empty texts; FX-K's second sleeve has no row.
        EXPECT_EQ(classRows(), rows);
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Classes where ImgJpgEMC is null or Title is null")), 0);
        EXPECT_EQ(links(), QStringLiteral("10:-,9:5,9:-,11:5"));
        EXPECT_EQ(combinations(), QStringLiteral("1:10:-,2:9:10"));
        EXPECT_EQ(m_catalogue.ClassCatalogue.id(0), CDatabaseId(10));
        EXPECT_EQ(m_catalogue.ClassCatalogue.id(1), CDatabaseId(9));
        EXPECT_EQ(m_catalogue.ClassCombinationCatalogue.id(1), CDatabaseId(2));
    }
}

TEST_F(ClassSynchronizerTest, TheLaterFlagsAreWrittenOnlyWhereTheBuildHasThem)
{
    // Rows of an older file, which has no gated column to fill.
    for (const char* name : { "FX-S", "FX-R", "FX-K" }) {
        run(QStringLiteral("insert into Classes (Name, ClassType, SealingModulesType, ImgJpg, Title, Description, "
                           "SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, "
                           "IsFireResistance) values ('%1', 7, 7, '', '', '', 1, 1, 0, 7, 7, 7)")
                .arg(QLatin1String(name)));
    }
    struct Case {
        long build;
        const char* flags;
    };
    for (const Case& c : { Case { 42, "0:7:7:7" }, Case { 113, "-1:1:0:7" }, Case { 114, "-1:1:0:0" } }) {
        SCOPED_TRACE(c.build);
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        run(QStringLiteral("update Classes set IsSealingStripIncluded = 0, IsActive = 7, UseWithOnlyPlastic = 7, "
                           "IsFireResistance = 7 where ClassId = 1"));
        ASSERT_TRUE(m_sync.SyncClasses());
        EXPECT_EQ(column(QStringLiteral("select ClassType || ':' || IsSealingStripIncluded || ':' || IsActive || ':' "
                                        "|| UseWithOnlyPlastic || ':' || IsFireResistance as n from Classes where ClassId = 1")),
                  QStringLiteral("1:") + QString::fromLatin1(c.flags));
    }
}

TEST_F(ClassSynchronizerTest, ALaterCombinationOfTheSameClassesTakesTheEarlierRowWhetherOrNotTheTableHadRows)
{
    // The third record repeats the classes of the second (FX-S with FX-R).
    const std::array<ClassCombinationRecord, 3> records { m_catalogue.ClassCombinationCatalogue[0],
        m_catalogue.ClassCombinationCatalogue[1], m_catalogue.ClassCombinationCatalogue[1] };
    std::array<CDatabaseId, 3> ids {};
    m_catalogue.ClassCombinationCatalogue = BuiltinTable<ClassCombinationRecord>(records, ids);
    // The first pass fills the empty table, the second finds the rows it wrote.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ids = {};
        ASSERT_TRUE(m_sync.SyncClasses());
        EXPECT_EQ(combinations(), QStringLiteral("1:1:-,2:2:1"));
        EXPECT_EQ(ids[2], ids[1]);
        EXPECT_EQ(ids[1], CDatabaseId(2));
    }
}

TEST_F(ClassSynchronizerTest, RetiredCombinationsGoOnlyWhenEveryRecordResolvedAndNoSavedInstallationUsesThem)
{
    ASSERT_TRUE(m_sync.SyncClasses());
    // Two retired combinations of FX-K (row 3), one of them in a saved installation.
    run(QStringLiteral("insert into ClassCombinations values (20, 3, null)"));
    run(QStringLiteral("insert into ClassCombinations values (21, 3, 3)"));
    addSavedInstallation("ClassCombinationId", 21);
    // With FX-R missing the first record is unresolved: nothing is deleted.
    run(QStringLiteral("update Classes set Name = 'FX-Q' where ClassId = 1"));
    ASSERT_TRUE(m_sync.SyncClassCombinations());
    EXPECT_EQ(combinations(), QStringLiteral("1:1:-,2:2:1,20:3:-,21:3:3"));
    run(QStringLiteral("update Classes set Name = 'FX-R' where ClassId = 1"));
    ASSERT_TRUE(m_sync.SyncClassCombinations());
    EXPECT_EQ(combinations(), QStringLiteral("1:1:-,2:2:1,21:3:3"));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from SealedInstallation")), 1);
}

TEST_F(ClassSynchronizerTest, LookUpAndAddByPosition)
{
    ASSERT_TRUE(m_sync.SyncClasses());
    EXPECT_EQ(m_sync.GetClassIdByIndex(2), CDatabaseId(3));
    for (const int outside : { -1, 3 })
        EXPECT_FALSE(m_sync.GetClassIdByIndex(outside).IsValid());
    // The look-up does not trust the written-back id.
    run(QStringLiteral("delete from Classes where ClassId = 3"));
    EXPECT_FALSE(m_sync.GetClassIdByIndex(2).IsValid());
    // Adding does not look for an existing row.
    ASSERT_TRUE(m_sync.AddClass(0));
    EXPECT_EQ(m_catalogue.ClassCatalogue.id(0), CDatabaseId(4));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Classes where Name = 'FX-R'")), 2);
}

} // namespace
