/*
 * Runs DraftSynchronizer against a test database and compares the tables it writes as text.
 * SyncDraftsInfo takes a half-open range of draft records: it looks for a row linked to a frame of
 * the draft's class, rewrites it if there is one, and otherwise adds a row, stores its id in the
 * record and writes parts and materials as the build number allows. SyncDraftMaterials and
 * WriteDraftInfoColumns are also called directly. The records are shared state, so a test that
 * repeats a run has to mind the ids left by the run before.
 */
#include "catalogue/sync/DraftSynchronizer.h"

#include "DraftDatabase.h"

#include "catalogue/sync/CatalogueRowSync.h"

namespace {

// Turns each table into one comma-separated string, so that a single comparison covers the values,
// the number of rows and their order.
class DraftSynchronizerTest : public DraftDatabase {
protected:
    /// The rows of `table` as `row` texts, in the order of `order`.
    QString rows(const char* row, const char* table, const char* order)
    {
        // The alias n is the name under which the queries here hand their value to column(). The
        // sort keys must settle the order of the rows, or the expected strings would not be
        // stable.
        return column(QStringLiteral("select %1 as n from %2 order by %3")
                          .arg(QLatin1String(row), QLatin1String(table), QLatin1String(order)));
    }
    QString draftRows()
    {
        return rows("DraftInfoId || ':' || DraftInfoName || ':' || DxfPath || ':' || ExternalX || ':' || ExternalZ",
            "DraftsInfo", "DraftInfoId");
    }
    QString partRows()
    {
        return rows("DraftInfoId || ':' || PartId || 'x' || Amount", "FramesParts", "DraftInfoId, PartId, Amount");
    }
    QString materialRows()
    {
        // rowid settles the order when a draft has two rows of the same material: the one inserted
        // first comes first.
        return rows(
            "DraftInfoId || ':' || MaterialId || '=' || Weight", "DraftMaterials", "DraftInfoId, MaterialId, rowid");
    }
    QString linkRows() { return rows("FrameId || ':' || DraftInfoId", "FramesDraftsInfo", "FrameId, DraftInfoId"); }
    /// Everything the draft copy writes.
    QString allRows() { return draftRows() + '|' + partRows() + '|' + materialRows() + '|' + linkRows(); }
};

TEST_F(DraftSynchronizerTest, NewDraftsGetRowsInOrderWithTheirPartsAndMaterialsByBuild)
{
    // The apostrophes and the Cyrillic letters must come through the SQL unchanged.
    const int full = addDraft("Рама 'Люкс' 1x1", 0);
    // Part 1 is listed twice with different amounts and gets two rows, 1x2 and 1x1, which are not
    // merged.
    draft(full).PartEntries = { { { 1, 2 }, { 2, 1 }, { 3, 4 }, { 1, 1 } } };
    draft(full).WeightEntries[0] = { 1, 1.234 };
    // A weight of 0 does not end or skip the entry: material 3 still gets a row, read back as
    // 3=0.0.
    draft(full).WeightEntries[1] = { 3, 0 };
    const int bare = addDraft("2x1", 0);
    draft(bare).PartEntries[0] = { 0, 5 }; // a first part id of 0 ends the list at once
    struct Case {
        long build;
        bool parts;
        bool materials;
    };
    // Each pair of builds stands on either side of a limit: parts are written from 88 and
    // materials from 94.
    for (const Case& c : { Case { 87, false, false }, Case { 88, true, false }, Case { 93, true, false },
             Case { 94, true, true } }) {
        SCOPED_TRACE(c.build);
        // The part and material rows of the previous case have to go with their drafts, since the
        // expected texts below name only the drafts of this case.
        run(QStringLiteral("delete from DraftsInfo"));
        catalogue().DraftCatalogue.resetIds();
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        ASSERT_TRUE(DraftSynchronizer(m_storage, catalogue()).SyncDraftsInfo(0, 2, false, CDatabaseId()));
        // Ids keep counting across the cases: rows are named by the first of this case.
        const long first = draftId(full).GetValue();
        EXPECT_EQ(draftId(bare).GetValue(), first + 1);
        EXPECT_EQ(draftRows(), QStringLiteral("%1:Рама 'Люкс' 1x1:draw/x.dxf:100.0:40.0,%2:2x1:draw/x.dxf:100.0:40.0")
                                   .arg(first)
                                   .arg(first + 1));
        EXPECT_EQ(partRows(),
            c.parts ? QStringLiteral("%1:1x1,%1:1x2,%1:2x1,%1:3x4").arg(first) : QString());
        // Inserted weights carry two decimals.
        EXPECT_EQ(materialRows(), c.materials ? QStringLiteral("%1:1=1.23,%1:3=0.0").arg(first) : QString());
        EXPECT_EQ(linkRows(), QString());
    }
}

TEST_F(DraftSynchronizerTest, ADraftLinkedToAFrameOfItsClassIsRewrittenInPlaceAndGetsNothingElse)
{
    const int shared = addDraft("1x1", 0);
    draft(shared).PartEntries[0] = { 1, 1 };
    draft(shared).WeightEntries[0] = { 1, 2.5 };
    // The frame added next belongs to class 0, so this draft can be linked to it but is not found
    // through it when its own class is searched.
    const int other = addDraft("1x1", 1); // the same name in another class
    const long frame = addFrame(0, "FX-R 1");
    DraftSynchronizer drafts(m_storage, catalogue());
    // With the flag set and a frame given, both new drafts are linked to frame 1, the one of the
    // other class included.
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 2, true, CDatabaseId(frame)));
    const QString first = allRows();
    EXPECT_EQ(linkRows(), QStringLiteral("1:1,1:2"));

    // The row of the class's draft is found, rewritten and keeps its id; the other class's
    // draft is linked to no frame of its class, so it is added again.
    run(QStringLiteral("update DraftsInfo set ExternalX = 1, DxfPath = 'old' where DraftInfoId = 1"));
    // A marker that no row has. It survives the next run, which shows that only an added row
    // writes its id into the record.
    draftId(shared) = CDatabaseId(77);
    ASSERT_TRUE(drafts.SyncDraftsInfo(shared, shared + 1, true, CDatabaseId(frame)));
    // Equal texts mean that the two damaged columns were restored and that no second part,
    // material or link row was added.
    EXPECT_EQ(allRows(), first);
    EXPECT_EQ(draftId(shared), CDatabaseId(77));
    ASSERT_TRUE(drafts.SyncDraftsInfo(other, other + 1, false, CDatabaseId()));
    EXPECT_EQ(draftRows(), QStringLiteral("1:1x1:draw/x.dxf:100.0:40.0,2:1x1:draw/x.dxf:100.0:40.0,"
                                          "3:1x1:draw/x.dxf:100.0:40.0"));
    EXPECT_EQ(draftId(other), CDatabaseId(3));
}

