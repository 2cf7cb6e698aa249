#ifndef KVX_TESTS_SUPPORT_JOURNALFILES_H
#define KVX_TESTS_SUPPORT_JOURNALFILES_H

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// A sheet as cell texts, the header row first.
using JournalTable = std::vector<QStringList>;

/// The kinds of file a journal is written as, each by a producer other than the readers.
enum class JournalFormat { CsvUtf8, Csv1251, Xlsx, Xls };

/// The file extension of `format`, without the dot.
QString journalExtension(JournalFormat format);

/// Writes `table` as a file of `format` at `path`: CSV with ';' between fields (quoted where
/// a field needs it), XLSX by libxlsxwriter and XLS by Debian's python3-xlwt, both with the
/// cells that read as a number with '.' written as numbers. Returns the reason of a failure,
/// empty on success.
QString writeJournal(JournalFormat format, const QString& path, const JournalTable& table);

/// Writes a workbook of several sheets, each a name and its table, at `path` by
/// libxlsxwriter, as writeJournal writes one. Returns the reason of a failure, empty on
/// success.
QString writeWorkbook(const QString& path, const std::vector<std::pair<QString, JournalTable>>& sheets);

#endif
