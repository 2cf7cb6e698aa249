/*
 * Copies catalogue rows into sealed modules and frames in two steps, a read into a plain struct
 * and an apply that writes it to the model. `readModuleFromCatalogue` chains both steps for one
 * module; calling them separately lets one read serve several modules. Frames follow the same
 * split through `readFrameGeometry` and `applyFrameGeometry`.
 */
#include "design/CatalogueReads.h"

#include "catalogue/CSealingModules.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

bool readModuleFromCatalogue(CJBSSealedModule& module, CSealingModules& set, bool ex)
{
    if (module.GetKind() != CJBSSealedObject::KindModule)
        return false;
    const std::optional<CatalogueModule> row = readCatalogueModule(set, module.GetComponentId(), ex);
    return row && applyCatalogueModule(module, *row);
}

std::optional<CatalogueModule> readCatalogueModule(CSealingModules& set, const CDatabaseId& id, bool ex)
{
    if (!set.FindBySealingModuleId(id))
        return std::nullopt;
    // Everything is read from the found row (the null id).
    const CDatabaseId current;
    CatalogueModule row;
    if (!set.GetExternalXY(row.width, row.height, current))
        return std::nullopt;
    // A missing cut-out is only noted, since modules with a special position do without it;
    // `applyCatalogueModule` decides whether it matters.
    row.hasRegion = set.GetExcludeRegion(row.regionLeft, row.regionBottom, row.regionWidth, row.regionHeight, current);
    row.image = ex ? set.GetPackPlnExImg(current) : set.GetPackPlnImgSolid(current);
    if (row.image.isEmpty())
        return std::nullopt;
    row.cablesPlaces = set.GetCablesPlacesNum(current);
    row.woc = set.GetIsWOC(current) != 0;
    row.minDiameter = set.GetMinValue(current);
    row.maxDiameter = set.GetMaxValue(current);
    row.name = set.GetDisplayName(current, ex);
    row.weight = set.GetMaxWeight(current);
    return row;
}

// Both refusals come before the first setter, which is what leaves the module unchanged on
// failure.
bool applyCatalogueModule(CJBSSealedModule& module, const CatalogueModule& row)
{
    if (module.GetKind() != CJBSSealedObject::KindModule)
        return false;
    const bool keepsRect = module.HasSpecialPos();
    if (!keepsRect && !row.hasRegion)
        return false;
    module.SetExternalSize(row.width, row.height);
    // Has to follow `SetExternalSize`, which has just written the row's own width and height.
    module.SetRotation(module.GetRotation(), /*apply=*/true);
    if (!keepsRect)
        module.SetRect(row.regionLeft, row.regionBottom, row.regionWidth, row.regionHeight);
    module.SetCablesPlacesNum(static_cast<int>(row.cablesPlaces));
    module.SetWoc(row.woc);
    module.SetImage(row.image);
    module.SetDiameterRange(row.minDiameter, row.maxDiameter);
    module.SetName(row.name);
    module.SetWeight(row.weight);
    return true;
}

// Built from the same three ids that `readFrameGeometry` opens its row with, so frames with equal
// keys look up the same row.
FrameGeometryKey frameGeometryKey(const CJBSSealedFrame& frame)
{
    return { frame.GetFrameId().GetValue(), frame.GetMaterialId().GetValue(),
        frame.GetDraftInfoId().GetValue() };
}

FrameGeometry readFrameGeometry(const CJBSSealedFrame& frame, CDRNStorage* database)
{
    FrameGeometry geometry;
    CTechnicalInfo set(database);
    // The end-of-set test runs only after a successful open.
    const bool hasRow
        = set.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId())
        && !set.IsEOF();
    if (!hasRow)
        return geometry;
    const CDatabaseId current;
    // Both sides are reset together, so a failed read cannot leave a half-filled size; the
    // remaining values are still read.
    if (!set.GetTotalPackingXY(geometry.width, geometry.height, current))
        geometry.width = geometry.height = 0.0;
    geometry.weight = set.GetWeight(current);
    if (!set.GetPackingXY(
            geometry.sectionWidth, geometry.sectionHeight, /*withComprUnit=*/true, current))
        geometry.sectionWidth = geometry.sectionHeight = 0.0;
    geometry.hasModulesType = true;
    geometry.modulesType = static_cast<int>(set.GetSealingModulesType(current));
    return geometry;
}

// Sizes and weight are overwritten even when they are 0, whereas an unknown modules type leaves
// the transit's present one in place.
void applyFrameGeometry(CJBSTransit& transit, const FrameGeometry& geometry)
{
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetSize(geometry.width, geometry.height);
    frame.SetWeight(geometry.weight);
    frame.SetSectionSize(geometry.sectionWidth, geometry.sectionHeight);
    if (geometry.hasModulesType)
        transit.SetModulesType(geometry.modulesType);
}
