/*
 * Reads product flags from the transits' filters and intersects them.
 */
#include "ui/views/TransitFlags.h"

#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

std::uint32_t GetTransitFlags(const CJBSTransit& transit)
{
    return transit.GetUIConfig().GetProductsFilter().GetTypeFlags();
}

std::uint32_t GetCommonTransitFlags(const CJBSTransits& transits)
{
    if (transits.GetCount() == 0)
        return 0;
    // Starting with all bits set lets the first transit decide; flags 3 and 6 leave 2. An empty
    // list must return earlier, or all bits would remain.
    std::uint32_t flags = ~std::uint32_t(0);
    for (int index = 0; index < transits.GetCount(); ++index)
        flags &= GetTransitFlags(*transits.GetAt(index));
    return flags;
}
