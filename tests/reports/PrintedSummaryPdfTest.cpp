#include "PdfReportFixture.h"
#include "support/QStringPrinter.h"

#include "design/auto/AutoDesignProgress.h"
#include "import/CImportStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "reports/CDRNReport.h"

#include <QPageSize>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

/// The progress of a worker run on the test's thread: never cancelled.
class QuietProgress : public AutoDesignProgress {
public:
    bool IsWindowCreated() override { return true; }
    bool IsCancelled() override { return false; }
    void SetCancelled() override {}
    void SetWorkerFinished() override {}
    void SetText(const QString&) override {}
    void SetPos(int) override {}
    void Close() override {}
};

/// What a summary shows besides its rows: its title and its groups, each with its title and
/// column headings (string ids).
struct SummaryTexts {
    CDRNReport::Kind kind;
    int title;
    std::vector<int> groups;
    std::vector<int> headings;
};

const SummaryTexts summaries[] = {
    {CDRNReport::KindTransitSummary, 24242, {24238, 24240, 24259},
     {24239, 24241, 24243, 24244, 24245, 24246, 24247, 24248}},
    {CDRNReport::KindCableSummary, 24258, {24260, 24261, 24262, 24263}, {24249, 24256, 24250, 24239, 24251}},
    {CDRNReport::KindMarkSummary, 40095, {24264, 24265}, {24256, 40096, 24250, 24251}},
};

/// The import summaries printed through a PDF printer and read back.
class PrintedSummaryPdfTest : public PdfReportFixture {
protected:
    /// The text of the summary of `kind` printed on A4 pages, with every run of white space
    /// one blank.
    QString printSummary(CDRNReport::Kind kind)
    {
        m_project.SetImportReportKind(kind);
        CDRNReport report(s_storage);
        report.BuildImportReport(m_project);
        const QString path = m_home.path() + QStringLiteral("сводка %1.pdf").arg(kind);
        const int pages = PdfPages::print(report, m_project, path, QPageSize(QPageSize::A4));
        EXPECT_EQ(PdfPages::pageCount(path), pages);
        return PdfPages::text(path).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    }

    /// A cable of the project with `journalId` and `diameter` in the transit `transit`.
    void addCable(CJBSTransit& transit, const QString& journalId, double diameter)
    {
        CJBSProjectCablePipe* cable = m_project.NewCablePipe();
        cable->SetJournalId(journalId);
        cable->SetDiameter(diameter);
        transit.AddCablePipe(cable);
    }

    /// Loads `journal` (a heading row, then cables: number, diameter, mark, veins, type and
    /// route) into the project as a full reload with its marks.
    void importJournal(const std::vector<QStringList>& journal)
    {
        m_project.GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
        PreviewRows rows;
        for (std::size_t r = 0; r < journal.size(); ++r) {
            CPreviewString row;
            for (int c = 0; c < journal[r].size(); ++c)
                row.SetAt(c + 1, journal[r][c]);
            rows.emplace(int(r) + 1, row);
        }
        CImportStorage storage;
        QuietProgress progress;
        storage.SetSource(&m_project, rows, {1, 2, 3, 4, 5, 6},
                          {m_project.GetName(), false, /*fullReload=*/true, /*withMarks=*/true, false});
        storage.BuildCables(s_storage, progress);
    }
};

// A summary of nothing still shows its title, the project's name and every group's heading
// with its column headings.
TEST_F(PrintedSummaryPdfTest, EmptySummariesShowEveryGroupHeading)
{
    m_project.SetName(QStringLiteral("Цех №3, отм. +4.200"));
    for (const SummaryTexts& summary : summaries) {
        const QString text = printSummary(summary.kind);
        EXPECT_TRUE(text.contains(StringTable::text(summary.title))) << summary.kind;
        EXPECT_TRUE(text.contains(QStringLiteral("Цех №3, отм. +4.200"))) << summary.kind;
        for (int group : summary.groups) {
            const QString title = StringTable::text(group);
            EXPECT_EQ(text.count(title + QLatin1Char(' ')), 1) << summary.kind << " " << title.toStdString();
        }
        // A heading wider than two thirds of its column wraps after a word.
        for (int heading : summary.headings)
            EXPECT_GE(text.count(StringTable::text(heading).section(QLatin1Char(' '), 0, 0)), int(summary.groups.size()))
                << heading;
    }
}

