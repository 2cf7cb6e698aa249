#include "RecordingReportDevice.h"
#include "SpecificationFixture.h"
#include "support/QStringPrinter.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "reports/CDRNReport.h"
#include "reports/CMFCReport.h"
#include "reports/PrintInfo.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

/// A report base on a device of 1440 dots per inch, so that logical units are pixels.
class ReportBaseTest : public ::testing::Test {
protected:
    ReportBaseTest()
    {
        m_font.setPixelSize(100);
        m_dc.SelectFont(&m_font);
        m_report.m_dc = &m_dc;
        m_report.PrepareDC(m_dc);
    }

    QFont m_font;
    RecordingReportDevice m_dc{1440, QSize(12000, 16000)};
    CMFCReport m_report;
    /// The draw flag of the operations a test runs.
    int m_draw = 1;
};

// A long line that holds a space is wrapped by its characters times the average width (50)
// against two thirds of the column; each output line keeps the space after its last word.
TEST_F(ReportBaseTest, WrapsLinesByAverageCharacterWidth)
{
    const struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"Рама S2", 2000, {"Рама S2"}},
        {"Кабельный ввод №3 отм. +4.200", 1200, {"Кабельный ввод ", "№3 отм. +4.200 "}},
        {"ПвБбШп-4х95мм²-нг(А)-FRLS", 100, {"ПвБбШп-4х95мм²-нг(А)-FRLS"}},
        {"a b c", 0, {"a ", "b ", "c "}},
        {"Гильза\r\n\r\nSL1\r\n", 2000, {"Гильза", "SL1"}},
        {"Очень-длинное-слово-без-пробелов и ещё", 600, {"Очень-длинное-слово-без-пробелов ", "и ещё "}},
        {"a  b", 0, {"a ", " ", "b "}},
        // 20 characters: whole below two thirds of the width, else through the word wrap,
        // which takes words up to two thirds inclusive.
        {"КВВГ 7х1,5 и КГ 3х2,", 1501, {"КВВГ 7х1,5 и КГ 3х2,"}},
        {"КВВГ 7х1,5 и КГ 3х2,", 1500, {"КВВГ 7х1,5 и КГ 3х2, "}},
        {"КВВГ 7х1,5 и КГ 3х2,", 1499, {"КВВГ 7х1,5 и КГ ", "3х2, "}},
    };
    for (const auto& c : cases) {
        m_dc.clear();
        m_report.m_currentX = 500;
        m_report.m_currentY = 1000;
        m_report.DrawWrappedText(m_dc, QString::fromUtf8(c.text), 0.05, c.width, 1);
        EXPECT_EQ(m_dc.drawnTexts(), c.lines) << c.text;
        // A line is 100 high with int(0.05 * 1440) = 72 below it.
        for (std::size_t i = 0; i < m_dc.texts.size(); ++i) {
            EXPECT_EQ(m_dc.texts[i].x, 500) << c.text;
            EXPECT_EQ(m_dc.texts[i].y, 1000 + 172 * int(i)) << c.text;
        }
        EXPECT_EQ(m_report.m_currentY, 1000 + 172 * c.lines.size()) << c.text;
    }
}

