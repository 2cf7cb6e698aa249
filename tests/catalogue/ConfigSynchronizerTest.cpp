/*
 * Checks how custom and standard configurations are written for frames that are stored already.
 * fillFrames() has to come first, since the configurations and their cable groups take the ids of
 * frames and modules that it leaves in m_catalogue. The first two tests rely on these ids; the
 * upgrade tests set the frame ids to null, so that the frames have to be found in the database.
 */
#include "catalogue/sync/ConfigSynchronizer.h"

#include "FrameDatabase.h"

namespace {

class ConfigSynchronizerTest : public FrameDatabase {
protected:
    // Each call makes a new synchronizer, so only m_catalogue and the database carry anything from
    // one step to the next.
    ConfigSynchronizer configs() { return ConfigSynchronizer(m_storage, m_catalogue); }

    std::string standardConfigs()
    {
        return rows(QStringLiteral("select ConfigId || ':' || ConfigName || ':' || FrameId || ':' || ImgJpg || ':' "
                                     "|| Weight as n from StandardConfigs order by ConfigId"));
    }
};

TEST_F(ConfigSynchronizerTest, ConfigurationsNameTheirFramesAndModulesByTheWrittenBackIds)
{
    ASSERT_TRUE(fillFrames());
    ASSERT_TRUE(configs().FillCustomConfigs());
    ASSERT_TRUE(configs().FillStandardConfigs());
    EXPECT_EQ(rows(QStringLiteral("select FrameId as n from CustomConfigs order by ConfigId")),
        QStringLiteral("%1,%2").arg(frameId(0)).arg(frameId(2)).toStdString());
    const long configId = m_catalogue.StandardConfigCatalogue.id(0).GetValue();
    EXPECT_EQ(standardConfigs(), QStringLiteral("%1:SC-1:%2:/qel_img/sc1.jpg:1.2").arg(configId).arg(frameId(0)).toStdString());
    // The list of groups ends at the first of 0 modules.
    EXPECT_EQ(rows(QStringLiteral("select ConfigId || ':' || ModuleName || ':' || ModulesNum as n from "
                                    "StdCfgCableGroups, SealingModules where StdCfgCableGroups.SealingModuleId = "
                                    "SealingModules.SealingModuleId order by StdCfgCableGroups.rowid")),
        QStringLiteral("%1:FM 20:4,%1:FM 40x40:2").arg(configId).toStdString());
    // The Ex number is stored as empty text: a Null would make the whole || text Null.
    EXPECT_EQ(rows(QStringLiteral("select Name || ':' || ExName || ':' || ConfigId as n from Articles where "
                                    "ConfigId is not null")),
        QStringLiteral("SC1-A::%1").arg(configId).toStdString());
}

TEST_F(ConfigSynchronizerTest, AFrameOrModuleWithoutRowFailsTheFill)
{
    ASSERT_TRUE(fillFrames());
    m_catalogue.FrameCatalogue.id(2).SetNull();
    // The custom configuration of frame 2 has no frame id to store. SC-1 belongs to frame 0, whose
    // id is intact, so the second failure below comes from the module alone.
    EXPECT_FALSE(configs().FillCustomConfigs());
    // The group's module has no id: the relation to SealingModules refuses the group.
    m_catalogue.ModuleTable0.id(3).SetNull();
    EXPECT_FALSE(configs().FillStandardConfigs());
    // One of the two groups of SC-1 stays stored: the failed fill is not undone.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from StdCfgCableGroups")), 1);
}

TEST_F(ConfigSynchronizerTest, TheUpgradeAddsTheCustomConfigurationsOfTheStoredFramesFromAListPosition)
{
    ASSERT_TRUE(fillFrames());
    // Read before the loop below sets the catalogue's ids to null.
    const long first = frameId(0);
    const std::string second = std::to_string(frameId(2));
    run(QStringLiteral("delete from CustomConfigs"));
    for (int index = 0; index < m_catalogue.FrameCatalogue.size(); ++index)
        m_catalogue.FrameCatalogue.id(index).SetNull();
    const QString stored = QStringLiteral("select FrameId as n from CustomConfigs order by ConfigId");
    // The list offers frames 0 and 2: from position 1 on, only the second.
    ASSERT_TRUE(configs().AddCustomConfigsFromPosition(1));
    EXPECT_EQ(rows(stored), second);
    // The first frame is not stored (a later build brings it); the second has its row.
    run(QStringLiteral("delete from Frames where FrameId = %1").arg(first));
    // The second frame has its row from the call above, so neither pass may add another.
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(configs().AddCustomConfigsFromPosition(0));
    EXPECT_EQ(rows(stored), second);
    // A range names frames that must be stored.
    EXPECT_FALSE(configs().AddCustomConfigs(0, 2));
}

TEST_F(ConfigSynchronizerTest, TheUpgradeFindsTheFrameThatAnEarlierRunStored)
{
    ASSERT_TRUE(fillFrames());
    const std::string frame = std::to_string(frameId(0));
    run(QStringLiteral("delete from StandardConfigs"));
    for (int index = 0; index < m_catalogue.FrameCatalogue.size(); ++index)
        m_catalogue.FrameCatalogue.id(index).SetNull();
    // With the ids null, the frame id in the new row has to come from the stored frame.
    ASSERT_TRUE(configs().SyncStandardConfigs(0, 2));
    EXPECT_EQ(rows(QStringLiteral("select ConfigName || ':' || FrameId as n from StandardConfigs")), "SC-1:" + frame);
}

TEST_F(ConfigSynchronizerTest, TheImageRefreshRewritesTheConfigurationsFoundByName)
{
    ASSERT_TRUE(fillFrames());
    ASSERT_TRUE(configs().FillStandardConfigs());
    run(QStringLiteral("update StandardConfigs set ImgJpg = 'old.jpg'"));
    // SC-X is a row that the refresh has no picture for: it keeps x.jpg, while SC-1 gets its own
    // back.
    run(QStringLiteral("insert into StandardConfigs (ConfigName, FrameId, ImgJpg, Weight) values ('SC-X', %1, "
                       "'x.jpg', 0)")
            .arg(frameId(1)));
    const long configId = m_catalogue.StandardConfigCatalogue.id(0).GetValue();
    ASSERT_TRUE(configs().RefreshStandardConfigImages());
    EXPECT_EQ(standardConfigs(), QStringLiteral("%1:SC-1:%2:/qel_img/sc1.jpg:1.2,%3:SC-X:%4:x.jpg:0.0")
                                     .arg(configId)
                                     .arg(frameId(0))
                                     .arg(configId + 1)
                                     .arg(frameId(1))
                                     .toStdString());
    // The lookup goes to the table by name, so it finds SC-X too; a name without a row gives a
    // null id.
    EXPECT_EQ(configs().GetStandardConfigIdByName(QStringLiteral("SC-X")).GetValue(), configId + 1);
    EXPECT_FALSE(configs().GetStandardConfigIdByName(QStringLiteral("SC-2")).IsValid());
}

} // namespace
