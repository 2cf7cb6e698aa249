/*
 * Checks how spreadsheet rows turn into journal and mark records. A test builds a preview row from
 * plain cells, hands it to a parser with a list of column numbers, one per role, and compares the
 * fields and the state of the record that Parse fills. Two table tests go below Parse and call the
 * number clean-up and the route splitting directly through a small subclass. Nothing is shared
 * between tests; where one parser serves several rows, each row gets a record of its own.
 */
#include "import/CPreviewString.h"
#include "import/DRNXLSParseMarks.h"
#include "import/DRNXLSParseWithMarksTypes.h"
#include "import/DRNXLSParseWithoutMarks.h"
#include "import/DRNXLSRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cell i lands in column i + 1, because the role lists count columns from 1.
CPreviewString row(const std::vector<const char*>& cells)
{
    CPreviewString preview;
    for (std::size_t i = 0; i < cells.size(); ++i)
        preview.SetAt(static_cast<int>(i) + 1, QString::fromUtf8(cells[i]));
    return preview;
}

QStringList texts(const std::vector<const char*>& values)
{
    QStringList list;
    for (const char* value : values)
        list.append(QString::fromUtf8(value));
    return list;
}

/// A parser whose decimal separators are in force without a parse.
class NumberParser : public DRNXLSParseWithoutMarks {
public:
    using DRNXLSParseBase::PrepareDecimalSeparators;
};

// With `custom` false both comma and point are decimal separators; with it true only the
// characters of `decimal` are, and other characters are dropped like letters and blanks.
struct NumberCase {
    const char* text;
    bool custom;
    const char* decimal;
    const char* normalized;
};

TEST(DRNXLSParseBase, NormalizesNumbersToDigitsAndOnePoint)
{
    // The first separator becomes a point and the digits are kept. In "1.234,5" the tail "234,5"
    // still holds a separator, so the whole result is empty rather than 1.234. A lone comma yields
    // ".", so a result that is not empty may still hold no digit.
    const NumberCase cases[] = {
        { "12,5", false, "", "12.5" },
        { "12.5", false, "", "12.5" },
        { "16 mm", false, "", "16" },
        { "Ø 23,7 мм", false, "", "23.7" },
        { "1.234,5", false, "", "" }, // a digit-only tail is required after the first separator
        { ",", false, "", "." },
        { "", false, "", "" },
        { "-8,25", false, "", "8.25" }, // signs are dropped
        { "12.5", true, ",", "125" }, // the point is foreign with a comma alone
        { "12,5", true, ",", "12.5" },
        { "12;5", true, ";", "12.5" },
        { "12,5", true, "", "125" },
    };
    for (const NumberCase& c : cases) {
        NumberParser parser;
        parser.SetUseCustomSeparators(c.custom);
        parser.SetSeparators(QString::fromUtf8(c.decimal), QString());
        // The setters come first: this call puts the separators chosen above in force for
        // NormalizeNumber.
        parser.PrepareDecimalSeparators();
        EXPECT_EQ(
            parser.NormalizeNumber(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalized))
            << c.text;
    }
}

// Empty `separators` leave the choice to the route's own text; otherwise each character separates
// names, as both do in ";/".
struct RouteCase {
    const char* text;
    const char* separators;
    std::vector<const char*> route;
};

TEST(DRNXLSParseBase, SplitsRoutesIntoTransitNames)
{
    // An empty piece is skipped, so "T1--T2" gives two names, but a piece of blanks stops the
    // split and the T2 behind it is lost. With no separators given, one kind serves the whole
    // text, which keeps the hyphen inside "ГЩ-1" when commas are present.
    const RouteCase cases[] = {
        { "T1 - T2 - T3", "-", { "T1", "T2", "T3" } },
        { "T1--T2", "-", { "T1", "T2" } },
        { "T1,  ,T2", ",", { "T1" } }, // a name of blanks ends the route
        { "ГЩ-1, КВ-7, ПР 3", "", { "ГЩ-1", "КВ-7", "ПР 3" } }, // commas win over hyphens
        { "КВ1-КВ2-КВ3", "", { "КВ1", "КВ2", "КВ3" } },
        { "КВ1.КВ2", "", { "КВ1", "КВ2" } },
        { "--T1", "-", { "T1" } },
        { "", "", {} },
        { "T1;T2/T3", ";/", { "T1", "T2", "T3" } },
        { "  Отсек 5  ", ";", { "Отсек 5" } },
    };
    for (const RouteCase& c : cases) {
        NumberParser parser;
        parser.SetSeparators(QString(), QString::fromUtf8(c.separators));
        // The list starts with an entry to show that SplitRoute appends and keeps what was there.
        QStringList route(QStringLiteral("earlier"));
        parser.SplitRoute(QString::fromUtf8(c.text), route);
        EXPECT_EQ(route, QStringList(QStringLiteral("earlier")) + texts(c.route)) << c.text;
    }
}

