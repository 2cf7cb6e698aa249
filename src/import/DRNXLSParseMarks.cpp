/*
 * Reads one row of a list of cable marks into a record and decides whether it can be built. The
 * columns are read before the diameter is checked, so an unbuildable record still carries the
 * texts from which its status is worked out.
 */
#include "import/DRNXLSParseMarks.h"

#include "import/CPreviewString.h"
#include "import/DRNXLSRecord.h"
#include "import/ImportRoles.h"

int DRNXLSParseMarks::GetRoleCount() const
{
    return MarkRoleCount;
}

void DRNXLSParseMarks::Parse(
    const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record)
{
    PrepareDecimalSeparators();
    record.diameter = row.GetAt(roles[MarkDiameterRole]);
    record.markName = row.GetAt(roles[MarkNameRole]);
    record.veins = row.GetAt(roles[MarkVeinsRole]);
    record.state = DRNXLSRecord::StateMark;
    // For "12.5/3.1" the result is empty and the raw text stays in the record; its leading 12.5
    // passes GetStatus, and the reader then reports an invalid diameter because of the state.
    const QString diameter = NormalizeNumber(record.diameter);
    if (diameter.isEmpty()) {
        record.state = DRNXLSRecord::StateNotBuildable;
        return;
    }
    record.diameter = diameter;
    if (record.markName.isEmpty() || record.veins.isEmpty())
        record.state = DRNXLSRecord::StateNotBuildable;
}
