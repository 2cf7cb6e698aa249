#ifndef KVX_IMPORT_IMPORTFORMRULES_H
#define KVX_IMPORT_IMPORTFORMRULES_H

#include "import/CPreviewString.h"
#include "import/DRNXLSParseBase.h"

#include <QString>

/// The choices of the import form that are decided without a window.
namespace ImportFormRules {

/// Names each empty cell of the header row (row 1) with string 13194 and its column
/// number; nothing without a header row.
void NameEmptyHeaderCells(PreviewRows& rows);

/// Whether a cable journal can be loaded with the column chosen for each role (0 none): the
/// journal id has a column, and either the diameter has one while mark name and veins have
/// none, or both mark name and veins have one.
bool CanLoadCables(const ImportColumnRoles& columns);
/// Whether a list of marks can be loaded: diameter, mark name and veins have columns.
bool CanLoadMarks(const ImportColumnRoles& columns);

} // namespace ImportFormRules

#endif
