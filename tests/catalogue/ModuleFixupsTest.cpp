/*
 * Runs repairs of the module table on a filled database whose rows a test has first deleted or
 * altered by SQL, and then compares what the repair left there. The build number decides which
 * columns the module upsert writes, so it is set before a repair is called. Adding repairs look up
 * the exclude region of zero size and tie the new modules to it, and they report success as a
 * bool. Results are read back as text through table1Rows() and rows(), or as numbers through
 * count() and number().
 */
#include "catalogue/sync/ModuleFixups.h"

#include "UpgradeDatabase.h"

#include "catalogue/sync/CatalogueRowSync.h"

#include <functional>

namespace {

/// The repairs run on a database whose SealingModules has today's columns, all of which the
/// module upsert must write: "BUILD#" is one that writes them.
class ModuleFixupsTest : public UpgradeDatabase {
protected:
    ModuleFixupsTest() { setBuild(107); }

    ModuleFixups fixups() { return ModuleFixups(m_storage, catalogue()); }
    /// The rows of modules of table 1 of detailed type `types`, as "type:EMC type:region size".
    std::string table1Rows(const QString& types)
    {
        // The join drops a module whose region row does not exist, so a broken link shows up as a
        // missing entry. The entry "28:1:0.0" is detailed type 28 with EMC type 1 and a region
        // whose ExternalX is 0.
        return rows(QStringLiteral(
            "select m.DetailedType || ':' || m.EMCType || ':' || r.ExternalX as n from "
            "SealingModules m, ExcludeRegions r where r.ExcludeRegionId = m.ExcludeRegionId and "
            "m.ModuleName like 'LM *' and m.DetailedType in (%1) order by m.EMCType, "
            "m.DetailedType")
                        .arg(types));
    }
    void deleteModules(const QString& condition)
    {
        run(QStringLiteral("delete from SealingModules where %1").arg(condition));
    }
    long count(const char* table)
    {
        return number(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)));
    }
};

TEST_F(ModuleFixupsTest, ModelsOf28And32AreAddedUpToTheFirstExecutionOfEmcType6)
{
    deleteModules(QStringLiteral("ModuleName like 'LM *' and DetailedType in (28, 32)"));

    ASSERT_TRUE(fixups().AddTable1Models28And32());

    // Both models come back for EMC types 1 and 2, but only model 32 for EMC type 3. The 0.0 in
    // each entry shows the link to the zero-size region.
    EXPECT_EQ(table1Rows(QStringLiteral("28, 32")), "28:1:0.0,32:1:0.0,28:2:0.0,32:2:0.0,32:3:0.0");
    EXPECT_FALSE(catalogue().ModuleTable1.id(1).IsValid()) << "the records keep their ids";
}

TEST_F(ModuleFixupsTest, ModelsFrom51UpAreRewrittenBySecondRun)
{
    deleteModules(QStringLiteral("ModuleName like 'LM *' and DetailedType >= 51"));
    // The first run stands for the step to build 90, at the earliest build that writes every
    // column of today's table; the second is the step to build 108.
    setBuild(96);
    ASSERT_TRUE(fixups().AddTable1Models51Up());
    const long modules = count("SealingModules");
    // 1.5 marks the rows of the first run. The second run has to find these rows and overwrite
    // them: an unchanged row count shows that it added no second set, and the absence of 1.5 shows
    // that it rewrote them all.
    run(QStringLiteral("update SealingModules set MinValue = 1.5 where DetailedType >= 51 and "
                       "ModuleName like 'LM *'"));

    setBuild(107);
    ASSERT_TRUE(fixups().AddTable1Models51Up());

    EXPECT_EQ(count("SealingModules"), modules);
    EXPECT_EQ(
        number(QStringLiteral(
            "select count(*) as n from SealingModules where DetailedType >= 51 and ModuleName "
            "like 'LM *' and MinValue = 1.5")),
        0);
    EXPECT_EQ(table1Rows(QStringLiteral("51")), "51:1:0.0");
}

TEST_F(ModuleFixupsTest, OnlyTheMissingModuleIsAddedWithTheZeroSizeRegionAndItsArticles)
{
    const int missing = 27; // a record of region 1
    const ModuleRecord& record = catalogue().ModuleTable0[missing];
    // The record names a region other than the one at index 0. The ExternalX of 0.0 expected below
    // can then only come from the repair, which puts the zero-size region in place of the record's
    // own.
    ASSERT_NE(record.ExcludeRegionIndex, 0);
    // Name, detailed type and EMC type together pick out one module; the name alone may be shared
    // by several executions.
    run(QStringLiteral(
        "delete from SealingModules where ModuleName = '%1' and DetailedType = %2 and EMCType = %3")
            .arg(QString::fromUtf8(record.ModuleName))
            .arg(record.DetailedType)
            .arg(record.EMCType));
    // Both counts are taken after the delete, so the result does not depend on whether the article
    // went away together with its module.
    const long modules = count("SealingModules");
    const long articles = count("Articles");

    ASSERT_TRUE(fixups().AddMissingTable0Modules());

    EXPECT_EQ(count("SealingModules"), modules + 1);
    EXPECT_EQ(count("Articles"), articles + 1);
    // The repair stores the id of the row it added in the catalogue's record, and the new row is
    // read back through that id.
    const long id = catalogue().ModuleTable0.id(missing).GetValue();
    EXPECT_EQ(rows(QStringLiteral(
                  "select m.ModuleName || ':' || r.ExternalX || ':' || a.Name as n from "
                  "SealingModules m, "
                  "ExcludeRegions r, Articles a where r.ExcludeRegionId = m.ExcludeRegionId and "
                  "a.SealingModuleId = m.SealingModuleId and m.SealingModuleId = %1")
                       .arg(id)),
        QStringLiteral("%1:0.0:%2")
            .arg(QString::fromUtf8(record.ModuleName),
                QString::fromUtf8(record.ModuleArticles[0].Name))
            .toStdString());
    EXPECT_FALSE(catalogue().ModuleTable0.id(0).IsValid()) << "rows found are not touched";
}

