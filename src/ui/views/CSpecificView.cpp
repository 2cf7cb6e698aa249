/*
 * Lays a specification out in a print preview and sends the same pages to a printer. LoadFromModel
 * builds the report, ShowObject stores the object and refreshes the preview, and the preview's
 * paintRequested signal leads back into PrintReport, which counts the pages and paints them one by
 * one. OnPrint runs that same PrintReport on a second QPrinter, so preview and paper share one
 * path. The mode flag is read at load, count and paint time, so it has to be set before the object
 * is loaded: an object of the other kind counts as none.
 */
#include "ui/views/CSpecificView.h"

#include "fw/CCmdUI.h"
#include "fw/CMenu.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "reports/CDRNReport.h"
#include "reports/PainterReportDevice.h"
#include "reports/PrintInfo.h"
#include "reports/SpecificationExport.h"
#include "ui/views/FrameFilterCheck.h"
#include "ui/views/PageActivation.h"
#include "ui/views/PrinterChoice.h"

#include <QCursor>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/// The status text of the page.
constexpr int statusTextId = 12019;

} // namespace

CSpecificView::CSpecificView(CDRNStorage* storage)
    : fw::CView(this)
    , m_storage(storage)
    , m_dictionary(storage)
    , m_report(std::make_unique<CDRNReport>(storage))
    , m_exportMenu(new QMenu(this))
{
    // Has to come first: the preview is handed the raw pointer of m_printer, which is null until
    // this call.
    PreparePrinting();
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { PrintReport(*printer); });

    // The init capture `id = id` copies the value, because the binding refers to the temporary
    // list, which is gone by the time an action is triggered.
    for (const auto& [text, id] : { std::pair { "&Сохранить", int(SaveCommand) },
             std::pair { "&Сохранить и открыть", int(SaveAndOpenCommand) } }) {
        QAction* action = m_exportMenu->addAction(QString::fromUtf8(text));
        fw::CMenu::setCommandId(action, id);
        connect(action, &QAction::triggered, this, [this, id = id] { OnExport(id == SaveAndOpenCommand); });
    }

    addCommand(ZoomInCommand, [this] { m_preview->zoomIn(); });
    addCommand(ZoomOutCommand, [this] { m_preview->zoomOut(); });
    addCommand(FitCommand, [this] { m_preview->fitInView(); });
    addCommand(PreviousPageCommand, [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    // Preview pages count from 1: with three pages, going back is enabled on pages 2 and 3, going
    // forward on pages 1 and 2, and neither without an object.
    addUpdate(PreviousPageCommand, [this](fw::CCmdUI* ui) { ui->Enable(m_object && m_preview->currentPage() > 1); });
    addCommand(NextPageCommand, [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    addUpdate(NextPageCommand,
        [this](fw::CCmdUI* ui) { ui->Enable(m_object && m_preview->currentPage() < m_preview->pageCount()); });
    addCommand(PrintCommand, [this] { OnPrint(); });
    addCommand(fw::IdFilePrint, [this] { OnPrint(); });
    addCommand(ExportMenuCommand, [this] { OnExportMenu(); });
    addUpdate(ExportMenuCommand, [this](fw::CCmdUI* ui) { ui->Enable(m_reportKind == 0); });
    // The two ids are adjacent (15133 and 15134), so the range covers exactly these commands.
    addCommandRange(SaveCommand, SaveAndOpenCommand, [this](int id) { OnExport(id == SaveAndOpenCommand); });
}

CSpecificView::~CSpecificView() = default;

void CSpecificView::PreparePrinting()
{
    m_printerless = QPrinterInfo::defaultPrinter().isNull();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_printerless) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }
}

void CSpecificView::SaveToModel(int)
{
    m_report->ClearMissingWeight();
    // The cast also yields null for a null object, so nothing is cleared after ResetForm.
    if (auto* transit = m_projectMode ? nullptr : dynamic_cast<CJBSTransit*>(m_object))
        ClearDesignOutsideFilter(*transit, m_dictionary);
}

void CSpecificView::LoadFromModel(CJBSObject* object)
{
    // The mode decides which single type is accepted. A transit in project mode fails both
    // branches and becomes null; the report then keeps its old content, but nothing of it is
    // painted.
    if (auto* project = m_projectMode ? dynamic_cast<CJBSProject*>(object) : nullptr)
        m_report->BuildProjectSpecification(*project);
    else if (auto* transit = m_projectMode ? nullptr : dynamic_cast<CJBSTransit*>(object))
        m_report->BuildTransitSpecification(*transit);
    else
        object = nullptr;
    ShowObject(object);
}

void CSpecificView::ShowObject(CJBSObject* object)
{
    // Stored before the refresh, because updatePreview emits paintRequested and PrintReport reads
    // m_object there.
    m_object = object;
    m_preview->updatePreview();
}

void CSpecificView::ResetForm()
{
    // With the pointer dropped, printing and export do nothing and the paging commands are
    // disabled until the next load.
    m_object = nullptr;
}

void CSpecificView::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CView::OnActivateView(activate, activateView, deactiveView);
    if (activate)
        PageActivation::Activate(*this, PageActivation::SpecificationMenu, statusTextId);
}

