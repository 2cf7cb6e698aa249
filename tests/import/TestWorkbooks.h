#ifndef KVX_TESTS_IMPORT_TESTWORKBOOKS_H
#define KVX_TESTS_IMPORT_TESTWORKBOOKS_H

#include <QByteArray>

class BiffWriter;

/// An XLS file: `stream` as the "Workbook" stream of a compound file.
QByteArray xlsFileOf(const BiffWriter& stream);

/// `count` BOUNDSHEET records named "Лист 1", "Лист 2"... and as many worksheets, each with
/// the number of its sheet in A1; with `offsets` clear the records point nowhere, as some
/// writers leave them.
QByteArray manySheetsWorkbook(int count, bool offsets);

/// One worksheet "Журнал" whose first `cells` rows show, in column A, the one shared string
/// of the workbook: `characters` Cyrillic characters of cable journal text.
QByteArray sharedStringInEveryCellWorkbook(int cells, int characters);

#endif
