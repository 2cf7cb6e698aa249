#ifndef KVX_DESIGN_CATALOGUEREADS_H
#define KVX_DESIGN_CATALOGUEREADS_H

#include "db/CDatabaseId.h"

#include <QString>

#include <optional>
#include <tuple>

class CDRNStorage;
class CJBSSealedFrame;
class CJBSSealedModule;
class CJBSTransit;
class CSealingModules;

// The catalogue reads that fill sealed modules and frames: the packing plan and the
// persistence mappers both read through these, so that a module or a frame reads the same
// whoever asks.

/// Fills `module` from its row of `set` (found by the module's component id): outer size
/// with the module's rotation re-applied, cut-out (unless the module has a special
/// position), cable places, WOC flag, picture (the Ex picture when `ex`), diameter range,
/// display name and weight. False, leaving the module unchanged, when the row is not in the
/// set or lacks its size, its cut-out or the picture asked for.
bool readModuleFromCatalogue(CJBSSealedModule& module, CSealingModules& set, bool ex);

/// What `readModuleFromCatalogue` takes from a module's row, read once to fill many modules.
struct CatalogueModule {
    double width = 0.0;
    double height = 0.0;
    bool hasRegion = false; ///< whether the cut-out could be read
    double regionLeft = 0.0;
    double regionBottom = 0.0;
    double regionWidth = 0.0;
    double regionHeight = 0.0;
    QString image;
    long cablesPlaces = 0;
    bool woc = false;
    double minDiameter = 0.0;
    double maxDiameter = 0.0;
    QString name;
    double weight = 0.0;
};

/// The values of row `id` of `set` (the Ex picture when `ex`); nullopt when the row is not
/// in the set or lacks its size or the picture asked for.
std::optional<CatalogueModule> readCatalogueModule(CSealingModules& set, const CDatabaseId& id, bool ex);

/// Fills `module` from `row` as `readModuleFromCatalogue` does; false, leaving the module
/// unchanged, when it is not a module, or when it needs the cut-out and the row has none.
bool applyCatalogueModule(CJBSSealedModule& module, const CatalogueModule& row);

/// The frame values of one draft row: packing size, section size, weight and the class's
/// modules type; values that cannot be read are 0, and the modules type is known only when
/// the row was found.
struct FrameGeometry {
    double width = 0.0;
    double height = 0.0;
    double weight = 0.0;
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    bool hasModulesType = false;
    int modulesType = 0;
};

/// The catalogue key of a frame's draft row: frame, material and draft ids.
using FrameGeometryKey = std::tuple<int, int, int>;
FrameGeometryKey frameGeometryKey(const CJBSSealedFrame& frame);

/// Reads the geometry of `frame`'s draft row.
FrameGeometry readFrameGeometry(const CJBSSealedFrame& frame, CDRNStorage* database);

/// Writes `geometry` into the transit's frame, and its modules type, when known, into the
/// transit.
void applyFrameGeometry(CJBSTransit& transit, const FrameGeometry& geometry);

#endif
