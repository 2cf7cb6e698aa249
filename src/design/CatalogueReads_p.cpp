/*
 * Moves catalogue values into the in-memory design model. A module is filled directly from the
 * record set that the caller passes in, once its row has been found there. Frame data takes two
 * steps instead: readFrameGeometry collects it in a plain value without touching the transit, and
 * applyFrameGeometry later writes that value to the transit's frame. The key is built from the
 * same three ids that select the frame's row.
 */
#include "design/CatalogueReads_p.h"

#include "catalogue/CSealingModules.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

bool readModuleFromCatalogue(CJBSSealedModule& module, CSealingModules& set, bool ex)
{
    // The kind is tested first, so an object of another kind does not move the set's position.
    if (module.GetKind() != CJBSSealedObject::KindModule
        || !set.FindBySealingModuleId(module.GetComponentId()))
        return false;
    const CDatabaseId current;
    // The picture is fetched before the first setter runs, because a missing one must end the call
    // with the module still untouched.
    const QString image = ex ? set.GetPackPlnExImg(current) : set.GetPackPlnImgSolid(current);
    if (image.isEmpty())
        return false;
    double width = 0.0;
    double height = 0.0;
    set.GetExternalXY(width, height, current);
    module.SetExternalSize(width, height);
    // Setting the rotation to its own value is deliberate: it has to follow SetExternalSize so
    // that it is applied to the size just stored.
    module.SetRotation(module.GetRotation(), /*apply=*/true);
    if (!module.HasSpecialPos()) {
        double left = 0.0;
        double bottom = 0.0;
        double regionWidth = 0.0;
        double regionHeight = 0.0;
        set.GetExcludeRegion(left, bottom, regionWidth, regionHeight, current);
        module.SetRect(left, bottom, regionWidth, regionHeight);
    }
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
    const bool open
        = set.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId());
    const CDatabaseId current;
    // Both values are reset together, so a failed read cannot leave a width without its height.
    // The section size below is judged separately and may be present when this one is 0.
    if (!open || !set.GetTotalPackingXY(geometry.width, geometry.height, current))
        geometry.width = geometry.height = 0.0;
    geometry.weight = open ? set.GetWeight(current) : 0.0;
    if (!open
        || !set.GetPackingXY(
            geometry.sectionWidth, geometry.sectionHeight, /*withComprUnit=*/true, current))
        geometry.sectionWidth = geometry.sectionHeight = 0.0;
    // The flag keeps a missing row apart from a modules type of 0; without a row the transit keeps
    // the type it has.
    geometry.hasModulesType = open && !set.IsEOF();
    if (geometry.hasModulesType)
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
