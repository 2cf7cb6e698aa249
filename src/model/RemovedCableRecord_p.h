#ifndef KVX_MODEL_REMOVEDCABLERECORD_P_H
#define KVX_MODEL_REMOVEDCABLERECORD_P_H

#include "model/CExcelCable.h"
#include "model/CJBSMark.h"
#include "model/CJBSProjectCablePipe.h"

/// The record a cable leaves when it is removed from a project or a transit: its journal id,
/// its mark's full name (empty without mark) and its effective diameter.
inline CExcelCable removedCableRecord(const CJBSProjectCablePipe& cable)
{
    const CJBSMark* mark = cable.GetMark();
    return CExcelCable(cable.GetJournalId(), mark ? mark->GetFullName() : QString(),
        cable.GetDiameter(), CExcelCable::KindRemoved);
}

#endif
