/*
 * Checks what the catalogue's record sets for frames and classes return, using the rows of a small
 * fixture database. A test opens one of the sets' queries and then reads it through finders, keyed
 * getters or a walk with MoveNext, so each expectation depends on which query is open and on the
 * row the set stands on. The cases concentrate on the edges: null and invalid ids, rows outside
 * the query, Null columns and sets that are closed or at their end. Only the last test adds rows
 * of its own, to build the default import frame and its draft.
 */
#include "CatalogueFixture.h"

#include "catalogue/CAttributes.h"
#include "catalogue/CClasses.h"
#include "catalogue/CTechnicalInfo.h"
#include "catalogue/CatalogueImportDefaults.h"

namespace {

class FrameClassQueriesTest : public CatalogueFixture {};

// The rules shared by every finder and keyed getter, shown on the frame attributes.
TEST_F(FrameClassQueriesTest, FindersAndKeyedGettersFollowTheMissingRowRules)
{
    CAttributes frames(&m_db);
    // With no open query the finder reports false and the getters give their not-found values.
    // That value differs by getter: an empty string for the frame type, but 1 and not 0 for the Ex
    // type.
    EXPECT_FALSE(frames.FindByFrameId(id(1))) << "a set that was never opened";
    EXPECT_EQ(frames.GetFrameType(id(1)), QString());
    EXPECT_EQ(frames.GetExType(id(1)), 1);

    ASSERT_TRUE(frames.OpenAll());
    EXPECT_EQ(frames.GetFrameType(CDatabaseId()), QStringLiteral("S2")) << "the null id reads the first row";

    // The set is put on frame 2 first, so that a failing finder which moved it would show up in
    // the frame id read below.
    ASSERT_TRUE(frames.FindByFrameId(id(2)));
    for (long invalid : {0L, -3L})
        EXPECT_FALSE(frames.FindByFrameId(id(invalid)));
    EXPECT_EQ(frames.GetFrameId(), id(2)) << "a finder with an invalid id leaves the row unchanged";

    // Frame 4 belongs to a class that is no main class of a combination: not in the query,
    // so every getter gives its not-found result although the set stands on frame 2.
    EXPECT_EQ(frames.GetFrameType(id(4)), QString());
    EXPECT_EQ(frames.GetEMCType(id(4)), 0);
    EXPECT_EQ(frames.GetExType(id(4)), 1);
    EXPECT_EQ(frames.GetClassId(id(4)), CDatabaseId());

    EXPECT_EQ(frames.GetEMCType(id(2)), 3);
    EXPECT_EQ(frames.GetExType(id(2)), 2);
    EXPECT_EQ(frames.GetName(CDatabaseId()), QStringLiteral("RS")) << "the keyed getter left the set on frame 2";
    EXPECT_EQ(frames.GetSealingModulesType(id(3)), 2);

    // At the end there is no current row, so even the null id, which otherwise reads the current
    // row, gives the not-found values.
    while (!frames.IsEOF())
        frames.MoveNext();
    EXPECT_EQ(frames.GetFrameType(CDatabaseId()), QString()) << "past the last row";
    EXPECT_EQ(frames.GetFrameId(), CDatabaseId());
}

TEST_F(FrameClassQueriesTest, CombinationJoinListsEachFrameOfAMainClassOnceInKeyOrder)
{
    CAttributes frames(&m_db);
    ASSERT_TRUE(frames.OpenAll());
    QList<long> ids;
    for (; !frames.IsEOF(); frames.MoveNext())
        ids << frames.GetFrameId().GetValue();
    // Frame 4 is missing because its class is no main class. Comparing the whole list also catches
    // a frame repeated by the join and a wrong order.
    EXPECT_EQ(ids, (QList<long>{1, 2, 3, 5, 6}));

    CClasses classes(&m_db);
    // Both queries must list the same frames, and the second one is opened on the same set object
    // after the first has been walked to its end.
    for (bool (CClasses::*open)() : {&CClasses::OpenFramesClasses, &CClasses::OpenFrameTypes}) {
        ASSERT_TRUE((classes.*open)());
        QList<long> frameIds;
        for (; !classes.IsEOF(); classes.MoveNext())
            frameIds << classes.GetFrameId().GetValue();
        EXPECT_EQ(frameIds, (QList<long>{1, 2, 3, 5, 6}));
    }
}

TEST_F(FrameClassQueriesTest, PairGetterWritesTheValuesReadUpToTheFirstMissingOne)
{
    // The frame lists of the product filter open their own queries into frame attributes.
    CAttributes frames(&m_db);
    ASSERT_TRUE(frames.Open(CMFCDaoRecordset::dbOpenSnapshot, "select * from Frames order by FrameId"));
    struct Case {
        long frame;
        bool result;
        double x;
        double y;
    };
    // Frame 3 has a packing width but a Null height; frame 9 does not exist.
    const Case cases[] = {{1, true, 60, 120}, {3, false, 60, -1}, {9, false, -1, -1}};
    // Both outputs start at -1, so a value that was never written stays recognisable. For frame 3
    // the width 60 arrives, the height is Null, the result is false and y is still -1.
    for (const Case& c : cases) {
        double x = -1;
        double y = -1;
        EXPECT_EQ(frames.GetPackingXY(x, y, id(c.frame)), c.result) << c.frame;
        EXPECT_EQ(x, c.x) << c.frame;
        EXPECT_EQ(y, c.y) << c.frame;
    }
}

TEST_F(FrameClassQueriesTest, ClassGettersAndLookups)
{
    CClasses classes(&m_db);
    ASSERT_TRUE(classes.OpenAll());
    EXPECT_EQ(classes.GetName(id(2), false), QStringLiteral("RG"));
    EXPECT_EQ(classes.GetName(id(2), true), QStringLiteral("RG Ex"));
    EXPECT_EQ(classes.GetName(id(70), true), QString()) << "no suffix on a class not found";
    EXPECT_EQ(classes.GetSealingModulesType(id(2)), 2);
    EXPECT_EQ(classes.GetClassIdByName(QStringLiteral("OLD")), id(3));
    // An apostrophe ends an SQL string literal unless it is doubled, so this name checks that the
    // lookup still finishes with a plain null id.
    EXPECT_EQ(classes.GetClassIdByName(QStringLiteral("it's")), CDatabaseId()) << "a quote in the name";

    ASSERT_TRUE(classes.OpenFramesClasses());
    EXPECT_EQ(classes.GetClassIdByFrameId(id(3)), id(2));
    // The null id is treated differently by the two getters: this one answers with the null id,
    // while the side number below comes from the current row, left on frame 3 with 4 sides.
    EXPECT_EQ(classes.GetClassIdByFrameId(CDatabaseId()), CDatabaseId());
    EXPECT_EQ(classes.GetSideNumByFrameId(id(3)), 4);
    EXPECT_EQ(classes.GetSideNumByFrameId(CDatabaseId()), 4) << "the null id reads the current row";
    EXPECT_EQ(classes.GetSideNumByFrameId(id(4)), 1) << "not in the query";

    ASSERT_TRUE(classes.OpenFrameTypes());
    EXPECT_EQ(classes.GetFrameIdByNameAndType(QStringLiteral("RS"), QStringLiteral("S4")), id(2));
    // Name and type must match in the same row: S4 exists, but under RS and not under RG.
    EXPECT_EQ(classes.GetFrameIdByNameAndType(QStringLiteral("RG"), QStringLiteral("S4")), CDatabaseId());

    ASSERT_TRUE(classes.OpenFrameByClassAndDraftName(QStringLiteral("RS"), QStringLiteral("S2 1x2")));
    EXPECT_EQ(classes.GetFrameId(), id(1));
    EXPECT_EQ(classes.GetDraftInfoId(), id(2));
    EXPECT_EQ(classes.GetClassId(), id(1));
    // True only means that the query ran. Without a matching frame the set is open and already at
    // its end, so a caller must test IsEOF before reading.
    ASSERT_TRUE(classes.OpenFrameByClassAndDraftName(QStringLiteral("RG"), QStringLiteral("S2 1x2")));
    EXPECT_TRUE(classes.IsEOF());
}

TEST_F(FrameClassQueriesTest, ClassAndSleeveLinkByClassSleeveOrBoth)
{
    struct Case {
        long classId;
        long sleeveId;
        long link;
    };
    // Links: 1 RS alone, 2 RS with sleeve 1, 3 RG alone, 4 sleeve 1 alone.
    const Case cases[] = {{1, 0, 1}, {1, 1, 2}, {0, 1, 4}, {2, 0, 3}, {2, 1, 0}, {4, 0, 0}, {0, 0, 0}, {0, 9, 0}};
    CClasses classes(&m_db);
    // A zero id asks for a link without that part: class 1 with sleeve 0 gives link 1, not link 2.
    // Class 2 with sleeve 1 gives nothing, although each of them has a link of its own.
    for (const Case& c : cases) {
        // Each lookup leaves the set closed, so it has to be opened again for every case.
        ASSERT_TRUE(classes.OpenAll());
        EXPECT_EQ(classes.GetClassesSleevesId(id(c.classId), id(c.sleeveId)), id(c.link))
            << "class " << c.classId << ", sleeve " << c.sleeveId;
        EXPECT_FALSE(classes.IsOpen()) << "the lookup replaces the rows and leaves the set closed";
    }
}

TEST_F(FrameClassQueriesTest, DefaultImportFrameAndItsDraft)
{
    CClasses classes(&m_db);
    ASSERT_TRUE(classes.OpenFrameTypes());
    EXPECT_EQ(classes.GetDefaultImportFrameId(), CDatabaseId()) << "not in this catalogue yet";

    // The default frame (7, of class 6) with its default draft (7); frame 1 gets a draft of the
    // same name (8), so the draft is looked up within the frame the set holds.
    run({QStringLiteral("update Classes set Name = '%1' where ClassId = 6").arg(CatalogueImportDefaults::className()),
         "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (6, 6, null)",
         QStringLiteral("insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, ImgJpg, EMCType, "
                        "ComprUnitType, IsActive, ExImgJpg, ExType) values (7, 6, '%1', 60, 60, '', 1, 0, 1, '', 1)")
             .arg(CatalogueImportDefaults::frameType())});
    for (const auto& [draft, frame] : {std::pair{7, 7}, {8, 1}}) {
        run({QStringLiteral("insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, "
                            "ExternalX, ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, "
                            "ApertureDiamMin, ApertureDiamMax, InterSectionX, InterSectionY, PackingSpaceX, "
                            "PackingSpaceY, ExternalZ, IsUseFlange) values (%1, '%2', '', 1, 1, 100, 100, 0, 0, 60, "
                            "60, 0, 0, 0, 0, 60, 60, 60, false)")
                 .arg(draft)
                 .arg(CatalogueImportDefaults::draftName()),
             QStringLiteral("insert into FramesDraftsInfo(DraftInfoId, FrameId) values (%1, %2)").arg(draft).arg(frame),
             QStringLiteral("insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (1, %1, 1)").arg(draft)});
    }
    ASSERT_TRUE(classes.OpenFrameTypes());
    const CDatabaseId frame = classes.GetDefaultImportFrameId();
    EXPECT_EQ(frame, id(7));

    CTechnicalInfo drafts(&m_db);
    ASSERT_TRUE(drafts.OpenForFrame(frame, CDatabaseId(), CDatabaseId()));
    EXPECT_EQ(drafts.GetDefaultImportDraftId(), id(7));
    ASSERT_TRUE(drafts.OpenForFrame(id(1), CDatabaseId(), CDatabaseId()));
    EXPECT_EQ(drafts.GetDefaultImportDraftId(), id(8));
    // Frame 2 has no draft of the default name, so the null id comes back even though such drafts
    // exist under frames 1 and 7.
    ASSERT_TRUE(drafts.OpenForFrame(id(2), CDatabaseId(), CDatabaseId()));
    EXPECT_EQ(drafts.GetDefaultImportDraftId(), CDatabaseId());
}

} // namespace
