#ifndef KVX_CATALOGUE_CINSTALLATIONS_H
#define KVX_CATALOGUE_CINSTALLATIONS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CJBSProductsFilter;

/// The installation types (`InstallationTypes`) of the class-and-sleeve links
/// (`ClassesSleeves_Installation`). Keyed getters take an installation type id: a valid id
/// is searched with FindByInstallationTypeId, the null id reads the current row.
class CInstallations : public CMFCDaoRecordset {
public:
    explicit CInstallations(CMFCDaoDatabase* database);

    /// The installations of the link of class `classId` with sleeve `sleeveId` (both valid),
    /// of the class alone (only the class id valid), of the sleeve alone (only the sleeve id
    /// valid) or of every link (neither): InstallationTypeId, InstallationType, DrawingPath,
    /// JpegPath, IsSealingStripIncluded (of the link's class; Null without a class),
    /// ClassesSleevesId, IsHorizontal, ExSuffix, IsMirror, by installation type and link.
    /// Only Ex-compatible types when `filter` is given and asks for Ex; only type
    /// `installationTypeId` when that id is valid.
    bool OpenForClassSleeve(const CDatabaseId& classId, const CDatabaseId& sleeveId, const CJBSProductsFilter* filter,
                            const CDatabaseId& installationTypeId);

    bool FindByInstallationTypeId(const CDatabaseId& installationTypeId);

    CDatabaseId GetInstallationTypeId() const;
    /// The name of the installation kind: program text 10900 plus the kind code (the code
    /// counts as 0 when it is not read); "" when a valid id is not found.
    QString GetInstallationType(const CDatabaseId& installationTypeId);
    bool GetIsMirror(const CDatabaseId& installationTypeId);
    /// Not 0 when the class includes the sealing strip; 0 when not found.
    int GetIsSealingStripIncluded(const CDatabaseId& installationTypeId);
    /// JpegPath of the first row of installation type `installationTypeId` and link
    /// `classesSleevesId`; "" when there is none.
    QString GetJpegPath(const CDatabaseId& installationTypeId, const CDatabaseId& classesSleevesId);

    /// The installation types that the catalogue allows for `filter`'s class, its sleeve
    /// (without one: only the links without a sleeve), wall types and materials, by id;
    /// empty when the query fails. A list the filter leaves empty does not restrict. Leaves
    /// the object closed.
    std::vector<CDatabaseId> GetAllowedInstallationTypeIds(const CJBSProductsFilter& filter);
};

#endif
