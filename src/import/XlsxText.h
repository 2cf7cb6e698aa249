#ifndef KVX_IMPORT_XLSXTEXT_H
#define KVX_IMPORT_XLSXTEXT_H

#include <QString>
#include <QStringView>

#include <optional>

/// Small rules of the XLSX sheet format that the workbook reader applies to texts.
namespace XlsxText {

/// The largest row and column numbers of a worksheet (XFD1048576).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

/// A cell position, counted from 0.
struct CellPosition {
    int row = 0;
    int column = 0;
};

/// The position of a cell reference such as "B12"; none when the text is not a reference
/// or points beyond XFD1048576.
std::optional<CellPosition> parseCellReference(QStringView reference);

/// A row number attribute ("12" is row 11 from 0); none outside 1 to 1048576.
std::optional<int> parseRowNumber(QStringView number);

/// The reference of a position ("B12" for row 11, column 1).
QString cellReference(CellPosition position);

/// Whether a number shown with the number format `formatId` is a date or time: the
/// built-in formats 14 to 22 and 45 to 47, or a format whose `code` (when the workbook
/// defines one) holds d, m, y, h or s outside quoted text, escapes and brackets.
bool isDateFormat(int formatId, const std::optional<QString>& code);

/// Replaces the escapes _xHHHH_ in `text` from position `from` on by the characters they
/// stand for, in place (a text without escapes is left as it is, unshared).
void decodeEscapes(QString& text, qsizetype from = 0);

/// The value of a number cell's text (blanks around it allowed): beyond the range of a
/// double it is infinite with its sign, too small for it 0. None when the text is no number.
std::optional<double> parseNumber(QStringView text);

} // namespace XlsxText

#endif
