#ifndef KVX_UI_DIALOGS_CCABLETYPESLIST_H
#define KVX_UI_DIALOGS_CCABLETYPESLIST_H

#include <QColor>
#include <QTreeWidget>

class CCablesTypes;

/// A list of cable types, one row per type with the type's record id: the cell of the colour
/// column is painted in the type's colour as the reference book stores it, every other cell
/// white. Rows of the list itself can be dragged onto it; a drop reports the row it fell on.
class CCableTypesList : public QTreeWidget {
    Q_OBJECT
public:
    /// The format of the rows dragged within the list.
    static const QString DragFormat;

    explicit CCableTypesList(QWidget* parent = nullptr);

    /// Colours come from `types` (not owned; null for none) for the cells of column `column`
    /// (-1 for none).
    void SetColourSource(CCablesTypes* types, int column);
    /// The background of a cell: the colour of the type of row `row` read from the book
    /// when `column` is the colour column and the row has a valid record id (black for a
    /// type the book lacks); white otherwise.
    QColor OnGetCellBkColor(int row, int column) const;
    /// Paints every cell with OnGetCellBkColor.
    void RefreshColours();

signals:
    /// Rows of this list were dropped on row `dropIndex` (-1: below every row).
    void rowsDropped(int dropIndex);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CCablesTypes* m_types = nullptr;
    int m_colourColumn = -1;
};

#endif
