/*
 * Lists the categories of one kind, cables or pipes, and writes changes through a recordset the
 * opener owns. Add and edit share RunWriting, which performs the write while the name dialog is
 * still open; delete writes directly after a confirmation. Their status codes end in AfterWrite,
 * which refills the list or reports the refusal.
 */
#include "ui/dialogs/CCategoriesDlg.h"

#include "catalogue/CCategoriesRecordset.h"
#include "fw/CommandIds.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CAddEditCategory.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/dialogs/ReferenceBookFiles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

enum : int { CategoryList = 20127, AddButton = 20091, EditButton = 20093, DeleteButton = 20094 };
enum : int { NameHeading = 20130, SkippedCategoriesText = 35013, UnnamedCategoriesText = 35020 };

} // namespace

CCategoriesDlg::CCategoriesDlg(
    CCategoriesRecordset* categories, bool cables, CDRNStorage* storage, QWidget* parent)
    : CReferenceBookDlg(
        new QTreeWidget, { CategoryList, AddButton, EditButton, DeleteButton }, parent)
    , m_categories(categories)
    , m_cables(cables)
    , m_storage(storage)
{
    setWindowTitle(cables ? QStringLiteral("Категории кабелей") : QStringLiteral("Категории труб"));
    resize(480, 360);
}

bool CCategoriesDlg::OnInitDialog()
{
    InsertColumns({ StringTable::text(NameHeading) }, { 300 });
    FillList();
    return true;
}

void CCategoriesDlg::FillList()
{
    list()->clear();
    // The opener passes the recordset unopened, so each fill opens it. If that fails the list
    // stays empty, and the buttons are still updated for it.
    if (m_categories->OpenAll()) {
        for (; !m_categories->IsEOF(); m_categories->MoveNext())
            AppendRow({ m_categories->GetName(CDatabaseId()) }, m_categories->GetCategoryId());
    }
    EnableForRows();
}

void CCategoriesDlg::OnAdd()
{
    CAddEditCategory dialog(QString(), this);
    // The name is read from the dialog when the write runs, so a second OK sends the corrected
    // text.
    RunWriting(dialog, [&] { return m_categories->AddCategory(dialog.GetName()); });
}

void CCategoriesDlg::OnEdit()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    const CDatabaseId id = RowId(row);
    CAddEditCategory dialog(m_categories->GetName(id), this);
    RunWriting(dialog, [&] { return m_categories->SetName(dialog.GetName(), id); });
}

void CCategoriesDlg::RunWriting(CAddEditCategory& dialog, const std::function<int()>& write)
{
    // Shared with the check below, which overwrites it at each OK; after a taken name and then a
    // free one it holds the result of the second write.
    int status = CMFCDaoRecordset::StatusOk;
    // A name another category has is told, and the dialog stays open with the name to correct.
    dialog.SetOkCheck([&] {
        status = write();
        // Other errors let the dialog close as after a success, and AfterWrite reports them. Just
        // the duplicate is reported here, while the name can still be corrected.
        if (status != CMFCDaoRecordset::StatusDuplicateKey)
            return true;
        ReferenceBookChanges::ReportWriteStatus(status);
        return fw::CDialog::FocusRefused(dialog.nameEdit());
    });
    // Cancelling after a refused duplicate ends here, so that refusal is not reported twice.
    if (dialog.DoModal() != fw::IdOk)
        return;
    AfterWrite(status);
}

void CCategoriesDlg::OnDelete()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    const CDatabaseId id = RowId(row);
    // The three fixed flags and m_cables are the same as in the export and import calls; they have
    // to stay in step for all of these to concern the same book.
    if (!ReferenceBookChanges::ConfirmDelete(
            m_storage, id, true, false, false, m_cables, row->text(0)))
        return;
    AfterWrite(m_categories->DeleteCategory(id));
}

void CCategoriesDlg::AfterWrite(int status)
{
    // A refused write leaves the list as it is.
    if (status == CMFCDaoRecordset::StatusOk)
        FillList();
    else
        ReferenceBookChanges::ReportWriteStatus(status);
    // Runs after a refused write too, not just after a success.
    ReferenceBookChanges::RefreshOpenProjects();
}

void CCategoriesDlg::OnExport()
{
    ReferenceBookFiles::ExportBook(m_storage, true, false, false, m_cables);
}

void CCategoriesDlg::OnImport()
{
    ImportCategoriesFromXml(m_cables, m_storage);
    FillList();
}

void ImportCategoriesFromXml(bool cables, CDRNStorage* storage)
{
    // The report function is passed as a callback, so its signature is tied to what ImportBook
    // accepts.
    ReferenceBookFiles::ImportBook(
        storage, true, false, false, cables, &ReportCategoriesImportProblems);
}

void ReportCategoriesImportProblems(const CDRNXMLio::ImportReport& problems)
{
    ReferenceBookFiles::ReportImportProblems(problems,
        { { CDRNXMLio::ReportSkippedCategories, SkippedCategoriesText, true },
            { CDRNXMLio::ReportUnnamedCategories, UnnamedCategoriesText, false } });
}
