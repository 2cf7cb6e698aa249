/*
 * Fills a list from the marks recordset and gives each row its mark's record id as object, so that
 * sorting and tips look values up in the table instead of reading the shown texts. Adding and
 * editing run a dialog whose OK check does the write while the dialog is still open; deleting
 * writes after a confirmation. The recordset is shared by all of these, so each write closes it
 * first and opens it afresh. After such a change the list is filled again and the open projects
 * are refreshed. Export and import are passed on to the reference book file helpers.
 */
#include "ui/dialogs/CMarksDlg.h"

#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "fw/CommandIds.h"
#include "persistence/SaveTransaction.h"
#include "platform/Cp1251Order.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/dialogs/ReferenceBookFiles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

namespace {

enum : int { MarkList = 20127, AddButton = 20091, EditButton = 20093, DeleteButton = 20094 };
enum : int {
    NameHeading = 20134,
    VeinsHeading = 20149,
    CategoryHeading = 20107,
    DiameterHeading = 20108,
    ActiveHeading = 20135,
    ActiveText = 20136,
    InactiveText = 20137,
    UnknownDiameterText = 40107,
    NoDiameterTip = 40152
};
enum : int {
    SkippedMarksText = 35014,
    IncompleteMarksText = 35015,
    UnnamedMarksText = 35021,
    MarksWithoutCategoryText = 35022
};

/// Below this a diameter counts as none.
const double noDiameter = 0.000001;
/// Below this a mark's diameter is taken for wrong.
const double smallestDiameter = 2.999999;
const QColor wrongDiameterColour(255, 125, 125);

// Packs the id's number into the pointer itself. Nothing is allocated, so the object needs no
// freeing and must not be dereferenced; idOf() turns it back into an id.
void* objectOf(const CDatabaseId& id)
{
    return reinterpret_cast<void*>(static_cast<quintptr>(id.GetValue()));
}

CDatabaseId idOf(void* object)
{
    return CDatabaseId(static_cast<long>(reinterpret_cast<quintptr>(object)));
}

// Needs only operator<: two values of which neither is less than the other count as equal.
template <class Value> int threeWay(const Value& first, const Value& second)
{
    return first < second ? -1 : (second < first ? 1 : 0);
}

// The order tells only whether one text comes before another, so it is asked both ways; 0 means
// neither comes first.
int compareTexts(const QString& first, const QString& second)
{
    const Cp1251Less less;
    return less(first, second) ? -1 : (less(second, first) ? 1 : 0);
}

} // namespace

CMarksDlg::CMarksDlg(CMarksRecordset* marks, bool cables, CDRNStorage* storage, QWidget* parent)
    : CReferenceBookDlg(new CColorList, { MarkList, AddButton, EditButton, DeleteButton }, parent)
    , m_marks(marks)
    , m_cables(cables)
    , m_storage(storage)
{
    setWindowTitle(cables ? QStringLiteral("Марки кабелей") : QStringLiteral("Марки труб"));
    resize(cables ? 760 : 620, 420);
}

CColorList* CMarksDlg::colorList() const
{
    // The cast holds because the constructor hands the base class a CColorList.
    return static_cast<CColorList*>(list());
}

CMarksDlg::Columns CMarksDlg::columns() const
{
    if (m_cables)
        return { 0, 1, 2, 3, 4 };
    // Without veins the later columns move one to the left: the diameter is column 3 for cables
    // and 2 for pipes.
    return { 0, -1, 1, 2, 3 };
}

bool CMarksDlg::OnInitDialog()
{
    SetReportStyle();
    CColorList* marks = colorList();
    // The order here must match the indexes columns() gives, because FillList() places the texts
    // by them.
    const struct {
        int heading;
        int width;
    } headings[] = { { NameHeading, 140 }, { VeinsHeading, 140 }, { CategoryHeading, 110 },
        { DiameterHeading, 110 }, { ActiveHeading, 90 } };
    int total = 0;
    for (const auto& heading : headings) {
        if (heading.heading == VeinsHeading && !m_cables)
            continue;
        marks->InsertSortColumn(
            marks->columnCount(), StringTable::text(heading.heading), true, 0, heading.width);
        total += heading.width;
    }
    // For cables the widths add up to 590, so the list is at least 614 wide; for pipes, without
    // the veins, 450 gives 474.
    marks->setMinimumWidth(total + 24);
    // Both callbacks are set before the first FillList(), which ends by sorting the rows.
    marks->m_pfnCompare = [this](void* first, void* second, int sortParam) {
        return CompareMarks(first, second, sortParam);
    };
    marks->m_pfnTipText = [this](void* object) { return GetMarkTip(object); };
    FillList();
    return true;
}

