#include "design/CatalogueReads.h"

#include "catalogue/CSealingModules.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

bool readModuleFromCatalogue(CJBSSealedModule& module, CSealingModules& set, bool ex)
{
    if (module.GetKind() != CJBSSealedObject::KindModule
        || !set.FindBySealingModuleId(module.GetComponentId()))
        return false;
    // Everything is read from the found row (the null id) before the module changes, so that
    // a row that lacks a value leaves the module as it was.
    const CDatabaseId current;
    double width = 0.0;
    double height = 0.0;
    if (!set.GetExternalXY(width, height, current))
        return false;
    const bool keepsRect = module.HasSpecialPos();
    double left = 0.0;
    double bottom = 0.0;
    double regionWidth = 0.0;
    double regionHeight = 0.0;
    if (!keepsRect && !set.GetExcludeRegion(left, bottom, regionWidth, regionHeight, current))
        return false;
    const QString image = ex ? set.GetPackPlnExImg(current) : set.GetPackPlnImgSolid(current);
    if (image.isEmpty())
        return false;

    module.SetExternalSize(width, height);
    module.SetRotation(module.GetRotation(), /*apply=*/true);
    if (!keepsRect)
        module.SetRect(left, bottom, regionWidth, regionHeight);
    module.SetCablesPlacesNum(static_cast<int>(set.GetCablesPlacesNum(current)));
    module.SetWoc(set.GetIsWOC(current) != 0);
    module.SetImage(image);
    module.SetDiameterRange(set.GetMinValue(current), set.GetMaxValue(current));
    module.SetName(set.GetDisplayName(current, ex));
    module.SetWeight(set.GetMaxWeight(current));
    return true;
}

FrameGeometryKey frameGeometryKey(const CJBSSealedFrame& frame)
{
    return { frame.GetFrameId().GetValue(), frame.GetMaterialId().GetValue(),
        frame.GetDraftInfoId().GetValue() };
}

FrameGeometry readFrameGeometry(const CJBSSealedFrame& frame, CDRNStorage* database)
{
    FrameGeometry geometry;
    CTechnicalInfo set(database);
    const bool hasRow
        = set.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId())
        && !set.IsEOF();
    if (!hasRow)
        return geometry;
    const CDatabaseId current;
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

void applyFrameGeometry(CJBSTransit& transit, const FrameGeometry& geometry)
{
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetSize(geometry.width, geometry.height);
    frame.SetWeight(geometry.weight);
    frame.SetSectionSize(geometry.sectionWidth, geometry.sectionHeight);
    if (geometry.hasModulesType)
        transit.SetModulesType(geometry.modulesType);
}
