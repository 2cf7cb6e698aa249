/*
 * Stores the sleeve of a transit, loads it back and checks that the sleeve row and the transit's
 * SealedSleeveId stay in step. The tests set a type and a material; sleeve id, draft, seal kit and
 * weight are derived from the catalogue. Save inserts, updates or, for a cleared sleeve, deletes
 * the row, and fills in a missing material from the draft. Load starts from the record id already
 * set in the object.
 */
#include "persistence/CJBSSealedSleeve_Serializator.h"

#include "TransitPartsFixture.h"

#include "model/CJBSSealedSleeve.h"

namespace {

// The sleeves of sleeveAndArticleStatements(): types 10 and 11 of sleeve SL1 (1) on drafts 10
// and 11, type 12 of the kit sleeve 2 on draft 12, type 13 of sleeve 4, whose kit name is not
// used. Draft 10 weighs 2.25 in material 1, draft 11 weighs 3 in material 2; draft 12 has no
// weight.
class SleeveMapperTest : public TransitPartsFixture {
protected:
    void SetUp() override
    {
        TransitPartsFixture::SetUp();
        run(sleeveAndArticleStatements());
        addTransit(1);
    }

    // An id of 0 stands for none, which is how the tests build a sleeve without a material.
    static CJBSSealedSleeve sleeve(long typeId, long materialId)
    {
        CJBSSealedSleeve made;
        made.SetTypeId(id(typeId));
        made.SetMaterialId(id(materialId));
        return made;
    }

    // The mapper is made anew for each save, so whatever links one save to the next is held in the
    // sleeve and the database.
    bool save(CJBSSealedSleeve& sleeve, long transitId = 1)
    {
        return CJBSSealedSleeve_Serializator(&m_db, &sleeve).Save(id(transitId));
    }

    /// A new sleeve loaded from the row of `rowId`.
    CJBSSealedSleeve loaded(const CDatabaseId& rowId, bool* read)
    {
        // Only the record id is set, so other values in the result come from Load. The object is
        // returned even when Load fails, because a failed load may still have filled it.
        CJBSSealedSleeve made;
        made.SetId(rowId);
        *read = CJBSSealedSleeve_Serializator(&m_db, &made).Load();
        return made;
    }

    // Gives 0 for a transit that points to no sleeve, as the failed saves below expect.
    long pointer() { return transitColumn(1, QStringLiteral("SealedSleeveId")); }
};

TEST_F(SleeveMapperTest, RoundTripDerivesTheCatalogueValuesAndUpdatesTheRowInPlace)
{
    CJBSSealedSleeve stored = sleeve(10, 1);
    ASSERT_TRUE(save(stored));
    ASSERT_TRUE(stored.HasId());
    EXPECT_EQ(pointer(), stored.GetId().GetValue());

    bool read = false;
    CJBSSealedSleeve copy = loaded(stored.GetId(), &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(copy.GetTypeId(), id(10));
    EXPECT_EQ(copy.GetMaterialId(), id(1));
    EXPECT_EQ(copy.GetSleeveId(), id(1));
    EXPECT_EQ(copy.GetDraftId(), id(10)) << "the specification finds the article by it";
    EXPECT_FALSE(copy.HasSealKit());
    EXPECT_DOUBLE_EQ(copy.GetWeight(), 2.25);

    copy.SetTypeId(id(11));
    copy.SetMaterialId(id(2));
    // The copy keeps its record id, so a new type and material go into the same row. Type 11 lies
    // on draft 11, whose weight in material 2 is 3, and the next load must give that instead of
    // 2.25.
    ASSERT_TRUE(save(copy));
    EXPECT_EQ(copy.GetId(), stored.GetId());
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 1);
    EXPECT_DOUBLE_EQ(loaded(stored.GetId(), &read).GetWeight(), 3);
    EXPECT_TRUE(read);
    EXPECT_EQ(loaded(stored.GetId(), &read).GetDraftId(), id(11));
}

TEST_F(SleeveMapperTest, ASleeveWithoutWeightLoadsItsValuesButReportsFailure)
{
    for (const auto& [transitId, typeId, sleeveId, kit] : {std::tuple{1L, 12L, 2L, true}, {2L, 13L, 4L, false}}) {
        if (transitId != 1)
            addTransit(transitId);
        // Draft 12 comes in no material that could replace the given one, so material 1 is kept
        // and the save succeeds. With material 0 the same type cannot be saved, as a later test
        // shows.
        CJBSSealedSleeve stored = sleeve(typeId, 1);
        ASSERT_TRUE(save(stored, transitId));
        // Starts as true, so that the false expected below must have been written by Load.
        bool read = true;
        const CJBSSealedSleeve copy = loaded(stored.GetId(), &read);
        EXPECT_FALSE(read) << typeId;
        EXPECT_EQ(copy.GetTypeId(), id(typeId));
        EXPECT_EQ(copy.GetMaterialId(), id(1));
        EXPECT_EQ(copy.GetSleeveId(), id(sleeveId));
        EXPECT_EQ(copy.HasSealKit(), kit) << typeId;
        EXPECT_EQ(copy.GetDraftId(), id(12)) << typeId;
    }
    bool read = true;
    loaded(CDatabaseId(), &read);
    EXPECT_FALSE(read) << "no record id";
}

TEST_F(SleeveMapperTest, AClearedSleeveLosesItsRowAndTheTransitsPointer)
{
    CJBSSealedSleeve none;
    EXPECT_TRUE(save(none)) << "nothing to store";
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 0);

