#ifndef KVX_IMPORT_EXCELREADERCHOICE_H
#define KVX_IMPORT_EXCELREADERCHOICE_H

#include "import/CDRNExcelReaderBase.h"

#include <QString>

#include <memory>

/// The kinds of spreadsheet file the import reads.
enum class ExcelFileKind { Csv, Xlsx, Xls };

/// The kind of the file at `path`, by its extension and without regard to case: an
/// extension containing "csv" is CSV, else one containing "xlsx" is XLSX, else XLS.
ExcelFileKind excelFileKind(const QString& path);

/// A new reader for files of `kind`; a CSV reader detects its separator.
std::unique_ptr<CDRNExcelReaderBase> newExcelReader(ExcelFileKind kind);

/// A new reader of XLS (BIFF8) workbooks. The XLS reader's sources provide it.
std::unique_ptr<CDRNExcelReaderBase> newExcelXLSReader();

#endif
