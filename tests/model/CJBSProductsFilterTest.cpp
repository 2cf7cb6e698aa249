/*
 * Checks how a product filter derives values from the choices set on it. The EMC flag and level
 * together give an EMC type and a mask, radio button ids stand for lists of catalogue ids, and
 * static maps lead back from catalogue ids to buttons. CopyFrom carries the choices over to
 * another filter, while class and sleeve ids stay with the target or come from an owner transit.
 * Of the type flags, EMC alone marks the filter as changed.
 */
#include "model/CJBSProductsFilter.h"

#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

namespace {

// Wraps plain numbers, so that the tests can state ids as literals.
std::vector<CDatabaseId> ids(std::initializer_list<long> values)
{
    std::vector<CDatabaseId> result;
    for (long value : values)
        result.emplace_back(value);
    return result;
}

// Unwraps ids into plain numbers in the same order, so the comparisons below also check the order
// of the catalogue ids.
std::vector<long> values(const std::vector<CDatabaseId>& ids)
{
    std::vector<long> result;
    for (const CDatabaseId& id : ids)
        result.push_back(id.GetValue());
    return result;
}

TEST(CJBSProductsFilter, ANewFilterWantsNothingButLocalProducts)
{
    const CJBSProductsFilter filter;
    EXPECT_EQ(filter.GetEmcType(), 1);
    EXPECT_EQ(filter.GetEmcTypeMask(), 1);
    EXPECT_TRUE(filter.GetInstallationTypeIds().empty());
    EXPECT_TRUE(filter.GetMaterialIds().empty());
    EXPECT_TRUE(filter.GetWallTypeIds().empty());
    EXPECT_TRUE(filter.IsLocalProductPreferred());
    EXPECT_FALSE(filter.HasTypeFlags());
    EXPECT_FALSE(filter.IsChanged());
    EXPECT_EQ(filter.GetInstallationTypeRadioId(), 14530);
    EXPECT_EQ(filter.GetMaterialRadioId(), 14500);
    EXPECT_EQ(filter.GetWallTypeRadioId(), 14515);
    EXPECT_EQ(filter.GetOwnerTransit(), nullptr);
    EXPECT_FALSE(filter.GetClassId().IsValid());
    EXPECT_FALSE(filter.GetSleeveId().IsValid());
}

TEST(CJBSProductsFilter, EmcTypeAndMaskByLevel)
{
    struct Case {
        bool emc;
        int level;
        int type;
        int mask;
    };
    // Without EMC the level is ignored and both results are 1. With EMC, levels 0 and 1 are raised
    // to type 2 and the others pass through, even 9 and -1. The mask is 1 shifted left by type - 1
    // for types 2 to 7, so type 6 gives 1 << 5 = 32; a type outside that range falls back to 2.
    const Case cases[] = {
        { false, 0, 1, 1 },
        { false, 5, 1, 1 },
        { true, 0, 2, 2 },
        { true, 1, 2, 2 },
        { true, 2, 2, 2 },
        { true, 3, 3, 4 },
        { true, 4, 4, 8 },
        { true, 5, 5, 16 },
        { true, 6, 6, 32 },
        { true, 7, 7, 64 },
        { true, 9, 9, 2 },
        { true, -1, -1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "emc " << c.emc << " level " << c.level);
        CJBSProductsFilter filter;
        filter.SetEmc(c.emc);
        filter.SetEmcLevel(c.level);
        EXPECT_EQ(filter.GetEmcType(), c.type);
        EXPECT_EQ(filter.GetEmcTypeMask(), c.mask);
    }
}

TEST(CJBSProductsFilter, TypeFlagsAndTheChangedFlag)
{
    CJBSProductsFilter filter;
    filter.SetEmc(true);
    EXPECT_TRUE(filter.IsChanged());
    filter.ClearChanged();
    // Setting the value it already has is no change, so the flag cleared above stays clear.
    filter.SetEmc(true);
    EXPECT_FALSE(filter.IsChanged());
    filter.ToggleEmc();
    EXPECT_TRUE(filter.IsChanged());
    EXPECT_FALSE(filter.IsEmc());

    filter.ClearChanged();
    filter.ToggleEx();
    filter.ToggleFireResistant();
    // EMC was toggled off above, so 5 is the Ex bit 1 plus the fire-resistant bit 4.
    EXPECT_EQ(filter.GetTypeFlags(), 5u);
    EXPECT_FALSE(filter.IsChanged()); // only the EMC flag marks a change
    filter.SetEx(false);
    EXPECT_EQ(filter.GetTypeFlags(), 4u);

    filter.SetTypeFlags(0xFFFFFFF2u); // stray bits of a stored value are not taken
    EXPECT_EQ(filter.GetTypeFlags(), 2u);
    EXPECT_TRUE(filter.IsEmc());
    // The stored flags turned EMC on here, yet unlike SetEmc this path does not mark a change.
    EXPECT_FALSE(filter.IsChanged());
    filter.SetTypeFlags(0);
    EXPECT_FALSE(filter.HasTypeFlags());
}

TEST(CJBSProductsFilter, NormalizeEmcLevelOnlyForModulesTypeOne)
{
    struct Case {
        int modulesType;
        int level;
        int normalised;
    };
    // Levels 4 and 5 become 1 for modules type 1. Levels 3 and 6 stay as they are, and so do 4 and
    // 5 with another modules type.
    const Case cases[]
        = { { 1, 4, 1 }, { 1, 5, 1 }, { 1, 3, 3 }, { 1, 6, 6 }, { 2, 4, 4 }, { 0, 5, 5 } };
    for (const Case& c : cases) {
        CJBSProductsFilter filter;
        filter.SetEmcLevel(c.level);
        filter.NormalizeEmcLevel(c.modulesType);
        EXPECT_EQ(filter.GetEmcLevel(), c.normalised) << c.modulesType << " " << c.level;
    }
    CJBSProductsFilter emc;
    emc.SetEmc(true);
    emc.SetEmcLevel(4);
    emc.NormalizeEmcLevel(1);
    // Level 4 was normalised to 1, and with EMC on level 1 means type 2.
    EXPECT_EQ(emc.GetEmcType(), 2);
}

TEST(CJBSProductsFilter, TheBVariantByEmcTypeAndModulesType)
{
    struct Case {
        bool emc;
        int level;
        int modulesType;
        bool hasB;
        bool canChooseB;
    };
    // HasEmcB looks at the EMC flag and level alone and holds for levels 4, 5 and 7. CanChooseEmcB
    // also weighs the modules type: with type 1 the choice is open at levels 6 and 7, with 0, 2
    // and 8 at every level tried here while EMC is on. The two are independent, as level 4 with
    // modules type 1 has the variant but no choice.
    const Case cases[] = {
        { false, 4, 2, false, false }, // without EMC the level means nothing
        { true, 0, 2, false, true },
        { true, 2, 1, false, false },
        { true, 3, 1, false, false },
        { true, 4, 2, true, true },
        { true, 5, 8, true, true },
        { true, 4, 1, true, false },
        { true, 6, 1, false, true },
        { true, 7, 1, true, true },
        { true, 6, 0, false, true },
    };
    for (const Case& c : cases) {
        CJBSProductsFilter filter;
        filter.SetEmc(c.emc);
        filter.SetEmcLevel(c.level);
        EXPECT_EQ(filter.HasEmcB(), c.hasB) << c.emc << " " << c.level;
        EXPECT_EQ(filter.CanChooseEmcB(c.modulesType), c.canChooseB)
            << c.emc << " " << c.level << " " << c.modulesType;
    }
}

TEST(CJBSProductsFilter, RadioChoicesStandForTheirCatalogueIds)
{
    enum Group { Installation, Material, Wall };
    struct Case {
        Group group;
        int radioId;
        bool accepted;
        int stored;
        std::vector<long> catalogueIds;
    };
    // The first button of a group stands for no restriction and gives an empty list. A button can
    // cover several catalogue ids, and their order counts in the comparison: 14505 gives 6 before
    // 5. An id that is not in the group is refused.
    const Case cases[] = {
        { Installation, 14530, true, 14530, {} },
        { Installation, 14531, true, 14531, { 1 } },
        { Installation, 14533, true, 14533, { 3, 8, 9 } },
        { Installation, 14534, true, 14534, { 5, 7 } },
        { Installation, 14535, false, 14530, {} },
        { Material, 14501, true, 14501, { 1, 7 } },
        { Material, 14503, true, 14503, { 3, 8 } },
        { Material, 14505, true, 14505, { 6, 5 } },
        { Material, 14510, false, 14500, {} },
        { Material, 14531, false, 14500, {} }, // a button of another group
        { Wall, 14516, true, 14516, { 1 } },
        { Wall, 14520, true, 14520, { 5 } },
        { Wall, 0, false, 14515, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radioId);
        // A new filter per row, so a refused id must leave the group's default and not the choice
        // of the row before.
        CJBSProductsFilter filter;
        switch (c.group) {
        case Installation:
            EXPECT_EQ(filter.SetInstallationTypeRadioId(c.radioId), c.accepted);
            EXPECT_EQ(filter.GetInstallationTypeRadioId(), c.stored);
            EXPECT_EQ(values(filter.GetInstallationTypeIds()), c.catalogueIds);
            break;
        case Material:
            EXPECT_EQ(filter.SetMaterialRadioId(c.radioId), c.accepted);
            EXPECT_EQ(filter.GetMaterialRadioId(), c.stored);
            EXPECT_EQ(values(filter.GetMaterialIds()), c.catalogueIds);
            break;
        case Wall:
            EXPECT_EQ(filter.SetWallTypeRadioId(c.radioId), c.accepted);
            EXPECT_EQ(filter.GetWallTypeRadioId(), c.stored);
            EXPECT_EQ(values(filter.GetWallTypeIds()), c.catalogueIds);
            break;
        }
    }
}

TEST(CJBSProductsFilter, RadioButtonsForCatalogueIds)
{
    using F = CJBSProductsFilter;
    // As at start-up; building the maps a second time changes nothing.
    F::InitRadioIdMaps();
    F::InitRadioIdMaps();
    // The buttons come back in the order asked: 8 gives 14533, then 5 gives 14534.
    EXPECT_EQ(F::GetInstallationTypeRadioIds(ids({ 8, 5 })), (std::vector<int> { 14533, 14534 }));
    // Id 4 has no button and drops out without leaving a gap.
    EXPECT_EQ(F::GetInstallationTypeRadioIds(ids({ 4, 1 })), (std::vector<int> { 14531 }));
    // An empty request lists the whole map by ascending catalogue id, repeats included: 0 to 3
    // give 14530 to 14533, 5 and 7 give 14534, 8 and 9 give 14533.
    EXPECT_EQ(F::GetInstallationTypeRadioIds(ids({})),
        (std::vector<int> { 14530, 14531, 14532, 14533, 14534, 14534, 14533, 14533 }));
    EXPECT_EQ(F::GetMaterialRadioIds(ids({ 1, 7 })), (std::vector<int> { 14501, 14501 }));
    EXPECT_EQ(F::GetMaterialRadioIds(ids({ 0, 9 })), (std::vector<int> { 14500 }));
    EXPECT_EQ(F::GetMaterialRadioIds(ids({})),
        (std::vector<int> { 14500, 14501, 14502, 14503, 14504, 14505, 14505, 14501, 14503 }));
    EXPECT_EQ(F::GetWallTypeRadioIds(ids({})),
        (std::vector<int> { 14515, 14516, 14517, 14518, 14519, 14520 }));
    // An id unknown to the map gives an empty result, which must not be mistaken for the empty
    // request above that lists everything.
    EXPECT_EQ(F::GetWallTypeRadioIds(ids({ 6 })), std::vector<int> {});
}

TEST(CJBSProductsFilter, CopyFromTakesTheEmcTypeAsLevelAndKeepsOwnIds)
{
    struct Case {
        bool emc;
        int level;
        int copiedLevel;
    };
    // CopyFrom stores the source's EMC type as the target's level. Level 5 without EMC therefore
    // arrives as 1, and level 0 with EMC as 2; the original level is lost.
    const Case cases[] = { { false, 5, 1 }, { true, 0, 2 }, { true, 1, 2 }, { true, 6, 6 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emc << " " << c.level);
        CJBSProductsFilter source;
        source.SetEmc(c.emc);
        source.SetEmcLevel(c.level);
        source.SetEx(true);
        source.SetLocalProductPreferred(false);
        source.SetWallTypeRadioId(14518);
        source.SetInstallationTypeRadioId(14532);
        source.SetMaterialRadioId(14504);
        source.SetClassId(CDatabaseId(11));
        source.SetSleeveId(CDatabaseId(12));

        CJBSProductsFilter target;
        // The target's own class id is 3 against the source's 11, to show that CopyFrom does not
        // take it.
        target.SetClassId(CDatabaseId(3));
        target.CopyFrom(source, nullptr);
        EXPECT_EQ(target.GetEmcLevel(), c.copiedLevel);
        EXPECT_EQ(target.GetTypeFlags(), source.GetTypeFlags());
        EXPECT_FALSE(target.IsLocalProductPreferred());
        EXPECT_EQ(target.GetWallTypeRadioId(), 14518);
        EXPECT_EQ(target.GetInstallationTypeRadioId(), 14532);
        EXPECT_EQ(target.GetMaterialRadioId(), 14504);
        EXPECT_EQ(target.GetClassId().GetValue(), 3);
        EXPECT_FALSE(target.GetSleeveId().IsValid());
        EXPECT_FALSE(target.IsChanged()); // the changed flag is not copied

        // With an owner transit, class and sleeve are those of the transit's frame and sleeve.
        CJBSTransit owner;
        owner.GetSealedFrame().SetClassId(CDatabaseId(21));
        owner.GetSealedSleeve().SetSleeveId(CDatabaseId(22));
        target.CopyFrom(source, &owner);
        EXPECT_EQ(target.GetOwnerTransit(), &owner);
        EXPECT_EQ(target.GetClassId().GetValue(), 21);
        EXPECT_EQ(target.GetSleeveId().GetValue(), 22);

        const CJBSProductsFilter copy(target); // the copy constructor takes everything
        EXPECT_EQ(copy.GetOwnerTransit(), &owner);
        EXPECT_EQ(copy.GetClassId().GetValue(), 21);
        target.CopyFrom(source, nullptr);
        EXPECT_EQ(target.GetClassId().GetValue(), 3); // the own ids were kept throughout
    }
}

} // namespace
