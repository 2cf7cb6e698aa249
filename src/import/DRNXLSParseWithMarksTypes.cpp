/*
 * Reads a cable journal row whose cable may be described by a diameter, by a mark with its veins,
 * or by both. Parse checks the journal id first, then the diameter and the mark, and splits the
 * route only for a row that is still buildable. An early return leaves in the record what the
 * reader needs to report the row.
 */
#include "import/DRNXLSParseWithMarksTypes.h"

#include "import/CPreviewString.h"
#include "import/DRNXLSRecord.h"
#include "import/ImportRoles.h"

DRNXLSParseWithMarksTypes::DRNXLSParseWithMarksTypes(bool withMarks, bool withCableTypes)
    : m_withMarks(withMarks)
    , m_withCableTypes(withCableTypes)
{
}

int DRNXLSParseWithMarksTypes::GetRoleCount() const
{
    // The reader compares this count with the length of the roles before the walk, which is why
    // Parse indexes them unchecked.
    return JournalRoleCount;
}

void DRNXLSParseWithMarksTypes::Parse(
    const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record)
{
    PrepareDecimalSeparators();
    record.state = DRNXLSRecord::StateCable;
    record.journalId = row.GetAt(roles[JournalIdRole]);
    if (record.journalId.isEmpty()) {
        record.state = DRNXLSRecord::StateNotBuildable;
        return;
    }
    const bool diameterColumn = roles[JournalDiameterRole] >= 1;
    if (diameterColumn)
        record.diameter = NormalizeNumber(row.GetAt(roles[JournalDiameterRole]));
    if (m_withMarks) {
        record.markName = row.GetAt(roles[JournalMarkNameRole]);
        record.veins = row.GetAt(roles[JournalVeinsRole]);
        // Half a mark counts as none: a name without veins is built from its diameter if there is
        // one, and is otherwise reported as having no mark.
        if (record.markName.isEmpty() || record.veins.isEmpty()) {
            record.markName.clear();
            record.veins.clear();
        }
    }
    // A diameter cell that holds no number makes the row unbuildable whatever its mark; the
    // mark stays in the record, so that the row is reported for its diameter.
    if (record.diameter.isEmpty() && (diameterColumn || (m_withMarks && record.markName.isEmpty()))) {
        record.state = DRNXLSRecord::StateNotBuildable;
        return;
    }
    if (m_withCableTypes)
        record.cableType = row.GetAt(roles[JournalCableTypeRole]);
    SplitRoute(row.GetAt(roles[JournalRouteRole]), record.route);
}
