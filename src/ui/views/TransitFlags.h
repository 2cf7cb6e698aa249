#ifndef KVX_UI_VIEWS_TRANSITFLAGS_H
#define KVX_UI_VIEWS_TRANSITFLAGS_H

#include <cstdint>

class CJBSTransits;

/// The product-filter flags (1 Ex, 2 EMC, 4 fire resistance) that every transit of
/// `transits` has; 0 for no transit.
std::uint32_t GetCommonTransitFlags(const CJBSTransits& transits);

#endif
