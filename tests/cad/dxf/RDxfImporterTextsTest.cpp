// Reading texts, their code pages and dimensions.

#include "cad/dxf/DxfImportFixture.h"
#include "cad/dxf/RDxfTextDecoder.h"
#include "cad/entities/RDimAngularData.h"
#include "cad/entities/RDimOrdinateData.h"
#include "cad/entities/RDimRotatedData.h"
#include "cad/entities/RDimensionData.h"
#include "cad/entities/RTextData.h"
#include "cad/import_export/RFileImporter.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using Text = RTextBasedData;

// The codes h and v go into groups 72 and 73 and the second point into 11 and 21. Its coordinates
// are strings, so they reach the record exactly as the caller writes them. Position (1,2), height
// 2.5 and the text are fixed, which lets the test below compare against constants.
DxfGroups textRecord(int h, int v, const std::string& alignX, const std::string& alignY)
{
    return { { 0, "TEXT" }, { 10, "1" }, { 20, "2" }, { 40, "2.5" }, { 1, "MCT 120" },
        { 72, std::to_string(h) }, { 73, std::to_string(v) }, { 11, alignX }, { 21, alignY } };
}

TEST(RDxfImporter, TextAlignment)
{
    // h, v, font and alignX go in; horizontal, vertical and alignment are what the imported text
    // must answer.
    struct Case {
        int h;
        int v;
        std::string font;
        std::string alignX;
        int horizontal;
        int vertical;
        RVector alignment;
    };
    const RVector insertion(1, 2);
    // Codes 0/0 with a second point at x = 5 keep that point as the alignment point, while a
    // second point of (0,0) gives the insertion point (1,2). Vertical code 0 means bottom beside
    // horizontal 0 but base beside horizontal 4. The pair 9/9 falls back to left and base and
    // ignores the second point, although its x is 5.
    const Case cases[] = {
        { 0, 0, "standard", "5", Text::HAlignLeft, Text::VAlignBottom, RVector(5, 0) },
        { 0, 0, "txt", "0", Text::HAlignLeft, Text::VAlignBottom, insertion },
        { 4, 0, "standard", "5", Text::HAlignCenter, Text::VAlignBase, RVector(5, 0) },
        { 2, 3, "standard", "5", Text::HAlignRight, Text::VAlignTop, RVector(5, 0) },
        { 0, 1, "standard", "5", Text::HAlignLeft, Text::VAlignBottom, RVector(5, 0) },
        { 0, 2, "standard", "5", Text::HAlignLeft, Text::VAlignMiddle, RVector(5, 0) },
        { 9, 9, "standard", "5", Text::HAlignLeft, Text::VAlignBase, insertion },
    };
    for (const Case& c : cases) {
        const DxfImport dxf(DxfEntities(textRecord(c.h, c.v, c.alignX, "0")), c.font);
        ASSERT_TRUE(dxf.read);
        const auto& text = dxf.OnlyData<RTextData>(REntity::TypeText);
        EXPECT_EQ(text.getHorizontalAlignment(), c.horizontal) << c.h << "/" << c.v;
        EXPECT_EQ(text.getVerticalAlignment(), c.vertical) << c.h << "/" << c.v;
        // The position stays at groups 10 and 20 whatever the alignment; the second point shows up
        // in the alignment point alone.
        EXPECT_TRUE(text.getPosition() == insertion);
        EXPECT_TRUE(text.getAlignmentPoint() == c.alignment) << c.h << "/" << c.v;
        EXPECT_TRUE(text.isSimple());
        EXPECT_EQ(text.getFontName(), c.font);
        EXPECT_EQ(text.getText(), "MCT 120");
    }
}

/// The groups of a multi-line text before its text.
DxfGroups mtextHead(int attachment)
{
    // Group 0 has to lead, since it opens a new entity. The list stops before groups 3 and 1, so a
    // caller can append the text whole or in pieces.
    return { { 0, "MTEXT" }, { 10, "3" }, { 20, "4" }, { 40, "2.5" }, { 41, "60" }, { 71, std::to_string(attachment) },
        { 72, "1" } };
}