// Without draw every operation moves the position exactly as with it, and draws nothing.
TEST_F(ReportBaseTest, MeasuringEndsWhereDrawingEnds)
{
    QFont wide;
    wide.setPixelSize(151);
    QPen pen(Qt::black, 36);
    const std::vector<std::function<void()>> operations{
        [&] {
            m_report.ClearRow();
            m_report.m_columnX = {547, 4867, 7718, 10252, -1, -1, -1, -1};
            m_report.m_columnFont[1] = &wide;
            m_report.columns[0] = QStringLiteral("Модуль уплотнительный D27 с сердечником, нержавеющая сталь");
            m_report.columns[1] = QStringLiteral("Нержавеющая сталь AISI 316L");
            m_report.columns[3] = QStringLiteral("12 шт");
            m_report.m_lineSpacing = 0.06;
            m_report.WriteRow(m_draw);
        },
        [&] {
            m_report.m_separatorPen = &pen;
            m_report.m_lineSpacing = 0.2;
            m_report.WriteSeparator(m_draw);
        },
        [&] {
            m_report.DrawWrappedParagraph(m_dc, QStringLiteral("Примечание к проекту: вводы ЩР-1 и КП-4 уплотняются до "
                                                               "монтажа кабелей, резерв 30 %"),
                                          m_draw, 0.06, 3000);
        },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        int ends[2];
        for (int draw : {0, 1}) {
            m_draw = draw;
            m_dc.clear();
            m_report.m_currentY = 2000;
            operations[i]();
            ends[draw] = m_report.m_currentY;
            EXPECT_EQ(m_dc.texts.empty() && m_dc.lines.empty(), draw == 0) << i;
        }
        EXPECT_EQ(ends[0], ends[1]) << i;
        EXPECT_GT(ends[0], 2000) << i;
    }
    EXPECT_EQ(m_dc.lines.front().line, QLine(432, 2000, 12000 - 432, 2000));
    EXPECT_EQ(m_dc.lines.front().penWidth, 36);
}

// A font that cannot be measured draws nothing and leaves the position.
TEST_F(ReportBaseTest, UnmeasurableFontWritesNothing)
{
    m_dc.metricsReadable = false;
    m_report.m_currentY = 700;
    m_report.DrawWrappedText(m_dc, QStringLiteral("Гильза SL1"), 0.06, 3000, 1);
    EXPECT_EQ(m_report.DrawWrappedParagraph(m_dc, QStringLiteral("a b"), 1, 0.06, 0), -1);
    EXPECT_TRUE(m_dc.texts.empty());
    EXPECT_EQ(m_report.m_currentY, 700);
}

// A column runs to the next column's position, or to the right margin when the next one is
// unset or it is the last; a column at 0 or with an empty text is not written.
TEST_F(ReportBaseTest, ColumnsRunToTheNextColumnOrTheMargin)
{
    const QString text = QStringLiteral("один два три четыре пять шесть");
    const struct {
        int column;
        int x;
        int nextX;
        int lines;
    } cases[] = {
        {2, 6000, 6700, 5},  // 700 wide: 9 characters a line
        {2, 6000, -1, 1},    // to the margin: 12000 - 6000 - 432
        {7, 9000, 0, 1},     // the last column: 2568 wide
        {3, 0, 2000, 0},     // at 0: skipped
    };
    for (const auto& c : cases) {
        m_dc.clear();
        m_report.ClearRow();
        m_report.m_columnX[c.column] = c.x;
        if (c.column < 7)
            m_report.m_columnX[c.column + 1] = c.nextX;
        m_report.columns[c.column] = text;
        m_report.m_columnX[0] = 547;  // an empty text is skipped
        m_report.m_lineSpacing = 0;
        m_report.m_currentY = 216;
        m_report.WriteRow(1);
        EXPECT_EQ(int(m_dc.texts.size()), c.lines) << c.column << " " << c.x;
        EXPECT_EQ(m_report.m_currentY, 216 + 100 * c.lines) << c.column << " " << c.x;
        for (const auto& drawn : m_dc.texts)
            EXPECT_EQ(drawn.x, c.x);
    }
}

// 1440 units are the device's dots per inch on both axes; with the A4 width flag the page is
// as wide as an A4 sheet of its height.
TEST(ReportMappingTest, MapsInchesAndA4Width)
{
    const struct {
        int dpi;
        QSize pixels;
        bool a4;
        double scale;
        QSize page;
    } cases[] = {
        {600, QSize(4800, 6600), false, 5.0 / 12, QSize(11520, 15840)},
        {1440, QSize(11906, 16000), false, 1.0, QSize(11906, 16000)},
        {96, QSize(794, 1123), true, 1.0 / 15, QSize(11910, 16845)},
        {300, QSize(2480, 2970), true, 300.0 / 1440, QSize(10080, 14256)},
    };
    for (const auto& c : cases) {
        RecordingReportDevice dc(c.dpi, c.pixels);
        CMFCReport report;
        report.m_a4Width = c.a4;
        report.PrepareDC(dc);
        EXPECT_DOUBLE_EQ(dc.scale, c.scale) << c.dpi;
        EXPECT_EQ(report.GetPageSize(dc), c.page) << c.dpi;
    }
    // Before the mapping, a sheet 2970 pixels high is 2100 wide.
    RecordingReportDevice dc(300, QSize(2480, 2970));
    CMFCReport report;
    report.m_a4Width = true;
    EXPECT_EQ(report.GetPageSize(dc), QSize(2100, 2970));
}

