#ifndef KVX_UI_DIALOGS_CCATEGORIESDLG_H
#define KVX_UI_DIALOGS_CCATEGORIESDLG_H

#include "ui/dialogs/CReferenceBookDlg.h"
#include "xml/exchange/CDRNXMLio.h"

#include <functional>

class CAddEditCategory;
class CCategoriesRecordset;
class CDRNStorage;

/// The reference book of the cable or the pipe categories, read and written through the
/// opener's categories recordset of the same kind; the list shows the categories by name.
/// A refused write (a name that exists already, a category still in use, a database error)
/// is told and changes nothing; a name taken keeps the name dialog open with what was typed.
/// After every confirmed change the open projects read their reference data again.
///
/// Controls: the list (20127), add (20091), rename (20093), delete (20094), export (20147),
/// import (20148).
class CCategoriesDlg : public CReferenceBookDlg {
    Q_OBJECT
public:
    /// `categories`: not yet open, owned by the opener; `cables`: the book of cables, else
    /// of pipes.
    CCategoriesDlg(CCategoriesRecordset* categories, bool cables, CDRNStorage* storage,
        QWidget* parent = nullptr);

    bool OnInitDialog() override;
    /// Reads the book into the list.
    void FillList();

    void OnAdd() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnExport() override;
    void OnImport() override;

private:
    /// Runs `dialog`, whose OK runs `write`; a name another category has is told and keeps
    /// the dialog open, the name to correct.
    void RunWriting(CAddEditCategory& dialog, const std::function<int()>& write);
    /// After a write of the book with `status`: the list read again, or the refusal told;
    /// then the open projects read their reference data again.
    void AfterWrite(int status);

    CCategoriesRecordset* m_categories;
    bool m_cables;
    CDRNStorage* m_storage;
};

/// Asks for XML files and adds to the categories book of `cables` the categories each file
/// names and the book lacks; the problems of a file are shown after it.
void ImportCategoriesFromXml(bool cables, CDRNStorage* storage);
/// Shows the problems of one imported categories file.
void ReportCategoriesImportProblems(const CDRNXMLio::ImportReport& problems);

#endif
