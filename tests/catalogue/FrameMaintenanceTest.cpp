/*
 * Checks the repairs that rewrite stored frames, transits, cover plates, flanges and draft
 * materials from the catalogue's records. Each test spoils or removes rows with plain SQL, calls
 * the repair and compares the tables with the records. The ids kept beside the records are shared
 * state: syncing a frame writes its id there, and the cover plate repair needs the plates' ids in
 * place beforehand. Where a row that a repair depends on is gone, the tests expect it to return
 * false.
 */
#include "catalogue/sync/FrameMaintenance.h"

#include "UpgradeDatabase.h"

namespace {

class FrameMaintenanceTest : public UpgradeDatabase {
protected:
    FrameMaintenance maintenance() { return FrameMaintenance(m_storage, catalogue()); }
    // The text goes straight after "from", so it is either a table name alone or a table name
    // followed by a where clause.
    long count(const QString& sql)
    {
        return number(QStringLiteral("select count(*) as n from ") + sql);
    }
};

TEST_F(FrameMaintenanceTest, AFrameIsFoundByItsNamesInAnyLetterCaseAndAddedWhenMissing)
{
    // Frame record 103 is class 24's frame "SET".
    const FrameRecord& record = catalogue().FrameCatalogue[103];
    ASSERT_STREQ(record.FrameType, "SET");
    run(QStringLiteral("update Frames set PackingX = 1 where FrameId = %1")
            .arg(frameOf(24, "SET")));
    const long frames = count(QStringLiteral("Frames"));

    // Both names are passed in lower case. The unchanged frame count shows that the stored row was
    // updated and not added a second time, and PackingX must return from 1 to the record's value.
    ASSERT_TRUE(maintenance().SyncFrameByName(
        QString::fromUtf8(catalogue().ClassCatalogue[24].Name).toLower(), QStringLiteral("set")));
    EXPECT_EQ(count(QStringLiteral("Frames")), frames);
    EXPECT_EQ(catalogue().FrameCatalogue.id(103).GetValue(), frameOf(24, "SET"));
    EXPECT_EQ(number(QStringLiteral("select round(PackingX) as n from Frames where FrameId = %1")
                         .arg(frameOf(24, "SET"))),
        std::lround(record.PackingX));

    // A type no record of the class has writes nothing, even where such a row exists.
    run(QStringLiteral("update Frames set FrameType = 'X9' where FrameId = %1")
            .arg(frameOf(24, "1")));
    EXPECT_FALSE(maintenance().SyncFrameByName(
        QString::fromUtf8(catalogue().ClassCatalogue[24].Name), QStringLiteral("X9")));
    EXPECT_FALSE(
        maintenance().SyncFrameByName(QStringLiteral("нет класса"), QStringLiteral("SET")));

    run(QStringLiteral("delete from Frames where FrameId = %1").arg(frameOf(24, "SET")));
    ASSERT_TRUE(maintenance().SyncFrameByName(
        QString::fromUtf8(catalogue().ClassCatalogue[24].Name), QStringLiteral("SET")));
    EXPECT_EQ(count(QStringLiteral("Frames")), frames);
    // The added row need not have the id of the deleted one, so the id beside the record has to
    // follow the new row.
    EXPECT_EQ(catalogue().FrameCatalogue.id(103).GetValue(), frameOf(24, "SET"));
}

TEST_F(FrameMaintenanceTest, TransitsGetTheClassOfTheirFrameAndAMissingFrameFailsTheFill)
{
    const long onFrame = addTransit(QStringLiteral("Т-1"), frameOf(0, "2"), 0);
    ASSERT_TRUE(maintenance().FillTransitClassIds());
    EXPECT_EQ(
        number(
            QStringLiteral("select ClassId as n from Transit where TransitId = %1").arg(onFrame)),
        number(QStringLiteral("select ClassId as n from Classes where Name = %1")
                   .arg(classLiteral(0))));

    // The transit added above hangs on another frame. Removing the frame of record 187 is still
    // enough to make the whole fill return false.
    run(QStringLiteral("delete from Frames where FrameId = %1")
            .arg(frameOf(catalogue().FrameCatalogue[187].ClassIndex,
                catalogue().FrameCatalogue[187].FrameType)));
    EXPECT_FALSE(maintenance().FillTransitClassIds());
}

TEST_F(FrameMaintenanceTest, CoverPlatesAndFlangesComeFromTheRecords)
{
    run(QStringLiteral("update Frames set CoverPlateId = null"));
    // Turns 0 into 1 and 1 into 0, so every draft's flag is the opposite of what it was and the
    // repair has to write it back.
    run(QStringLiteral("update DraftsInfo set IsUseFlange = 1 - IsUseFlange"));
    // The cover plate copy of the same step wrote the plates' ids back.
    const auto& plates = catalogue().CoverPlateCatalogue;
    for (int index = 0; index < plates.size(); ++index)
        plates.id(index) = CDatabaseId(
            number(QStringLiteral("select CoverPlateId as n from CoverPlates where Name = '%1'")
                       .arg(QString::fromUtf8(plates[index].Name))));
    // In one transaction, as the upgrade steps run the repairs.
    ASSERT_TRUE(m_storage.BeginTrans());

    EXPECT_TRUE(maintenance().UpdateFrameCoverPlates());
    ASSERT_TRUE(maintenance().UpdateDraftFlanges());

    // An index at or beyond the number of plates means that the frame has no cover plate. With 3
    // plates, indexes 0 to 2 would count and 3 would not.
    long covered = 0;
    for (const FrameRecord& frame : catalogue().FrameCatalogue)
        covered += frame.CoverPlateIndex < plates.size() ? 1 : 0;
    EXPECT_EQ(count(QStringLiteral("Frames where CoverPlateId is not null")), covered);
    const FrameRecord& first = catalogue().FrameCatalogue[32];
    // Record 32 must name an existing plate, because its index is used directly to read the
    // plate's id.
    EXPECT_EQ(number(QStringLiteral("select CoverPlateId as n from Frames where FrameId = %1")
                         .arg(frameOf(first.ClassIndex, first.FrameType))),
        plates.id(first.CoverPlateIndex).GetValue());
    const DraftRecord& draft = catalogue().DraftCatalogue[0];
    // Both sides are reduced to 0 or 1, so the comparison does not depend on which nonzero value
    // stands for true.
    EXPECT_EQ(
        number(
            QStringLiteral("select (IsUseFlange <> 0) as n from DraftsInfo where DraftInfoId = %1")
                .arg(linkedDraft(frameOf(0, "2"), QString::fromUtf8(draft.DraftInfoName)))),
        draft.IsUseFlange != 0 ? 1 : 0);
    EXPECT_TRUE(m_storage.CommitTrans());
}

TEST_F(FrameMaintenanceTest, DraftMaterialsAreRemovedOrMovedAndAMissingDraftFailsTheRemoval)
{
    const FrameRecord& frame = catalogue().FrameCatalogue[0];
    const long draft = linkedDraft(frameOf(frame.ClassIndex, frame.FrameType),
        QString::fromUtf8(catalogue().DraftCatalogue[frame.FirstDraftIndex].DraftInfoName));
    const int material
        = catalogue().DraftCatalogue[frame.FirstDraftIndex].WeightEntries[0].MaterialId;
    // The material must be present at the start, otherwise the count of zero after the removal
    // would prove nothing.
    ASSERT_GT(count(QStringLiteral("DraftMaterials where DraftInfoId = %1 and MaterialId = %2")
                        .arg(draft)
                        .arg(material)),
        0);

    ASSERT_TRUE(maintenance().SyncFrameDraftMaterials(0, 0, material));
    EXPECT_EQ(count(QStringLiteral("DraftMaterials where DraftInfoId = %1 and MaterialId = %2")
                        .arg(draft)
                        .arg(material)),
        0);
    // Only the one material may go; the draft keeps its others.
    EXPECT_GT(count(QStringLiteral("DraftMaterials where DraftInfoId = %1").arg(draft)), 0);

    const FrameRecord& moved = catalogue().FrameCatalogue[181];
    const long movedDraft = linkedDraft(frameOf(moved.ClassIndex, moved.FrameType),
        QString::fromUtf8(catalogue().DraftCatalogue[moved.FirstDraftIndex].DraftInfoName));
    // The move has to reach two tables, the draft's materials and the articles made from it, or an
    // article would keep a material that its draft no longer has.
    ASSERT_TRUE(maintenance().SetFrameDraftsMaterial());
    EXPECT_EQ(count(QStringLiteral("DraftMaterials where DraftInfoId = %1 and MaterialId <> 5")
                        .arg(movedDraft)),
        0);
    EXPECT_EQ(
        count(
            QStringLiteral("Articles where DraftInfoId = %1 and MaterialId <> 5").arg(movedDraft)),
        0);

    // Only the link to the frame is deleted, not the draft itself. The draft is found through its
    // frame, so this alone makes the removal fail.
    run(QStringLiteral("delete from FramesDraftsInfo where DraftInfoId = %1").arg(draft));
    EXPECT_FALSE(maintenance().SyncFrameDraftMaterials(0, 0, material));
}

} // namespace
