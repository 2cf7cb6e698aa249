#include "catalogue/sync/FrameSynchronizer.h"

#include "FrameDatabase.h"

#include "catalogue/sync/CatalogueRowSync.h"

#include <array>
#include <vector>

namespace {

class FrameSynchronizerTest : public FrameDatabase {
protected:
    FrameSynchronizer frames() { return FrameSynchronizer(m_storage, m_catalogue); }

    /// The frame's compression units, cover plate, limit, activity and Ex type; "-" for Null.
    std::string frameColumns(long frameId)
    {
        return rows(QStringLiteral("select coalesce(ComprUnitId, '-') || ':' || coalesce(SpecialComprUnitId, '-') "
                                     "|| ':' || coalesce(CoverPlateId, '-') || ':' || coalesce(MaxCablesNo, '-') || "
                                     "':' || IsActive || ':' || ExType || ':' || PackingX as n from Frames where "
                                     "FrameId = %1")
                          .arg(frameId));
    }
};

TEST_F(FrameSynchronizerTest, ANewDatabaseHoldsEveryFrameWithItsDraftsAndFittingModules)
{
    ASSERT_TRUE(fillFrames()) << m_storage.lastEngineError().toStdString();
    struct Case {
        const char* drafts;
        const char* modules;
        const char* columns;
    };
    const Case cases[] = {
        // The compression unit takes 40 of the 60 mm: the 40 mm module of the special type
        // does not fit, the strip is too wide.
        { "1x1,2x1", "FM 20:1:0,FM 5x5:1:0", "1:-:1:-:1:1:60.0" },
        // No compression unit and no cover plate; the limit of 12 cables.
        { "1x1", "GM 30:2:0", "-:-:-:12:1:0:66.0" },
        // Packing area 0: no module fits. A second range of 0 and 0 adds no draft.
        { "1x1", "", "2:1:-:-:0:0:0.0" },
    };
    ASSERT_EQ(m_catalogue.FrameCatalogue.size(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < m_catalogue.FrameCatalogue.size(); ++i) {
        const Case& c = cases[i];
        const long id = frameId(i);
        EXPECT_EQ(frameDrafts(id), c.drafts) << "frame " << i;
        EXPECT_EQ(frameModules(id), c.modules) << "frame " << i;
        EXPECT_EQ(frameColumns(id), c.columns) << "frame " << i;
        EXPECT_EQ(frames().GetFrameIdByIndex(i).GetValue(), id) << "frame " << i;
    }
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames")), 3);
}

TEST_F(FrameSynchronizerTest, AModuleAsLargeAsTheRoomFitsAndOnlyTheSpecialTypeCarriesTheSpecialPosition)
{
    ASSERT_TRUE(fillFrames());
    run(QStringLiteral("delete from FramesSealingModules"));
    // Frame 0 is 60 x 60 with special type 24 at position 15; 40 mm are reserved.
    const auto& fixture = m_catalogue.ModuleTable0;
    std::vector<ModuleRecord> records(fixture.begin(), fixture.end());
    std::vector<CDatabaseId> ids;
    for (int i = 0; i < fixture.size(); ++i)
        ids.push_back(fixture.id(i));
    const std::array<std::array<double, 2>, 4> sizes = { {
        { 60, 20 }, // FM 20: exactly the room
        { 60.01, 5 }, // FM 120x5: 0.01 too wide
        { 5, 20.01 }, // FM 5x5: 0.01 too high
        { 60, 20 }, // FM 40x40, of the special type
    } };
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].ExternalX = sizes[i][0];
        records[i].ExternalY = sizes[i][1];
    }
    const BuiltinTable<ModuleRecord> table(records, ids);
    ASSERT_TRUE(frames().InsertFrameModuleLinks(0, table, 40));
    EXPECT_EQ(frameModules(frameId(0)), "FM 20:1:0,FM 40x40:1:15");
}

