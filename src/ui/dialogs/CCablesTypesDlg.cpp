/*
 * Shows the cable types as a list in the book's order and turns each command into a write followed
 * by a fresh read. Add and edit go through a type dialog, while delete and drag write inside a
 * transaction. One recordset, m_book, supplies both the rows and the cell colours, so it is
 * reopened after writes made by dialogs or by other recordsets. A drop arrives from the list as a
 * row number; DropItems works out the new order and WriteSortOrder stores it.
 */
#include "ui/dialogs/CCablesTypesDlg.h"

#include "db/CDRNStorage.h"
#include "fw/CommandIds.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/SaveTransaction.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CAddEditCablesType.h"
#include "ui/dialogs/CCableTypesList.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/dialogs/ReferenceBookFiles.h"

#include <QHeaderView>

#include <algorithm>

namespace {

enum : int { TypeList = 20170, AddButton = 20174, EditButton = 20175, DeleteButton = 20176 };
enum : int { NameHeading = 20167, ColourHeading = 20172 };
enum : int { UnnamedTypesText = 35025, SkippedTypesText = 35024 };
// Must match the second heading in OnInitDialog and the empty second text given to AppendRow: that
// cell shows its colour by background alone.
const int colourColumn = 1;

} // namespace

CCablesTypesDlg::CCablesTypesDlg(CDRNStorage* storage, CJBSCablesTypes* types, QWidget* parent)
    : CReferenceBookDlg(
        new CCableTypesList, { TypeList, AddButton, EditButton, DeleteButton }, parent)
    , m_storage(storage)
    , m_types(types)
    , m_book(storage)
{
    setWindowTitle(QStringLiteral("Типы кабелей"));
    m_book.OpenAll();
    CCableTypesList* list = typesList();
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    // The list's drop handler sets the action to ignore, so the view moves no rows itself and
    // OnRowsDropped rebuilds them.
    list->setDragDropMode(QAbstractItemView::InternalMove);
    connect(list, &CCableTypesList::rowsDropped, this, &CCablesTypesDlg::OnRowsDropped);
    resize(640, 420);
}

CCableTypesList* CCablesTypesDlg::typesList() const
{
    // Holds because the constructor hands the base a CCableTypesList; another list class there
    // would make this cast undefined behaviour.
    return static_cast<CCableTypesList*>(list());
}

bool CCablesTypesDlg::OnInitDialog()
{
    // Columns come before rows, since painting covers as many cells per row as the list has
    // columns.
    InsertColumns(
        { StringTable::text(NameHeading), StringTable::text(ColourHeading) }, { 350, 150 });
    FillList();
    return true;
}

void CCablesTypesDlg::FillList()
{
    CCableTypesList* types = typesList();
    types->clear();
    types->SetColourSource(&m_book, colourColumn);
    // An empty book has no first row to go back to.
    if (m_book.IsOpen() && !(m_book.IsBOF() && m_book.IsEOF())) {
        for (m_book.MoveFirst(); !m_book.IsEOF(); m_book.MoveNext())
            AppendRow({ m_book.GetRowName(), QString() }, m_book.GetCableTypeId());
    }
    // Painting reopens m_book for each row with a valid id, the same recordset the loop above
    // walks, so it has to wait until the walk is over.
    types->RefreshColours();
    EnableForRows();
}

bool CCablesTypesDlg::EditType(const CDatabaseId& id, const QString& name, long colour)
{
    CAddEditCablesType dialog(m_storage, &m_book, id, name, colour, this);
    const bool saved = dialog.DoModal() == fw::IdOk;
    // The dialog may have written before it was cancelled.
    m_book.OpenAll();
    return saved;
}

void CCablesTypesDlg::OnAdd()
{
    // A null id asks for a new type, offered with an empty name and white, 0xFFFFFF.
    if (EditType(CDatabaseId(), QString(), 0xFFFFFF))
        AfterChange();
}

void CCablesTypesDlg::OnEdit()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    const CDatabaseId id = RowId(row);
    if (EditType(id, m_book.GetName(id), m_book.GetColor(id)))
        AfterChange();
}

void CCablesTypesDlg::AfterChange()
{
    // The project's types are optional; without them just the list and the open projects are
    // refreshed.
    if (m_types)
        CJBSCablesType_Serializator(m_storage, m_types).LoadCompatibility();
    FillList();
    ReferenceBookChanges::RefreshOpenProjects();
}

void CCablesTypesDlg::OnDelete()
{
    m_book.OpenAll();
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    // The id is taken from the row before the confirmation, and both the pairs and the type are
    // deleted by it.
    const CDatabaseId id = RowId(row);
    if (!ReferenceBookChanges::ConfirmDelete(m_storage, id, false, false, true, true, row->text(0)))
        return;
    // The type goes with its pairs, or neither goes.
    SaveTransaction transaction(*m_storage);
    // Starts as an error, so a transaction that does not begin, or pairs that cannot be opened or
    // removed, end as a refusal without the type being touched.
    int status = CMFCDaoRecordset::StatusOtherError;
    if (transaction.begin()) {
        CCablesTypes others(m_storage);
        if (others.OpenCompatibilityList(id) && others.RemoveAllCompatibility(m_storage, id)) {
            others.Close();
            status = m_book.DeleteCableType(id);
        }
    }
    // A failed commit counts as a failed delete, even though the delete itself returned StatusOk.
    if (status == CMFCDaoRecordset::StatusOk && !transaction.commit())
        status = CMFCDaoRecordset::StatusOtherError;
    transaction.rollback();
    ReferenceBookChanges::ReportWriteStatus(status);
    m_book.OpenAll();
    FillList();
    ReferenceBookChanges::RefreshOpenProjects();
}