/// The printed report on devices of fixed font measures, over the specification tests'
/// catalogue.
class PrintedLayoutTest : public SpecificationFixture {
protected:
    /// Counts the pages of the report's kind for the project and prints each; the texts
    /// drawn on each page.
    std::vector<std::vector<RecordingReportDevice::Text>> printAll(CDRNReport& report, RecordingReportDevice& dc)
    {
        PrintInfo info;
        const int pages = report.CountPages(dc, info, m_project);
        EXPECT_EQ(info.maxPage, pages);
        std::vector<std::vector<RecordingReportDevice::Text>> printed;
        for (int page = 1; page <= pages; ++page) {
            dc.clear();
            info.currentPage = page;
            report.PrepareDC(dc, info, false);
            report.PrintPage(dc, info, m_project, 1);
            printed.push_back(dc.texts);
        }
        return printed;
    }

    /// A transit on frame S2 with a module of every cable module of the catalogue.
    void addTransitWithEveryModule(const QString& name, double frameWeight = 1.5)
    {
        CJBSTransit& transit = addTransit(name, frameWeight);
        for (long id : {5, 27, 33, 34, 38, 40, 41, 47, 48, 50, 51, 52, 54, 64, 65})
            addModule(transit, id, 0.125 + id / 100.0);
    }

    static QStringList texts(const std::vector<RecordingReportDevice::Text>& drawn)
    {
        QStringList result;
        for (const auto& text : drawn)
            result << text.text;
        return result;
    }

    /// Expects every text that starts above `bottom` on a page to end above it too; the texts
    /// of all pages.
    static QStringList textsAbove(const std::vector<std::vector<RecordingReportDevice::Text>>& pages, int bottom)
    {
        QStringList printed;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const auto& text : pages[p]) {
                if (text.y < bottom) {
                    EXPECT_LE(text.y + text.height, bottom) << text.text.toStdString() << " on page " << p + 1;
                }
            }
            printed << texts(pages[p]);
        }
        return printed;
    }
};

// At scale 1 the title stands at y 648 and the first block at 1512; sections put their
// columns at 547, 4867, 7718 and 10252; the frame's rule lies 757 above the page bottom.
TEST_F(PrintedLayoutTest, SpecificationStandsWhereTheLayoutPutsIt)
{
    addTransitWithEveryModule(QStringLiteral("Ввод ЩР-1"));
    m_project.SetName(QStringLiteral("Насосная №2"));
    CDRNReport report(&m_db);
    report.BuildProjectSpecification(m_project);
    RecordingReportDevice dc(1440, QSize(11906, 16000));
    const auto pages = printAll(report, dc);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(report.GetPageStep(dc), 15243);

    const auto* title = dc.find(QStringLiteral("Спецификация проекта"));
    ASSERT_TRUE(title);
    EXPECT_EQ(QPoint(title->x, title->y), QPoint(432, 648));
    EXPECT_EQ(title->height, 432);
    const auto* project = dc.find(QStringLiteral("Проект: Насосная №2"));
    ASSERT_TRUE(project);
    EXPECT_EQ(QPoint(project->x, project->y), QPoint(547, 1512));
    const auto* modules = dc.find(QStringLiteral("Уплотнительные модули"));
    ASSERT_TRUE(modules);
    std::map<int, QString> headingRow;
    for (const auto& text : dc.texts) {
        if (text.y == modules->y)
            headingRow[text.x] = text.text;
    }
    EXPECT_EQ(headingRow, (std::map<int, QString>{{547, QStringLiteral("Уплотнительные модули")},
                                                   {7718, QStringLiteral("Масса, кг")},
                                                   {10252, QStringLiteral("Количество")}}));
    EXPECT_EQ(dc.find(QStringLiteral("Материал"))->x, 4867);

    const int fonts[] = {report.m_titleFont.pixelSize(), report.m_headingFont.pixelSize(),
                         report.m_labelFont.pixelSize(), report.m_textFont.pixelSize(),
                         report.m_yearFont.pixelSize(),  report.m_groupFont.pixelSize()};
    EXPECT_EQ(std::vector<int>(std::begin(fonts), std::end(fonts)), (std::vector<int>{432, 216, 151, 151, 216, 360}));
    EXPECT_TRUE(report.m_groupFont.italic());

    // The frame: the rule, the date and page line, the year line.
    ASSERT_FALSE(dc.lines.empty());
    EXPECT_EQ(dc.lines.back().line, QLine(432, 16000 - 757, 11906 - 432, 16000 - 757));
    EXPECT_EQ(dc.lines.back().penWidth, 36);
    const QDate today = QDate::currentDate();
    const auto* pageLine = dc.find(today.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("; Страница 1 из 1"));
    ASSERT_TRUE(pageLine);
    EXPECT_EQ(QPoint(pageLine->x, pageLine->y), QPoint(432, 16000 - 216 - 397));
    const auto* year = dc.find(QStringLiteral("KVX, %1").arg(today.year()));
    ASSERT_TRUE(year);
    EXPECT_EQ(year->y, 16000 - 216 - 216);
    EXPECT_EQ(dc.drawnTexts().filter(QStringLiteral("Масса некоторых")).size(), 0);
}