TEST_F(FrameSynchronizerTest, FillerLinksTakeTheBlankModulesThatFitByNameAndEmcType)
{
    ASSERT_TRUE(fillFrames());
    const long frame = frameId(1);
    const auto& table = m_catalogue.ModuleTable0;
    ASSERT_TRUE(frames().InsertFrameFillerLinks(CDatabaseId(frame), table, 66, 66, 30));
    // 66 x 36: the 120 mm strip is too wide, the 40 mm blank too high; the cable module has
    // places.
    EXPECT_EQ(frameModules(frame), "GM 30:2:0,FM 5x5:1:0");
    // A row of the name in other cases is the module's too, after it in the table's order.
    run(QStringLiteral("insert into SealingModules (ModuleName, DetailedType, EMCType, IsWOC, MinValue, MaxValue, "
                       "CablesPlacesNum, ExternalX, ExternalY, ImgJpg, PackPlnImgSolid, PackPlnExImg, "
                       "ExcludeRegionId, MinWeight, MaxWeight) select 'fm 5X5', DetailedType, EMCType, IsWOC, "
                       "MinValue, MaxValue, CablesPlacesNum, ExternalX, ExternalY, ImgJpg, PackPlnImgSolid, "
                       "PackPlnExImg, ExcludeRegionId, MinWeight, MaxWeight from SealingModules "
                       "where ModuleName = 'FM 5x5'"));
    ASSERT_TRUE(frames().InsertFrameFillerLinks(CDatabaseId(frame), table, 66, 66, 0));
    EXPECT_EQ(frameModules(frame), "GM 30:2:0,FM 5x5:1:0,FM 5x5:1:0,fm 5X5:1:0,FM 40x40:1:0");
    // An unknown frame links nothing.
    ASSERT_TRUE(frames().InsertFrameFillerLinks(CDatabaseId(), table, 66, 66, 0));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from FramesSealingModules")), 7);
}

TEST_F(FrameSynchronizerTest, FrameColumnsAreWrittenFromTheirBuilds)
{
    ASSERT_TRUE(fillFrames());
    struct Case {
        long build;
        int frame;
        const char* columns; // IsActive:ExType:ExImgJpg:MaxCablesNo
    };
    const Case cases[] = {
        { 75, 1, "9:9:old:99" },
        { 76, 1, "1:9:old:99" },
        { 82, 1, "1:9:old:99" },
        { 83, 1, "1:0::99" },
        { 113, 1, "1:0::99" },
        { 114, 1, "1:0::12" },
        { 114, 0, "1:1::-" }, // no limit is Null
    };
    for (const Case& c : cases) {
        const long id = frameId(c.frame);
        run(QStringLiteral("update Frames set IsActive = 9, ExType = 9, ExImgJpg = 'old', MaxCablesNo = 99 where "
                           "FrameId = %1")
                .arg(id));
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        CatalogueRowSync sync(m_storage);
        ASSERT_TRUE(sync.Open(QStringLiteral("Frames")));
        ASSERT_TRUE(sync.Locate(QStringLiteral("FrameId = %1").arg(id)) && sync.Found());
        ASSERT_TRUE(frames().WriteFrameColumns(sync, m_catalogue.FrameCatalogue[c.frame]));
        ASSERT_TRUE(sync.Save());
        EXPECT_EQ(rows(QStringLiteral("select IsActive || ':' || ExType || ':' || ExImgJpg || ':' || "
                                        "coalesce(MaxCablesNo, '-') as n from Frames where FrameId = %1")
                             .arg(id)),
            c.columns)
            << "build " << c.build << ", frame " << c.frame;
    }
}

TEST_F(FrameSynchronizerTest, AFrameWhoseClassHasNoRowFailsTheFill)
{
    ASSERT_TRUE(fillFrames(0));
    // The last class has neither a written-back id nor a row of its name.
    const int last = m_catalogue.ClassCatalogue.size() - 1;
    run(QStringLiteral("update Classes set Name = 'retired' where ClassId = %1")
            .arg(m_catalogue.ClassCatalogue.id(last).GetValue()));
    m_catalogue.ClassCatalogue.id(last).SetNull();
    EXPECT_FALSE(frames().FillFrames(0, m_catalogue.FrameCatalogue.size()));
    EXPECT_FALSE(m_catalogue.FrameCatalogue.id(2).IsValid());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames")), 2);
    EXPECT_FALSE(frames().GetFrameIdByIndex(2).IsValid());
    EXPECT_FALSE(frames().GetFrameIdByIndex(m_catalogue.FrameCatalogue.size()).IsValid());
}