// A long MTEXT is spread over group 3 pieces in reading order, and group 1 closes it. Without
// chunks the whole text sits in group 1.
DxfGroups mtext(int attachment, const std::vector<std::string>& chunks, const std::string& last)
{
    DxfGroups groups = mtextHead(attachment);
    for (const std::string& chunk : chunks)
        groups.emplace_back(3, chunk);
    groups.emplace_back(1, last);
    return groups;
}

TEST(RDxfImporter, MTextChunksAttachmentAndCarets)
{
    struct Case {
        int attachment;
        int vertical;
        int horizontal;
    };
    // Attachments count through three rows of three from the top left: for 5, (5 - 1) / 3 = 1 is
    // the middle row and (5 - 1) % 3 = 1 the centre column.
    const Case cases[] = {
        { 1, Text::VAlignTop, Text::HAlignLeft },
        { 5, Text::VAlignMiddle, Text::HAlignCenter },
        { 9, Text::VAlignBottom, Text::HAlignRight },
    };
    for (const Case& c : cases) {
        // The pieces join without a separator, so "1" and "0" become "10" across the seam. One
        // blank after a caret is dropped: "^ 10" turns into "^10", and "^   A" with three blanks
        // keeps two. The second MTEXT shows that no text of the first is carried over.
        const DxfImport dxf(DxfEntities(mtext(c.attachment, { "Cable NYM ", "3x2.5^ 1" }, "0^   A")
            + mtext(1, {}, "second")), "standard");
        ASSERT_TRUE(dxf.read);
        const auto texts = dxf.Entities(REntity::TypeText);
        ASSERT_EQ(texts.size(), 2u);
        const auto& text = static_cast<const RTextData&>(texts[0]->getData());
        EXPECT_EQ(text.getText(), "Cable NYM 3x2.5^10^  A");
        EXPECT_EQ(text.getVerticalAlignment(), c.vertical) << c.attachment;
        EXPECT_EQ(text.getHorizontalAlignment(), c.horizontal) << c.attachment;
        EXPECT_FALSE(text.isSimple());
        EXPECT_DOUBLE_EQ(text.getWidth(), 60);
        EXPECT_EQ(static_cast<const RTextData&>(texts[1]->getData()).getText(), "second");
    }
}

TEST(RDxfImporter, AMultiLineTextBeyondTheLongestKeptIsCutBetweenWholeCharactersAndTold)
{
    // The rows are sized from the importer's own constant and move with it, but the figures given
    // below for the escapes hold just for limits from 16,380 to 16,386.
    const std::size_t longest = RFileImporter::kLongestText;
    const auto repeated = [](std::size_t count, const std::string& unit) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += unit;
        return text;
    };
    struct Case {
        const char* name;
        const char* codePage; // none for nullptr
        const char* version;
        std::string bytes;
        std::string kept;
    };
    const std::string plain = repeated(longest, "a");
    // "\U+0412" is 7 bytes: 2,340 of them fit, the 2,341st would cross the limit.
    const std::string escapes = repeated(longest / 7, "\\U+0412");
    // The limit applies to the decoded text: 2,341 cp1251 bytes are far under it in the file, but
    // at 7 bytes an escape they come to 16,387. In the rows with "\\P" and the two-byte "Ж" the
    // text is one byte too long, and the whole unit goes, so no lone backslash or half letter
    // stays behind.
    const Case cases[] = {
        { "the longest kept", nullptr, "AC1015", plain, plain },
        { "a byte longer", nullptr, "AC1015", plain + "b", plain },
        { "a line break across the limit", nullptr, "AC1015", plain.substr(1) + "\\P", plain.substr(1) },
        { "a UTF-8 letter across the limit", nullptr, "AC1015", plain.substr(1) + "Ж", plain.substr(1) },
        { "cp1251 letters decoded", "ANSI_1251", "AC1015", repeated(longest / 7 + 1, "\xc2"), escapes },
        { "UTF-8 letters decoded", "ANSI_1251", "AC1021", repeated(longest / 7 + 1, "В"), escapes },
        { "far longer, in 250-byte pieces", nullptr, "AC1015", repeated(1'000'000 / 12, "Cable 3x2,5 "), [&] {
             // One repeat more than longest / 12 reaches at least the limit, and resize then cuts
             // to the exact length. The text is plain ASCII, so a cut at any byte falls between
             // characters.
             std::string kept = repeated(longest / 12 + 1, "Cable 3x2,5 ");
             kept.resize(longest);
             return kept;
         }() },
    };
    for (const Case& c : cases) {
        DxfGroups header { { 9, "$ACADVER" }, { 1, c.version } };
        if (c.codePage != nullptr)
            header = header + DxfGroups { { 9, "$DWGCODEPAGE" }, { 3, c.codePage } };
        const DxfImport dxf(DxfSection("HEADER", header) + DxfEntities(mtextHead(1) + DxfMTextPieces(c.bytes)));
        // Reading reports failure when a text was cut. Comparing bytes with kept works for the two
        // decoded rows because they are cut as well; a decoded row that fits whole would still
        // differ in spelling and need another expectation.
        EXPECT_EQ(dxf.read, c.bytes == c.kept) << c.name;
        const auto texts = dxf.Entities(REntity::TypeText);
        // A cut text is still imported, even though read is false.
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(static_cast<const RTextData&>(texts[0]->getData()).getText(), c.kept) << c.name;
    }
}