void CCablesTypesDlg::OnExport()
{
    ReferenceBookFiles::ExportBook(m_storage, false, false, true, true);
}

void CCablesTypesDlg::OnImport()
{
    ImportCablesTypesFromXml(m_storage);
    m_book.OpenAll();
    FillList();
    ReferenceBookChanges::RefreshOpenProjects();
}

void CCablesTypesDlg::OnRowsDropped(int dropIndex)
{
    CCableTypesList* types = typesList();
    // Names and ids are copied out because clear() below destroys the items. Walking from the top
    // also gives the selected indexes in ascending order, which DropItems needs.
    std::vector<CableTypeRow> rows;
    std::vector<int> selected;
    for (int row = 0; row < types->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = types->topLevelItem(row);
        rows.push_back({ item->text(0), RowId(item) });
        if (item->isSelected())
            selected.push_back(row);
    }
    if (selected.empty())
        return;
    int firstMoved = 0;
    const std::vector<CableTypeRow> order = DropItems(rows, selected, dropIndex, &firstMoved);
    types->clear();
    for (const CableTypeRow& row : order)
        AppendRow({ row.name, QString() }, row.id);
    types->RefreshColours();
    // The moved rows stand together after the drop, so the selection is restored as one run from
    // firstMoved, even if the rows were apart before.
    for (std::size_t moved = 0; moved < selected.size(); ++moved)
        types->topLevelItem(firstMoved + static_cast<int>(moved))->setSelected(true);
    std::vector<CDatabaseId> ids;
    for (const CableTypeRow& row : order)
        ids.push_back(row.id);
    const bool written = WriteSortOrder(m_storage, ids);
    // WriteSortOrder works through a recordset of its own; m_book is reopened to read what that
    // one stored.
    m_book.OpenAll();
    if (!written) {
        // The list goes back to the order the book keeps.
        ReferenceBookChanges::ReportWriteStatus(CMFCDaoRecordset::StatusOtherError);
        FillList();
    }
    if (m_types)
        CJBSCablesType_Serializator(m_storage, m_types).LoadCompatibility();
    ReferenceBookChanges::RefreshOpenProjects();
}

// Splits the rows into moving and staying, each in its old order, and inserts the first group into
// the second. For rows A B C D E with 1 and 3 selected and a drop on 4, B D move, A C E stay, the
// target is 4 - 2 = 2 and the result is A C B D E.
std::vector<CableTypeRow> DropItems(const std::vector<CableTypeRow>& rows,
    const std::vector<int>& selected, int dropIndex, int* firstMoved)
{
    std::vector<CableTypeRow> moving;
    std::vector<CableTypeRow> staying;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        // The binary search relies on `selected` being ascending; unsorted indexes could leave a
        // selected row among the staying ones.
        if (std::binary_search(selected.begin(), selected.end(), row))
            moving.push_back(rows[row]);
        else
            staying.push_back(rows[row]);
    }
    // Every moved row above the drop row shifts it up by one.
    int target = static_cast<int>(staying.size());
    if (dropIndex >= 0) {
        target = dropIndex
            - static_cast<int>(std::count_if(selected.begin(), selected.end(),
                [dropIndex](int row) { return row < dropIndex; }));
        // Keeps the insertion point within the staying rows when dropIndex lies past the end of
        // the list.
        target = std::clamp(target, 0, static_cast<int>(staying.size()));
    }
    staying.insert(staying.begin() + target, moving.begin(), moving.end());
    if (firstMoved)
        *firstMoved = target;
    return staying;
}

bool WriteSortOrder(CDRNStorage* storage, const std::vector<CDatabaseId>& ids)
{
    SaveTransaction transaction(*storage);
    if (!transaction.begin())
        return false;
    // Read once, before the first write. With a highest order of 7, three ids get 8, 9 and 10, so
    // no new number meets one still stored for a type not yet rewritten.
    const long highest = CCablesTypes::GetMaxSortOrder(storage);
    CCablesTypes types(storage);
    bool written = types.OpenAll();
    // The first refused write ends the loop and also skips the commit below.
    for (std::size_t i = 0; written && i < ids.size(); ++i)
        written = types.SetSortOrder(ids[i], highest + static_cast<long>(i) + 1);
    types.Close();
    return written && transaction.commit();
}

void ImportCablesTypesFromXml(CDRNStorage* storage)
{
    ReferenceBookFiles::ImportBook(storage, false, false, true, true, &ShowImportProblems);
}

void ShowImportProblems(const CDRNXMLio::ImportReport& problems)
{
    // Pairs each kind of problem in the import report with the text that tells it.
    ReferenceBookFiles::ReportImportProblems(problems,
        { { CDRNXMLio::ReportUnnamedCableTypes, UnnamedTypesText, false },
            { CDRNXMLio::ReportSkippedCableTypes, SkippedTypesText, true } });
}
