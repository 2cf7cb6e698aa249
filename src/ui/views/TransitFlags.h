#ifndef KVX_UI_VIEWS_TRANSITFLAGS_H
#define KVX_UI_VIEWS_TRANSITFLAGS_H

#include <cstdint>

class CJBSTransit;
class CJBSTransits;

/// The products `transit` is for: 1 Ex, 2 EMC, 4 fire resistance.
std::uint32_t GetTransitFlags(const CJBSTransit& transit);

/// The product-filter flags (1 Ex, 2 EMC, 4 fire resistance) that every transit of
/// `transits` has; 0 for no transit.
std::uint32_t GetCommonTransitFlags(const CJBSTransits& transits);

#endif
