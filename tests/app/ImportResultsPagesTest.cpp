#include "PdfPages.h"
#include "PrinterDialogAnswer.h"
#include "SettingsPageFixture.h"

#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitCablesPipes.h"
#include "reports/CDRNReport.h"
#include "reports/PainterReportDevice.h"
#include "reports/PrintInfo.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "ui/views/CCablesPipesGroupsForm.h"
#include "ui/views/CImportReportView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CSummaryExcelImportForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace ProjectTreeNodes;

/// The pages of the results of an import: the counts (page 20) and the three printed
/// summaries (pages 21 to 23), shown from the nodes that a finished import adds to the tree.
class ImportResultsPages : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        craftImport();
        rebuildTreeAsAnImportDoes();
        markUnmodified(project);
    }

    void rebuildTreeAsAnImportDoes()
    {
        document->NotifyProjectTree(0);
        document->RefreshProjectTree(false);
    }

    /// How many views of class `View` the document holds, shown or hidden.
    template <class View> int viewsOf() const
    {
        const QList<fw::CView*> views = document->GetViews();
        return static_cast<int>(std::count_if(
            views.begin(), views.end(), [](fw::CView* view) { return dynamic_cast<View*>(view) != nullptr; }));
    }

    /// The marks and records an import of 240 rows leaves: 150 cables outside transits
    /// (8 without diameter), two transits with counters, a removed transit, a removed cable
    /// and three marks.
    void craftImport()
    {
        std::mt19937 random(7701);
        std::uniform_real_distribution<double> diameter(4.5, 62.0);
        project->SetImportRowsRead(240);
        project->SetImportRowsLoaded(231);
        for (int i = 1; i <= 150; ++i) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetJournalId(QStringLiteral("%1К-%2").arg(i % 5 + 1).arg(i, 3, 10, QLatin1Char('0')));
            cable->SetDiameter(i % 17 == 0 ? 0.0 : diameter(random));
            cable->SetImportFlags(CJBSProjectCablePipe::ImportTouched
                | (i % 3 == 0 ? CJBSProjectCablePipe::ImportChanged : CJBSProjectCablePipe::ImportNew));
        }
        project->DeleteCablePipe(project->FindCablePipeByJournalId(QStringLiteral("1К-005")));
        const struct {
            const char* name;
            bool created;
            std::array<int, CJBSImportTransitConfig::CounterCount> counters;
        } transits[] = { { "ЩР-1", true, { 0, 6, 0, 0, 1, 6 } }, { "Отсек 12", false, { 4, 2, 1, 1, 0, 5 } } };
        for (const auto& t : transits) {
            CJBSTransit* transit = project->NewTransit();
            transit->SetName(QString::fromUtf8(t.name));
            transit->SetImported(true);
            transit->GetImportConfig().SetCreatedByImport(t.created);
            transit->GetImportConfig().SetChangedByImport(!t.created);
            transit->GetImportConfig().GetCounters() = t.counters;
        }
        CJBSTransit* removed = project->NewTransit();
        removed->SetName(QStringLiteral("КП-4"));
        project->RemoveTransit(removed, true);
        for (const auto& [name, added] : { std::pair { "КВВГнг(А)-LS", true }, std::pair { "ВВГ", false } }) {
            auto* mark = new CJBSMark(true);
            mark->SetName(QString::fromUtf8(name));
            mark->SetVeins(QStringLiteral("4х2,5"));
            mark->SetDiameter(11.2);
            mark->SetLocked(added);
            mark->SetDiameterChanged(!added);
            project->GetMarks(true).Add(mark);
        }
        project->GetImportMarkRecords().push_back({ {}, true, 24.6, QStringLiteral("ПвПу"), QStringLiteral("1х240") });
    }

    /// The pages of the project's summary of `kind` as the report counts them on an A4 sheet
    /// without margins, the sheet of a machine without printers.
    int reportPages(int kind) const
    {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("pages.pdf")));
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        CDRNReport report(app->GetStorage());
        const int shownKind = project->GetImportReportKind();
        project->SetImportReportKind(kind);
        report.BuildImportReport(*project);
        project->SetImportReportKind(shownKind);
        QPainter painter(&printer);
        PainterReportDevice dc(painter);
        PrintInfo info;
        return report.CountPages(dc, info, *project);
    }
};

