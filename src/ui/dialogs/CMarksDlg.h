#ifndef KVX_UI_DIALOGS_CMARKSDLG_H
#define KVX_UI_DIALOGS_CMARKSDLG_H

#include "ui/dialogs/CAddEditMark.h"
#include "ui/dialogs/CReferenceBookDlg.h"
#include "xml/exchange/CDRNXMLio.h"

class CColorList;
class CDRNStorage;
class CMarksRecordset;

/// The reference book of the cable or the pipe marks, read and written through the opener's
/// marks recordset of the same kind. The list shows name, veins (cables), category,
/// diameter ("Неизвестен" for none) and active flag; a mark thinner than 3 mm is painted
/// light red and its tip says its diameter is wrong. The list sorts by the column whose
/// header is clicked, by the values stored in the table, and by name again after every
/// change. A mark is written whole or not at all: a refused change (a name that exists
/// already, a database error) leaves the mark as it was. After every confirmed change the
/// open projects read their reference data again.
///
/// Controls: the list (20127), add (20091), edit (20093), delete (20094), export (20147),
/// import (20148).
class CMarksDlg : public CReferenceBookDlg {
    Q_OBJECT
public:
    /// `marks`: not yet open, owned by the opener; `cables`: the book of cables, else of
    /// pipes.
    CMarksDlg(CMarksRecordset* marks, bool cables, CDRNStorage* storage, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    /// Reads the book into the list, sorted by name.
    void FillList();

    void OnAdd() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnExport() override;
    void OnImport() override;

    /// Orders two marks (their record ids as the rows' objects) by the stored value of the
    /// column in bits 8 to 15 of `sortParam`, descending when its low byte is 1; active marks
    /// come before inactive ones ascending.
    int CompareMarks(void* first, void* second, int sortParam);
    /// The tip of a mark's row: text 40152 for a mark without a diameter of 3 mm or more.
    QString GetMarkTip(void* object);

    CColorList* colorList() const;

private:
    /// The list's column of each kind of value; -1 where the book has none.
    struct Columns {
        int name;
        int veins;
        int category;
        int diameter;
        int active;
    };
    Columns columns() const;
    /// Writes every value of the mark `id` in one transaction, rolled back at the first
    /// refusal; the status of the refused write, 0 when all were stored.
    int WriteMark(const CDatabaseId& id, const CAddEditMark::Values& values);
    /// The OK check of the mark `dialog` after a write of `status`: false, after telling it,
    /// when the name and veins are another mark's.
    static bool acceptUnlessTaken(int status, CAddEditMark& dialog);

    CMarksRecordset* m_marks;
    bool m_cables;
    CDRNStorage* m_storage;
};

/// Asks for XML files and adds to the marks book of `cables` the marks each file names and
/// the book lacks (and their categories); the problems of a file are shown after it.
void ImportMarksFromXml(bool cables, CDRNStorage* storage);
/// Shows the problems of one imported marks file.
void ReportMarksImportProblems(const CDRNXMLio::ImportReport& problems);

#endif
