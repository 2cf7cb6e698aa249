#ifndef KVX_UI_CONTROLS_CCOMBOBOXLISTCTRL_H
#define KVX_UI_CONTROLS_CCOMBOBOXLISTCTRL_H

#include <QComboBox>
#include <QRect>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <map>

/// A report list whose rows are edited in place through a combo box: each row owns a hidden
/// combo box that is laid over the row's first column when the row is clicked anywhere
/// (without Ctrl) or F4 is pressed, its list dropping down as wide as its texts, and whose choice is written back into that column. The list keeps a
/// validity flag per row and, once ShowValidity() has been called, paints valid rows white and
/// invalid ones light red.
///
/// The validity rules and the duplicate warning are those of the column-assignment list of
/// the spreadsheet import: rows 0 to 5 are the kinds of cable data, column 1 their labels,
/// and each combo box chooses the spreadsheet column that supplies its row, item 0 ("---")
/// meaning none.
class CComboBoxListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    /// The in-place combo box of one row: editable, with "---" as its first item.
    class CListComboBox : public QComboBox {
    public:
        explicit CListComboBox(QWidget* parent);
        /// Called, after the event that closed the drop-down list, once the choice is made.
        std::function<void()> onClosed;
        /// The text last typed into the edit field.
        QString m_strEditText;

        void hidePopup() override;

    protected:
        void focusOutEvent(QFocusEvent* event) override;
    };

    /// The narrowest in-place combo box, in pixels.
    enum : int { ComboMinWidth = 150 };

    explicit CComboBoxListCtrl(QWidget* parent = nullptr);
    ~CComboBoxListCtrl() override;

    /// The string id of the duplicate warning's text, with the two rows' labels as %1 and %2.
    int m_nDuplicateFormatId = 0;

    /// Appends a row reading "---" with its combo box ("---" chosen) and validity `valid`.
    /// The new row's index.
    int AddComboRow(bool valid);
    /// Inserts `text` at `index` into the combo box of `row`: the index it got, -3 when the
    /// row has no combo box.
    int InsertComboString(int row, const QString& text, int index);
    /// The chosen item of the combo box of `row` (-1 none), -3 when the row has no combo box.
    int GetComboCurSel(int row) const;
    /// Forgets every validity flag and removes every combo box and row.
    void ResetAll();
    /// Colours the rows by their validity from now on.
    void ShowValidity();
    void SetRowValid(int row, bool valid);
    /// Removes the combo box of `row`; false when it has none.
    bool DestroyRowCombo(int row);
    void DestroyAllCombos();
    /// Lays the combo box of `row` over its first column, opens its list and focuses it;
    /// false when the row has no combo box.
    bool ShowRowCombo(int row);

    /// Where the in-place combo box goes: over the label rectangle `label` of the row (viewport
    /// coordinates), as wide as column 0 (`column0Width`) or the list less `margin` allows,
    /// at least ComboMinWidth where there is room, at most `maxWidth` (-1: no limit). The
    /// rectangle's height is that of `label`.
    static QRect ComboPlacement(int column0Width, int listWidth, int margin, const QRect& label, int maxWidth = -1);
    /// The validity rules of a choice closed in row `row` (`none`: "---" or nothing chosen):
    /// changes the flags of other rows in `flags` as the rules say and returns the row's own
    /// new flag. `selectionRow2` and `selectionRow3` are the choices of rows 2 and 3.
    static bool UpdateRowValidity(std::map<int, bool>& flags, int row, bool none, int selectionRow2,
                                  int selectionRow3);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnComboClosed(CListComboBox* combo);
    void WarnDuplicateColumn(int row, int selection);
    void showRowColours();
    QTreeWidgetItem* firstSelectedRow() const;

    std::map<int, CListComboBox*> m_mapRowCombos;
    std::map<int, bool> m_mapRowValid;
    bool m_bShowValidity = false;
};

#endif