// An end equal to the page step gives two pages and one less gives one: the page height is
// chosen so that the step meets the end of the measured layout.
// A page too narrow for the quantity column's heading scales the layout down, fonts with it:
// the columns keep their order and their distances from the margin in the same proportion, and
// the heading ends inside the right margin.
TEST_F(PrintedLayoutTest, NarrowPageScalesTheColumnsUntilTheQuantityHeadingFits)
{
    addTransitWithEveryModule(QStringLiteral("Ввод ЩР-1"));
    CDRNReport report(&m_db);
    report.BuildProjectSpecification(m_project);
    // "Количество" is 10 characters of 108 units in the recording device's heading font.
    RecordingReportDevice dc(1440, QSize(9000, 16000));
    const auto pages = printAll(report, dc);
    ASSERT_FALSE(pages.empty());
    EXPECT_LT(report.GetScale(), 0.9);
    std::vector<const RecordingReportDevice::Text*> row;
    const auto* modules = dc.find(QStringLiteral("Уплотнительные модули"));
    ASSERT_TRUE(modules);
    for (const auto& text : dc.texts) {
        if (text.y == modules->y)
            row.push_back(&text);
    }
    ASSERT_EQ(row.size(), 3u);
    const double columns[] = {0.08, 5.06, 6.82};
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i]->x - 432, columns[i] * 1440 * report.GetScale(), 1.0) << row[i]->text.toStdString();
    const auto* quantity = row.back();
    EXPECT_EQ(quantity->text, QStringLiteral("Количество"));
    EXPECT_LE(quantity->x + 10 * (quantity->height / 2), 9000 - 432);
    EXPECT_GT(quantity->x + 10 * (quantity->height / 2), 9000 - 432 - 50) << "no smaller than it must be";
}

TEST_F(PrintedLayoutTest, PageCountTurnsAtThePageStep)
{
    addTransitWithEveryModule(QStringLiteral("Ввод 1"));
    CDRNReport report(&m_db);
    report.BuildProjectSpecification(m_project);
    PrintInfo info;
    RecordingReportDevice tall(1440, QSize(11906, 40000));
    ASSERT_EQ(report.CountPages(tall, info, m_project), 1);
    const int end = report.GetBlockEnds().back();
    for (const auto& [height, pages] : {std::pair{end + 757, 2}, {end + 758, 1}}) {
        RecordingReportDevice dc(1440, QSize(11906, height));
        EXPECT_EQ(report.CountPages(dc, info, m_project), pages) << height;
        EXPECT_EQ(info.maxPage, pages);
        EXPECT_EQ(info.previewPages, pages);
    }
}

