/*
 * Turns one sheet of an XLS workbook into preview rows of text. Each public load clears the error
 * and its outputs, loads the workbook into m_file and then picks a sheet, by position in LoadFile
 * and by name in LoadSheet. Both routes end in FillRows, which checks the size of the grid before
 * it copies a cell. The path and byte variants differ only in how m_file is loaded, and that load
 * has to come before any sheet is asked for.
 */
#include "import/CDRNExcelXLSReader.h"

#include "import/ExcelReaderChoice.h"
#include "import/XlsxText.h"
#include "platform/NumberText.h"

#include <cmath>

namespace {

using YExcel::CellKind;

/// Whole numbers as integers, with every digit of their value; others with two decimals.
QString numberText(double value)
{
    // An infinity or a NaN has no digits to show, so such a cell reads as empty text.
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0"); // not "-0"
    // A value equal to its own truncation is whole and gets no decimals: 12.0 becomes "12", while
    // 12.5 differs from 12 and becomes "12.50".
    return NumberText::fixedQ(value, value == std::trunc(value) ? 0 : 2);
}

// An accessor that yields no value does not stop the import: the two number kinds fall back to 0,
// texts and formulas to an empty text.
QString cellText(const YExcel::XlsCell& cell)
{
    switch (cell.Kind()) {
    case CellKind::Integer:
        return QString::number(cell.AsInteger().value_or(0));
    case CellKind::Double:
        return numberText(cell.AsDouble().value_or(0));
    case CellKind::Text:
    case CellKind::WideText:
        return cell.AsText().value_or(QString());
    case CellKind::Formula:
        // The result the producer cached: a number, a text, or empty for other results.
        if (const auto number = cell.AsDouble())
            return numberText(*number);
        return cell.AsText().value_or(QString());
    case CellKind::Empty:
        break;
    }
    return QString();
}

} // namespace

// The caller owns the new reader and sees it through the base type, whose virtual destructor lets
// it be deleted that way.
std::unique_ptr<CDRNExcelReaderBase> newExcelXLSReader()
{
    return std::make_unique<CDRNExcelXLSReader>();
}

bool CDRNExcelXLSReader::LoadFile(
    const QString& path, SheetList& sheets, PreviewRows& rows, QString& sheetName)
{
    clearError();
    // Emptied before the load, so a workbook that cannot be read leaves no sheets or rows of an
    // earlier one behind.
    sheets.clear();
    rows.clear();
    if (!m_file.Load(path))
        return fail(m_file.errorString(), m_file.fault());
    return readFirstSheet(path, sheets, rows, sheetName);
}

bool CDRNExcelXLSReader::LoadFile(const QByteArray& bytes, const QString& fileName,
    SheetList& sheets, PreviewRows& rows, QString& sheetName)
{
    clearError();
    sheets.clear();
    rows.clear();
    if (!m_file.Load(bytes, fileName))
        return fail(m_file.errorString(), m_file.fault());
    return readFirstSheet(fileName, sheets, rows, sheetName);
}

bool CDRNExcelXLSReader::LoadSheet(const QString& path, const QString& sheetName, PreviewRows& rows)
{
    clearError();
    rows.clear();
    if (!m_file.Load(path))
        return fail(m_file.errorString(), m_file.fault());
    return readSheet(path, sheetName, rows);
}

bool CDRNExcelXLSReader::LoadSheet(
    const QByteArray& bytes, const QString& fileName, const QString& sheetName, PreviewRows& rows)
{
    clearError();
    rows.clear();
    if (!m_file.Load(bytes, fileName))
        return fail(m_file.errorString(), m_file.fault());
    return readSheet(fileName, sheetName, rows);
}

bool CDRNExcelXLSReader::readFirstSheet(
    const QString& fileName, SheetList& sheets, PreviewRows& rows, QString& sheetName)
{
    const auto first = m_file.GetSheet(0);
    if (!first)
        return fail(QStringLiteral("%1: the workbook holds no worksheet").arg(fileName));
    // Keys count from 1 but sheet indexes from 0: with three sheets, key 3 takes index 2 and key 1
    // takes index 0. A sheet without a name fails the whole load, even when it is not the one to
    // be read.
    for (int key = m_file.GetSheetCount(); key >= 1; --key) {
        const QString name = m_file.GetSheetName(key - 1);
        if (name.isEmpty())
            return fail(QStringLiteral("%1: worksheet %2 has no name").arg(fileName).arg(key));
        sheets[key] = name;
    }
    // Set before the cells are copied, so the sheet list and this name are filled in even when
    // FillRows then refuses the sheet.
    sheetName = first->GetName();
    return FillRows(*first, fileName, rows);
}

bool CDRNExcelXLSReader::readSheet(
    const QString& fileName, const QString& sheetName, PreviewRows& rows)
{
    const auto sheet = m_file.GetSheet(sheetName);
    if (!sheet)
        return fail(
            QStringLiteral("%1: the workbook has no sheet named \"%2\"").arg(fileName, sheetName));
    return FillRows(*sheet, fileName, rows);
}

bool CDRNExcelXLSReader::FillRows(
    YExcel::XlsSheet& sheet, const QString& fileName, PreviewRows& rows)
{
    // The product of the two counts is taken in 64 bits, so the comparison with the limit cannot
    // overflow an int. A sheet of no rows passes it and succeeds with no preview rows.
    const int rowCount = sheet.GetRowCount();
    const int columnCount = sheet.GetColumnCount();
    // Every preview row holds every column: a single far cell would cost 16 million texts.
    if (qint64(rowCount) * columnCount > kMaxPreviewCells)
        return fail(QStringLiteral("%1, sheet \"%2\": the cells from A1 to %3 are more than the "
                                   "%4 an import takes")
                        .arg(fileName, sheet.GetName(),
                            XlsxText::cellReference({ rowCount - 1, columnCount - 1 }),
                            QString::number(kMaxPreviewCells)));
    // Cells that show one shared string share its characters here, but whoever takes the
    // rows may copy each cell's text: the text a sheet gives is bounded cell by cell.
    qsizetype textChars = 0;
    for (int r = 0; r < rowCount; ++r) {
        CPreviewString row;
        for (int c = 0; c < columnCount; ++c) {
            const YExcel::XlsCell* cell = sheet.CellAt(r, c);
            if (!cell)
                return fail(QStringLiteral("%1, sheet \"%2\": no cell at row %3, column %4")
                                .arg(fileName, sheet.GetName())
                                .arg(r + 1)
                                .arg(c + 1));
            const QString text = cellText(*cell);
            // The total runs over the whole sheet, not row by row, and is checked before the cell
            // is stored; a total exactly at the limit still passes.
            textChars += text.size();
            if (textChars > kMaxPreviewTextChars) {
                // Rows finished before the limit was reached are dropped, so the caller is not
                // left with part of a sheet.
                rows.clear();
                return fail(QStringLiteral("%1, sheet \"%2\": the cells hold more text than an "
                                           "import takes")
                                .arg(fileName, sheet.GetName()));
            }
            row.SetAt(c + 1, text);
        }
        rows.insert_or_assign(r + 1, std::move(row));
    }
    return true;
}