TEST_F(DraftSynchronizerTest, AFrameIdFindsOnlyTheDraftOfThatFrame)
{
    addDraft("1x1", 0);
    const long first = addFrame(0, "FX-R 1");
    const long second = addFrame(0, "FX-R 2");
    DraftSynchronizer drafts(m_storage, catalogue());
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 1, true, CDatabaseId(first)));
    // Draft 1 has the right name and class but hangs on the first frame, so this run adds draft 2.
    // The run after it finds draft 2 and adds nothing.
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 1, true, CDatabaseId(second)));
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 1, true, CDatabaseId(second)));
    EXPECT_EQ(linkRows(), QStringLiteral("1:1,2:2"));
    EXPECT_EQ(draftId(0), CDatabaseId(2));
    // Name and class are matched without regard to case. With a null frame both drafts qualify,
    // and draft 1 is returned.
    EXPECT_EQ(drafts.FindFrameDraftId(QStringLiteral("1X1"), QStringLiteral("fx-r"), CDatabaseId()), CDatabaseId(1));
    EXPECT_FALSE(drafts.FindFrameDraftId(QStringLiteral("1x1"), QStringLiteral("FX-S"), CDatabaseId()).IsValid());
}

TEST_F(DraftSynchronizerTest, ASleeveDraftIsNeverFoundAndAddedOnEveryRun)
{
    addDraft("100", 2, 0);
    DraftSynchronizer drafts(m_storage, catalogue());
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 1, false, CDatabaseId()));
    // The same call again adds a second row, and the record then names that one, while row 1 stays
    // in the table.
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 1, false, CDatabaseId()));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftsInfo")), 2);
    EXPECT_EQ(draftId(0), CDatabaseId(2));
}

