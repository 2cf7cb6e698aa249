/*
 * Checks the project UI settings object through its setters and getters: separators, plain
 * defaults, the language flag and copying. The three separators have a fallback: while the stored
 * text is empty, the getter answers a built-in string instead. Copying moves the general settings
 * from one object to another but leaves the auto-design choices of the target alone. Each test
 * builds its own objects, so the tests share no state and can run in any order.
 */
#include "model/CJBSProjectUIConfig.h"

#include <gtest/gtest.h>

TEST(CJBSProjectUIConfig, EmptySeparatorsAnswerTheBuiltInDefaults)
{
    CJBSProjectUIConfig config;
    EXPECT_EQ(config.GetCsvFieldsSeparator(), QStringLiteral(";"));
    EXPECT_EQ(config.GetScalePrecisionSeparator(), QStringLiteral(","));
    EXPECT_EQ(config.GetTransitsInRouteSeparator(), QStringLiteral("-"));

    config.SetCsvFieldsSeparator(QStringLiteral("|"));
    config.SetScalePrecisionSeparator(QStringLiteral("."));
    config.SetTransitsInRouteSeparator(QStringLiteral("/"));
    EXPECT_EQ(config.GetCsvFieldsSeparator(), QStringLiteral("|"));
    EXPECT_EQ(config.GetScalePrecisionSeparator(), QStringLiteral("."));
    EXPECT_EQ(config.GetTransitsInRouteSeparator(), QStringLiteral("/"));

    // An empty string is not kept as "no separator": it brings the built-in answer back, even
    // after "|" was set.
    config.SetCsvFieldsSeparator(QString());
    EXPECT_EQ(config.GetCsvFieldsSeparator(), QStringLiteral(";"));
}

TEST(CJBSProjectUIConfig, FreshFieldsStartAtTheProfileDefaults)
{
    const CJBSProjectUIConfig config;
    EXPECT_TRUE(config.IsRussianLanguage());
    EXPECT_EQ(config.GetTopVariationDiam(), 0);
    EXPECT_EQ(config.GetModulesEmcType(), 2);
    EXPECT_EQ(config.GetCablesJournalFormat(), 0);
    EXPECT_TRUE(config.GetCablesJournalMinSpace());
    EXPECT_FALSE(config.GetUseCustomSeparators());
    EXPECT_EQ(config.GetMassOperationType(), 7);
    EXPECT_EQ(config.GetAutoDesignFrameClass(), 1);
    EXPECT_EQ(config.GetAutoDesignFrameSealClass(), 1);
    EXPECT_EQ(config.GetAutoDesignSleeve(), 1);
    EXPECT_EQ(config.GetAutoDesignSealSleeve(), 1);
}

TEST(CJBSProjectUIConfig, LanguageFlagIsZeroOrOne)
{
    CJBSProjectUIConfig config;
    // Any non-zero value is folded to 1, so 5 and -1 both read back as 1. The element type is
    // deduced from the one spelled-out std::pair, which the bare braces then convert to.
    for (const auto& [value, stored] : { std::pair { 5, 1 }, { 0, 0 }, { -1, 1 }, { 1, 1 } }) {
        config.SetEnglishLanguage(value);
        EXPECT_EQ(config.GetLanguageFlag(), stored) << value;
        EXPECT_EQ(config.IsRussianLanguage(), stored == 0);
    }
}

TEST(CJBSProjectUIConfig, CopyFromFillsSeparatorsAndSkipsTheAutoDesignChoices)
{
    CJBSProjectUIConfig source;
    source.SetEnglishLanguage(3);
    source.SetTransitsInRouteSeparator(QStringLiteral("+"));
    source.SetTopVariationDiam(15);
    source.SetModulesEmcType(4);
    source.SetCablesJournalFormat(2);
    source.SetCablesJournalMinSpace(false);
    source.SetUseCustomSeparators(true);
    source.SetMassOperationType(3);
    // These four differ from the default of 1, so a copied value would show up in the target.
    source.SetAutoDesignFrameClass(20);
    source.SetAutoDesignFrameSealClass(21);
    source.SetAutoDesignSleeve(22);
    source.SetAutoDesignSealSleeve(23);

    CJBSProjectUIConfig target;
    target.SetCsvFieldsSeparator(QStringLiteral("\t"));
    // 9 is neither the default 1 nor the source's 22, so reading 9 afterwards proves the field was
    // neither reset nor copied.
    target.SetAutoDesignSleeve(9);
    target.CopyFrom(source);

    // The source never set this separator, yet the target's tab is gone: the copy replaces it
    // rather than skipping an unset value.
    EXPECT_EQ(target.GetCsvFieldsSeparator(), QStringLiteral(";"));
    EXPECT_EQ(target.GetScalePrecisionSeparator(), QStringLiteral(","));
    EXPECT_EQ(target.GetTransitsInRouteSeparator(), QStringLiteral("+"));
    EXPECT_EQ(target.GetLanguageFlag(), 1);
    EXPECT_EQ(target.GetTopVariationDiam(), 15);
    EXPECT_EQ(target.GetModulesEmcType(), 4);
    EXPECT_EQ(target.GetCablesJournalFormat(), 2);
    EXPECT_FALSE(target.GetCablesJournalMinSpace());
    EXPECT_TRUE(target.GetUseCustomSeparators());
    EXPECT_EQ(target.GetMassOperationType(), 3);
    EXPECT_EQ(target.GetAutoDesignFrameClass(), 1);
    EXPECT_EQ(target.GetAutoDesignFrameSealClass(), 1);
    EXPECT_EQ(target.GetAutoDesignSleeve(), 9);
    EXPECT_EQ(target.GetAutoDesignSealSleeve(), 1);
}
