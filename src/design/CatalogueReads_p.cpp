#include "design/CatalogueReads_p.h"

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
    const CDatabaseId current;
    const QString image = ex ? set.GetPackPlnExImg(current) : set.GetPackPlnImgSolid(current);
    if (image.isEmpty())
        return false;
    double width = 0.0;
    double height = 0.0;
    set.GetExternalXY(width, height, current);
    module.SetExternalSize(width, height);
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

void updateFrameGeometry(CJBSTransit& transit, CDRNStorage* database)
{
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    CTechnicalInfo set(database);
    const bool open
        = set.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId());
    const CDatabaseId current;
    double width = 0.0;
    double height = 0.0;
    if (!open || !set.GetTotalPackingXY(width, height, current))
        width = height = 0.0;
    frame.SetSize(width, height);
    frame.SetWeight(open ? set.GetWeight(current) : 0.0);
    if (!open || !set.GetPackingXY(width, height, /*withComprUnit=*/true, current))
        width = height = 0.0;
    frame.SetSectionSize(width, height);
    if (open && !set.IsEOF())
        transit.SetModulesType(static_cast<int>(set.GetSealingModulesType(current)));
}
