/*
 * Opens the technical rows that match a sealed frame's three ids.
 */
#include "drawings/FrameTechnicalInfo.h"

#include "catalogue/CTechnicalInfo.h"
#include "model/CJBSSealedFrame.h"

bool OpenFrameTechnicalInfo(CTechnicalInfo& info, const CJBSSealedFrame& frame)
{
    // A failed opening ends the test before IsEOF is asked.
    return info.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId())
        && !info.IsEOF();
}