int CSpecificView::CountReportPages(ReportDevice& dc, PrintInfo& info)
{
    if (auto* project = m_projectMode ? dynamic_cast<CJBSProject*>(m_object) : nullptr)
        return m_report->CountPages(dc, info, *project);
    if (auto* transit = m_projectMode ? nullptr : dynamic_cast<CJBSTransit*>(m_object))
        return m_report->CountTransitPages(dc, info, *transit);
    // Zero pages make the loop in PrintReport end before its first pass.
    return 0;
}

void CSpecificView::PrintReportPage(ReportDevice& dc, PrintInfo& info)
{
    if (auto* project = m_projectMode ? dynamic_cast<CJBSProject*>(m_object) : nullptr)
        m_report->PrintPage(dc, info, *project, 1);
    else if (auto* transit = m_projectMode ? nullptr : dynamic_cast<CJBSTransit*>(m_object))
        m_report->PrintTransitPage(dc, info, *transit, 1);
}

void CSpecificView::PrintReport(QPrinter& printer)
{
    QPainter painter;
    if (!m_object || !painter.begin(&printer))
        return;
    PainterReportDevice dc(painter);
    PrintInfo info;
    // Counting comes before the loop because it also fills the page range of `info`, which each
    // page then uses.
    const int pages = CountReportPages(dc, info);
    // The preview and a print of all pages have no range (0).
    const int first = std::max(1, printer.fromPage());
    // With 5 pages and a chosen range of 2 to 9, pages 2 to 5 are printed; a range of 7 to 9 gives
    // first 7 and last 5, so none is.
    const int last = printer.toPage() > 0 ? std::min(pages, printer.toPage()) : pages;
    for (int page = first; page <= last; ++page) {
        // The painter already starts on a first sheet, so a new one is asked for only between
        // pages; otherwise the output would open with a blank sheet.
        if (page > first)
            printer.newPage();
        info.currentPage = page;
        // Printerless pages are a PDF printer's A4 sheets with their true measure: the
        // report keeps its own scale.
        m_report->PrepareDC(dc, info, /*sheetMode=*/false);
        PrintReportPage(dc, info);
    }
}

void CSpecificView::OnPrint()
{
    if (!m_object)
        return;
    // The print starts from the paper and margins the preview lays its pages out on, and the
    // preview takes what the dialog changes in them: it shows the pages the print has.
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printerless)
        printer.setPrinterName(m_printer->printerName());
    printer.setPageLayout(m_printer->pageLayout());
    // The preview may have no pages yet, so the dialog is offered at least one. A refusal leaves
    // the preview's layout as it was.
    if (!PrinterChoice::choose(printer, this, std::max(1, m_preview->pageCount())))
        return;
    // Only a real difference in paper or margins lays the preview out again.
    if (!printer.pageLayout().isEquivalentTo(m_printer->pageLayout())) {
        m_printer->setPageLayout(printer.pageLayout());
        m_preview->updatePreview();
    }
    PrintReport(printer);
}

void CSpecificView::OnExportMenu()
{
    activateWindow();
    // popup returns at once, so the choice arrives later through the actions connected in the
    // constructor.
    m_exportMenu->popup(QCursor::pos());
}

void CSpecificView::OnExport(bool open)
{
    // Checked here as well, since the save commands can arrive without passing through the menu
    // command and its enabled state.
    if (m_object && m_reportKind == 0)
        ExportSpecificationWorkbook(m_storage, *m_object, open);
}
