/*
 * Checks the mapping between a stored EMC level and the buttons that stand for it, a variant and
 * an option. Store turns buttons into a level; Show sets buttons from a level and returns false
 * when it leaves them alone.
 */
#include "ui/dialogs/ModulesEmcLevel.h"

#include <gtest/gtest.h>

namespace {

using ModulesEmcLevel::Buttons;
using ModulesEmcLevel::Variant;

TEST(ModulesEmcLevel, TheButtonsGiveTheLevelOnlyWhenEmcIsRequired)
{
    const struct {
        Variant variant;
        bool option;
        int level;
    } cases[] = {
        { Variant::None, false, 1 },
        { Variant::None, true, 1 },
        { Variant::First, false, 2 },
        { Variant::First, true, 4 },
        { Variant::Second, false, 3 },
        { Variant::Second, true, 5 },
        { Variant::Third, false, 6 },
        { Variant::Third, true, 7 },
    };
    for (const auto& c : cases) {
        const Buttons buttons { c.variant, c.option };
        EXPECT_EQ(ModulesEmcLevel::Store(true, buttons), c.level) << int(c.variant) << c.option;
        EXPECT_EQ(ModulesEmcLevel::Store(false, buttons), 1) << int(c.variant) << c.option;
    }
}

TEST(ModulesEmcLevel, EveryStoredLevelShowsTheButtonsThatGiveItBack)
{
    // Level 1 is left out because Show returns false for it. Level 4 has to show First with the
    // option, the one pair for which Store gives 4.
    for (int level = 2; level <= 7; ++level) {
        Buttons buttons;
        ASSERT_TRUE(ModulesEmcLevel::Show(level, buttons)) << level;
        EXPECT_EQ(ModulesEmcLevel::Store(true, buttons), level);
    }
}

TEST(ModulesEmcLevel, LevelsOutsideTheTableShowTheThirdVariantAndNoneAndOneLeaveTheButtons)
{
    for (int level : { 8, 42, -3 }) {
        // Both fields start different from the expected ones, so a Show that changed nothing would
        // fail.
        Buttons buttons { Variant::First, true };
        ASSERT_TRUE(ModulesEmcLevel::Show(level, buttons)) << level;
        EXPECT_EQ(buttons.variant, Variant::Third) << level;
        EXPECT_FALSE(buttons.option) << level;
    }
    for (int level : { 0, 1 }) {
        Buttons buttons { Variant::Second, true };
        EXPECT_FALSE(ModulesEmcLevel::Show(level, buttons)) << level;
        EXPECT_EQ(buttons.variant, Variant::Second);
        EXPECT_TRUE(buttons.option);
    }
}

} // namespace