TEST_F(FrameSynchronizerTest, TheFrameRefreshRewritesActiveLinkedFramesAndTheirDraftsInPlace)
{
    ASSERT_TRUE(fillFrames());
    // Frame 0 is active and linked, frame 1 loses its links, frame 2 is inactive.
    run(QStringLiteral("update Frames set PackingX = 1"));
    run(QStringLiteral("update DraftsInfo set PackingSpaceX = 1"));
    run(QStringLiteral("delete from FramesDraftsInfo where FrameId = %1").arg(frameId(1)));
    const QString frameRows = QStringLiteral("select FrameId || ':' || FrameType || ':' || PackingX as n from Frames "
                                             "order by FrameId");
    const QString draftRows = QStringLiteral("select DraftInfoId || ':' || PackingSpaceX as n from DraftsInfo "
                                             "where DraftInfoId in (select DraftInfoId from FramesDraftsInfo) "
                                             "order by DraftInfoId");
    const QString expectedFrames = QStringLiteral("%1:FX-R 1:60.0,%2:FX-S 1:1.0,%3:FX-K 1:1.0")
                                       .arg(frameId(0))
                                       .arg(frameId(1))
                                       .arg(frameId(2));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(frames().SyncFrameDrafts()) << "run " << run;
        EXPECT_EQ(rows(frameRows), expectedFrames.toStdString()) << "run " << run;
        // Frame 0's drafts are rewritten, the inactive frame's draft is not.
        EXPECT_EQ(rows(draftRows), "1:60.0,2:60.0,4:1.0") << "run " << run;
    }
}

TEST_F(FrameSynchronizerTest, TheArticleAndMaterialRefreshWriteTheRowsOfLinkedDrafts)
{
    ASSERT_TRUE(fillFrames());
    const QString materials = QStringLiteral("select DraftInfoId || ':' || MaterialId as n from DraftMaterials "
                                             "order by DraftInfoId, MaterialId");
    const std::string created = rows(materials);
    run(QStringLiteral("delete from DraftMaterials"));
    ASSERT_TRUE(frames().SyncFrameDraftMaterialWeights());
    // The frame drafts' rows; the sleeve drafts are no frame's drafts.
    EXPECT_EQ(rows(materials), "1:1,1:2,2:1,3:3,4:5");
    EXPECT_EQ(created.rfind(rows(materials), 0), 0u);

    const QString draftArticles = QStringLiteral(
        "select Name || ':' || DraftInfoId || ':' || MaterialId || ':' || ifnull(FrameId, '-') || ':' || "
        "ifnull(SecondMaterialId, '-') || ':' || ifnull(InstallationTypeid, '-') as n from Articles where DraftInfoId "
        "in (select DraftInfoId from FramesDraftsInfo) order by Name, DraftInfoId, MaterialId");
    run(QStringLiteral("delete from Articles"));
    // First above last: only the compression units' articles.
    ASSERT_TRUE(frames().SyncFrameArticles(1, 0));
    const long unitArticles = number(QStringLiteral("select count(*) as n from Articles"));
    EXPECT_GT(unitArticles, 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Articles where ComprUnitId is null")), 0);
    run(QStringLiteral("delete from Articles"));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(frames().SyncFrameArticles(0, m_catalogue.FrameCatalogue.size() - 1)) << "run " << run;
        // One row per item; only the item of one frame carries that frame.
        EXPECT_EQ(rows(draftArticles),
            QStringLiteral(":2:1:-:-:-,:4:5:-:-:-,FXR-1X1-G:1:2:-:-:-,FXR-1X1-P:1:1:-:-:-,FXR-1X1-PB:1:1:%1:2:3")
                .arg(frameId(0))
                .toStdString())
            << "run " << run;
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Articles where ComprUnitId is not null")),
            unitArticles);
    }
}

} // namespace
