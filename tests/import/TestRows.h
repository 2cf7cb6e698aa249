#ifndef KVX_TESTS_IMPORT_TESTROWS_H
#define KVX_TESTS_IMPORT_TESTROWS_H

#include "import/CPreviewString.h"

#include <QString>

#include <vector>

/// Preview rows as plain lists of cell texts, as `CPreviewString::GetAt` gives them.
using Rows = std::vector<std::vector<QString>>;

/// The texts of `rows`; a test failure when the rows are not numbered 1, 2, 3...
Rows plainRows(const PreviewRows& rows);

#endif
