/*
 * Checks the correction of module counts in standard configurations on a database where every
 * count was raised by 100 beforehand. A count below 100 is therefore read as one that the
 * correction has written. The tests call correct() and then compare either the whole table, as the
 * text from counts(), or the groups that match the catalogue's records, as the number from
 * corrected().
 */
#include "catalogue/sync/ModuleCountCorrections.h"

#include "UpgradeDatabase.h"

namespace {

/// A database of build 89 whose configurations hold other counts than the catalogue's.
class ModuleCountCorrectionsTest : public UpgradeDatabase {
protected:
    ModuleCountCorrectionsTest()
    {
        setBuild(89);
        run(QStringLiteral("update StdCfgCableGroups set ModulesNum = ModulesNum + 100"));
        m_spoilt = counts();
    }
    std::string counts()
    {
        // The fixed order by rowid lets two snapshots be compared as plain strings.
        return rows(QStringLiteral(
            "select c.ConfigName || '/' || m.ModuleName || '=' || g.ModulesNum as n from "
            "StdCfgCableGroups g, StandardConfigs c, SealingModules m where c.ConfigId = "
            "g.ConfigId "
            "and m.SealingModuleId = g.SealingModuleId order by g.rowid"));
    }
    bool correct()
    {
        return ModuleCountCorrections(m_storage, catalogue()).CorrectStandardConfigModuleCounts();
    }
    long corrected(int list)
    {
        long count = 0;
        for (const ModuleCountCorrectionRecord& c : catalogue().ModuleCountCorrectionCatalogue) {
            if (c.List != list)
                continue;
            // A group is counted when its configuration, its module and the corrected number all
            // agree. A record whose group is absent or still raised adds 0.
            count += number(QStringLiteral(
                "select count(*) as n from StdCfgCableGroups g, StandardConfigs c, SealingModules "
                "m where c.ConfigId = g.ConfigId and m.SealingModuleId = g.SealingModuleId and "
                "c.ConfigName = '%1' and m.ModuleName = '%2' and g.ModulesNum = %3")
                                .arg(QString::fromUtf8(c.ConfigName),
                                    QString::fromUtf8(c.ModuleName))
                                .arg(c.ModulesNum));
        }
        return count;
    }
    std::string m_spoilt;
};

TEST_F(ModuleCountCorrectionsTest, TheCorrectedGroupsGetTheirCountsAndTheOthersKeepTheirs)
{
    ASSERT_TRUE(correct());
    const std::string once = counts();
    ASSERT_TRUE(correct());
    EXPECT_EQ(counts(), once);

    for (int list = 1; list <= 3; ++list)
        EXPECT_GT(corrected(list), 0) << list;
    // The two sides agree only if no group outside the three lists lost its offset: a group of 4
    // modules stands at 104 until a correction sets it.
    EXPECT_EQ(number(QStringLiteral(
                  "select count(*) as n from StdCfgCableGroups where ModulesNum < 100")),
        corrected(1) + corrected(2) + corrected(3));
}

TEST_F(ModuleCountCorrectionsTest, AFailureInTheFirstListUndoesItAndRunsNoOther)
{
    // The last correction of list 1 is refused.
    const ModuleCountCorrectionRecord& last = catalogue().ModuleCountCorrectionCatalogue[2];
    // Stops the test if the record at this position no longer belongs to list 1, as the trigger
    // below would then refuse a correction of another list.
    ASSERT_EQ(last.List, 1);
    // The trigger fires on the step from the raised count to the corrected one and makes that
    // update fail. It recognises the step by the two numbers, not by the group.
    run(QStringLiteral("create trigger RefuseCount before update on StdCfgCableGroups when "
                       "new.ModulesNum = %1 and "
                       "old.ModulesNum = %2 begin select raise(abort, 'refused'); end")
            .arg(last.ModulesNum)
            .arg(last.ModulesNum + 100));

    EXPECT_FALSE(correct());

    // Equality with the snapshot taken in the constructor shows both that the earlier corrections
    // of list 1 were rolled back and that lists 2 and 3 wrote nothing.
    EXPECT_EQ(counts(), m_spoilt);
}

} // namespace