    CJBSSealedSleeve stored = sleeve(10, 1);
    ASSERT_TRUE(save(stored));
    stored.Clear();
    // Saving a cleared sleeve works as a delete in which the row, the id and the transit's pointer
    // go together. A pointer left behind would name a row that no longer exists.
    ASSERT_TRUE(save(stored));
    EXPECT_FALSE(stored.HasId());
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 0);
    EXPECT_TRUE(isNull(QStringLiteral("select SealedSleeveId from Transit"), QStringLiteral("SealedSleeveId")));
}

TEST_F(SleeveMapperTest, AFailedFirstSaveLeavesNoRowNoPointerAndNoId)
{
    struct Case {
        const char* what;
        long transitId;
        long typeId;
        long materialId;
    };
    // In the first two cases the sleeve itself could be stored and only the transit that should
    // point to it is missing. The save must then not leave a sleeve row that nothing refers to.
    const Case cases[] = {
        {"no transit", 0, 10, 1},
        {"a transit without row", 9, 10, 1},
        {"no material, none for its draft", 1, 12, 0},
        {"a material without row", 1, 10, 99},
        {"a type without row", 1, 99, 1},
    };
    for (const Case& c : cases) {
        CJBSSealedSleeve stored = sleeve(c.typeId, c.materialId);
        EXPECT_FALSE(save(stored, c.transitId)) << c.what;
        EXPECT_FALSE(stored.HasId()) << c.what;
        EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 0) << c.what;
        EXPECT_EQ(pointer(), 0) << c.what;
    }
}

// A sleeve typed before its material was chosen, or read with a material another database
// knows, takes its draft's first material with the weight in it; one of its draft stays.
TEST_F(SleeveMapperTest, ATypeWithoutAMaterialOfItsDraftTakesTheDraftsFirst)
{
    struct Case {
        const char* what;
        long typeId;
        long materialId;
        long completed;
        double weight;
    };
    // No draft weighs 7.5, so the value tells whether CompleteMaterial wrote a weight. It stays
    // for type 11 in material 2, while type 10 in material 2 changes to material 1 and 2.25.
    const double untouched = 7.5;
    const Case cases[] = {
        {"no material", 10, 0, 1, 2.25},
        {"no material, another draft", 11, 0, 2, 3},
        {"a material its draft does not come in", 10, 2, 1, 2.25},
        {"a material of its draft", 11, 2, 2, untouched},
    };
    for (const Case& c : cases) {
        CJBSSealedSleeve made = sleeve(c.typeId, c.materialId);
        made.SetWeight(untouched);
        EXPECT_TRUE(CJBSSealedSleeve_Serializator(&m_db, &made).CompleteMaterial()) << c.what;
        EXPECT_EQ(made.GetMaterialId(), id(c.completed)) << c.what;
        EXPECT_DOUBLE_EQ(made.GetWeight(), c.weight) << c.what;
    }
    CJBSSealedSleeve without = sleeve(12, 0);
    EXPECT_FALSE(CJBSSealedSleeve_Serializator(&m_db, &without).CompleteMaterial()) << "its draft comes in none";
    EXPECT_FALSE(without.GetMaterialId().IsValid());

    // Saved as it is, it is stored in that material and loads as saved.
    CJBSSealedSleeve stored = sleeve(10, 0);
    ASSERT_TRUE(save(stored));
    EXPECT_EQ(stored.GetMaterialId(), id(1));
    bool read = false;
    const CJBSSealedSleeve copy = loaded(stored.GetId(), &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(copy.GetMaterialId(), id(1));
    // After a save that chose the material, the saved object already holds the weight and sleeve
    // id that a load derives, so it need not be read again.
    EXPECT_DOUBLE_EQ(copy.GetWeight(), stored.GetWeight());
    EXPECT_EQ(copy.GetSleeveId(), stored.GetSleeveId());
}

TEST_F(SleeveMapperTest, AVanishedRowIsStoredAnewAndAFailedUpdateKeepsTheRow)
{
    CJBSSealedSleeve stored = sleeve(10, 1);
    ASSERT_TRUE(save(stored));
    run({"delete from SealedSleeves"});
    // One save is enough here, unlike for a cover plate, whose first save after losing its row
    // fails. The transit must then point to the new row, so the pointer is compared with the id
    // the sleeve has now.
    ASSERT_TRUE(save(stored));
    ASSERT_TRUE(stored.HasId());
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 1);
    EXPECT_EQ(pointer(), stored.GetId().GetValue());

    const CDatabaseId rowId = stored.GetId();
    // The condition blocks only writes that set material 2, so the row already stored in material
    // 1 is not affected.
    failWritesTo(QStringLiteral("SealedSleeves"), QStringLiteral("new.MaterialId = 2"));
    stored.SetMaterialId(id(2));
    EXPECT_FALSE(save(stored));
    // Unlike a failed first save, a failed update keeps the id, because its row still exists.
    // Without the id, the repeated save below could not find that row to update.
    EXPECT_EQ(stored.GetId(), rowId);
    allowWritesTo(QStringLiteral("SealedSleeves"));
    ASSERT_TRUE(save(stored));
    EXPECT_EQ(stored.GetId(), rowId);
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 1);
    EXPECT_EQ(text(QStringLiteral("select MaterialId from SealedSleeves"), QStringLiteral("MaterialId")),
              QStringLiteral("2"));
}

} // namespace
