/*
 * Reads a cable journal row that is described by its diameter alone. The id is read before the
 * diameter check, so that a row refused for its diameter can still be reported under its id.
 */
#include "import/DRNXLSParseWithoutMarks.h"

#include "import/CPreviewString.h"
#include "import/DRNXLSRecord.h"
#include "import/ImportRoles.h"

int DRNXLSParseWithoutMarks::GetRoleCount() const
{
    return JournalRoleCount;
}

void DRNXLSParseWithoutMarks::Parse(
    const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record)
{
    PrepareDecimalSeparators();
    record.journalId = row.GetAt(roles[JournalIdRole]);
    // With no diameter column the role is below 1, GetAt finds no cell, and the row becomes
    // unbuildable.
    const QString diameter = NormalizeNumber(row.GetAt(roles[JournalDiameterRole]));
    if (diameter.isEmpty()) {
        record.state = DRNXLSRecord::StateNotBuildable;
        return;
    }
    record.diameter = diameter;
    SplitRoute(row.GetAt(roles[JournalRouteRole]), record.route);
    record.state
        = record.journalId.isEmpty() ? DRNXLSRecord::StateNotBuildable : DRNXLSRecord::StateCable;
}
