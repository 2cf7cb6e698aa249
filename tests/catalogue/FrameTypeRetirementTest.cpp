/*
 * Runs RetireFrameTypes on a database that still holds odd-numbered frame types in three classes
 * and reads the outcome back through SQL. The fixture's constructor adds the old frames with their
 * drafts and dependent rows, then a test places transits on them, starts the run and compares what
 * the transits point to afterwards. Two tests expect success, including for transits that have no
 * draft; the last expects a failed run to leave both the tables and the ids in the catalogue as
 * they were. Values that must survive are read before the run, while frames a transit should end
 * on are looked up after it.
 */
#include "catalogue/sync/FrameTypeRetirement.h"

#include "UpgradeDatabase.h"

namespace {

constexpr int kFirst = 2; // the affected classes, as class records
constexpr int kSecond = 3;
constexpr int kThird = 4;
constexpr int kOther = 5; // a class with a frame "1" and a draft "1x1" of its own

/// A database whose affected classes still have the frames "1", "3", "5" and "7", each with
/// its one draft, and the frame material rows of build 25. Its DraftsInfo has today's
/// columns, which must all be written: "BUILD#" is the first build that writes them, not 25.
class FrameTypeRetirementTest : public UpgradeDatabase {
protected:
    FrameTypeRetirementTest()
    {
        setBuild(43);
        run(QStringLiteral(
            "create table FramesMaterials(FrameId Long not null, MaterialId Long not null)"));
        // Gives twelve old frames, three classes times four types, with one draft, one material
        // row and one configuration row apiece. The dependent rows let a test detect references
        // left behind once the frames are deleted.
        for (int classIndex : { kFirst, kSecond, kThird }) {
            for (const char* type : { "1", "3", "5", "7" }) {
                const long frame = addFrame(classIndex, type);
                addDraft(QStringLiteral("%1x1").arg(QLatin1String(type)), frame);
                run(QStringLiteral(
                    "insert into FramesMaterials (FrameId, MaterialId) values (%1, 1)")
                        .arg(frame));
                run(QStringLiteral("insert into CustomConfigs (FrameId) values (%1)").arg(frame));
            }
        }
        // The unit of catalogue record 1 is what the transits start with; where units are
        // replaced, the tests expect the unit of record 0 instead.
        m_oldUnit = number(
            QStringLiteral("select ComprUnitId as n from CompressionUnits where Name = '%1'")
                .arg(QString::fromUtf8(catalogue().ComprUnitCatalogue[1].Name)));
    }

    /// A transit's frame type, draft name, whether frame and draft are linked, and its units.
    std::string transit(long id)
    {
        // A moved transit reads like "2:2x1:1:unit name", where the 1 counts the link rows between
        // its frame and its draft. The left join and ifnull keep a transit without a draft in the
        // result, but the inner join on Frames yields no row for a transit whose frame is null.
        return rows(QStringLiteral("select Frames.FrameType || ':' || ifnull(d.DraftInfoName, '') "
                                   "|| ':' || (select count(*) from "
                                   "FramesDraftsInfo l where l.FrameId = t.FrameId and "
                                   "l.DraftInfoId = t.DraftInfoId) || ':' || "
                                   "ifnull((select group_concat(c.Name) from SealedComprUnits s, "
                                   "CompressionUnits c where s.TransitId = "
                                   "t.TransitId and c.ComprUnitId = s.ComprUnitId), '') as n from "
                                   "Transit t join Frames on Frames.FrameId = "
                                   "t.FrameId left join DraftsInfo d on d.DraftInfoId = "
                                   "t.DraftInfoId where t.TransitId = %1")
                        .arg(id));
    }
    // Complements transit(), whose text holds just the frame type: type "2" exists in several
    // classes, so the id is needed to prove that a transit stayed in its own class.
    long transitFrame(long id)
    {
        return number(
            QStringLiteral("select FrameId as n from Transit where TransitId = %1").arg(id));
    }
    /// A transit of class record `classIndex` on its frame `type` and the draft `draft` linked
    /// there (or, when it has no such link, a new unlinked draft of that name).
    long transitOn(int classIndex, const char* type, const QString& draft)
    {
        const long frame = frameOf(classIndex, type);
        long draftId = linkedDraft(frame, draft);
        if (draftId < 0)
            draftId = addDraft(draft, 0);
        // The name combines class, type and draft, for example "Т-3-1-1x1" for kSecond, so that
        // transits of different cases can be told apart.
        return addTransit(
            QStringLiteral("Т-%1-%2-%3").arg(classIndex).arg(QLatin1String(type), draft), frame,
            draftId, m_oldUnit);
    }

