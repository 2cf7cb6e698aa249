#ifndef KVX_UI_DIALOGS_CCABLESTYPESDLG_H
#define KVX_UI_DIALOGS_CCABLESTYPESDLG_H

#include "catalogue/CCablesTypes.h"
#include "ui/dialogs/CReferenceBookDlg.h"
#include "xml/exchange/CDRNXMLio.h"

#include <vector>

class CCableTypesList;
class CDRNStorage;
class CJBSCablesTypes;

/// The reference book of cable types in the user's order, each with its colour. Rows are
/// reordered by dragging them within the list; the order is stored at once. Deleting a type
/// deletes its compatibility with the other types with it, or neither. After every change
/// the cable types of the active project learn their compatibility again and the open
/// projects read their reference data again.
///
/// Controls: the list (20170), add (20174), edit (20175), delete (20176), export (20147),
/// import (20148).
class CCablesTypesDlg : public CReferenceBookDlg {
    Q_OBJECT
public:
    /// `types`: the active project's cable types (not owned; null for none).
    CCablesTypesDlg(CDRNStorage* storage, CJBSCablesTypes* types, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    /// Reads the book into the list in the user's order.
    void FillList();

    void OnAdd() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnExport() override;
    void OnImport() override;

    /// The selected rows moved to stand before row `dropIndex` (-1: after the last row),
    /// selected; the new order stored.
    void OnRowsDropped(int dropIndex);

    CCableTypesList* typesList() const;

private:
    /// After a change: the project's types and the open projects read the book again.
    void AfterChange();
    /// Runs the type dialog for the type `id` (null for a new type); true after OK.
    bool EditType(const CDatabaseId& id, const QString& name, long colour);

    CDRNStorage* m_storage;
    CJBSCablesTypes* m_types;
    CCablesTypes m_book;
};

/// A row of the cable types list.
struct CableTypeRow {
    QString name;
    CDatabaseId id;
    bool operator==(const CableTypeRow&) const = default;
};

/// The rows of `rows` after the rows at the indexes `selected` (ascending) were taken out and
/// put, in their order, immediately before the row that was at `dropIndex`, or after the
/// last row for -1. The index at which the moved rows begin goes into `firstMoved`.
std::vector<CableTypeRow> DropItems(const std::vector<CableTypeRow>& rows,
    const std::vector<int>& selected, int dropIndex, int* firstMoved);

/// Stores the order of the types `ids`: sort orders above every stored one, ascending in
/// the order given, all or none. False when the book refuses.
bool WriteSortOrder(CDRNStorage* storage, const std::vector<CDatabaseId>& ids);

/// Asks for XML files and adds to the cable types book the types each file names and the
/// book lacks, with their compatibility; the problems of a file are shown after it.
void ImportCablesTypesFromXml(CDRNStorage* storage);
/// Shows the problems of one imported cable types file.
void ShowImportProblems(const CDRNXMLio::ImportReport& problems);

#endif
