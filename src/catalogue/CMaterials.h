#ifndef KVX_CATALOGUE_CMATERIALS_H
#define KVX_CATALOGUE_CMATERIALS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CJBSProductsFilter;

/// The materials (`Materials`) and the materials of drafts (`DraftMaterials`). Every query
/// names a material in its MaterialName column: the English name for a language number
/// other than 0, the Russian name for 0. Rows come by material id.
class CMaterials : public CMFCDaoRecordset {
public:
    explicit CMaterials(CMFCDaoDatabase* database);

    /// Every material: MaterialId, MaterialName in language `languageId`.
    bool OpenAll(long languageId);
    /// The materials of draft `draftId` (none for the null id): MaterialId, MaterialName.
    bool OpenForDraft(const CDatabaseId& draftId, long languageId);
    /// Opens `target` on each material of the drafts of the types of sleeve `sleeveId` once
    /// (only EMC materials when `emcOnly`): MaterialId, IsEMC, IsEx and MaterialName in the
    /// user-interface language. Callers see a failure as a closed `target`.
    static void OpenForSleeve(const CDatabaseId& sleeveId, bool emcOnly, CMaterials& target);

    bool FindByMaterialId(const CDatabaseId& materialId);

    CDatabaseId GetMaterialId() const;
    /// MaterialName of material `materialId` (the null id reads the current row); "" when
    /// the material is not found or the set has no such column.
    QString GetMaterialName(const CDatabaseId& materialId);

    /// The materials of the drafts of the frames of classes that have an installation,
    /// narrowed to `filter`'s class and installation types when it names them; empty when
    /// the query fails. Leaves the object closed.
    std::vector<CDatabaseId> GetAllowedMaterialIds(const CJBSProductsFilter& filter);
};

#endif