struct JournalCase {
    const char* name;
    bool withMarks;
    bool withTypes;
    // The column of each role, in the order id, diameter, mark, veins, type, route; 0 means the
    // role has no column.
    std::vector<int> roles;
    std::vector<const char*> cells;
    DRNXLSRecord::State state;
    const char* diameter;
    const char* markName;
    const char* veins;
    const char* cableType;
    std::vector<const char*> route;
};

// Without a journal id no other field is filled. A mark counts only together with its veins: С-4
// names ВВГ without veins, so the name stays empty and the diameter alone makes the cable. Where a
// diameter column is given, its cell must hold a number: "н/д" in С-3 makes the row not buildable
// despite a complete mark, and the route stays empty.
TEST(DRNXLSParseWithMarksTypes, ParsesJournalRows)
{
    // Columns: id, diameter, mark, veins, type, route.
    const std::vector<int> all { 1, 2, 3, 4, 5, 6 };
    const std::vector<int> noDiameter { 1, 0, 3, 4, 5, 6 };
    const JournalCase cases[] = {
        { "complete", true, true, all,
            { "1К-17", "23,4", "КВВГнг-LS", "7х1,5", "Контроль", "ЩУ-1, КВ-12" },
            DRNXLSRecord::StateCable, "23.4", "КВВГнг-LS", "7х1,5", "Контроль",
            { "ЩУ-1", "КВ-12" } },
        { "no journal id", true, true, all, { " ", "23,4", "КВВГ", "7х1,5", "", "КВ1" },
            DRNXLSRecord::StateNotBuildable, "", "", "", "", {} },
        { "diameter cell without number keeps the mark", true, false, all,
            { "С-3", "н/д", "ВВГ", "3х2,5", "", "КВ1" }, DRNXLSRecord::StateNotBuildable, "", "ВВГ",
            "3х2,5", "", {} },
        { "veins missing keeps the diameter", true, false, all,
            { "С-4", "11.8", "ВВГ", "", "", "КВ1" }, DRNXLSRecord::StateCable, "11.8", "", "", "",
            { "КВ1" } },
        { "mark without diameter column", true, false, noDiameter,
            { "С-5", "", "ВВГ", "3х2,5", "", "КВ2" }, DRNXLSRecord::StateCable, "", "ВВГ", "3х2,5",
            "", { "КВ2" } },
        { "neither mark nor diameter", true, false, noDiameter, { "С-6", "", "ВВГ", "", "", "КВ2" },
            DRNXLSRecord::StateNotBuildable, "", "", "", "", {} },
        { "cable type alone", false, true, all, { "С-7", "9,9", "ВВГ", "3х2,5", "Силовой", "КВ3" },
            DRNXLSRecord::StateCable, "9.9", "", "", "Силовой", { "КВ3" } },
    };
    for (const JournalCase& c : cases) {
        DRNXLSParseWithMarksTypes parser(c.withMarks, c.withTypes);
        DRNXLSRecord record;
        parser.Parse(row(c.cells), c.roles, record);
        EXPECT_EQ(record.state, c.state) << c.name;
        EXPECT_EQ(record.diameter, QString::fromUtf8(c.diameter)) << c.name;
        EXPECT_EQ(record.markName, QString::fromUtf8(c.markName)) << c.name;
        EXPECT_EQ(record.veins, QString::fromUtf8(c.veins)) << c.name;
        EXPECT_EQ(record.cableType, QString::fromUtf8(c.cableType)) << c.name;
        EXPECT_EQ(record.route, texts(c.route)) << c.name;
    }
}