void CMarksDlg::FillList()
{
    CColorList* marks = colorList();
    marks->clear();
    const Columns column = columns();
    // When the table does not open, the list stays empty, but the buttons and the sort state are
    // still set below.
    if (m_marks->OpenAll()) {
        for (; !m_marks->IsEOF(); m_marks->MoveNext()) {
            const CDatabaseId id = m_marks->GetMarkId();
            // A default id makes the getters read the row the loop stands on; CompareMarks() and
            // GetMarkTip() pass a mark's id instead.
            const double diameter = m_marks->GetExternalDiameter(CDatabaseId());
            QStringList texts(marks->columnCount());
            texts[column.name] = m_marks->GetName(CDatabaseId());
            if (column.veins >= 0)
                texts[column.veins] = m_marks->GetVeins(true, CDatabaseId());
            texts[column.category] = m_marks->GetCategoryName(CDatabaseId());
            // Two limits apply to a row: a diameter of 0 shows the unknown text and is painted,
            // 2.5 shows as a number but is painted too, and 3 shows as a number on white.
            texts[column.diameter] = std::fabs(diameter) < noDiameter
                ? StringTable::text(UnknownDiameterText)
                : DiameterList::FormatDiameter(diameter);
            texts[column.active] = StringTable::text(
                m_marks->GetActive(CDatabaseId()) != 0 ? ActiveText : InactiveText);
            AppendRow(texts, id);
            const int row = marks->topLevelItemCount() - 1;
            marks->SetItemObject(row, objectOf(id));
            marks->SetItemBkColor(row,
                std::fabs(diameter) < smallestDiameter ? wrongDiameterColour : QColor(Qt::white));
        }
    }
    // A pipe mark cannot be stored without a category.
    bool canAdd = true;
    if (!m_cables) {
        CCategoriesRecordset categories(m_storage, false);
        canAdd = categories.OpenAll() && !categories.IsEOF();
    }
    addButton()->setEnabled(canAdd);
    EnableForRows();
    marks->SetSortState(column.name, 0);
    // The column goes into bits 8 to 15 and the low byte stays 0 for ascending, as CompareMarks()
    // unpacks them. The name is column 0 and gives 0; the diameter of cables, column 3, would give
    // 768.
    marks->SortItems(column.name << 8);
}

int CMarksDlg::CompareMarks(void* first, void* second, int sortParam)
{
    const int column = (sortParam >> 8) & 0xFF;
    const bool descending = (sortParam & 0xFF) == 1;
    // For pipes the veins index is -1, which the masked column, 0 to 255, cannot equal, so the
    // veins branch is passed over.
    const Columns columnOf = columns();
    // A recordset of its own for each comparison leaves m_marks and its current row alone. If it
    // does not open, the two marks count as equal.
    CMarksRecordset rows(m_storage, m_cables);
    if (!rows.OpenAll())
        return 0;
    const CDatabaseId firstId = idOf(first);
    const CDatabaseId secondId = idOf(second);
    int result = 0;
    if (column == columnOf.name)
        result = compareTexts(rows.GetName(firstId), rows.GetName(secondId));
    else if (column == columnOf.veins)
        result = compareTexts(rows.GetVeins(true, firstId), rows.GetVeins(true, secondId));
    else if (column == columnOf.category)
        result = compareTexts(rows.GetCategoryName(firstId), rows.GetCategoryName(secondId));
    else if (column == columnOf.diameter)
        result = threeWay(rows.GetExternalDiameter(firstId), rows.GetExternalDiameter(secondId));
    else if (column == columnOf.active)
        // GetActive is -1 for an active mark: active ones first.
        result = threeWay(rows.GetActive(firstId), rows.GetActive(secondId));
    return descending ? -result : result;
}

QString CMarksDlg::GetMarkTip(void* object)
{
    CMarksRecordset rows(m_storage, m_cables);
    if (!rows.OpenAll())
        return QString();
    // A missing diameter and one such as 2.5 get the same tip; for the others the text is empty.
    return std::fabs(rows.GetExternalDiameter(idOf(object))) <= smallestDiameter
        ? StringTable::text(NoDiameterTip)
        : QString();
}

void CMarksDlg::OnAdd()
{
    CAddEditMark dialog(m_cables, m_storage, CAddEditMark::Values(), this);
    int status = CMFCDaoRecordset::StatusOk;
    // The check runs at OK, with the dialog still open, and does the write itself. The status is
    // captured by reference, so the last attempt's result is still there after DoModal().
    dialog.SetOkCheck([&] {
        const CAddEditMark::Values& values = dialog.GetValues();
        m_marks->Close();
        status = m_marks->OpenAll()
            ? m_marks->AddMark(values.name, values.categoryId, values.diameter, values.active, m_cables, values.veins)
            : CMFCDaoRecordset::StatusOtherError;
        m_marks->Close();
        return acceptUnlessTaken(status, dialog);
    });
    if (dialog.DoModal() != fw::IdOk)
        return;
    // A duplicate name has been told by acceptUnlessTaken() and kept the dialog open; a different
    // failure lets the dialog close and is told here.
    ReferenceBookChanges::ReportWriteStatus(status);
    FillList();
    ReferenceBookChanges::RefreshOpenProjects();
}