TEST_F(ImportResultsPages, TheResultsNodeShowsTheCountsOfTheLastImport)
{
    clickNode(ImportResultsNode, project);
    auto* form = findView<CSummaryExcelImportForm>();
    ASSERT_TRUE(form);
    saveUiSnapshot(&mainWindow(), QStringLiteral("import-summary-page"));
    EXPECT_EQ(form->GetText(CSummaryExcelImportForm::RowsText),
        QStringLiteral("Количество прочитанных строк: 240, из них успешно загруженных: 231"));
    // 150 cables, every third changed, 8 without diameter (2 of them changed), one added
    // cable deleted; the transits' counters of cables add nothing.
    const std::pair<int, const char*> shown[] = {
        { CSummaryExcelImportForm::CablesAddedText, "93" },
        { CSummaryExcelImportForm::CablesChangedText, "48" },
        { CSummaryExcelImportForm::CablesDeletedText, "1" },
        { CSummaryExcelImportForm::CablesIncompleteText, "8" },
        { CSummaryExcelImportForm::TransitsAddedText, "1" },
        { CSummaryExcelImportForm::TransitsChangedText, "1" },
        { CSummaryExcelImportForm::TransitsDeletedText, "1" },
        { CSummaryExcelImportForm::MarksAddedText, "2" },
        { CSummaryExcelImportForm::MarksChangedText, "1" },
    };
    for (const auto& [id, text] : shown)
        EXPECT_EQ(form->GetText(id), QString::fromUtf8(text)) << id;
    // The rows of the deleted cables and transits are named alike.
    QStringList deleted;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("Удал")))
            deleted << label->text();
    }
    EXPECT_EQ(deleted, QStringList({ QStringLiteral("Удаленные:"), QStringLiteral("Удаленные:") }));
    EXPECT_FALSE(document->IsModified());
}

// The import page shows the summary after each load, and the user goes back and forth between
// the two nodes: each page keeps its one form, the import page its coloured rows.
TEST_F(ImportResultsPages, TheSummaryAfterEachLoadKeepsOneFormOfEachPage)
{
    clickNode(GroupsNode, project);
    auto* importPage = findView<CCablesPipesGroupsForm>();
    ASSERT_TRUE(importPage);
    CSummaryExcelImportForm* summary = nullptr;
    for (int load = 0; load < 2; ++load) {
        // What the import page has its document do after a load.
        rebuildTreeAsAnImportDoes();
        document->ShowImportSummary();
        EXPECT_EQ(tree()->GetNodeType(tree()->currentItem()), ImportResultsNode);
        if (!summary)
            summary = findView<CSummaryExcelImportForm>();
        ASSERT_TRUE(summary);
        EXPECT_EQ(findView<CSummaryExcelImportForm>(), summary);
        for (int click = 0; click < 2; ++click) {
            clickNode(GroupsNode, project);
            EXPECT_EQ(findView<CCablesPipesGroupsForm>(), importPage);
            clickNode(ImportResultsNode, project);
            EXPECT_EQ(findView<CSummaryExcelImportForm>(), summary);
        }
        clickNode(GroupsNode, project);
    }
    EXPECT_EQ(viewsOf<CCablesPipesGroupsForm>(), 1);
    EXPECT_EQ(viewsOf<CSummaryExcelImportForm>(), 1);
}

