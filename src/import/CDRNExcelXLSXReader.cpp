/*
 * Reads one sheet of an XLSX workbook into preview rows. The path overloads read the file and pass
 * its bytes to the byte overloads, which have m_excel read the sheet names first and then one
 * sheet by its key; fillRows copies the grid m_excel then holds. The rows are touched only after
 * both reads succeed, and they are not emptied first: a row already there is replaced only if the
 * new sheet has its number.
 */
#include "import/CDRNExcelXLSXReader.h"

bool CDRNExcelXLSXReader::LoadFile(
    const QString& path, SheetList& sheets, PreviewRows& rows, QString& sheetName)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    return LoadFile(bytes, path, sheets, rows, sheetName);
}

bool CDRNExcelXLSXReader::LoadFile(const QByteArray& bytes, const QString& fileName,
    SheetList& sheets, PreviewRows& rows, QString& sheetName)
{
    clearError();
    // The second read runs only if the first succeeded, so the error kept is that of the step that
    // failed.
    if (!m_excel.ReadSheetNames(bytes, fileName) || !m_excel.ReadSheet(bytes, fileName, 0, false))
        return fail(m_excel.errorString(), m_excel.fault());
    sheets = m_excel.sheetList();
    sheetName = sheets.at(0);
    fillRows(rows);
    return true;
}

bool CDRNExcelXLSXReader::LoadSheet(
    const QString& path, const QString& sheetName, PreviewRows& rows)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    return LoadSheet(bytes, path, sheetName, rows);
}

bool CDRNExcelXLSXReader::LoadSheet(
    const QByteArray& bytes, const QString& fileName, const QString& sheetName, PreviewRows& rows)
{
    clearError();
    if (!m_excel.ReadSheetNames(bytes, fileName))
        return fail(m_excel.errorString(), m_excel.fault());
    // The key stored beside the name is also the index ReadSheet takes.
    for (const auto& [key, name] : m_excel.sheetList()) {
        if (name != sheetName)
            continue;
        if (!m_excel.ReadSheet(bytes, fileName, key, false))
            return fail(m_excel.errorString(), m_excel.fault());
        fillRows(rows);
        return true;
    }
    return fail(
        QStringLiteral("%1: the workbook has no sheet named \"%2\"").arg(fileName, sheetName));
}

void CDRNExcelXLSXReader::fillRows(PreviewRows& rows)
{
    for (int i = 0; i < m_excel.rowCount(); ++i) {
        CPreviewString row;
        for (int j = 0; j < m_excel.columnCount(); ++j)
            row.SetAt(j + 1, m_excel.GetCell(i, j));
        m_excel.ReleaseRow(i);
        rows.insert_or_assign(i + 1, std::move(row));
    }
}
