#ifndef KVX_UI_VIEWS_CIMPORTREPORTVIEW_H
#define KVX_UI_VIEWS_CIMPORTREPORTVIEW_H

#include "ui/views/CSpecificView.h"

/// The page of one printed summary of the project's last import (imported transits, cables
/// or marks, by its report kind), shown as a print preview with the specification page's
/// zoom, paging and printing.
class CImportReportView : public CSpecificView {
    Q_OBJECT
public:
    explicit CImportReportView(CDRNStorage* storage);

    /// The report kind of right-pane page `page`: 21 cables, 22 transits, 23 marks; 0 for
    /// any other page.
    static int KindOfPage(int page);

    /// Writes the view's kind into the project as its report kind and shows that summary of
    /// the project; nothing is shown for another object.
    void LoadFromModel(CJBSObject* object) override;
};

#endif
