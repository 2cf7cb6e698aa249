/*
 * Pins down how CDRNExcelCSVReader turns the bytes of a delimited text file into preview rows:
 * decoding, choice of the separator, cutting into records and cells, and refusal with an error
 * that names the file. Many tests pass bytes straight to LoadFile, setting the separator first
 * when only the cutting matters and leaving it to detection otherwise. plainRows makes the result
 * comparable with literal rows, and journal builds larger cable lists for the detection tests.
 * Where a loop loads several cases, each gets a new reader, so settings and errors don't carry
 * over.
 */
#include "import/CDRNExcelCSVReader.h"

#include "TestRows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <vector>

namespace {

QByteArray cp1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

struct FieldCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QByteArray bytes;
    Rows expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the struct's bytes.
void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class CsvFields : public testing::TestWithParam<FieldCase> { };

TEST_P(CsvFields, CutsLinesAndFieldsAtTheSemicolon)
{
    CDRNExcelCSVReader reader;
    // Both settings are needed to switch detection off; with detection, a text without punctuation
    // such as "whole line" would be refused instead of giving one column.
    reader.setUseGivenSeparator(true);
    reader.setSeparator(QStringLiteral(";"));
    PreviewRows rows;
    ASSERT_TRUE(reader.LoadFile(GetParam().bytes, QStringLiteral("j.csv"), rows))
        << qPrintable(reader.errorString());
    EXPECT_EQ(plainRows(rows), GetParam().expected);
}

// Quotes group text only when they open a field: "x;y";z gives x;y and z, while pipe 3" long keeps
// its quote as a character. Runs of bare line feeds vanish, but a blank CR LF line between rows
// leaves one empty cell, so the two line endings differ here.
INSTANTIATE_TEST_SUITE_P(CDRNExcelCSVReader, CsvFields,
    testing::Values(FieldCase { "ThreeFields", "a;b;c\n", { { "a", "b", "c" } } },
        // The text after the last separator is always a column, whatever the count.
        FieldCase { "TwoFieldsKeepTheLast", "a;b", { { "a", "b" } } },
        FieldCase { "FourFieldsKeepTheLast", "a;b;c;d\n", { { "a", "b", "c", "d" } } },
        FieldCase { "TrailingSeparatorGivesAnEmptyColumn", "a;b;\n", { { "a", "b", "" } } },
        FieldCase { "EmptyMiddleField", "a;;c", { { "a", "", "c" } } },
        FieldCase { "NoSeparatorIsOneColumn", "whole line\n", { { "whole line" } } },
        FieldCase { "EmptyLinesOfLineFeedsGiveNoRow", "\n\na;b\n\n\nc;d\n\n",
            { { "a", "b" }, { "c", "d" } } },
        FieldCase { "BlankLineOfCrLfGivesOneEmptyCell", "a;b\r\n\r\nc;d\r\n",
            { { "a", "b" }, { "" }, { "c", "d" } } },
        FieldCase { "BlanksAroundTheLineAreDropped", "  a;b \t\r\n", { { "a", "b" } } },
        FieldCase { "QuotedSeparator", "\"x;y\";z\n", { { "x;y", "z" } } },
        FieldCase { "QuotedLineBreak", "\"first\nsecond\";z\r\nnext;row",
            { { "first\nsecond", "z" }, { "next", "row" } } },
        FieldCase { "DoubledQuoteInsideQuotes", "\"say \"\"hi\"\"\";2", { { "say \"hi\"", "2" } } },
        FieldCase { "QuoteInsideAFieldIsAChar", "pipe 3\" long;x", { { "pipe 3\" long", "x" } } },
        FieldCase { "UnclosedQuoteIsAChar", "\"open;b\nc;d", { { "\"open", "b" }, { "c", "d" } } },
        FieldCase { "TextAfterTheClosingQuoteIsKept", "\"ab\"cd;e", { { "abcd", "e" } } },
        FieldCase { "OnlyALineFeedGivesNoRow", "\n", {} }),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(CDRNExcelCSVReader, CrLfAndLfFilesGiveTheSameRowsWithoutBlankLines)
{
    const QByteArray lf = "Id;Mark;Diameter\n1;КВВГ 4x2.5;12.5\n2;ВВГ;8\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    CDRNExcelCSVReader reader;
    PreviewRows fromLf;
    PreviewRows fromCrLf;
    ASSERT_TRUE(reader.LoadFile(lf, QStringLiteral("lf.csv"), fromLf));
    ASSERT_TRUE(reader.LoadFile(crlf, QStringLiteral("crlf.csv"), fromCrLf));
    EXPECT_EQ(plainRows(fromLf), plainRows(fromCrLf));
    // Equal results could still both be wrong, for instance with a carriage return left after
    // 12.5, so one row is checked against literal values.
    EXPECT_EQ(plainRows(fromLf).at(1), (std::vector<QString> { "1", "КВВГ 4x2.5", "12.5" }));
}

TEST(CDRNExcelCSVReader, DecodesUtf8WithOrWithoutMarkAndAnythingElseAsCp1251)
{
    const QString text = QStringLiteral("Марка;Жилы\nКВВГнг;4х2,5\n");
    const Rows expected { { "Марка", "Жилы" }, { "КВВГнг", "4х2,5" } };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "utf-8", text.toUtf8() },
        { "utf-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8() },
        { "cp1251", cp1251(text) },
    };
    for (const auto& c : cases) {
        CDRNExcelCSVReader reader;
        PreviewRows rows;
        ASSERT_TRUE(reader.LoadFile(c.bytes, QStringLiteral("marks.csv"), rows)) << c.name;
        EXPECT_EQ(plainRows(rows), expected) << c.name;
    }

    // Latin text whose last letter, in code page 1251, is a byte that starts a UTF-8
    // character: the character cut off by the end makes it no UTF-8.
    CDRNExcelCSVReader reader;
    PreviewRows rows;
    // Cyrillic Р is the byte D0 in code page 1251; in UTF-8 that byte needs a continuation byte,
    // and the text ends there.
    ASSERT_TRUE(reader.LoadFile("mark;type\nKVVG;" + cp1251(QStringLiteral("Р")),
        QStringLiteral("marks.csv"), rows));
    EXPECT_EQ(plainRows(rows), (Rows { { "mark", "type" }, { "KVVG", "Р" } }));
}

TEST(CDRNExcelCSVReader, DetectsSemicolonCommaAndTab)
{
    // In the first case every line has two semicolons, while its commas count 2, 0, 3, 0 and 1;
    // the other two cases have exactly two of their separator per line.
    const struct {
        const char* name;
        QByteArray bytes;
        QChar separator;
    } cases[] = {
        // The same number of semicolons on every line, varying numbers of commas.
        { "semicolon", "1;a,b;2,5\n2;c;3\n3;d,e,f;4,25\n4;g;1\n5;h,i;7\n", u';' },
        { "comma", "1,КВВГ 4x2.5,12.5\n2,ВВГ 3x1.5,8\n3,АВВГ,10\n", u',' },
        { "tab", "1\tКВВГ 4x2.5\t12.5\n2\tВВГ 3x1.5\t8\n3\tАВВГ\t10\n", u'\t' },
    };
    for (const auto& c : cases) {
        CDRNExcelCSVReader reader;
        EXPECT_EQ(reader.DetectSeparator(QString::fromUtf8(c.bytes)), c.separator) << c.name;
    }
}

TEST(CDRNExcelCSVReader, DetectionRepeatsItsChoice)
{
    // Candidates close to each other: a generator that carried on from call to call
    // could sample other lines the second time.
    QByteArray bytes;
    // Every line has two semicolons and one comma, so both split the text evenly, into three
    // columns or two; only their order changes, on every third line.
    for (int i = 0; i < 200; ++i)
        bytes += QByteArray::number(i) + (i % 3 ? ";a,b;c\n" : ";a;b,c\n");
    CDRNExcelCSVReader reader;
    const QString text = QString::fromUtf8(bytes);
    // One reader serves all runs, since a new one each time would hide state kept between calls.
    const auto first = reader.DetectSeparator(text);
    ASSERT_TRUE(first.has_value());
    for (int run = 0; run < 5; ++run)
        EXPECT_EQ(reader.DetectSeparator(text), first);
}

/// A cable journal of `count` rows with the fields joined by `separator`: number, mark,
/// cross-section and diameter with decimal commas (or points when the comma separates),
/// and a note that may hold separators, quoted when it does.
QString journal(QChar separator, int count, bool notesOverLines = false)
{
    // The fixed seed gives the same journal on each run, so a failing detection can be repeated.
    // Adding or reordering draws changes the rows that follow.
    QRandomGenerator random(41);
    const QStringList marks { QStringLiteral("КВВГнг-LS"), QStringLiteral("ВВГнг(А)"), QStringLiteral("КГ"),
        QStringLiteral("АВБбШв"), QStringLiteral("МКЭШ") };
    const QStringList sections { QStringLiteral("1х16"), QStringLiteral("3х1,5"), QStringLiteral("4х2,5"),
        QStringLiteral("5х10"), QStringLiteral("2х0,75"), QStringLiteral("7х1") };
    // A decimal comma would add columns when the comma also separates, as numbers are not quoted
    // here.
    const QChar point = separator == u',' ? u'.' : u',';
    QString text = QStringList { QStringLiteral("№"), QStringLiteral("Марка"), QStringLiteral("Сечение"),
                       QStringLiteral("Диаметр"), QStringLiteral("Примечание") }
                       .join(separator)
        + u'\n';
    for (int row = 1; row <= count; ++row) {
        QString note = QStringLiteral("-");
        switch (random.bounded(4)) {
        case 0:
            note = QStringLiteral("\"Щит №%1; ряд %2\"").arg(random.bounded(20)).arg(random.bounded(9));
            break;
        case 1:
            note = QStringLiteral("\"Шкаф ЩР-%1, место %2\"").arg(random.bounded(40)).arg(random.bounded(12));
            break;
        case 2:
            note = QStringLiteral("резерв");
            break;
        }
        // The break falls inside the quotes, so "Щит №3; ряд 4" stays one record but covers two
        // lines. Counting commas per physical line would find 4 on the first and none on the
        // second.
        if (notesOverLines)
            note.replace(QStringLiteral("; "), QStringLiteral(";\n"));
        // Whole diameters are written without decimals.
        const int tenths = random.bounded(60, 426);
        // tenths runs from 60 to 425, the upper bound being exclusive: 125 becomes 12,5 and 120
        // becomes 12.
        const QString diameter = tenths % 10 == 0 ? QString::number(tenths / 10)
                                                  : QStringLiteral("%1%2%3").arg(tenths / 10).arg(point).arg(tenths % 10);
        text += QStringList { QString::number(row), marks[random.bounded(marks.size())],
                    QString(sections[random.bounded(sections.size())]).replace(u',', point), diameter, note }
                    .join(separator)
            + u'\n';
    }
    return text;
}

TEST(CDRNExcelCSVReader, DetectsOnRecordsAsTheyAreCutAndNeverTheSpace)
{
    // Several cases tempt the detector: the single line holds two semicolons and two commas, and
    // the dash lines hold four spaces each against one dash. Words with nothing but spaces between
    // them must be refused, not cut.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QChar> separator;
        int columns; ///< of every row
    } cases[] = {
        { "semicolons and decimal commas, quoted notes with semicolons", cp1251(journal(u';', 60)), u';', 5 },
        { "commas, quoted notes with semicolons and commas", cp1251(journal(u',', 60)), u',', 5 },
        { "quoted notes over two lines", cp1251(journal(u',', 60, true)), u',', 5 },
        { "tabs", journal(u'\t', 25).toUtf8(), u'\t', 5 },
        { "one line", cp1251(QStringLiteral("Марка;Сечение, мм²;Длина, м")), u';', 3 },
        { "two lines apart", cp1251(QStringLiteral("Марка;Длина\n\n\n\nКВВГ 4х2.5;12\n")), u';', 2 },
        { "words and a dash", cp1251(QStringLiteral("Щит 1 - ряд 2\nЩит 3 - ряд 4\n")), u'-', 2 },
        { "words only", cp1251(QStringLiteral("Кабель ВВГ\nКабель КГ\n")), std::nullopt, 0 },
    };
    for (const auto& c : cases) {
        CDRNExcelCSVReader reader;
        PreviewRows rows;
        EXPECT_EQ(reader.LoadFile(c.bytes, QStringLiteral("журнал.csv"), rows), c.separator.has_value()) << c.name;
        if (!c.separator)
            continue;
        ASSERT_FALSE(rows.empty()) << c.name;
        for (const auto& [number, row] : rows)
            EXPECT_EQ(row.GetCount(), c.columns) << c.name << ", row " << number;
        // DetectSeparator takes decoded text, so the bytes are decoded here. The tab case is UTF-8
        // and its Cyrillic comes out garbled, but tabs and line feeds are ASCII and survive.
        QStringDecoder decoder("windows-1251");
        EXPECT_EQ(reader.DetectSeparator(QString(decoder.decode(c.bytes))), c.separator) << c.name;
    }
}

