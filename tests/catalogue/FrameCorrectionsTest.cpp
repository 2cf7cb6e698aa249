/*
 * Checks the corrections that bring stored drafts and frames back in line with the catalogue's
 * records. Each test first overwrites the columns in question with marker values in every row,
 * then runs the corrections, so a marker that survives shows an untouched row. Expected sizes and
 * types are read from the records, which ties the tests to certain record indexes but not to the
 * values held there.
 */
#include "catalogue/sync/FrameCorrections.h"

#include "UpgradeDatabase.h"

#include <cmath>

namespace {

class FrameCorrectionsTest : public UpgradeDatabase {
protected:
    FrameCorrections corrections() { return FrameCorrections(m_storage, catalogue()); }
    // Packs four columns into one string, so one comparison shows both what changed and what did
    // not. The numbers come back with a decimal, as in "1.0/2.0/3.0/4.0", which is why the
    // expectations are formatted with one digit.
    std::string sizes(long draftId)
    {
        return rows(QStringLiteral("select ExternalX || '/' || ExternalY || '/' || ApertureY || "
                                   "'/' || ExternalZ as n from "
                                   "DraftsInfo where DraftInfoId = %1")
                        .arg(draftId));
    }
};

TEST_F(FrameCorrectionsTest, EachDraftCorrectionChangesOnlyTheDraftsItNames)
{
    // Class 5's frame "1" has a draft "1x1"; class 0's frame "2" a draft "2x1" and "2x2".
    const long oneByOne = linkedDraft(frameOf(5, "1"), QStringLiteral("1x1"));
    const long twoByOne = linkedDraft(frameOf(0, "2"), QStringLiteral("2x1"));
    const long twoByTwo = linkedDraft(frameOf(0, "2"), QStringLiteral("2x2"));
    ASSERT_GT(oneByOne, 0);
    run(QStringLiteral(
        "update DraftsInfo set ExternalX = 1, ExternalY = 2, ApertureY = 3, ExternalZ = 4"));
    FrameCorrections fix = corrections();
    // In one transaction, as the upgrade steps run the corrections.
    ASSERT_TRUE(m_storage.BeginTrans());

    ASSERT_TRUE(fix.UpdateFrameDraftsApertureY());
    ASSERT_TRUE(fix.UpdateFrameDraftsExternalXY());
    ASSERT_TRUE(fix.UpdateFrameDraftsExternalXApertureY());

    const DraftRecord& one = catalogue().DraftCatalogue[244];
    const DraftRecord& two = catalogue().DraftCatalogue[0];
    // Only the third value, ApertureY, may differ from the markers 1, 2, 3 and 4.
    EXPECT_EQ(sizes(oneByOne),
        QStringLiteral("1.0/2.0/%1/4.0").arg(one.ApertureY, 0, 'f', 1).toStdString());
    // Here the external width and height come from the record, while ApertureY keeps its marker 3.
    EXPECT_EQ(sizes(twoByOne),
        QStringLiteral("%1/%2/3.0/4.0")
            .arg(two.ExternalX, 0, 'f', 1)
            .arg(two.ExternalY, 0, 'f', 1)
            .toStdString());
    // The second draft of the same frame keeps all its markers, so the corrections select by draft
    // name and not just by frame.
    EXPECT_EQ(sizes(twoByTwo), "1.0/2.0/3.0/4.0");

    // Runs after the comparisons above, because it changes ExternalZ on every draft of this frame
    // and they still expect the marker 4 there.
    ASSERT_TRUE(fix.UpdateFrameDraftsExternalZ());
    EXPECT_EQ(number(QStringLiteral(
                  "select count(*) as n from DraftsInfo, FramesDraftsInfo where "
                  "FramesDraftsInfo.DraftInfoId = DraftsInfo.DraftInfoId and FrameId = %1 and "
                  "ExternalZ = 4")
                         .arg(frameOf(0, "2"))),
        0);
    // Comparing whole hundredths keeps floating point noise out of the result.
    EXPECT_EQ(number(QStringLiteral(
                  "select round(ExternalZ * 100) as n from DraftsInfo where DraftInfoId = %1")
                         .arg(twoByTwo)),
        std::lround(catalogue().DraftCatalogue[1].ExternalZ * 100));
    EXPECT_TRUE(m_storage.CommitTrans());
}

TEST_F(FrameCorrectionsTest, InactiveFramesAreDeactivatedOnlyInTheirOwnClass)
{
    // Frame record 8, type "2" of class 1, is inactive; class 0 has an active frame "2".
    ASSERT_EQ(catalogue().FrameCatalogue[8].IsActive, 0);
    run(QStringLiteral("update Frames set IsActive = 1, ExType = 9, ExImgJpg = 'old.jpg'"));

    ASSERT_TRUE(corrections().DeactivateFrames());
    ASSERT_TRUE(corrections().UpdateFramesExTypes());

    EXPECT_EQ(number(QStringLiteral("select IsActive as n from Frames where FrameId = %1")
                         .arg(frameOf(1, "2"))),
        0);
    EXPECT_EQ(number(QStringLiteral("select IsActive as n from Frames where FrameId = %1")
                         .arg(frameOf(0, "2"))),
        1);
    long inactive = 0;
    for (const FrameRecord& frame : catalogue().FrameCatalogue)
        inactive += frame.IsActive == 0 ? 1 : 0;
    // The equal totals show that no frame beyond the inactive records was switched off.
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from Frames where IsActive = 0")), inactive);
    const FrameRecord& first = catalogue().FrameCatalogue[0];
    EXPECT_EQ(
        rows(QStringLiteral("select ExImgJpg || ':' || ExType as n from Frames where FrameId = %1")
                 .arg(frameOf(0, first.FrameType))),
        QStringLiteral("%1:%2")
            .arg(QString::fromUtf8(first.ExImgJpg))
            .arg(first.ExType)
            .toStdString());
    // Every frame started with type 9, so a single one left would be a frame the correction did
    // not reach.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames where ExType = 9")), 0);
}

} // namespace