TEST_F(DraftSynchronizerTest, ARefusedRowOrStatementFailsAndLeavesNoIdBehind)
{
    // Below build 39 the packing space is not written, and the schema requires it: the
    // database refuses the new row.
    addDraft("1x1", 0);
    const int unknownMaterial = addDraft("2x1", 0);
    draft(unknownMaterial).WeightEntries[0] = { 9, 1 };
    DraftSynchronizer drafts(m_storage, catalogue());
    ASSERT_TRUE(m_storage.SetBuildNumber(38));
    EXPECT_FALSE(drafts.SyncDraftsInfo(0, 1, false, CDatabaseId()));
    EXPECT_FALSE(draftId(0).IsValid());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftsInfo")), 0);

    // Build 132 lies above both 39 and 94, so the packing space is written and the materials are
    // reached. The refusal now comes from material 9.
    ASSERT_TRUE(m_storage.SetBuildNumber(132));
    EXPECT_FALSE(drafts.SyncDraftsInfo(unknownMaterial, unknownMaterial + 1, false, CDatabaseId()));
    EXPECT_EQ(materialRows(), QString());
}

TEST_F(DraftSynchronizerTest, SyncDraftMaterialsRewritesListedMaterialsWithFullWeights)
{
    const int index = addDraft("1x1", 0);
    draft(index).WeightEntries[0] = { 1, 1.234 };
    draft(index).WeightEntries[1] = { 3, 7 };
    DraftSynchronizer drafts(m_storage, catalogue());
    ASSERT_TRUE(drafts.SyncDraftsInfo(0, 1, false, CDatabaseId()));
    // This has to run before the insert below: it has no condition and would turn the 4 of
    // material 2 into 5. The three statements leave one wrong weight, one missing row and one row
    // that the record does not list.
    run(QStringLiteral("update DraftMaterials set Weight = 5"));
    run(QStringLiteral("delete from DraftMaterials where MaterialId = 3"));
    run(QStringLiteral("insert into DraftMaterials (DraftInfoId, MaterialId, Weight) values (1, 2, 4)"));

    ASSERT_TRUE(drafts.SyncDraftMaterials(CDatabaseId(1), index));
    // Material 1 gets the full single-precision value of 1.234, not the 1.23 of a first insert.
    // Material 3 is added again, and material 2 keeps its 4 because the record does not list it.
    const QString expected = QStringLiteral("1:1=1.23399996757507,1:2=4.0,1:3=7.0");
    EXPECT_EQ(materialRows(), expected);
    ASSERT_TRUE(drafts.SyncDraftMaterials(CDatabaseId(1), index));
    EXPECT_EQ(materialRows(), expected);

    EXPECT_FALSE(drafts.SyncDraftMaterials(CDatabaseId(), index));
    EXPECT_EQ(materialRows(), expected);
}

