#ifndef KVX_CATALOGUE_SYNC_FRAMEROOM_P_H
#define KVX_CATALOGUE_SYNC_FRAMEROOM_P_H

#include "catalogue/builtin/BuiltinCatalogue.h"

/// The height of the packing area of `frame` that its compression unit takes; 0 without one.
inline double frameReservedHeight(const BuiltinCatalogue& catalogue, const FrameRecord& frame)
{
    return frame.ComprUnitType != 0 ? catalogue.ComprUnitCatalogue[frame.ComprUnitIndex].ExternalY : 0.0;
}

/// Whether `module` fits a packing area of `packingX` by `packingY` less `reservedHeight`;
/// a module exactly as large as the room fits.
inline bool moduleFits(const ModuleRecord& module, double packingX, double packingY, double reservedHeight)
{
    return !(module.ExternalX > packingX) && !(module.ExternalY > packingY - reservedHeight);
}

#endif