// Every page but the first starts with its first block 216 below its top, no block is cut and
// no text runs into the frame; a block that crossed the page end was moved whole.
TEST_F(PrintedLayoutTest, BlocksMoveWholeToTheNextPage)
{
    m_project.SetName(QStringLiteral("Проект марок"));
    m_project.SetImportReportKind(CDRNReport::KindMarkSummary);
    QStringList names;
    for (int i = 0; i < 37; ++i) {
        const QString name = QStringLiteral("КВВГнг-%1").arg(i * 7 % 37, 2, 10, QLatin1Char('0'));
        names << name;
        m_project.GetImportMarkRecords().push_back(
            {CDatabaseId(i + 1), i % 3 == 0, 5.5 + i * 0.37, name, QStringLiteral("%1х1,5").arg(i % 5 + 2)});
    }
    CDRNReport report(&m_db);
    report.BuildImportReport(m_project);
    RecordingReportDevice dc(1440, QSize(11906, 6000));
    const auto pages = printAll(report, dc);
    ASSERT_GT(pages.size(), 3u);
    const int step = 6000 - 757;
    for (std::size_t p = 1; p < pages.size(); ++p) {
        ASSERT_FALSE(pages[p].empty());
        EXPECT_EQ(pages[p].front().y, 216) << p;
    }
    const QStringList printed = textsAbove(pages, step);
    for (const QString& name : names)
        EXPECT_EQ(printed.count(name), 1) << name.toStdString();
    // Each recorded end lies in its page's range, and a moved block begins 216 below it.
    for (int end : report.GetBlockEnds())
        EXPECT_GE(end % step, 216) << end;
}

// While a weight is missing the pages are shorter by the note, so that no row reaches it.
TEST_F(PrintedLayoutTest, MissingWeightNoteIsNeverOverprinted)
{
    addTransitWithEveryModule(QStringLiteral("Ввод без массы"), 0.0);
    QStringList notes;
    for (int i = 1; i <= 60; ++i)
        notes << QStringLiteral("%1. Кабели ввода %2 проложить в лотке №%3.").arg(i).arg(i % 7).arg(i * 13 % 41);
    m_project.SetNotes(notes.join(QLatin1Char('\n')));
    CDRNReport report(&m_db);
    report.BuildProjectSpecification(m_project);
    RecordingReportDevice dc(1440, QSize(11906, 7000));
    const auto pages = printAll(report, dc);
    EXPECT_TRUE(report.IsMissingWeight());
    ASSERT_GT(pages.size(), 2u);
    const QStringList printed = textsAbove(pages, 7000 - 901);
    const QString note = QStringLiteral("* Масса некоторых изделий не указана");
    EXPECT_EQ(printed.count(note), int(pages.size()));
    for (const auto& page : pages) {
        for (const auto& text : page) {
            if (text.text == note) {
                EXPECT_EQ(text.y, 7000 - 216 - 641);
            }
        }
    }
    for (const QString& line : notes)
        EXPECT_EQ(printed.count(line), 1) << line.toStdString();
}

// A modules section longer than a page breaks between its rows; the blocks after it still
// break, and every row is printed once inside a page.
TEST_F(PrintedLayoutTest, LongSectionBreaksBetweenItsRows)
{
    addTransitWithEveryModule(QStringLiteral("Ввод 1"));
    m_project.SetNotes(QStringLiteral("Резерв 20 %"));
    CDRNReport report(&m_db);
    report.BuildProjectSpecification(m_project);
    RecordingReportDevice dc(1440, QSize(11906, 3600));
    const auto pages = printAll(report, dc);
    ASSERT_GT(pages.size(), 2u);
    const QStringList printed = textsAbove(pages, 3600 - 757);
    for (long id : {5, 27, 33, 34, 38, 40, 41, 47, 48, 50, 51, 52, 54, 64, 65})
        EXPECT_EQ(printed.count(QStringLiteral("D%1").arg(id)), 1) << id;
    EXPECT_EQ(printed.count(QStringLiteral("Уплотнительные модули")), 1);
    EXPECT_EQ(printed.count(QStringLiteral("Примечания")), 1);
    EXPECT_EQ(printed.count(QStringLiteral("Резерв 20 %")), 1);
}

