/*
 * Fills a sleeve, clears it and checks that the record id and the draft id survive while the
 * remaining values set here return to their unset state.
 */
#include "model/CJBSSealedSleeve.h"

#include <gtest/gtest.h>

namespace {

TEST(CJBSSealedSleeve, ClearKeepsOnlyTheDraftAndTheRecordId)
{
    CJBSSealedSleeve sleeve;
    sleeve.SetId(CDatabaseId(9));
    sleeve.SetSleeveId(CDatabaseId(1));
    sleeve.SetTypeId(CDatabaseId(2));
    sleeve.SetMaterialId(CDatabaseId(3));
    sleeve.SetDraftId(CDatabaseId(4));
    sleeve.SetSealKit(true);
    sleeve.SetWeight(2.5);
    // Makes sure there is a sleeve to lose before Clear is called.
    ASSERT_TRUE(sleeve.HasSleeve());

    sleeve.Clear();
    EXPECT_FALSE(sleeve.HasSleeve());
    EXPECT_FALSE(sleeve.GetTypeId().IsValid());
    EXPECT_FALSE(sleeve.GetMaterialId().IsValid());
    EXPECT_FALSE(sleeve.HasSealKit());
    EXPECT_EQ(sleeve.GetWeight(), 0.0);
    EXPECT_EQ(sleeve.GetDraftId().GetValue(), 4);
    EXPECT_EQ(sleeve.GetId().GetValue(), 9);
}

} // namespace
