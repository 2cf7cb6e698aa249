/*
 * Stores cover plates and compression units placed in a transit, loads them back and checks what
 * failing writes leave behind. A mapper is bound to a database and one object; Save also takes the
 * transit id and an updatable recordset, Load a recordset joined with the catalogue. The first
 * save gives the object its id, and later saves use that id to update the same row. Compression
 * units go through a mapper of their own, which also covers their corner and weight.
 */
#include "persistence/CJBSSealedObject_Serializator.h"

#include "TransitPartsFixture.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CJBSSealedObject.h"
#include "persistence/CJBSSealedComprUnit_Serializator.h"

namespace {

// The transit mapper's queries over the placed cover plates and compression units: a load
// joins the catalogue rows, a save works on the table alone.
const QString coverPlateLoad = QStringLiteral(
    "select distinct SealedCoverPlates.SealedPosId, SealedCoverPlates.TransitId, SealedCoverPlates.CoverPlateId as "
    "SealingEntryId, SealedCoverPlates.TopLeftX, SealedCoverPlates.TopLeftY, CoverPlates.Name, Frames.PackingX as "
    "ExternalX, Frames.PackingY as ExternalY, CoverPlates.PackPlanImg, 0 as ExclLeftX, 0 as ExclBottomY, 0 as "
    "ExclExternalX, 0 as ExclExternalY from SealedCoverPlates, CoverPlates, Frames where "
    "SealedCoverPlates.CoverPlateId = CoverPlates.CoverPlateId and Frames.CoverPlateId = CoverPlates.CoverPlateId "
    "and SealedCoverPlates.TransitId = 1");
// The plate's catalogue id is renamed to SealingEntryId, the same name the compression unit
// queries use, so rows of both kinds offer it under one column name.
const QString coverPlateSave = QStringLiteral(
    "select SealedCoverPlates.SealedPosId, SealedCoverPlates.TransitId, SealedCoverPlates.CoverPlateId as "
    "SealingEntryId, SealedCoverPlates.TopLeftX, SealedCoverPlates.TopLeftY from SealedCoverPlates where "
    "TransitId = 1");
// %1 takes the expression for the weight, so a test can put Null there without changing the
// catalogue row.
const QString unitLoad = QStringLiteral(
    "select SealedComprUnits.SealedPosId, SealedComprUnits.TransitId, SealedComprUnits.ComprUnitId as "
    "SealingEntryId, SealedComprUnits.TopLeftX, SealedComprUnits.TopLeftY, SealedComprUnits.SpecialPos, "
    "CompressionUnits.Name, CompressionUnits.ExternalX, CompressionUnits.ExternalY, CompressionUnits.PackPlnImg as "
    "PackPlanImg, 0 as ExclLeftX, 0 as ExclBottomY, 0 as ExclExternalX, 0 as ExclExternalY, %1 as Weight from "
    "SealedComprUnits, CompressionUnits where TransitId = 1 and SealedComprUnits.ComprUnitId = "
    "CompressionUnits.ComprUnitId and CompressionUnits.IsActive = 1");
// This query has SpecialPos, which the cover plate query lacks. One of the failing writes below
// depends on that difference.
const QString unitSave = QStringLiteral(
    "select SealedComprUnits.SealedPosId, SealedComprUnits.TransitId, SealedComprUnits.ComprUnitId as "
    "SealingEntryId, SealedComprUnits.TopLeftX, SealedComprUnits.TopLeftY, SealedComprUnits.SpecialPos from "
    "SealedComprUnits where TransitId = 1");

class SealedObjectMapperTest : public TransitPartsFixture {
protected:
    void SetUp() override
    {
        TransitPartsFixture::SetUp();
        // Saved objects refer to this transit; a save for a transit without a row is expected to
        // fail.
        addTransit(1);
    }

    /// A snapshot of `sql` positioned on its first row.
    std::unique_ptr<CMFCDaoRecordset> loadRows(const QString& sql) { return open(sql); }

    std::unique_ptr<CMFCDaoRecordset> saveRows(const QString& sql)
    {
        auto rows = std::make_unique<CMFCDaoRecordset>(&m_db);
        EXPECT_TRUE(rows->Open(CMFCDaoRecordset::dbOpenDynaset, sql));
        return rows;
    }

