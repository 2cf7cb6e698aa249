#ifndef KVX_IMPORT_CPREVIEWSTRING_H
#define KVX_IMPORT_CPREVIEWSTRING_H

#include <QList>
#include <QString>
#include <QStringView>

#include <map>

/// One row of an imported spreadsheet: texts by column number, the first column being 1.
/// Copies of a row share its cells until one of them is changed.
class CPreviewString {
public:
    /// Stores `text` under `column`, replacing an earlier text.
    void SetAt(int column, const QString& text);

    /// The text of `column` without leading and trailing blanks (space, tab, line feed,
    /// vertical tab, form feed, carriage return); empty when the row has no such column.
    QString GetAt(int column) const;

    /// The number of cells of the row.
    int GetCount() const;

private:
    struct Cell {
        int column;
        QString text;
    };
    /// The cell of `column`; null when the row has none.
    const Cell* find(int column) const;

    /// The cells by ascending column.
    QList<Cell> m_cells;
};

/// Preview rows by row number, the first row being 1.
using PreviewRows = std::map<int, CPreviewString>;

/// Sheet names of a workbook by their key.
using SheetList = std::map<int, QString>;

/// The most cells a reader turns into preview rows: a bound on what a hostile file can
/// make the import allocate (every preview row holds every column of its sheet).
inline constexpr long long kMaxPreviewCells = 4LL * 1024 * 1024;

/// The most characters the cells of a sheet may hold together, a cell counted whole however
/// many cells show the same text: as much text as the largest file an import reads.
inline constexpr qsizetype kMaxPreviewTextChars = 256LL * 1024 * 1024;

/// Whether `c` is a blank: space, tab, line feed, vertical tab, form feed, carriage return.
bool isBlankChar(QChar c);

/// `text` without leading and trailing blanks: space, tab, line feed, vertical tab, form
/// feed and carriage return (no other white space).
QStringView trimBlanks(QStringView text);

#endif