    long m_oldUnit = 0;
};

TEST_F(FrameTypeRetirementTest, EveryTransitMovesByTheRuleTableAndTheRetiredFramesGo)
{
    const QString oldUnit = QString::fromUtf8(catalogue().ComprUnitCatalogue[1].Name);
    const QString newUnit = QString::fromUtf8(catalogue().ComprUnitCatalogue[0].Name);
    struct Case {
        int classIndex;
        const char* type;
        const char* draft;
        const char* expectedType;
        const char* expectedDraft;
        bool unitsReplaced;
    };
    // In the second and third class an odd type moves to the next even one, so "1x1" becomes
    // "2x1"; in the first class types 1, 2 and 3 all move to 4, so "2x7" becomes "4x7". The part
    // of the draft name after the x is kept. Types that are already final keep their units too,
    // whereas the unlinked "1x1" of the other class keeps its type but gets a link and the new
    // unit.
    const Case cases[] = {
        { kSecond, "1", "1x1", "2", "2x1", true },
        { kThird, "1", "1x1", "2", "2x1", true },
        { kFirst, "1", "1x1", "4", "4x1", true },
        { kFirst, "2", "2x7", "4", "4x7", true },
        { kFirst, "3", "3x1", "4", "4x1", true },
        { kSecond, "5", "5X1", "6", "6x1", true },
        { kThird, "7", "7x1", "8", "8x1", true },
        { kThird, "2", "2+2x3", "2", "2+2x3", false },
        { kFirst, "6", "6x3", "6", "6x3", false },
        { kOther, "1", "1x1", "1", "1x1", true },
    };
    // Must precede the creation of the transits, so that the "5X1" case finds this linked draft
    // under its capital X. The expected "6x1" requires the rule to accept either case of the
    // letter.
    run(QStringLiteral("update DraftsInfo set DraftInfoName = '5X1' where DraftInfoId = %1")
            .arg(linkedDraft(frameOf(kSecond, "5"), QStringLiteral("5x1"))));
    std::vector<long> transits;
    for (const Case& c : cases) {
        const QString draft = QString::fromUtf8(c.draft);
        // The other class's transit is on a "1x1" that has lost its link.
        transits.push_back(c.classIndex == kOther
                ? addTransit(draft, frameOf(kOther, c.type), addDraft(draft, 0), m_oldUnit)
                : transitOn(c.classIndex, c.type, draft));
    }
    // A transit of the "1x1" draft that kept its link in another class is not touched.
    const long kept = transitOn(kOther, "1", QStringLiteral("1x1"));
    // Read before the run, since the later comparison has to show that the very same row is still
    // used and not another draft of that name.
    const long keptDraft = number(
        QStringLiteral("select DraftInfoId as n from Transit where TransitId = %1").arg(kept));

    ASSERT_TRUE(FrameTypeRetirement(m_storage, catalogue()).RetireFrameTypes())
        << m_storage.lastEngineError().toStdString();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.draft);
        const QString units = c.unitsReplaced ? newUnit : oldUnit;
        // The fixed 1 in the expected text demands exactly one link between the new frame and the
        // new draft, so a transit moved to an unlinked pair fails here.
        EXPECT_EQ(transit(transits[i]),
            QStringLiteral("%1:%2:1:%3")
                .arg(QLatin1String(c.expectedType), QLatin1String(c.expectedDraft), units)
                .toStdString());
        EXPECT_EQ(transitFrame(transits[i]), frameOf(c.classIndex, c.expectedType));
    }
    EXPECT_EQ(
        number(
            QStringLiteral("select DraftInfoId as n from Transit where TransitId = %1").arg(kept)),
        keptDraft);
    // The old unit must remain as well, in contrast to the unlinked "1x1" of the same class, whose
    // unit is replaced.
    EXPECT_EQ(transit(kept), QStringLiteral("1:1x1:1:%1").arg(oldUnit).toStdString());
    const QString retired
        = QStringLiteral(
            "select FrameId from Frames, Classes where Frames.ClassId = Classes.ClassId and "
            "Classes.Name in (%1, %2, %3) and FrameType in ('1', '3', '5', '7')")
              .arg(classLiteral(kFirst), classLiteral(kSecond), classLiteral(kThird));
    // The query is limited to the three affected classes, because the other class rightly keeps
    // its frame "1".
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from (%1)").arg(retired)), 0);
    for (const char* table : { "FramesMaterials", "CustomConfigs", "FramesDraftsInfo" })
        EXPECT_EQ(
            number(QStringLiteral(
                "select count(*) as n from %1 where FrameId not in (select FrameId from Frames)")
                       .arg(QLatin1String(table))),
            0)
            << table;
    // The drafts of the affected classes are new rows, linked as their records say.
    const int firstDraft = catalogue().FrameCatalogue[12].FirstDraftIndex;
    // Compares row ids, not names: the id held by the catalogue record must be that of the draft
    // now linked to the frame.
    EXPECT_EQ(linkedDraft(frameOf(kFirst, "2"),
                  QString::fromUtf8(catalogue().DraftCatalogue[firstDraft].DraftInfoName)),
        catalogue().DraftCatalogue.id(firstDraft).DraftInfoId.GetValue());
}