TEST(CDRNExcelCSVReader, GivenSeparatorIsItsFirstCharacterAndAnEmptyOneDetects)
{
    const QByteArray bytes = "a;b|c\nd;e|f\n";
    // With the use flag on, "|;" means the bar alone, so a;b stays one cell. An empty separator
    // and a flag left off both fall back to detection, which picks the semicolon although the bar
    // also occurs once per line.
    const struct {
        bool use;
        QString separator;
        Rows expected;
    } cases[] = {
        { true, QStringLiteral("|;"), { { "a;b", "c" }, { "d;e", "f" } } },
        { true, QString(), { { "a", "b|c" }, { "d", "e|f" } } },
        { false, QStringLiteral("|"), { { "a", "b|c" }, { "d", "e|f" } } },
    };
    for (const auto& c : cases) {
        CDRNExcelCSVReader reader;
        reader.setUseGivenSeparator(c.use);
        reader.setSeparator(c.separator);
        PreviewRows rows;
        ASSERT_TRUE(reader.LoadFile(bytes, QStringLiteral("j.csv"), rows));
        EXPECT_EQ(plainRows(rows), c.expected) << qPrintable(c.separator);
    }
}

TEST(CDRNExcelCSVReader, FailsWithTheFileNamedWhenNothingCanBeRead)
{
    // The explicit lengths keep the zero bytes, at which the constructor from a plain string would
    // stop. The UTF-16 literal is in two parts because the letter a is a hex digit and would be
    // read as part of the escape before it.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty file", "" },
        { "only a line feed, nothing to detect", "\n" },
        { "no punctuation at all", "abc\ndef\n" },
        { "a zero byte in the text", QByteArray("a;b\nc;d\0e;f\n", 12) },
        { "UTF-16 text", QByteArray("\xFF\xFE" "a\0;\0b\0\n\0", 10) },
    };
    for (const auto& c : cases) {
        CDRNExcelCSVReader reader;
        PreviewRows rows;
        EXPECT_FALSE(reader.LoadFile(c.bytes, QStringLiteral("journal.csv"), rows)) << c.name;
        EXPECT_TRUE(reader.errorString().contains(QStringLiteral("journal.csv"))) << c.name;
        EXPECT_TRUE(rows.empty()) << c.name;
    }
}