TEST_F(DraftSynchronizerTest, TheMaterialsOfSeveralDraftsAreRewrittenAsEachDraftAlone)
{
    const int first = addDraft("1x1", 0);
    draft(first).WeightEntries[0] = { 1, 1.5 };
    const int second = addDraft("2x1", 0);
    draft(second).WeightEntries[0] = { 1, 2.5 };
    const int third = addDraft("3x1", 0);
    draft(third).WeightEntries[0] = { 1, 3.5 };
    draft(third).WeightEntries[1] = { 2, 4.5 };
    // Lies outside the range synchronized below and so gets no row of its own. It serves as a
    // second record for draft 3.
    const int thirdAgain = addDraft("3x1", 0);
    draft(thirdAgain).WeightEntries[0] = { 2, 6.25 };
    DraftSynchronizer drafts(m_storage, catalogue());
    ASSERT_TRUE(drafts.SyncDraftsInfo(first, third + 1, false, CDatabaseId()));
    run(QStringLiteral("update DraftMaterials set Weight = 9"));
    run(QStringLiteral("delete from DraftMaterials where DraftInfoId = 3 and MaterialId = 2"));
    run(QStringLiteral("insert into DraftMaterials (DraftInfoId, MaterialId, Weight) values (1, 1, 8)"));

    // Draft 3 gets its missing row, which its next record then rewrites; draft 1's first row
    // of the material is rewritten, not the one added after it; draft 2, not listed, keeps
    // its row although its id lies between the others.
    ASSERT_TRUE(drafts.SyncDraftMaterials(
        { { CDatabaseId(3), third }, { CDatabaseId(1), first }, { CDatabaseId(3), thirdAgain } }));
    // Material 2 of draft 3 is first added with 4.5 and then set to 6.25, so the later entry of
    // the list wins.
    EXPECT_EQ(materialRows(), QStringLiteral("1:1=1.5,1:1=8.0,2:1=9.0,3:1=3.5,3:2=6.25"));
}

TEST_F(DraftSynchronizerTest, ColumnsAreWrittenFromTheirBuilds)
{
    const int frameDraft = addDraft("1x1", 0);
    const int sleeveDraft = addDraft("100", 2, 0);
    // The outer diameter differs from the smallest opening, 83 against 82, so the minimum read
    // back at the end tells which of the two was written.
    draft(sleeveDraft).ExternalDiamMin = 83;
    draft(sleeveDraft).ApertureDiamMin = 82;
    draft(sleeveDraft).ApertureDiamMax = 83;
    // The values go by position and must match the column order of the table. The row only has to
    // exist, so that Locate finds it.
    run(QStringLiteral("insert into DraftsInfo values (1, 'old', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0)"));
    struct Case {
        long build;
        QString gated; // PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange
    };
    // Build 39 brings in both packing spaces, 42 the depth and 43 the flange flag, stored as -1
    // for true. A column still at its reset value was not written.
    const Case cases[] = {
        { 38, QStringLiteral("1.0:1.0:1.0:0") },
        { 39, QStringLiteral("60.0:80.0:1.0:0") },
        { 42, QStringLiteral("60.0:80.0:40.0:0") },
        { 43, QStringLiteral("60.0:80.0:40.0:-1") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        // Without this reset, values written by an earlier build would stay and look as if the
        // current one had written them.
        run(QStringLiteral("update DraftsInfo set PackingSpaceX = 1, PackingSpaceY = 1, ExternalZ = 1, IsUseFlange = 0"));
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        // WriteDraftInfoColumns works through the caller's row: the table is opened and the row
        // located before it, and Save follows it.
        CatalogueRowSync sync(m_storage);
        ASSERT_TRUE(sync.Open(QStringLiteral("DraftsInfo")));
        ASSERT_TRUE(sync.Locate(QStringLiteral("DraftInfoId = 1")));
        ASSERT_TRUE(DraftSynchronizer(m_storage, catalogue()).WriteDraftInfoColumns(sync, frameDraft));
        ASSERT_TRUE(sync.Save());
        sync.rows().Close();
        EXPECT_EQ(column(QStringLiteral("select PackingSpaceX || ':' || PackingSpaceY || ':' || ExternalZ || ':' || "
                                        "IsUseFlange as n from DraftsInfo")),
            c.gated);
    }

    // A sleeve draft keeps its own opening range, not its outer diameter.
    CatalogueRowSync sync(m_storage);
    ASSERT_TRUE(sync.Open(QStringLiteral("DraftsInfo")));
    ASSERT_TRUE(sync.Locate(QStringLiteral("DraftInfoId = 1")));
    ASSERT_TRUE(DraftSynchronizer(m_storage, catalogue()).WriteDraftInfoColumns(sync, sleeveDraft));
    ASSERT_TRUE(sync.Save());
    sync.rows().Close();
    EXPECT_EQ(column(QStringLiteral("select ApertureDiamMin || '-' || ApertureDiamMax as n from DraftsInfo")),
        QStringLiteral("82.0-83.0"));
}

} // namespace