// Sheet mode fixes the scale once, from the A4 width of the device: 1080 pixels high gives
// 763 wide and a scale of 1.00673.
TEST_F(PrintedLayoutTest, SheetModeScalesFromTheA4Width)
{
    CDRNReport report(&m_db);
    RecordingReportDevice dc(96, QSize(1920, 1080));
    PrintInfo info;
    report.PrepareDC(dc, info, true);
    EXPECT_DOUBLE_EQ(report.GetScale(), 763 / 757.8947368421053);
    EXPECT_EQ(int(report.GetScale() * 100000), 100673);
    EXPECT_EQ(report.m_titleFont.pixelSize(), 434);
    RecordingReportDevice larger(96, QSize(1920, 2160));
    report.PrepareDC(larger, info, true);
    EXPECT_DOUBLE_EQ(report.GetScale(), 763 / 757.8947368421053);
}

// The transit layout: its particulars instead of the project's, the transit's weight label,
// no notes; its compression units and cover plates are listed since its frame's units are of
// the listed type.
TEST_F(PrintedLayoutTest, TransitSpecificationLayout)
{
    CJBSTransit& transit = addTransit(QStringLiteral("Ввод КП-4"));
    addModule(transit, SpecCatalogue::Module27, 0.85);
    addModule(transit, SpecCatalogue::Module33, 0.4);
    addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.3);
    addObject(transit, CJBSSealedObject::KindCoverPlate, 0.1);
    transit.SetComment(QStringLiteral("Переборка 12, шп. 40"));
    CDRNReport report(&m_db);
    report.BuildTransitSpecification(transit);
    RecordingReportDevice dc(1440, QSize(11906, 16000));
    PrintInfo info;
    ASSERT_EQ(report.CountTransitPages(dc, info, transit), 1);
    report.PrepareDC(dc, info, false);
    report.PrintTransitPage(dc, info, transit, 1);
    const QStringList printed = dc.drawnTexts();
    const auto* label = dc.find(QStringLiteral("Кабельный ввод:"));
    const auto* name = dc.find(QStringLiteral("Ввод КП-4"));
    ASSERT_TRUE(label && name);
    EXPECT_EQ(QPoint(label->x, label->y), QPoint(547, 1512));
    EXPECT_EQ(QPoint(name->x, name->y), QPoint(432 + 2592, 1512));
    // Labels and headings wider than two thirds of their column wrap after a word.
    for (const char* text : {"Спецификация кабельного ввода", "Комментарий:", "Переборка 12, шп. 40",
                             "Примечание к ", "спецификации: ", "Уплотнительные модули", "D27", "D33"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(printed.filter(QStringLiteral("Масса кабельного ввода")).size(), 1);
    EXPECT_FALSE(printed.contains(QStringLiteral("Примечания")));
    const auto* other = dc.find(QStringLiteral("Компрессионные блоки, "));
    ASSERT_TRUE(other);
    int otherRows = 0;
    for (const auto& text : dc.texts)
        otherRows += text.x == 547 && text.y > other->y && text.y < 16000 - 757 ? 1 : 0;
    EXPECT_GE(otherRows, 2) << printed.join(QLatin1Char('/')).toStdString();
}

// An English project takes the second text of every pair.
TEST_F(PrintedLayoutTest, EnglishProjectPrintsEnglishTexts)
{
    addTransitWithEveryModule(QStringLiteral("Transit 7"));
    m_project.GetUIConfig().SetEnglishLanguage(1);
    CDRNReport report(&m_db);
    report.BuildProjectSpecification(m_project);
    RecordingReportDevice dc(1440, QSize(11906, 16000));
    const QStringList printed = texts(printAll(report, dc).front());
    for (const char* text : {"Project specification", "Sealing modules", "Weight, kg", "Notes"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(printed.filter(QStringLiteral("Page 1 of 1")).size() == 1);
}

} // namespace