TEST(RDxfImporter, TheCodePageDecodesTextsAndChoosesTheMTextFont)
{
    struct Case {
        const char* codePage; // none for nullptr
        const char* version;
        std::string fontName;
        std::string bytes;
        std::string text;
        std::string mtextFont; // in lower case, as the laid-out text names it
    };
    // The blank after \xb9 also ends the hexadecimal escape; in \xb97 the 7 would be taken as a
    // further digit.
    const std::string cp1251 = "\xc2\xe2\xee\xe4 \xb9 7";
    const std::string escaped = "\\U+0412\\U+0432\\U+043e\\U+0434 \\U+2116 7";
    // Code page names match in either case. Decoded cp1251 text gives an MTEXT without a chosen
    // font "unicode", while cp1252 text is decoded too but keeps "standard"; the chosen font "txt"
    // stays. With no code page, with UTF8 in an AC1015 file and with ANSI_936 the bytes come
    // through unchanged. "\\P" survives decoding.
    const Case cases[] = {
        { "ANSI_1251", "AC1015", "", cp1251, escaped, "unicode" },
        { "ansi_1251", "AC1015", "", cp1251, escaped, "unicode" },
        { "ANSI_1252", "AC1015", "", "\xc0\\P", "\\U+00c0\\P", "standard" },
        { nullptr, "AC1015", "", "Ввод", "Ввод", "standard" },
        { "ANSI_1251", "AC1015", "txt", cp1251, escaped, "txt" },
        // From version 2007 on texts are UTF-8 whatever the code page.
        { "ANSI_1251", "AC1021", "", "Ввод \\P", "\\U+0412\\U+0432\\U+043e\\U+0434 \\P", "unicode" },
        { "UTF8", "AC1015", "", "Ввод", "Ввод", "standard" },
        { "ANSI_936", "AC1015", "", "\xc4\xe3", "\xc4\xe3", "standard" },
    };
    for (const Case& c : cases) {
        DxfGroups header { { 9, "$ACADVER" }, { 1, c.version } };
        if (c.codePage != nullptr)
            header = header + DxfGroups { { 9, "$DWGCODEPAGE" }, { 3, c.codePage } };
        // The same bytes go in as TEXT and as MTEXT, so both must decode alike. The TEXT comes
        // first, which is why texts[0] is the single-line one.
        const DxfImport dxf(DxfSection("HEADER", header)
                + DxfEntities(DxfGroups { { 0, "TEXT" }, { 10, "0" }, { 20, "0" }, { 40, "1" },
                                  { 1, c.bytes } }
                    + mtext(1, {}, c.bytes)),
            c.fontName);
        ASSERT_TRUE(dxf.read);
        const auto texts = dxf.Entities(REntity::TypeText);
        ASSERT_EQ(texts.size(), 2u);
        const auto& text = static_cast<const RTextData&>(texts[0]->getData());
        const auto& multi = static_cast<const RTextData&>(texts[1]->getData());
        // A std::string must not be built from a null pointer, hence a word of its own for the row
        // without a code page.
        const std::string name = c.codePage ? c.codePage : "none";
        EXPECT_EQ(text.getText(), c.text) << name;
        EXPECT_EQ(multi.getText(), c.text) << name;
        // A TEXT keeps the font name it was given, even an empty one; a default is filled in for
        // the MTEXT alone.
        EXPECT_EQ(text.getFontName(), c.fontName) << name;
        EXPECT_EQ(multi.getFontName(), c.mtextFont) << name;
    }
}