TEST(DRNXLSParseWithoutMarks, ReadsJournalIdDiameterAndRoute)
{
    DRNXLSParseWithoutMarks parser;
    // The id comes from column 2, the diameter from column 3 and the route from column 1.
    const std::vector<int> roles { 2, 3, 0, 0, 0, 1 };
    DRNXLSRecord record;
    parser.Parse(row({ "Ш1-Ш2", "1КС-430", "31,75" }), roles, record);
    EXPECT_EQ(record.state, DRNXLSRecord::StateCable);
    EXPECT_EQ(record.journalId, QStringLiteral("1КС-430"));
    EXPECT_EQ(record.diameter, QStringLiteral("31.75"));
    EXPECT_EQ(record.route, texts({ "Ш1", "Ш2" }));

    // A dash holds no digits for a diameter, so the row is not buildable, yet its id is kept.
    DRNXLSRecord noNumber;
    parser.Parse(row({ "Ш1-Ш2", "1КС-431", "—" }), roles, noNumber);
    EXPECT_EQ(noNumber.state, DRNXLSRecord::StateNotBuildable);
    EXPECT_EQ(noNumber.journalId, QStringLiteral("1КС-431"));
    EXPECT_TRUE(noNumber.route.isEmpty()) << "the route is not split";

    // An empty id does not stop this parser: the route is still split, unlike in
    // DRNXLSParseWithMarksTypes.
    DRNXLSRecord noId;
    parser.Parse(row({ "Ш1", "", "8" }), roles, noId);
    EXPECT_EQ(noId.state, DRNXLSRecord::StateNotBuildable);
    EXPECT_EQ(noId.route, texts({ "Ш1" }));
}

TEST(DRNXLSParseMarks, ReadsDiameterNameAndVeins)
{
    DRNXLSParseMarks parser;
    // Marks use a shorter list in another order: diameter, name, veins.
    const std::vector<int> roles { 3, 1, 2 };
    DRNXLSRecord record;
    parser.Parse(row({ "АВБбШв", "4х95", "38,6" }), roles, record);
    EXPECT_EQ(record.state, DRNXLSRecord::StateMark);
    EXPECT_EQ(record.diameter, QStringLiteral("38.6"));
    EXPECT_EQ(record.markName, QStringLiteral("АВБбШв"));
    EXPECT_EQ(record.veins, QStringLiteral("4х95"));

    // The second comma means no number can be made, and the raw text is kept in its place. The
    // state has to be checked before the diameter is used as a number.
    DRNXLSRecord badDiameter;
    parser.Parse(row({ "АВБбШв", "4х95", "38,6,1" }), roles, badDiameter);
    EXPECT_EQ(badDiameter.state, DRNXLSRecord::StateNotBuildable);
    EXPECT_EQ(badDiameter.diameter, QStringLiteral("38,6,1")) << "the cell's text stays";

    // Missing veins make the mark not buildable, but the diameter is still normalized and kept.
    DRNXLSRecord noVeins;
    parser.Parse(row({ "АВБбШв", "", "38,6" }), roles, noVeins);
    EXPECT_EQ(noVeins.state, DRNXLSRecord::StateNotBuildable);
    EXPECT_EQ(noVeins.diameter, QStringLiteral("38.6"));
}

TEST(DRNXLSParseBase, RoleCountsOfTheParsers)
{
    EXPECT_EQ(DRNXLSParseWithMarksTypes(true, false).GetRoleCount(), 6);
    EXPECT_EQ(DRNXLSParseWithoutMarks().GetRoleCount(), 6);
    EXPECT_EQ(DRNXLSParseMarks().GetRoleCount(), 3);
}

TEST(DRNXLSParseBase, CustomDecimalSeparatorsSurviveEveryParse)
{
    DRNXLSParseWithoutMarks parser;
    parser.SetUseCustomSeparators(true);
    parser.SetSeparators(QStringLiteral(","), QStringLiteral(";"));
    const std::vector<int> roles { 1, 2, 0, 0, 0, 3 };
    // The second pass would catch a parser that returns to its default separators after one parse:
    // the point would then count and give 12.5 instead of 125.
    for (int i = 0; i < 2; ++i) {
        DRNXLSRecord record;
        parser.Parse(row({ "К-1", "12.5", "А;Б" }), roles, record);
        EXPECT_EQ(record.diameter, QStringLiteral("125"));
        EXPECT_EQ(record.route, texts({ "А", "Б" }));
    }
}

} // namespace