TEST_F(ModuleFixupsTest, WithoutTheZeroSizeRegionNothingIsWritten)
{
    // With ExternalX changed to 5 no region of size 0 by 0 is left, so the adding repairs have
    // nothing to tie their modules to.
    run(QStringLiteral(
        "update ExcludeRegions set ExternalX = 5 where ExternalX = 0 and ExternalY = 0"));
    // Makes room for additions. If the modules were all present, an unchanged count would not show
    // that a repair had refused to write.
    deleteModules(QStringLiteral("ModuleName like 'LM *'"));
    const long modules = count("SealingModules");
    ModuleFixups fix = fixups();
    // The lambdas give the seven member functions one type, so that a single loop can run them;
    // the text beside each one labels a failure.
    const std::pair<const char*, std::function<bool()>> adding[] = {
        { "table 3", [&] { return fix.AddTable3Modules(); } },
        { "EMC 6 and 7", [&] { return fix.AddEmc6And7Modules(); } },
        { "28 and 32", [&] { return fix.AddTable1Models28And32(); } },
        { "table 7", [&] { return fix.AddTable7Modules(); } },
        { "51 up", [&] { return fix.AddTable1Models51Up(); } },
        { "table 9", [&] { return fix.AddTable9Modules(); } },
        { "missing", [&] { return fix.AddMissingTable0Modules(); } },
    };
    for (const auto& [name, add] : adding) {
        EXPECT_FALSE(add()) << name;
        EXPECT_EQ(count("SealingModules"), modules) << name;
    }
}

TEST_F(ModuleFixupsTest, WeightsSpecialModuleAndDiameterRangeRewriteOnlyTheirRows)
{
    // A weight of -1 marks the rows that the weight pass does not reach.
    run(QStringLiteral("update SealingModules set MinWeight = -1, MaxWeight = -1"));
    const ModuleRecord& special = catalogue().ModuleTable2[0];
    // The rename cuts the special module off from its record, and only the detailed type still
    // leads to its rows. The weight pass therefore misses them, while UpdateSpecialModule() has to
    // restore both name and height.
    run(QStringLiteral("update SealingModules set ModuleName = 'старое имя', ExternalY = 1 where "
                       "DetailedType = %1")
            .arg(special.DetailedType));
    ModuleFixups fix = fixups();

    // The order matters for the weight check below. If the special module got its name back first,
    // the weight pass would find its rows and no -1 would be left.
    ASSERT_TRUE(fix.SyncModuleWeights());
    ASSERT_TRUE(fix.UpdateSpecialModule());
    fix.SetModuleDiameterRange(QStringLiteral("LM 40"), 12.345, 40);
    fix.SetModuleDiameterRange(QStringLiteral("нет такого"), 1, 2);

    // The weights are compared as whole thousandths, for example 0.75 as 750, so that
    // floating-point noise cannot make equal weights differ.
    const ModuleRecord& plain = catalogue().ModuleTable1[2];
    EXPECT_EQ(
        number(QStringLiteral(
            "select round(MaxWeight * 1000) as n from SealingModules where ModuleName = 'LM 40' "
            "and EMCType = 1")),
        std::lround(plain.MaxWeight * 1000));
    // Only the rows that no record names any more keep their weights.
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from SealingModules where MaxWeight = -1")),
        number(QStringLiteral("select count(*) as n from SealingModules where DetailedType = %1")
                   .arg(special.DetailedType)));
    EXPECT_EQ(rows(QStringLiteral(
                  "select distinct ModuleName || ':' || ExternalY as n from SealingModules where "
                  "DetailedType = %1")
                       .arg(special.DetailedType)),
        QStringLiteral("%1:%2")
            .arg(QString::fromUtf8(special.ModuleName))
            .arg(special.ExternalY, 0, 'f', 1)
            .toStdString());
    // "distinct" folds the rows of LM 40 into one line, which works only if all its executions got
    // the same range. The lower value 12.345 is stored with two decimals, as 12.35.
    EXPECT_EQ(rows(QStringLiteral("select distinct MinValue || '-' || MaxValue as n from "
                                  "SealingModules where ModuleName = 'LM 40'")),
        "12.35-40.0");
}

} // namespace
