#ifndef KVX_UI_VIEWS_CSUMMARYEXCELIMPORTFORM_H
#define KVX_UI_VIEWS_CSUMMARYEXCELIMPORTFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

#include <utility>
#include <vector>

class QLabel;
struct ImportSummaryCounts;

/// The page of the import results of a project: how many rows the last import read and
/// loaded, and how many cables, transits and marks it added, changed, deleted or left
/// incomplete. It only reads the project.
class CSummaryExcelImportForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids of the counts (also the object names).
    enum : int {
        RowsText = 40146,
        CablesAddedText = 40081,
        CablesChangedText = 40082,
        CablesDeletedText = 40086,
        CablesIncompleteText = 40083,
        TransitsAddedText = 40079,
        TransitsChangedText = 40080,
        TransitsDeletedText = 40078,
        MarksAddedText = 40084,
        MarksChangedText = 40085
    };

    CSummaryExcelImportForm();

    void SaveToModel(int hint) override;
    /// Shows the counts of the project; nothing changes for another object.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    /// The text shown by control `id`.
    QString GetText(int id) const;

private:
    QLabel* m_rowsText = nullptr;
    /// Each count's control and the count it shows.
    std::vector<std::pair<QLabel*, int ImportSummaryCounts::*>> m_counts;
};

#endif
