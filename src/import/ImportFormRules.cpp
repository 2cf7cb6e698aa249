/*
 * Fills blank header captions and tells whether the chosen columns suffice for a load; both load
 * checks ask one helper for each role's column.
 */
#include "import/ImportFormRules.h"

#include "import/ImportRoles.h"
#include "platform/StringTable.h"

namespace ImportFormRules {

namespace {

/// The caption of an empty header cell, with the column number as %1.
constexpr int emptyHeaderTextId = 13194;

bool hasColumn(const ImportColumnRoles& columns, int role)
{
    // A list too short for the role counts as no column chosen.
    return role < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(role)] > 0;
}

} // namespace

void NameEmptyHeaderCells(PreviewRows& rows)
{
    const auto header = rows.find(1);
    if (header == rows.end())
        return;
    CPreviewString& cells = header->second;
    for (int column = cells.GetCount(); column >= 1; --column) {
        if (cells.GetAt(column).isEmpty())
            cells.SetAt(column, StringTable::text(emptyHeaderTextId).arg(column));
    }
}

bool CanLoadCables(const ImportColumnRoles& columns)
{
    if (!hasColumn(columns, JournalIdRole))
        return false;
    const bool mark = hasColumn(columns, JournalMarkNameRole);
    const bool veins = hasColumn(columns, JournalVeinsRole);
    // Columns {1, 2, 3, 0} fail: a mark name without veins rules out the diameter too.
    return (hasColumn(columns, JournalDiameterRole) && !mark && !veins) || (mark && veins);
}

bool CanLoadMarks(const ImportColumnRoles& columns)
{
    // Index 0 is the diameter here but the journal id in CanLoadCables.
    return hasColumn(columns, MarkDiameterRole) && hasColumn(columns, MarkNameRole) && hasColumn(columns, MarkVeinsRole);
}

} // namespace ImportFormRules