// Each report node shows its summary, whichever the project showed last, with the report's
// page count; showing writes only the report kind into the project.
TEST_F(ImportResultsPages, TheReportNodesPreviewTheirSummaries)
{
    const struct {
        int node;
        int kind;
        const char* statusText;
        const char* snapshot;
    } pages[] = {
        { ImportByTransitsNode, CDRNReport::KindTransitSummary, "Отчет загрузки кабельного журнала в разрезе вводов",
            "import-transits-report" },
        { ImportByCablesNode, CDRNReport::KindCableSummary, "Отчет загрузки кабельного журнала в разрезе кабелей",
            "import-cables-report" },
        { ImportByMarksNode, CDRNReport::KindMarkSummary, "Отчет загрузки кабельного журнала в разрезе марок",
            "import-marks-report" },
        { ImportByTransitsNode, CDRNReport::KindTransitSummary, "Отчет загрузки кабельного журнала в разрезе вводов", "" },
    };
    for (const auto& page : pages) {
        clickNode(page.node, project);
        auto* view = findView<CImportReportView>();
        ASSERT_TRUE(view) << page.node;
        QCoreApplication::processEvents();
        EXPECT_EQ(mainWindow().statusBar()->currentMessage(), QString::fromUtf8(page.statusText));
        EXPECT_EQ(view->GetReportKind(), page.kind);
        EXPECT_EQ(project->GetImportReportKind(), page.kind);
        EXPECT_EQ(view->GetReport().GetKind(), page.kind);
        EXPECT_TRUE(view->IsPrinterless());
        const int expected = reportPages(page.kind);
        EXPECT_GE(expected, 1);
        EXPECT_EQ(view->GetPreview()->pageCount(), expected) << page.node;
        if (*page.snapshot)
            saveUiSnapshot(&mainWindow(), QString::fromUtf8(page.snapshot));
    }
    EXPECT_GT(reportPages(CDRNReport::KindCableSummary), 1) << "150 cables fill several pages";
    EXPECT_FALSE(document->IsModified());
}

// The cable summary printed through the printer's dialog has the pages its preview shows,
// each numbered out of as many as the preview has. The dialog offers them whole («с 1 по» the
// last), and a second print starts from the file the first went into, not the home folder's
// print.pdf.
TEST_F(ImportResultsPages, ASummaryPrintsThePagesItsPreviewShows)
{
    const QString missing = PdfPages::toolsMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    clickNode(ImportByCablesNode, project);
    auto* view = findView<CImportReportView>();
    ASSERT_TRUE(view);
    QCoreApplication::processEvents();
    const int shown = view->GetPreview()->pageCount();
    ASSERT_GT(shown, 1);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Протокол загрузки кабелей.pdf"));
    const std::shared_ptr<PrinterDialogShown> asked = printNextIntoFileSeeing(pdf);
    clickButton(CSpecificView::PrintCommand);
    ASSERT_TRUE(asked->shown);
    EXPECT_EQ(asked->from, 1);
    EXPECT_EQ(asked->to, shown);
    EXPECT_EQ(PdfPages::pageCount(pdf), shown);
    QStringList numbers;
    static const QRegularExpression numbered(QStringLiteral("Страница \\d+ из \\d+"));
    for (QRegularExpressionMatchIterator found = numbered.globalMatch(PdfPages::text(pdf)); found.hasNext();)
        numbers << found.next().captured(0);
    QStringList expected;
    for (int page = 1; page <= shown; ++page)
        expected << QStringLiteral("Страница %1 из %2").arg(page).arg(shown);
    EXPECT_EQ(numbers, expected);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetPreview()->pageCount(), shown);

    const std::shared_ptr<PrinterDialogShown> again = printNextIntoFileSeeing(folder.filePath(QStringLiteral("второй.pdf")));
    clickButton(CSpecificView::PrintCommand);
    ASSERT_TRUE(again->shown);
    EXPECT_EQ(again->file, pdf);
    EXPECT_EQ(again->to, shown);
}

} // namespace
