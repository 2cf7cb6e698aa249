/*
 * Turns a table of cell texts into a CSV, XLSX or XLS file. CSV text is built in memory, then
 * encoded and written; XLSX goes through writeWorkbook with a single sheet; XLS is left to a
 * Python process. The writers report a failure as a returned text, not an exception, so callers
 * must test it for being empty.
 */
#include "support/JournalFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringEncoder>

#include <xlsxwriter.h>

namespace {

/// The cell as a number when it is one written with '.'.
bool asNumber(const QString& cell, double& value)
{
    // `value` is set even when the answer is false, so callers must look at the answer first.
    // "12.5" gives 12.5; "12,5" and an empty cell are no numbers.
    bool ok = false;
    value = cell.toDouble(&ok);
    return ok && !cell.contains(QLatin1Char(','));
}

QString csvText(const JournalTable& table)
{
    QString text;
    for (const QStringList& row : table) {
        QStringList fields;
        for (QString cell : row) {
            if (cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"'))) {
                // Quotes inside are doubled before the outer pair is added, or that pair would be
                // doubled too: a;b"c becomes "a;b""c".
                cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                cell = QLatin1Char('"') + cell + QLatin1Char('"');
            }
            fields.append(cell);
        }
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return text;
}

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write ") + path;
    return {};
}

QString writeXls(const QString& path, const JournalTable& table)
{
    // The script takes the table as JSON on standard input and the path as its argument. It
    // follows the rule of asNumber: a cell with ',' or one that float() refuses stays text, as
    // does the whole header row.
    static const char* const script = R"(
import json, sys, xlwt
rows = json.load(sys.stdin)
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Кабельный журнал')
for r, row in enumerate(rows):
    for c, cell in enumerate(row):
        if not cell:
            continue
        try:
            value = float(cell) if r > 0 and ',' not in cell else cell
        except ValueError:
            value = cell
        sheet.write(r, c, value)
book.save(sys.argv[1])
)";
    QJsonArray rows;
    for (const QStringList& row : table)
        rows.append(QJsonArray::fromStringList(row));
    // The Debian package installs xlwt for the system's interpreter; another python3 found first
    // in PATH may not see it.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                              : QStringLiteral("python3");
    QProcess process;
    process.start(python, { QStringLiteral("-c"), QString::fromUtf8(script), path });
    process.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    // json.load reads to the end of its input, so with the channel left open the script would wait
    // until the two-minute timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("python3 with xlwt (Debian package python3-xlwt) is not available: ")
            + QString::fromUtf8(process.readAllStandardError());
    return {};
}

} // namespace

QString journalExtension(JournalFormat format)
{
    switch (format) {
    case JournalFormat::CsvUtf8:
    case JournalFormat::Csv1251:
        return QStringLiteral("csv");
    case JournalFormat::Xlsx:
        return QStringLiteral("xlsx");
    case JournalFormat::Xls:
        return QStringLiteral("xls");
    }
    return {};
}

QString writeJournal(JournalFormat format, const QString& path, const JournalTable& table)
{
    switch (format) {
    case JournalFormat::CsvUtf8:
        return writeBytes(path, csvText(table).toUtf8());
    case JournalFormat::Csv1251: {
        QStringEncoder encoder("windows-1251");
        // The encoding runs only when the result of encode() becomes a QByteArray, so hasError()
        // is asked after that. A character outside the code page ends the call before the file is
        // opened.
        const QByteArray bytes = encoder.encode(csvText(table));
        return encoder.hasError() ? QStringLiteral("not in code page 1251") : writeBytes(path, bytes);
    }
    case JournalFormat::Xlsx:
        return writeWorkbook(path, { { QStringLiteral("Кабельный журнал"), table } });
    case JournalFormat::Xls:
        return writeXls(path, table);
    }
    return QStringLiteral("unknown format");
}

QString writeWorkbook(const QString& path, const std::vector<std::pair<QString, JournalTable>>& sheets)
{
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook)
        return QStringLiteral("cannot create ") + path;
    for (const auto& [name, table] : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
        for (std::size_t r = 0; sheet && r < table.size(); ++r) {
            for (int c = 0; c < table[r].size(); ++c) {
                double number = 0;
                // A heading such as "2024" stays text because of r > 0; below it "12.5" becomes a
                // number, and an empty cell is not written.
                if (r > 0 && asNumber(table[r][c], number))
                    worksheet_write_number(
                        sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), number, nullptr);
                else if (!table[r][c].isEmpty())
                    worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                        table[r][c].toUtf8().constData(), nullptr);
            }
        }
    }
    // The close writes the file and frees the workbook, so every path after a successful
    // workbook_new must reach it.
    return workbook_close(workbook) == LXW_NO_ERROR ? QString() : QStringLiteral("cannot close ") + path;
}
