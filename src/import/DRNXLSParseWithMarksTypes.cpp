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
    if (roles[JournalDiameterRole] >= 1) {
        record.diameter = NormalizeNumber(row.GetAt(roles[JournalDiameterRole]));
        if (record.diameter.isEmpty()) {
            record.state = DRNXLSRecord::StateNotBuildable;
            return;
        }
    }
    if (m_withMarks) {
        record.markName = row.GetAt(roles[JournalMarkNameRole]);
        record.veins = row.GetAt(roles[JournalVeinsRole]);
        if (record.markName.isEmpty() || record.veins.isEmpty()) {
            record.markName.clear();
            record.veins.clear();
            if (record.diameter.isEmpty()) {
                record.state = DRNXLSRecord::StateNotBuildable;
                return;
            }
        }
    }
    if (m_withCableTypes)
        record.cableType = row.GetAt(roles[JournalCableTypeRole]);
    SplitRoute(row.GetAt(roles[JournalRouteRole]), record.route);
}
