/*
 * Turns a page number into a report kind and, on load, builds that report from the project before
 * showing it.
 */
#include "ui/views/CImportReportView.h"

#include "model/CJBSProject.h"
#include "reports/CDRNReport.h"

CImportReportView::CImportReportView(CDRNStorage* storage)
    : CSpecificView(storage)
{
    // The summaries are laid out and printed as the project's report.
    SetProjectMode(true);
}

int CImportReportView::KindOfPage(int page)
{
    switch (page) {
    case 21:
        return CDRNReport::KindCableSummary;
    case 22:
        return CDRNReport::KindTransitSummary;
    case 23:
        return CDRNReport::KindMarkSummary;
    default:
        return CDRNReport::KindSpecification;
    }
}

void CImportReportView::LoadFromModel(CJBSObject* object)
{
    auto* project = dynamic_cast<CJBSProject*>(object);
    if (project) {
        project->SetImportReportKind(GetReportKind());
        GetReport().BuildImportReport(*project);
    }
    // An object that is not a CJBSProject arrives here as null, and no report was built for it.
    ShowObject(project);
}
