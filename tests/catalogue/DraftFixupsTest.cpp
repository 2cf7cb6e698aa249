/*
 * Tests the corrections DraftFixups makes to the draft rows of an existing database. Each test
 * first spoils or removes rows, runs one correction and then reads the rows back, comparing them
 * with the built-in records or with records changed for the test. Drafts are found by class or
 * sleeve name plus draft name, because their ids depend on the database. Rows that must stay as
 * they are get marker values, so that an unwanted write shows.
 */
#include "catalogue/sync/DraftFixups.h"

#include "UpgradeDatabase.h"

#include <cmath>
#include <vector>

namespace {

/// The built-in catalogue with draft records of its own, which a test may change.
class ChangedDrafts {
public:
    // The copied catalogue is given a new draft table over this object's own vectors, so changes
    // made later through operator[] reach the corrections while the shared records stay as they
    // are. m_ids is sized from m_records and must therefore be declared after it.
    explicit ChangedDrafts(const BuiltinCatalogue& catalogue)
        : m_records(catalogue.DraftCatalogue.begin(), catalogue.DraftCatalogue.end())
        , m_ids(m_records.size())
        , m_catalogue(catalogue)
    {
        m_catalogue.DraftCatalogue = BuiltinTable<DraftRecord, DraftIds>(m_records, m_ids);
    }
    DraftRecord& operator[](int index) { return m_records[static_cast<std::size_t>(index)]; }
    const BuiltinCatalogue& catalogue() const { return m_catalogue; }

private:
    std::vector<DraftRecord> m_records;
    std::vector<DraftIds> m_ids;
    BuiltinCatalogue m_catalogue;
};

class DraftFixupsTest : public UpgradeDatabase {
protected:
    QString draftName(int index) const
    {
        return QString::fromUtf8(catalogue().DraftCatalogue[index].DraftInfoName);
    }
    /// The id of draft record `index` of class record `classIndex`, found by the names.
    long classDraft(int classIndex, int index)
    {
        // A draft linked to several frames of the class would come back once per link, hence
        // distinct. Passing both names in one arg call keeps a percent sign and digit in the first
        // from being taken for a placeholder.
        return number(QStringLiteral(
            "select distinct DraftsInfo.DraftInfoId as n from DraftsInfo, FramesDraftsInfo, "
            "Frames, Classes where DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
            "FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and "
            "Classes.Name = %1 and DraftInfoName = '%2'")
                          .arg(classLiteral(classIndex), draftName(index)));
    }
    /// The id of draft record `index` of sleeve record `sleeveIndex`.
    long sleeveDraft(int sleeveIndex, int index)
    {
        return number(QStringLiteral(
            "select DraftsInfo.DraftInfoId as n from DraftsInfo, SleevesTypes, Sleeves where "
            "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId and SleevesTypes.SleeveId = "
            "Sleeves.SleeveId and Sleeves.Name = '%1' and DraftInfoName = '%2'")
                          .arg(QString::fromUtf8(catalogue().SleeveCatalogue[sleeveIndex].Name),
                              draftName(index)));
    }
    /// The corrected columns of draft row `id`, in hundredths of a millimetre.
    std::string diameters(long id)
    {
        // Whole hundredths compare as text without rounding noise: 22.5 becomes 2250.0. SQL round
        // returns a floating value, which is why the expected side prints one decimal.
        return rows(QStringLiteral(
            "select round(ApertureDiamMin * 100) || '/' || round(ApertureDiamMax * 100) || '/' || "
            "round(ExternalDiamMin * 100) || '/' || round(ExternalDiamMax * 100) || '/' || "
            "round(ExternalZ * 100) as n from DraftsInfo where DraftInfoId = %1")
                        .arg(id));
    }
    static std::string expectedDiameters(const DraftRecord& record)
    {
        const auto hundredths
            = [](double v) { return QString::number(std::round(v * 100), 'f', 1); };
        return QStringList { hundredths(record.ApertureDiamMin), hundredths(record.ApertureDiamMax),
            hundredths(record.ExternalDiamMin), hundredths(record.ExternalDiamMax),
            hundredths(record.ExternalZ) }
            .join(QLatin1Char('/'))
            .toStdString();
    }
};

TEST_F(DraftFixupsTest, SplitMovesTheFirstFrameWithItsTransitsToANewDraft)
{
    setBuild(109);
    const int split = 1309;
    const long frameF = frameOf(catalogue().DraftCatalogue[split].ClassIndex, "2");
    const long frameG = frameOf(catalogue().DraftCatalogue[split].ClassIndex, "4");
    const long old = linkedDraft(frameF, draftName(split));
    ASSERT_GT(old, 0);
    const long onF1 = addTransit(QStringLiteral("F-1"), frameF, old);
    const long onF2 = addTransit(QStringLiteral("F-2"), frameF, old);
    const long onG = addTransit(QStringLiteral("G"), frameG, old);
    // The draft's articles are replaced by one for each frame, so it is plain which of them moves.
    run({ QStringLiteral("delete from Articles where DraftInfoId = %1").arg(old),
        QStringLiteral("insert into Articles (Name, DraftInfoId, FrameId) values ('А-F', %1, %2)")
            .arg(old)
            .arg(frameF),
        QStringLiteral("insert into Articles (Name, DraftInfoId, FrameId) values ('А-G', %1, %2)")
            .arg(old)
            .arg(frameG) });
    // The next draft of the class is missing from this database.
    const long missing = linkedDraft(frameF, draftName(split + 1));
    // Rows that refer to the draft go before the draft itself.
    run({ QStringLiteral("delete from Articles where DraftInfoId = %1").arg(missing),
        QStringLiteral("delete from FramesDraftsInfo where DraftInfoId = %1").arg(missing),
        QStringLiteral("delete from DraftsInfo where DraftInfoId = %1").arg(missing) });

    ASSERT_TRUE(DraftFixups(m_storage, catalogue()).SplitClassDrafts());

    const DraftIds& ids = catalogue().DraftCatalogue.id(split);
    // The old id stays in DraftInfoId and the new draft's goes to NewDraftInfoId. Both transits on
    // the frame of type 2 follow the new draft, and the one on type 4 keeps the old.
    EXPECT_EQ(ids.DraftInfoId.GetValue(), old);
    const long fresh = ids.NewDraftInfoId.GetValue();
    EXPECT_GT(fresh, old);
    EXPECT_EQ(linkedDraft(frameF, draftName(split)), fresh);
    EXPECT_EQ(rows(QStringLiteral("select DraftInfoId as n from Transit where TransitId in (%1, "
                                  "%2, %3) order by TransitId")
                       .arg(onF1)
                       .arg(onF2)
                       .arg(onG)),
        QStringLiteral("%1,%1,%2").arg(fresh).arg(old).toStdString());
    EXPECT_EQ(
        rows(QStringLiteral("select Name as n from Articles where DraftInfoId = %1").arg(old)),
        "А-G");
    // A missing draft is skipped without ending the run: the one after it gets its new id as
    // usual.
    EXPECT_FALSE(catalogue().DraftCatalogue.id(split + 1).NewDraftInfoId.IsValid());
    EXPECT_TRUE(catalogue().DraftCatalogue.id(split + 2).NewDraftInfoId.IsValid());
}

TEST_F(DraftFixupsTest, DiameterCorrectionRoundsToHundredthsAndKeepsTheLastDraftOfASleeveBlock)
{
    setBuild(50);
    ChangedDrafts drafts(catalogue());
    // 22.5 must come through unchanged, while 47.126 has a third decimal to be rounded away and is
    // expected as 47.13, that is 4713 hundredths.
    drafts[1016].ApertureDiamMin = 22.5;
    drafts[1016].ExternalDiamMax = 47.126;
    // Marks every row with 1 to 5. A row that is not corrected then reads
    // 100.0/200.0/300.0/400.0/500.0, as is expected of record 1022, the last of its sleeve's
    // block.
    run(QStringLiteral(
        "update DraftsInfo set ApertureDiamMin = 1, ApertureDiamMax = 2, ExternalDiamMin = 3, "
        "ExternalDiamMax = 4, ExternalZ = 5"));
    const long lastOfBlock = sleeveDraft(0, 1022);
    const long classDraftId = classDraft(11, 712);
    const long sleeveDraftId = sleeveDraft(0, 1016);
    const long otherSleeveBlock = sleeveDraft(4, 1072);
    ASSERT_GT(lastOfBlock, 0);

    DraftFixups(m_storage, drafts.catalogue()).CorrectDraftDiameters();

    EXPECT_EQ(diameters(classDraftId), expectedDiameters(drafts[712]));
    EXPECT_EQ(diameters(otherSleeveBlock), expectedDiameters(drafts[1072]));
    EXPECT_EQ(
        rows(QStringLiteral(
            "select ApertureDiamMin || '/' || round(ExternalDiamMax * 100) as n from DraftsInfo "
            "where DraftInfoId = %1")
                 .arg(sleeveDraftId)),
        "22.5/4713.0");
    EXPECT_EQ(diameters(lastOfBlock), "100.0/200.0/300.0/400.0/500.0");
}

TEST_F(DraftFixupsTest, ApertureMinCorrectionSucceedsWhetherOrNotTheDraftIsThere)
{
    // The case with the draft present has to run first: the second pass renames it, after which
    // the search by name finds nothing. That is also why the id is read before the renaming.
    for (bool present : { true, false }) {
        SCOPED_TRACE(present);
        const long id = classDraft(22, 761);
        if (!present)
            run(QStringLiteral(
                "update DraftsInfo set DraftInfoName = 'другой' where DraftInfoId = %1")
                    .arg(id));
        run(QStringLiteral("update DraftsInfo set ApertureDiamMin = 1.25 where DraftInfoId = %1")
                .arg(id));

        EXPECT_TRUE(DraftFixups(m_storage, catalogue()).CorrectDraftApertureMin());

        // When the draft cannot be found, 1.25 must survive and the result is still true.
        const double expected = present ? catalogue().DraftCatalogue[761].ApertureDiamMin : 1.25;
        EXPECT_EQ(
            number(QStringLiteral(
                "select round(ApertureDiamMin * 100) as n from DraftsInfo where DraftInfoId = %1")
                       .arg(id)),
            std::lround(expected * 100));
    }
}

TEST_F(DraftFixupsTest, ClassDraftRefreshStoresNoHalfWrittenRow)
{
    setBuild(23);
    ChangedDrafts drafts(catalogue());
    // The path is longer than its column: the row cannot take all its columns.
    const std::string longPath(300, 'p');
    drafts[549].DxfPath = longPath.c_str();
    drafts[549].ApertureNumX = 7; // written before the path
    const long good = classDraft(9, 548);
    const long bad = classDraft(9, 549);
    // 1.5 marks both rows as not yet refreshed.
    run(QStringLiteral("update DraftsInfo set ExternalX = 1.5 where DraftInfoId in (%1, %2)")
            .arg(good)
            .arg(bad));

    EXPECT_TRUE(DraftFixups(m_storage, drafts.catalogue()).RefreshClassDrafts(9, 548, 671));

    EXPECT_EQ(number(QStringLiteral(
                  "select round(ExternalX * 100) as n from DraftsInfo where DraftInfoId = %1")
                         .arg(good)),
        std::lround(drafts[548].ExternalX * 100));
    // Neither the 7 nor the record's ExternalX may be there. The columns written before the
    // failing path are dropped with the rest, and the refresh as a whole still reports success.
    EXPECT_EQ(
        rows(QStringLiteral(
            "select ApertureNumX || '/' || ExternalX as n from DraftsInfo where DraftInfoId = %1")
                 .arg(bad)),
        QStringLiteral("%1/1.5").arg(catalogue().DraftCatalogue[549].ApertureNumX).toStdString());
}

TEST_F(DraftFixupsTest, DraftPartsAreAddedInTheRecordsOrderAndAMissingDraftFails)
{
    setBuild(87);
    // Leaves the table empty, so the rowid order below is the order in which this run added the
    // parts.
    run(QStringLiteral("delete from FramesParts"));

    ASSERT_TRUE(DraftFixups(m_storage, catalogue()).AddDraftParts(10, 672, 712));

    QStringList expected;
    for (int index = 672; index < 712; ++index) {
        for (const DraftPartEntry& part : catalogue().DraftCatalogue[index].PartEntries) {
            // The first entry without a positive part id ends the list; entries behind it do not
            // count.
            if (part.PartId <= 0)
                break;
            expected << QStringLiteral("%1:%2x%3")
                            .arg(classDraft(10, index))
                            .arg(part.PartId)
                            .arg(part.Amount);
        }
    }
    EXPECT_EQ(column(QStringLiteral("select DraftInfoId || ':' || PartId || 'x' || Amount as n "
                                    "from FramesParts order by rowid")),
        expected.join(QLatin1Char(',')));
    EXPECT_EQ(catalogue().DraftCatalogue.id(672).DraftInfoId.GetValue(), classDraft(10, 672));

    // Renaming hides the draft from the search by name, which fails the call for the range 690 to
    // 691 that holds just this record.
    run(QStringLiteral("update DraftsInfo set DraftInfoName = 'нет' where DraftInfoId = %1")
            .arg(classDraft(10, 690)));
    EXPECT_FALSE(DraftFixups(m_storage, catalogue()).AddDraftParts(10, 690, 691));
}

} // namespace
