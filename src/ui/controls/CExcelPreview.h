#ifndef KVX_UI_CONTROLS_CEXCELPREVIEW_H
#define KVX_UI_CONTROLS_CEXCELPREVIEW_H

#include "import/ImportRowState.h"

#include <QColor>
#include <QStringList>
#include <QTableView>

#include <vector>

/// The grid of the rows of a spreadsheet being imported. Its owner adds the columns and the
/// rows' texts; after a build it hands over the rows' outcomes: a row that loaded is then
/// green and tips each cell with the cell's text, a row that did not is red and tips the
/// reason. A row with several outcomes shows the one of the lowest code. Rows cannot be
/// selected. A cell shows and tips its text as ShownText gives it.
class CExcelPreview : public QTableView {
    Q_OBJECT
public:
    /// Every column starts this many pixels wide.
    enum : int { ColumnWidth = 200 };
    /// The most characters of a cell's text shown: more than a screen's width holds.
    static constexpr qsizetype ShownCharacters = 1000;

    explicit CExcelPreview(QWidget* parent = nullptr);
    ~CExcelPreview() override;

    /// Removes every row and column and forgets the outcomes.
    void Clear();
    /// Inserts an empty column at `index` (cut to the columns there are).
    void AddColumn(int index);
    /// Appends rows whose cells show `rows[i][j]` in column j; missing cells are empty.
    void AppendRows(std::vector<QStringList> rows);
    /// Replaces the outcomes and repaints the rows.
    void SetRowStates(const ImportRowStates& states);

    int GetRowCount() const;
    int GetColumnCount() const;
    QString GetItemText(int row, int column) const;
    /// The tip of a cell: the cell's text in a loaded row, the reason in a row that did not
    /// load, empty in a row without outcome.
    QString GetToolText(int row, int column) const;
    /// The background of `row`: green, red, or invalid for a row without outcome.
    QColor GetRowColour(int row) const;

    /// `text` as a cell shows it: a text longer than ShownCharacters is cut there, between
    /// whole characters, and ends in an ellipsis. A damaged or hostile file may hold megabytes
    /// in one cell, which laid out whole took hundreds of megabytes and seconds at every paint.
    static QString ShownText(const QString& text);
    /// The reason shown for a row of outcome `code` that did not load.
    static QString ReasonText(int code);

    static QColor LoadedColour() { return QColor(178, 255, 178); }
    static QColor FailedColour() { return QColor(255, 125, 125); }

private:
    class Model;
    Model* m_model;
};

#endif