TEST(RDxfTextDecoder, CodePageNamesGiveEncodings)
{
    // ANSI_1257 maps to ISO8859-4 rather than to a CP name, "IBM 866" is passed through as it is,
    // and UTF8 and ANSI_949 give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        { "ANSI_1252", "Latin1" },
        { "ANSI_1251", "CP1251" },
        { "ANSI_1250", "CP1250" },
        { "ANSI_1258", "CP1258" },
        { "ansi_932", "Shift-JIS" },
        { "ANSI_1257", "ISO8859-4" },
        { "cp1256", "CP1256" },
        { "IBM 866", "IBM 866" },
        { "UTF8", "" },
        { "ANSI_949", "" },
    };
    for (const auto& [codePage, encoding] : cases)
        EXPECT_EQ(RDxfTextDecoder::EncodingOf(codePage), encoding) << codePage;
}

/// A DIMENSION with the common groups, type `type` and the groups of its kind.
DxfGroups dimension(int type, const std::string& label, const DxfGroups& kind)
{
    // The definition point is (1,2) and the text position (3,4). The groups of the kind come last,
    // so extended data among them follows the ordinary groups, as DXF requires.
    return DxfGroups { { 0, "DIMENSION" }, { 2, "*D1" }, { 10, "1" }, { 20, "2" }, { 11, "3" },
               { 21, "4" }, { 70, std::to_string(type) }, { 71, "5" }, { 1, label } }
        + kind;
}