    /// A cover plate of catalogue row 1 at (x, y), sized as the frame that uses it.
    static CJBSSealedObject coverPlate(double x, double y)
    {
        CJBSSealedObject plate(CJBSSealedObject::KindCoverPlate);
        plate.SetComponentId(id(1));
        plate.SetExternalSize(120, 120);
        plate.SetPosition(x, y);
        return plate;
    }

    static CJBSSealedObject compressionUnit(int specialPos)
    {
        CJBSSealedObject unit(CJBSSealedObject::KindCompressionUnit);
        unit.SetComponentId(id(1));
        unit.SetExternalSize(60, 15);
        unit.SetSpecialPos(specialPos);
        unit.SetPosition(0, 15);
        return unit;
    }
};

TEST_F(SealedObjectMapperTest, CoverPlateRoundTripUpdatesItsRowInPlace)
{
    // The fractions show how positions are stored: 10.7 is read back as 10 and 20.2 as 20, so they
    // are cut off and not rounded.
    CJBSSealedObject plate = coverPlate(10.7, 20.2);
    CJBSSealedObject_Serializator mapper(&m_db, &plate);
    ASSERT_TRUE(mapper.Save(id(1), *saveRows(coverPlateSave)));
    ASSERT_TRUE(plate.HasId());

    CJBSSealedObject loaded(CJBSSealedObject::KindCoverPlate);
    ASSERT_TRUE(CJBSSealedObject_Serializator(&m_db, &loaded).Load(*loadRows(coverPlateLoad)));
    EXPECT_EQ(loaded.GetId(), plate.GetId());
    EXPECT_EQ(loaded.GetComponentId(), id(1));
    double x = 0;
    double y = 0;
    loaded.GetPosition(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    loaded.GetExternalSize(x, y);
    EXPECT_EQ(x, 120) << "the packing size of frame 2, which uses the plate";
    EXPECT_EQ(y, 120);
    EXPECT_EQ(loaded.GetImage(), QStringLiteral("cp.pln.jpg"));

    loaded.SetPosition(30, 40);
    // The loaded object carries the id from the row, so saving it must update that row even though
    // it is not the object that was first saved. An insert would leave two rows and a different
    // id.
    ASSERT_TRUE(CJBSSealedObject_Serializator(&m_db, &loaded).Save(id(1), *saveRows(coverPlateSave)));
    EXPECT_EQ(loaded.GetId(), plate.GetId());
    EXPECT_EQ(count(QStringLiteral("SealedCoverPlates")), 1);
    EXPECT_EQ(text(coverPlateSave, QStringLiteral("TopLeftX")).toDouble(), 30);
}

TEST_F(SealedObjectMapperTest, CompressionUnitKeepsItsCornerAndReadsItsWeight)
{
    CJBSSealedObject unit = compressionUnit(CJBSSealedObject::SpecialPosUpperLeft);
    ASSERT_TRUE(CJBSSealedComprUnit_Serializator(&m_db, &unit).Save(id(1), *saveRows(unitSave)));

    CJBSSealedObject loaded(CJBSSealedObject::KindCompressionUnit);
    ASSERT_TRUE(CJBSSealedComprUnit_Serializator(&m_db, &loaded)
                    .Load(*loadRows(unitLoad.arg(QStringLiteral("CompressionUnits.Weight")))));
    EXPECT_EQ(loaded.GetId(), unit.GetId());
    EXPECT_EQ(loaded.GetSpecialPos(), CJBSSealedObject::SpecialPosUpperLeft);
    // The save query has no weight column, so the 0.5 can only come from the catalogue through the
    // join.
    EXPECT_DOUBLE_EQ(loaded.GetWeight(), 0.5);
    double width = 0;
    double height = 0;
    // The upper left corner stands for two quarter turns: 60 x 15 becomes 15 x 60 and then 60 x 15
    // again. One turn too many or too few would show as swapped sides.
    loaded.GetExternalSize(width, height);
    EXPECT_EQ(width, 60) << "turned twice";
    EXPECT_EQ(height, 15);
}

TEST_F(SealedObjectMapperTest, RowsLackingRequiredValuesDoNotLoad)
{
    // The row saved here is complete, and the checks below each spoil one thing: the weight, the
    // kind of the object, and then the catalogue width.
    CJBSSealedObject unit = compressionUnit(0);
    ASSERT_TRUE(CJBSSealedComprUnit_Serializator(&m_db, &unit).Save(id(1), *saveRows(unitSave)));

    CJBSSealedObject loaded(CJBSSealedObject::KindCompressionUnit);
    EXPECT_FALSE(CJBSSealedComprUnit_Serializator(&m_db, &loaded).Load(*loadRows(unitLoad.arg("Null"))))
        << "a Null weight";
    CJBSSealedObject plate(CJBSSealedObject::KindCoverPlate);
    EXPECT_FALSE(CJBSSealedComprUnit_Serializator(&m_db, &plate)
                     .Load(*loadRows(unitLoad.arg(QStringLiteral("CompressionUnits.Weight")))))
        << "an object of another kind";
    // This changes the catalogue itself, so it has to stay last. Done earlier, the zero width
    // could make the other loads fail and hide whether their own cause was noticed.
    run({"update CompressionUnits set ExternalX = 0"});
    EXPECT_FALSE(CJBSSealedComprUnit_Serializator(&m_db, &loaded)
                     .Load(*loadRows(unitLoad.arg(QStringLiteral("CompressionUnits.Weight")))))
        << "no width";
}

TEST_F(SealedObjectMapperTest, AWriteThatFailsTakesBackTheNewIdAndWritesNothing)
{
    struct Case {
        const char* what;
        long transitId;
        long componentId;
        bool compressionUnit;
    };
    const Case cases[] = {
        {"no transit", 0, 1, false},
        {"a transit without row", 9, 1, false},
        {"a product without row", 1, 9, false},
        {"no product", 1, 0, false},
        {"a compression unit written into cover-plate rows, which lack SpecialPos", 1, 1, true},
    };
    for (const Case& c : cases) {
        CJBSSealedObject object = c.compressionUnit ? compressionUnit(0) : coverPlate(0, 0);
        // Replaces the catalogue id 1 set by the helper, so that a case can name a product without
        // a row (9) or none (0).
        object.SetComponentId(id(c.componentId));
        // The cover plate rows are used on purpose for the compression unit too. Its mapper needs
        // SpecialPos, finds no such column, and must then give up the whole row.
        const auto rows = saveRows(coverPlateSave);
        const bool saved = c.compressionUnit
                               ? CJBSSealedComprUnit_Serializator(&m_db, &object).Save(id(c.transitId), *rows)
                               : CJBSSealedObject_Serializator(&m_db, &object).Save(id(c.transitId), *rows);
        EXPECT_FALSE(saved) << c.what;
        // The object had no id before the save. One left behind would make the next save look for
        // a row that was never written, and fail again as in the next test.
        EXPECT_FALSE(object.HasId()) << c.what;
        EXPECT_EQ(count(QStringLiteral("SealedCoverPlates")), 0) << c.what;
    }
}

TEST_F(SealedObjectMapperTest, AnObjectWhoseRowWasDeletedFailsOnceAndIsThenStoredAnew)
{
    CJBSSealedObject plate = coverPlate(10, 20);
    ASSERT_TRUE(CJBSSealedObject_Serializator(&m_db, &plate).Save(id(1), *saveRows(coverPlateSave)));
    run({"delete from SealedCoverPlates"});

    // The plate still has the id of the deleted row, so the save looks for that row and fails
    // instead of inserting one. It also drops the id.
    EXPECT_FALSE(CJBSSealedObject_Serializator(&m_db, &plate).Save(id(1), *saveRows(coverPlateSave)));
    EXPECT_EQ(count(QStringLiteral("SealedCoverPlates")), 0);
    EXPECT_FALSE(plate.HasId());

    // Without an id the plate counts as new, so the same call now inserts a row. A caller that
    // gets a failure here can simply save again.
    ASSERT_TRUE(CJBSSealedObject_Serializator(&m_db, &plate).Save(id(1), *saveRows(coverPlateSave)));
    EXPECT_EQ(count(QStringLiteral("SealedCoverPlates")), 1);
}

} // namespace
