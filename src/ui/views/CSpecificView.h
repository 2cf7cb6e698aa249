#ifndef KVX_UI_VIEWS_CSPECIFICVIEW_H
#define KVX_UI_VIEWS_CSPECIFICVIEW_H

#include "catalogue/CDRNDictionary.h"
#include "fw/CDRNForm.h"
#include "fw/CView.h"

#include <QWidget>

#include <memory>

class CDRNReport;
class CDRNStorage;
class CJBSObject;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class ReportDevice;
struct PrintInfo;

/// The page of the printed specification of a transit (page 8) or of the project (page 9),
/// shown as a print preview: zoom (12712-12714), paging (12715, 12716), printing (12717) and
/// the export of the same specification as an XLSX workbook (13166 opens the menu of 15133
/// save, 15134 save and open). Without a printer the pages are A4 sheets of a PDF printer.
/// Clicking into the preview does not zoom. The import summaries derive from it: they set a
/// report kind of 1 to 3 and print their own pages.
class CSpecificView : public QWidget, public fw::CView, public CDRNForm {
    Q_OBJECT
public:
    enum : int {
        ZoomInCommand = 12712,
        ZoomOutCommand = 12713,
        FitCommand = 12714,
        PreviousPageCommand = 12715,
        NextPageCommand = 12716,
        PrintCommand = 12717,
        ExportMenuCommand = 13166,
        SaveCommand = 15133,
        SaveAndOpenCommand = 15134
    };

    /// `storage` (not owned) is the database the report and the export read.
    explicit CSpecificView(CDRNStorage* storage);
    ~CSpecificView() override;

    /// Clears the report's missing-weight note; a transit whose frame no longer passes its
    /// products filter loses its design, with message 3504.
    void SaveToModel(int hint) override;
    /// Builds the report of the project (project mode) or of the transit and previews it.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    /// Whether the page shows the project (page 9) rather than a transit (page 8).
    bool IsProjectMode() const { return m_projectMode; }
    void SetProjectMode(bool projectMode) { m_projectMode = projectMode; }
    /// 0 the specification; 1 to 3 the import summaries, which have no workbook to export.
    int GetReportKind() const { return m_reportKind; }
    void SetReportKind(int kind) { m_reportKind = kind; }
    /// Whether the pages are A4 sheets of a PDF printer because there is no printer.
    bool IsPrinterless() const { return m_printerless; }
    CJBSObject* GetObject() const { return m_object; }
    CDRNReport& GetReport() const { return *m_report; }
    QMenu* GetExportMenu() const { return m_exportMenu; }
    QPrintPreviewWidget* GetPreview() const { return m_preview; }

protected:
    /// Makes `object` (null for none) the object shown and lays out the preview again.
    void ShowObject(CJBSObject* object);
    /// Prints the report's pages onto `printer`, a page each; nothing without an object.
    void PrintReport(QPrinter& printer);
    /// Measures the report on `dc`, sets the page range of `info` and returns the number of
    /// pages.
    virtual int CountReportPages(ReportDevice& dc, PrintInfo& info);
    /// Prints page `info.currentPage` of the report.
    virtual void PrintReportPage(ReportDevice& dc, PrintInfo& info);

private:
    /// The printer the preview lays its pages out for: the default printer, or an A4 PDF
    /// printer when there is none.
    void PreparePrinting();
    void OnPrint();
    void OnExportMenu();
    void OnExport(bool open);

    CDRNStorage* m_storage;
    CDRNDictionary m_dictionary;
    std::unique_ptr<CDRNReport> m_report;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerless = false;
    QPrintPreviewWidget* m_preview = nullptr;
    QMenu* m_exportMenu;
    CJBSObject* m_object = nullptr;
    bool m_projectMode = false;
    int m_reportKind = 0;
};

#endif