TEST(RDxfImporter, DimensionsTheirLabelsAndTextPositions)
{
    const DxfGroups linear { { 13, "0" }, { 23, "0" }, { 14, "0" }, { 24, "26.7" },
        { 50, "90" } };
    const DxfGroups factor { { 1001, "ACAD" }, { 1000, "DSTYLE" }, { 1002, "{" },
        { 1070, "144" }, { 1040, "2.5" }, { 1002, "}" } };
    // Here 144 is the very last group, with no value after it. The second dimension must then keep
    // the factor 1.0, where the first reads 2.5 from the group following its 144.
    const DxfGroups lastFactor { { 1001, "ACAD" }, { 1070, "144" } };
    // Bit 128 of group 70 marks a label placed by hand, on top of the kind in the low bits: 129 is
    // 128 + 1. All four records carry a text position, so the bit alone decides what
    // HasCustomTextPosition answers.
    const DxfImport dxf(DxfEntities(dimension(0, "<>", linear + factor)
        + dimension(128, "\\A1;12\\S+0.1^-0.2;", linear + lastFactor)
        + dimension(1, "x^ 2", { { 13, "0" }, { 23, "0" }, { 14, "5" }, { 24, "0" } })
        + dimension(129, "", { { 13, "0" }, { 23, "0" }, { 14, "5" }, { 24, "0" } })));
    ASSERT_TRUE(dxf.read);
    const auto dimensions = dxf.document->QueryAllEntities(false, true, 0);
    ASSERT_EQ(dimensions.size(), 4u);
    // The index counts through the ids of the query, and the expectations need these in file
    // order. The size is asserted beforehand because std::next past the end is undefined.
    const auto data = [&](int index) -> const RDimensionData& {
        return static_cast<const RDimensionData&>(
            dxf.document->QueryEntityDirect(*std::next(dimensions.begin(), index))->getData());
    };
    // A label of just "<>" means the measured value and is stored as an empty text.
    EXPECT_EQ(data(0).getText(), "");
    EXPECT_DOUBLE_EQ(data(0).getLinearFactor(), 2.5);
    EXPECT_EQ(data(0).getFontName(), "standard");
    EXPECT_NEAR(static_cast<const RDimRotatedData&>(data(0)).getRotation(),
        std::numbers::pi / 2, 1e-12);
    EXPECT_FALSE(data(0).HasCustomTextPosition());
    // The formatted label is taken apart: "\\A1;" goes, "12" stays as the text, and the two halves
    // of the stack become the tolerances.
    EXPECT_EQ(data(1).getText(), "12");
    EXPECT_EQ(data(1).getUpperTolerance(), "+0.1");
    EXPECT_EQ(data(1).getLowerTolerance(), "-0.2");
    EXPECT_DOUBLE_EQ(data(1).getLinearFactor(), 1.0);
    EXPECT_TRUE(data(1).HasCustomTextPosition());
    EXPECT_TRUE(data(1).getTextPosition() == RVector(3, 4, 0));
    EXPECT_EQ(data(2).getText(), "x^2");
    EXPECT_FALSE(data(2).HasCustomTextPosition());
    EXPECT_TRUE(data(3).HasCustomTextPosition());
    EXPECT_TRUE(data(3).getTextPosition() == RVector(3, 4, 0));
}

TEST(RDxfImporter, AngularAndOrdinateDimensions)
{
    const DxfImport dxf(DxfEntities(
        dimension(5, "", { { 13, "10" }, { 23, "0" }, { 14, "0" }, { 24, "10" }, { 15, "0" },
                             { 25, "0" } })
        + dimension(2, "", { { 13, "100" }, { 23, "0" }, { 14, "130" }, { 24, "0" },
                               { 15, "100" }, { 25, "0" }, { 16, "118" }, { 26, "12" } })
        + dimension(6 | 64, "", { { 13, "48.3" }, { 23, "26.7" }, { 14, "48.3" }, { 24, "40" } })));
    ASSERT_TRUE(dxf.read);
    const auto angular = dxf.Entities(REntity::TypeDimAngular);
    ASSERT_EQ(angular.size(), 2u);
    const auto& threePoint = static_cast<const RDimAngularData&>(angular[0]->getData());
    EXPECT_TRUE(threePoint.getDefinitionPoint() == RVector(0, 10, 0));
    EXPECT_TRUE(threePoint.getLine1Start() == RVector(0, 0, 0));
    EXPECT_TRUE(threePoint.getLine1End() == RVector(10, 0, 0));
    EXPECT_TRUE(threePoint.getLine2Start() == RVector(0, 0, 0));
    EXPECT_TRUE(threePoint.getArcPoint() == RVector(1, 2, 0));
    const auto& twoLine = static_cast<const RDimAngularData&>(angular[1]->getData());
    EXPECT_TRUE(twoLine.getLine1End() == RVector(130, 0, 0));
    EXPECT_TRUE(twoLine.getArcPoint() == RVector(118, 12, 0));
    const auto& ordinate = dxf.OnlyData<RDimOrdinateData>(REntity::TypeDimOrdinate);
    EXPECT_TRUE(ordinate.getFeaturePoint() == RVector(48.3, 26.7, 0));
    EXPECT_TRUE(ordinate.getLeaderEndPoint() == RVector(48.3, 40, 0));
    EXPECT_TRUE(ordinate.measuresX());
}

} // namespace