bool CMarksDlg::acceptUnlessTaken(int status, CAddEditMark& dialog)
{
    // A name (with its veins) another mark has is told, and the dialog stays open with what
    // was typed, the name to correct.
    if (status != CMFCDaoRecordset::StatusDuplicateKey)
        return true;
    ReferenceBookChanges::ReportWriteStatus(status);
    return fw::CDialog::FocusRefused(dialog.nameEdit());
}

void CMarksDlg::OnEdit()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    const CDatabaseId id = RowId(row);
    m_marks->Close();
    if (!m_marks->OpenAll())
        return;
    // The stored values are read before the dialog runs, because its OK check closes the recordset
    // and opens it again.
    CAddEditMark::Values stored;
    stored.name = m_marks->GetName(id);
    stored.diameter = m_marks->GetExternalDiameter(id);
    // An active mark is stored as -1, so the flag is compared with 0 and not with 1.
    stored.active = m_marks->GetActive(id) != 0;
    stored.categoryId = m_marks->GetCategoryId(id);
    stored.veins = m_marks->GetVeins(m_cables, id);
    CAddEditMark dialog(m_cables, m_storage, stored, this);
    int status = CMFCDaoRecordset::StatusOk;
    // The assignment inside the call keeps the status of the write for the report after the dialog
    // has closed.
    dialog.SetOkCheck([&] { return acceptUnlessTaken(status = WriteMark(id, dialog.GetValues()), dialog); });
    if (dialog.DoModal() != fw::IdOk)
        return;
    ReferenceBookChanges::ReportWriteStatus(status);
    m_marks->Close();
    FillList();
    ReferenceBookChanges::RefreshOpenProjects();
}

int CMarksDlg::WriteMark(const CDatabaseId& id, const CAddEditMark::Values& values)
{
    // The recordset is closed before the transaction begins, opened inside it, and closed again
    // before the commit or the rollback.
    m_marks->Close();
    SaveTransaction transaction(*m_storage);
    if (!transaction.begin())
        return CMFCDaoRecordset::StatusOtherError;
    // The writes are held as functions so that the loop below can stop before the next one as soon
    // as one is refused. For pipes the veins step writes nothing and gives 0, which counts as
    // success.
    const std::function<int()> writes[] = {
        [&] { return m_cables ? m_marks->SetVeins(true, values.veins, id) : 0; },
        [&] { return m_marks->SetName(values.name, id); },
        [&] { return m_marks->SetCategoryId(values.categoryId, id); },
        [&] { return m_marks->SetExternalDiameter(values.diameter, id); },
        [&] { return m_marks->SetActive(values.active, id); },
    };
    int status
        = m_marks->OpenAll() ? CMFCDaoRecordset::StatusOk : CMFCDaoRecordset::StatusOtherError;
    for (const auto& write : writes) {
        if (status != CMFCDaoRecordset::StatusOk)
            break;
        status = write();
    }
    m_marks->Close();
    // The commit is tried only when every write succeeded. If the commit itself fails, the
    // rollback follows and the good status becomes StatusOtherError, so the caller is not told of
    // success for a mark that was not stored.
    if (status == CMFCDaoRecordset::StatusOk && transaction.commit())
        return status;
    transaction.rollback();
    return status == CMFCDaoRecordset::StatusOk ? CMFCDaoRecordset::StatusOtherError : status;
}

void CMarksDlg::OnDelete()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    const CDatabaseId id = RowId(row);
    // Text 0 is the mark's name in both books, as columns() puts the name first for cables and for
    // pipes.
    if (!ReferenceBookChanges::ConfirmDelete(
            m_storage, id, false, true, false, m_cables, row->text(0)))
        return;
    m_marks->Close();
    // Starts as an error, so a table that does not open is reported like a refused deletion. The
    // list and the projects are refreshed whatever the status.
    int status = CMFCDaoRecordset::StatusOtherError;
    if (m_marks->OpenAll())
        status = m_marks->DeleteMark(id);
    ReferenceBookChanges::ReportWriteStatus(status);
    m_marks->Close();
    FillList();
    ReferenceBookChanges::RefreshOpenProjects();
}

void CMarksDlg::OnExport()
{
    ReferenceBookFiles::ExportBook(m_storage, false, true, false, m_cables);
}

void CMarksDlg::OnImport()
{
    ImportMarksFromXml(m_cables, m_storage);
    // The import gives no result back, so the list is read again even when nothing was added.
    FillList();
}

void ImportMarksFromXml(bool cables, CDRNStorage* storage)
{
    ReferenceBookFiles::ImportBook(storage, false, true, false, cables, &ReportMarksImportProblems);
}

void ReportMarksImportProblems(const CDRNXMLio::ImportReport& problems)
{
    // Each entry ties one kind of problem to its text. Categories without a name are told here
    // with the text about marks without a category.
    ReferenceBookFiles::ReportImportProblems(problems,
        { { CDRNXMLio::ReportSkippedMarks, SkippedMarksText, true },
            { CDRNXMLio::ReportIncompleteMarks, IncompleteMarksText, true },
            { CDRNXMLio::ReportUnnamedMarks, UnnamedMarksText, false },
            { CDRNXMLio::ReportUnnamedCategories, MarksWithoutCategoryText, true } });
}
