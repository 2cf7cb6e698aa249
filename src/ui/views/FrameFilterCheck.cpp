/*
 * Drops a transit's design once its frame falls outside the products filter, and reports whether
 * it did so.
 */
#include "ui/views/FrameFilterCheck.h"

#include "catalogue/CDRNDictionary.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"

bool ClearDesignOutsideFilter(CJBSTransit& transit, CDRNDictionary& dictionary)
{
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    const CDatabaseId classId = frame.GetClassId();
    // The validity test comes first, so an unset class never reaches the dictionary and counts as
    // nothing to clear.
    if (!classId.IsValid()
        || dictionary.IsFrameInFilter(classId, frame.GetFrameId(), transit.GetUIConfig().GetProductsFilter(), 0,
                                      /*plasticOnlyClasses=*/true))
        return false;
    transit.RemoveAllSealedObjects(/*unplaceOnly=*/true);
    frame.Reset();
    MessageService::current().message(3504, MessageService::Icon::Exclamation);
    return true;
}
