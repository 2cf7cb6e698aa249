#ifndef KVX_UI_DIALOGS_CREFERENCEBOOKDLG_H
#define KVX_UI_DIALOGS_CREFERENCEBOOKDLG_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QStringList>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The window of a reference book: its rows in a list, one row per entry with the entry's
/// record id, and the buttons that add, edit, delete, export and import entries. Edit and
/// delete follow the selection; activating a row (double click, Enter) edits it; the Delete
/// key deletes the selected row while exactly one is selected. Several rows may be selected;
/// edit and delete act on the first selected one. Every change is written to the database
/// at once; closing the window undoes nothing.
///
/// Controls: the list, add, edit and delete (their ids given by the book), export (20147),
/// import (20148), close (1).
class CReferenceBookDlg : public fw::CDialog {
    Q_OBJECT
public:
    struct ControlIds {
        int list;
        int add;
        int edit;
        int remove;
    };

    virtual void OnAdd() = 0;
    virtual void OnEdit() = 0;
    virtual void OnDelete() = 0;
    virtual void OnExport() = 0;
    virtual void OnImport() = 0;

    QTreeWidget* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }

protected:
    /// Lays out `list` (which the dialog takes over) with the buttons.
    CReferenceBookDlg(QTreeWidget* list, const ControlIds& ids, QWidget* parent);

    /// The list's report styles: whole rows selected, several at a time, columns that stay
    /// in place.
    void SetReportStyle();
    /// The report styles and the list's columns: headings and widths in pixels.
    void InsertColumns(const QStringList& headings, const QList<int>& widths);
    /// Appends a row with the texts of its columns and the entry's record id.
    QTreeWidgetItem* AppendRow(const QStringList& texts, const CDatabaseId& id);
    /// The record id of row `item`.
    static CDatabaseId RowId(const QTreeWidgetItem* item);
    /// The first selected row in list order; null when none is selected.
    QTreeWidgetItem* FirstSelectedRow() const;
    /// After the list was filled: export is enabled exactly when the list has rows; edit and
    /// delete while a row is selected.
    void EnableForRows();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSelectionChanged();

    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_export;
    QPushButton* m_import;
};

#endif