TEST_F(FrameTypeRetirementTest, TransitsOnRetiredFramesWithoutADraftSurvive)
{
    const long draftless
        = addTransit(QStringLiteral("без чертежа"), frameOf(kSecond, "3"), 0, m_oldUnit);
    const long firstClass = addTransit(QStringLiteral("первый"), frameOf(kFirst, "1"), 0);
    // Type "5" of the third class would move to "6", so deleting that frame first leaves the next
    // transit without a destination.
    run(QStringLiteral("delete from Frames where FrameId = %1").arg(frameOf(kThird, "6")));
    const long nowhere = addTransit(QStringLiteral("некуда"), frameOf(kThird, "5"), 0);

    ASSERT_TRUE(FrameTypeRetirement(m_storage, catalogue()).RetireFrameTypes())
        << m_storage.lastEngineError().toStdString();

    EXPECT_EQ(transitFrame(draftless), frameOf(kSecond, "4"));
    EXPECT_EQ(transitFrame(firstClass), frameOf(kFirst, "4"));
    // Its class has no frame to take it: the transit stays, without a frame.
    EXPECT_EQ(number(QStringLiteral(
                  "select count(*) as n from Transit where TransitId = %1 and FrameId is null")
                         .arg(nowhere)),
        1);
    // Moving a transit that has no draft must not drop its compression unit row.
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from SealedComprUnits where TransitId = %1")
                   .arg(draftless)),
        1);
}

TEST_F(FrameTypeRetirementTest, OneTransitWithoutAReplacementRollsEverythingBack)
{
    const long classZeroDraft = linkedDraft(
        frameOf(0, "2"), QString::fromUtf8(catalogue().DraftCatalogue[0].DraftInfoName));
    // A marker value on a draft outside the three affected classes: if the run rewrites this row
    // before it fails, the rollback has to bring 1.5 back.
    run(QStringLiteral("update DraftsInfo set ExternalX = 1.5 where DraftInfoId = %1")
            .arg(classZeroDraft));
    // This transit has a valid move to "2x1", so finding it unchanged afterwards shows that the
    // failure of the other one undoes it too.
    const long moved = transitOn(kSecond, "1", QStringLiteral("1x1"));
    transitOn(kFirst, "2", QStringLiteral("2x11")); // "4x11" does not exist
    // Row counts alone would miss a transit pointed at another frame or unit, so the sums of those
    // ids are compared as well.
    const QString counts
        = QStringLiteral("select (select count(*) from DraftsInfo) || '/' || (select count(*) from "
                         "FramesDraftsInfo) || '/' || (select "
                         "count(*) from Frames) || '/' || (select count(*) from FramesMaterials) "
                         "|| '/' || (select sum(FrameId) from "
                         "Transit) || '/' || (select sum(ComprUnitId) from SealedComprUnits) as n");
    const std::string before = rows(counts);

    EXPECT_FALSE(FrameTypeRetirement(m_storage, catalogue()).RetireFrameTypes());

    EXPECT_EQ(rows(counts), before);
    EXPECT_EQ(transit(moved),
        QStringLiteral("1:1x1:1:%1")
            .arg(QString::fromUtf8(catalogue().ComprUnitCatalogue[1].Name))
            .toStdString());
    EXPECT_EQ(rows(QStringLiteral("select ExternalX as n from DraftsInfo where DraftInfoId = %1")
                       .arg(classZeroDraft)),
        "1.5");
    // The ids in memory must be cleared along with the rollback, otherwise they would name draft
    // rows that no longer exist.
    for (int index = 0; index < catalogue().DraftCatalogue.size(); ++index)
        ASSERT_FALSE(catalogue().DraftCatalogue.id(index).DraftInfoId.IsValid()) << index;
}

} // namespace
