/*
 * Runs the class list query for a transit with its real item count and, if its class is absent,
 * once more with a count of 0 to tell whether the number alone excluded it.
 */
#include "catalogue/FrameClassOffer.h"

#include "catalogue/CClasses.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CatalogueRow.h"
#include "db/CDRNStorage.h"
#include "model/CJBSTransit.h"

namespace FrameClassOffer {

Offer OfferFor(CDRNStorage* storage, const CJBSTransit& transit)
{
    const CDatabaseId classId = transit.GetSealedFrame().GetClassId();
    CDRNCustomCfgs queries(storage);
    const long count = queries.TakeCablesOf(transit);
    const auto offered = [&](long cableCount) {
        CClasses classes(storage);
        queries.OpenClassNames(transit.GetUIConfig().GetProductsFilter(), cableCount, classes);
        return CatalogueRow::HasCurrentRow(classes) && classes.FindByClassId(classId);
    };
    // With 5 items, a class missing for 5 but present for 0 gives TooManyItems; with 1 item the
    // second query is skipped and the result is NotOffered.
    if (offered(count))
        return Offer::Offered;
    // From two items on the count is the only condition that the number changes.
    return count >= 2 && offered(0) ? Offer::TooManyItems : Offer::NotOffered;
}

} // namespace FrameClassOffer
