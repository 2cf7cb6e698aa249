/*
 * Checks the rules that judge a filled record and the number helpers beside it. The record tests
 * set fields directly, without a parser, then ask whether the veins are valid or which import code
 * the row gets. The helper tests cover reading a number from the start of a text and comparing
 * diameters with a tolerance. Each case stands alone, with a new record wherever one is needed.
 */
#include "import/DRNXLSRecord.h"

#include <gtest/gtest.h>

namespace {

struct VeinsCase {
    const char* veins;
    bool valid;
};

TEST(DRNXLSRecord, VeinsAreNumbersOrOfTheVeinsCharacters)
{
    // Both the Latin x and the Cyrillic х pass, though they look alike. A single blank,
    // parenthesis or letter outside the permitted set rejects the whole text, and so does the
    // exponent in "1e2".
    const VeinsCase cases[] = {
        { "3x2.5", true }, // Latin x
        { "3х2,5", true }, // Cyrillic х
        { "4х(1х2,5)", false }, // parentheses
        { "12", true },
        { "2.50", true },
        { "3 x 2.5", false }, // blanks
        { "", false },
        { "7х1,5-0,66", true },
        { "2#1/0", true },
        { "3Х2,5", false }, // capital Cyrillic Х is not among them
        { "-3", true },
        { "1e2", false },
        { "5,0мм", false },
    };
    for (const VeinsCase& c : cases) {
        DRNXLSRecord record;
        record.veins = QString::fromUtf8(c.veins);
        EXPECT_EQ(record.IsVeinsValid(), c.valid) << c.veins;
    }
}

struct StatusCase {
    const char* name;
    const char* journalId;
    const char* markName;
    const char* veins;
    const char* diameter;
    // The three flags are the arguments of GetStatus in this order; `hasDiameter` is passed in,
    // apart from the diameter text.
    bool marksMode;
    bool withMarks;
    bool hasDiameter;
    ImportRowCode code;
};

TEST(DRNXLSRecord, StatusCodesOfCableJournalsAndMarks)
{
    // Bad veins give different codes by mode: ImportInvalidRecord for marks, but ImportNoMark for
    // a cable that has no diameter to fall back on. A cable with marks needs either a valid mark
    // or a diameter. The mark with "1.234,5" loads, while "0" and an empty diameter are refused.
    const StatusCase cases[] = {
        { "marks: invalid veins", "", "КВВГнг", "4х(1х2,5)", "17.3", true, false, false,
            ImportInvalidRecord },
        { "marks: no name", "", "", "4х2,5", "17.3", true, false, false, ImportNoMark },
        { "marks: diameter 0", "", "КВВГнг", "4х2,5", "0", true, false, false,
            ImportInvalidDiameter },
        { "marks: empty diameter", "", "КВВГнг", "4х2,5", "", true, false, false,
            ImportInvalidDiameter },
        { "marks: loaded", "", "КВВГнг", "4х2,5", "17.3", true, false, false, ImportLoaded },
        { "marks: unparsed diameter", "", "ПВ1", "1х4", "1.234,5", true, false, false,
            ImportLoaded },
        { "cable: no journal id", "", "ВВГ", "3х2,5", "9.6", false, true, true,
            ImportInvalidRecord },
        { "cable: without marks", "1К-12", "", "", "9.6", false, false, false, ImportLoaded },
        { "cable: diameter only", "1К-12", "", "", "9.6", false, true, true, ImportLoaded },
        { "cable: mark", "1К-12", "ВВГ", "3х2,5", "", false, true, false, ImportLoaded },
        { "cable: mark with bad veins", "1К-12", "ВВГ", "3 x 2,5", "", false, true, false,
            ImportNoMark },
        { "cable: nothing", "1К-12", "", "", "", false, true, false, ImportNoMark },
    };
    for (const StatusCase& c : cases) {
        DRNXLSRecord record;
        record.journalId = QString::fromUtf8(c.journalId);
        record.markName = QString::fromUtf8(c.markName);
        record.veins = QString::fromUtf8(c.veins);
        record.diameter = QString::fromUtf8(c.diameter);
        EXPECT_EQ(record.GetStatus(c.marksMode, c.withMarks, c.hasDiameter), c.code) << c.name;
    }
}

TEST(DRNXLSRecord, TheLeadingNumberOfATextIsReadInAnyLocale)
{
    // Reading stops at the first character that cannot continue the number, so a comma ends
    // "1.234,5" at 1.234, and "2e" gives 2 because its exponent has no digits. Text without a
    // leading number gives 0, which a caller cannot tell from a written zero.
    const std::pair<const char*, double> cases[] = {
        { "12.5", 12.5 },
        { " 7.25 мм", 7.25 },
        { "-3", -3.0 },
        { "+2.5", 2.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { ".", 0.0 },
        { "1e2", 100.0 },
        { "2e", 2.0 },
        { "x12", 0.0 },
        { "", 0.0 },
        { "1.234,5", 1.234 },
        // Beyond the range of a double: no number.
        { "1e400", 0.0 },
        { "1e-400", 0.0 },
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingDecimalNumber(QString::fromUtf8(text)), value) << text;
}

TEST(DRNXLSRecord, DiametersCompareWithinAMillionthOfAMillimetre)
{
    // The first pair is 0.0000005 apart, inside the tolerance; the second is 0.001 apart. The same
    // tolerance separates a given diameter from zero.
    EXPECT_FALSE(diametersDiffer(14.2, 14.2000005));
    EXPECT_TRUE(diametersDiffer(14.2, 14.201));
    EXPECT_FALSE(isDiameterGiven(0.0000005));
    EXPECT_TRUE(isDiameterGiven(0.01));
}

} // namespace
