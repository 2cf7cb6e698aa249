#ifndef KVX_UI_CONTROLS_CCOLORLIST_H
#define KVX_UI_CONTROLS_CCOLORLIST_H

#include <QColor>
#include <QRect>
#include <QString>
#include <QTreeWidget>

#include <functional>

/// The report list of the forms and dialogs. Each row carries the owner's object (never
/// dereferenced or freed by the list) and a background colour; a click on a column header
/// sorts the rows through the owner's compare function and shows an arrow in that header;
/// the owner's tip function gives the tooltip of every cell of a row; Ctrl+A selects every row
/// of a list that allows several.
///
/// Rows are the list's top-level items, addressed by their index. An owner inserts the
/// columns with InsertSortColumn(), sets the compare function and SetSortState(), sorts once
/// with SortItems(), then fills the rows and sets their objects.
class CColorList : public QTreeWidget {
    Q_OBJECT
public:
    /// Orders the objects of two rows for the sort parameter: the column in bits 8 to 15, the
    /// direction (0 ascending, 1 descending) in the low byte. Negative, 0 or positive.
    using CompareFunction = std::function<int(void* first, void* second, int sortParam)>;
    /// The tip of every cell of the row whose object is given; empty for no tip.
    using TipTextFunction = std::function<QString(void* object)>;

    /// Header image of a column without an arrow; 0 is the up arrow, 1 the down arrow.
    enum : int { NoArrow = -2 };
    /// Tips wrap onto several lines at this width in pixels.
    enum : int { TipWidth = 300 };

    explicit CColorList(QWidget* parent = nullptr);

    /// The owner's compare function; while it is empty a header click does nothing.
    CompareFunction m_pfnCompare;
    /// The owner's tip function; while it is empty no cell has a tip.
    TipTextFunction m_pfnTipText;

    /// Stores `object` as the object of row `item`; nothing when there is no such row.
    void SetItemObject(int item, void* object);
    /// The object of row `item`; null when there is no such row or it has none.
    void* GetItemObject(int item) const;
    /// Paints every cell of row `item` on `colour`; nothing when there is no such row.
    void SetItemBkColor(int item, const QColor& colour);

    /// Inserts a column with its heading; `format` 0 left, 1 right, 2 centred; a `width` of
    /// -1 is left as it is. A sortable column can show the sort arrow; any column sorts when
    /// its header is clicked. The new column's index, -1 when it cannot be inserted.
    int InsertSortColumn(int column, const QString& heading, bool sortable, int format = 0, int width = -1);
    /// Shows the arrow of `direction` in the header of `column` and no arrow elsewhere.
    void SetSortState(int column, int direction);
    /// The header image of `column`: NoArrow, 0 (up) or 1 (down).
    int GetHeaderImage(int column) const;
    /// Orders the rows with the compare function and `sortParam`, keeping the order of rows
    /// that compare equal. False without a compare function.
    bool SortItems(int sortParam);

    /// The cell under `point` (viewport coordinates): its row and column, and its rectangle
    /// in `cell`; row -1 when the point lies on no cell.
    std::pair<int, int> CellFromPoint(const QPoint& point, QRect* cell = nullptr) const;
    /// The tooltip id of a cell: ((row << 10) | (column & 0x3FF)) + 1.
    static int ToolId(int row, int column);
    /// The tip of the cell of tooltip `id`; empty for id 0.
    QString GetTipTextOfTool(int id) const;
    /// The tip of a cell: the tip function's text for the row's object; empty for row or
    /// column -1 or without a tip function.
    QString GetTipText(int row, int column) const;
    /// `text` broken into lines no wider than `width` pixels in `font`, at word boundaries
    /// where it can; nothing is cut off.
    static QString WrapTipText(const QString& text, const QFont& font, int width = TipWidth);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnHeaderItemClick(int column);
    void showHeaderImage(int column);
};

#endif
