#ifndef KVX_DB_UPGRADE_EARLYSLEEVELIST_H
#define KVX_DB_UPGRADE_EARLYSLEEVELIST_H

/// The stored list of sleeves with their sizes and drafts ("Sleeves_Configs") as the upgrades
/// of builds 33 and 50 make it, before the sleeves had their Ex flag.
inline constexpr const char* earlySleeveList =
    "select DISTINCT Sleeves.Name, Sleeves.SpecificationType, Sleeves.SpecificationKitName, Sleeves.SleeveId, "
    "SleevesTypes.TypeId, DraftsInfo.DraftInfoId, DraftsInfo.ExternalZ, SleevesTypes.InternalDiam, "
    "DraftsInfo.DraftInfoName, Sleeves.ImgJpg, SleevesTypes.TypeId, DraftsInfo.DxfPath , DraftsInfo.ExternalDiamMin, "
    "DraftsInfo.ExternalDiamMax, DraftsInfo.ApertureDiamMin, DraftsInfo.ApertureDiamMax  from Sleeves, SleevesTypes, "
    "DraftsInfo where Sleeves.SleeveId = SleevesTypes.SleeveId and SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId";

#endif