TEST(CDRNExcelCSVReader, AFileOfMoreCellsThanAnImportTakesGivesNoRows)
{
    // Three journal rows, then a row of empty cells that passes the limit.
    const QByteArray bytes = cp1251(QStringLiteral("№;Марка;Сечение;Диаметр\n1;КВВГ;4х2,5;12,5\n2;ВВГнг;3х1,5;9\n"))
        + QByteArray(kMaxPreviewCells, ';');
    CDRNExcelCSVReader reader;
    reader.setUseGivenSeparator(true);
    reader.setSeparator(QStringLiteral(";"));
    PreviewRows rows;
    // The last line has kMaxPreviewCells separators and so one cell more than that, which passes
    // the limit in row 4 whatever came before. The three rows already cut must not be handed over
    // either.
    EXPECT_FALSE(reader.LoadFile(bytes, QStringLiteral("журнал.csv"), rows));
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("журнал.csv, row 4:"))) << qPrintable(reader.errorString());
    EXPECT_TRUE(rows.empty());
}

TEST(CDRNExcelCSVReader, ReadsAFileAndLeavesTheSheetListAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cp1251(QStringLiteral("№;Марка\r\n1;ВВГ\r\n")));
    file.close();

    CDRNExcelCSVReader reader;
    // Filled beforehand with values that the CSV file does not hold, so that a write to the list
    // or the name shows.
    SheetList sheets { { 7, QStringLiteral("kept") } };
    QString sheetName = QStringLiteral("kept");
    PreviewRows rows;
    ASSERT_TRUE(reader.LoadFile(path, sheets, rows, sheetName));
    EXPECT_EQ(plainRows(rows), (Rows { { "№", "Марка" }, { "1", "ВВГ" } }));
    EXPECT_EQ(sheets, (SheetList { { 7, QStringLiteral("kept") } }));
    EXPECT_EQ(sheetName, QStringLiteral("kept"));

    // A CSV file has no sheets, so asking for one by name fails even though the file exists.
    EXPECT_FALSE(reader.LoadSheet(path, QStringLiteral("Sheet1"), rows));
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    EXPECT_FALSE(reader.LoadFile(missing, sheets, rows, sheetName));
    EXPECT_TRUE(reader.errorString().contains(missing));
}

TEST(CDRNExcelCSVReader, CountsLinesAsALineByLineReadDoes)
{
    // Each line feed ends a line, and a remainder without one counts as a further line: a\n\nb has
    // two feeds plus b, making 3, while a\n stays at 1.
    const struct {
        QByteArray bytes;
        int lines;
    } cases[] = { { "", 0 }, { "\n", 1 }, { "a", 1 }, { "a\n", 1 }, { "a\n\nb", 3 },
        { "a\r\nb\r\n", 2 } };
    for (const auto& c : cases)
        EXPECT_EQ(CDRNExcelCSVReader::CountLines(c.bytes), c.lines) << c.bytes.toStdString();
}

} // namespace