// After a full reload of a journal, the summaries list the transits created, changed and
// removed, the cables added, changed and removed with their routes, and the marks added.
TEST_F(PrintedSummaryPdfTest, SummariesOfAJournalImport)
{
    m_project.SetName(QStringLiteral("Журнал причала"));
    m_project.GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
    CJBSTransit& kept = *m_project.NewTransit();
    kept.SetName(QStringLiteral("ЩР-1"));
    addCable(kept, QStringLiteral("1К-01"), 10.4);
    addCable(kept, QStringLiteral("1К-02"), 12.7);
    CJBSTransit& gone = *m_project.NewTransit();
    gone.SetName(QStringLiteral("Старый ввод"));
    addCable(gone, QStringLiteral("1К-03"), 8.9);

    importJournal({
        {"№", "Ø, мм", "Марка", "Жилы", "Тип", "Маршрут"},
        {"1К-01", "14,6", "", "", "", "ЩР-1"},
        {"1К-02", "12,7", "", "", "", "ЩР-1, КП-4"},
        {"2К-11", "11,4", "КВВГнг(А)-LS", "7х1,5", "", "КП-4, Отсек 12"},
        {"2К-12", "37,2", "ПвБбШп", "4х95", "", "Отсек 12"},
    });

    const std::pair<CDRNReport::Kind, std::vector<const char*>> expected[] = {
        {CDRNReport::KindTransitSummary,
         {"Протокол загрузки вводов", "Журнал причала", "Новые вводы", "КП-4", "2К-11", "Новый", "Отсек 12",
          "Измененные вводы", "ЩР-1", "1К-01", "14.60", "Изменен", "Удаленные вводы", "Старый ввод"}},
        {CDRNReport::KindCableSummary,
         {"Протокол загрузки кабелей", "Журнал причала", "Новые кабели", "2К-11", "КВВГнг(А)-LS 7х1,5", "11.40", "КП-4",
          "Новый", "Отсек 12", "Новый", "2К-12", "Измененные кабели", "1К-01", "14.60", "ЩР-1", "Изменен",
          "Удаленные кабели", "1К-03", "8.90", "Неполные кабели"}},
        {CDRNReport::KindMarkSummary,
         {"Протокол загрузки марок", "Журнал причала", "Новые марки", "КВВГнг(А)-LS", "7х1,5", "11.40", "Новая",
          "ПвБбШп", "4х95", "37.20", "Новая", "Измененные марки"}},
    };
    for (const auto& [kind, texts] : expected) {
        const QString printed = printSummary(kind);
        qsizetype from = 0;
        for (const char* text : texts) {
            const qsizetype at = printed.indexOf(QString::fromUtf8(text), from);
            EXPECT_GE(at, 0) << kind << ": " << text << " after " << printed.left(from).toStdString();
            from = at < 0 ? from : at + 1;
        }
    }
}

// A page break never parts a cable from its route: each route row stands on the page of the
// cable's number, mark and diameter, however the cables of a long journal fall on the pages.
TEST_F(PrintedSummaryPdfTest, APageBreakNeverPartsACableFromItsRoute)
{
    m_project.SetName(QStringLiteral("Журнал судна пр. 22350"));
    // Marks with their diameters, and cables without a mark.
    const QStringList marks[] = {{QStringLiteral("КВВГнг(А)-LS"), QStringLiteral("7х1,5"), QStringLiteral("11,4")},
                                 {QString(), QString(), QString()},
                                 {QStringLiteral("КГН"), QStringLiteral("3х2,5"), QStringLiteral("13,8")},
                                 {QStringLiteral("ПвБбШп"), QStringLiteral("4х95"), QStringLiteral("37,2")}};
    std::vector<QStringList> journal{{"№", "Ø, мм", "Марка", "Жилы", "Тип", "Маршрут"}};
    // Each cable's route of one to four boxes, named after the cable so that a row can be
    // traced to it; the diameters vary without a pattern.
    std::map<QString, QStringList> routes;
    std::mt19937 random(20270114);
    std::uniform_int_distribution<int> length(1, 4);
    std::uniform_real_distribution<double> diameter(6.0, 42.0);
    for (int c = 1; c <= 70; ++c) {
        const QString number = QStringLiteral("К%1").arg(c, 3, 10, QLatin1Char('0'));
        QStringList& route = routes[number];
        const QString names[] = {QStringLiteral("ЩР-%1"), QStringLiteral("КП-%1/2"), QStringLiteral("Отсек %1.3"),
                                 QStringLiteral("ГРЩ %1-А")};
        for (int t = length(random); t > 0; --t)
            route << names[t - 1].arg(c, 3, 10, QLatin1Char('0'));
        const QStringList& mark = marks[c % 4];
        const QString typed = QString::number(diameter(random), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
        journal.push_back({number, mark[0].isEmpty() ? typed : mark[2], mark[0], mark[1], QString(),
                           route.join(QStringLiteral(", "))});
    }
    importJournal(journal);

    m_project.SetImportReportKind(CDRNReport::KindCableSummary);
    CDRNReport report(s_storage);
    report.BuildImportReport(m_project);
    const QString path = m_home.path() + QStringLiteral("кабели.pdf");
    const int pageCount = PdfPages::print(report, m_project, path, QPageSize(QPageSize::A4));
    ASSERT_GE(pageCount, 3) << "the cables take several pages";
    const QStringList pages = PdfPages::text(path).split(QLatin1Char('\f'));
    const auto pageOf = [&pages](const QString& text) {
        QList<int> found;
        for (int p = 0; p < pages.size(); ++p) {
            if (pages[p].contains(text))
                found << p + 1;
        }
        return found;
    };
    for (const auto& [number, route] : routes) {
        const QList<int> cablePage = pageOf(number);
        ASSERT_EQ(cablePage.size(), 1) << number.toStdString();
        for (const QString& box : route)
            EXPECT_EQ(pageOf(box), cablePage) << number.toStdString() << " " << box.toStdString();
    }
}

} // namespace
