#include "catalogue/sync/FrameClassAdditions.h"

#include "UpgradeDatabase.h"

#include "catalogue/sync/DraftFixups.h"
#include "catalogue/sync/SleeveSynchronizer.h"

namespace {

/// A database from which the classes that later builds added are gone, with their frames,
/// drafts and links, as a database of an older build lacks them.
class FrameClassAdditionsTest : public UpgradeDatabase {
protected:
    void removeClass(int classIndex)
    {
        const QString frames
            = QStringLiteral("select FrameId from Frames, Classes where Frames.ClassId = "
                             "Classes.ClassId and Classes.Name = %1")
                  .arg(classLiteral(classIndex));
        run({ QStringLiteral("delete from DraftsInfo where DraftInfoId in (select DraftInfoId from "
                             "FramesDraftsInfo "
                             "where FrameId in (%1))")
                  .arg(frames),
            QStringLiteral("delete from Classes where Name = %1").arg(classLiteral(classIndex)) });
    }
    long count(const QString& sql)
    {
        return number(QStringLiteral("select count(*) as n from ") + sql);
    }
    /// The frames of class record `classIndex` and the drafts linked to them, as "frames/links".
    std::string framesAndLinks(int classIndex)
    {
        const QString frames = QStringLiteral(
            "Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = %1")
                                   .arg(classLiteral(classIndex));
        return QStringLiteral("%1/%2")
            .arg(count(frames))
            .arg(count(QStringLiteral("FramesDraftsInfo where FrameId in (select FrameId from %1)")
                           .arg(frames)))
            .toStdString();
    }
    /// What the catalogue lists for the same, over frame records `first` to `last`.
    std::string expected(int first, int last)
    {
        int links = 0;
        for (int index = first; index <= last; ++index) {
            const FrameRecord& frame = catalogue().FrameCatalogue[index];
            links += frame.EndDraftIndex - frame.FirstDraftIndex;
            if (frame.SecondFirstDraftIndex > 0 && frame.SecondEndDraftIndex > 0)
                links += frame.SecondEndDraftIndex - frame.SecondFirstDraftIndex;
        }
        return QStringLiteral("%1/%2").arg(last - first + 1).arg(links).toStdString();
    }
};

TEST_F(FrameClassAdditionsTest, TheAddedClassGetsItsFramesDraftsCombinationsAndSleeveLinks)
{
    removeClass(27);
    run(QStringLiteral("delete from SleeveCombinations"));
    // A build that writes every column today's Classes and Frames require.
    setBuild(131);

    ASSERT_TRUE(FrameClassAdditions(m_storage, catalogue()).AddClassWithFrames())
        << m_storage.lastEngineError().toStdString();

    EXPECT_EQ(framesAndLinks(27), expected(151, 154));
    EXPECT_EQ(
        count(QStringLiteral("SleeveCombinations")), catalogue().SleeveCombinationCatalogue.size());
    EXPECT_GT(count(QStringLiteral(
                  "ClassesSleeves, Classes where ClassesSleeves.ClassId = Classes.ClassId and "
                  "Classes.Name = %1")
                        .arg(classLiteral(27))),
        0);
    EXPECT_EQ(catalogue().FrameCatalogue.id(151).GetValue(),
        frameOf(27, catalogue().FrameCatalogue[151].FrameType));
}

TEST_F(FrameClassAdditionsTest, TheTwoAddedClassesGetTheirFramesAndTheirDraftsArticles)
{
    removeClass(34);
    removeClass(35);
    setBuild(131);

    ASSERT_TRUE(FrameClassAdditions(m_storage, catalogue()).AddTwoClassesWithFrames())
        << m_storage.lastEngineError().toStdString();

    EXPECT_EQ(framesAndLinks(34), expected(188, 192));
    EXPECT_EQ(framesAndLinks(35), expected(193, 208));
    const CDatabaseId draft = catalogue().DraftCatalogue.id(1168).DraftInfoId;
    ASSERT_TRUE(draft.IsValid());
    EXPECT_GT(count(QStringLiteral("Articles where DraftInfoId = %1").arg(draft.GetValue())), 0);
}

TEST_F(FrameClassAdditionsTest,
    SleeveCombinationsAndDraftRowsAreAddedWithoutLookingAndARefusedRowFails)
{
    run(QStringLiteral("delete from SleeveCombinations"));
    SleeveSynchronizer sleeves(m_storage, catalogue());
    // A range of records: the one combination that the catalogue of an older build ended
    // with, which is not the last of today's.
    ASSERT_TRUE(sleeves.AddSleeveCombinations(19, 20));
    EXPECT_EQ(rows(QStringLiteral("select s.Name || ':' || coalesce(c.SecondarySleeveId, '-') as n from "
                                  "SleeveCombinations c, Sleeves s where s.SleeveId = c.MainSleeveId")),
        catalogue().SleeveCatalogue[catalogue().SleeveCombinationCatalogue[19].MainSleeveIndex].Name
            + std::string(":-"));
    run(QStringLiteral("delete from SleeveCombinations"));
    ASSERT_TRUE(sleeves.AddSleeveCombinations(4));
    EXPECT_EQ(count(QStringLiteral("SleeveCombinations")), 4);
    // The pairs are unique: the same combinations again are refused.
    EXPECT_FALSE(sleeves.AddSleeveCombinations(1));

    const long drafts = count(QStringLiteral("DraftsInfo"));
    ASSERT_TRUE(DraftFixups(m_storage, catalogue()).AddDraftsInfoRange(1143, 1152));
    EXPECT_EQ(count(QStringLiteral("DraftsInfo")), drafts + 10);
    EXPECT_EQ(
        rows(QStringLiteral("select DraftInfoName as n from DraftsInfo where DraftInfoId = %1")
                 .arg(catalogue().DraftCatalogue.id(1152).DraftInfoId.GetValue())),
        catalogue().DraftCatalogue[1152].DraftInfoName);
}

} // namespace
