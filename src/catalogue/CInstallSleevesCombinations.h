#ifndef KVX_CATALOGUE_CINSTALLSLEEVESCOMBINATIONS_H
#define KVX_CATALOGUE_CINSTALLSLEEVESCOMBINATIONS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

/// The sleeve combinations (`SleeveCombinations`) allowed for an installation type: the
/// secondary sleeves that may go with a main sleeve.
class CInstallSleevesCombinations : public CMFCDaoRecordset {
public:
    explicit CInstallSleevesCombinations(CMFCDaoDatabase* database);

    /// The combinations of main sleeve `mainSleeveId` for installation type
    /// `installationTypeId`, once each: SecondarySleeveId, SleeveCombinationId, by
    /// combination id. Listed are the combinations whose secondary sleeve has an
    /// installation of that type, those without a secondary sleeve when the type has any
    /// installation, and, for a wall installation type, those whose secondary sleeve is a
    /// wall sleeve (CatalogueWallSleeves) with an installation of any type. False without
    /// touching the set (an open set keeps its rows) when either id is null.
    bool OpenSecondarySleeves(const CDatabaseId& mainSleeveId, const CDatabaseId& installationTypeId);

    bool FindBySleeveCombinationId(const CDatabaseId& sleeveCombinationId);

    CDatabaseId GetSleeveCombinationId() const;
    /// The null id for a combination without a secondary sleeve.
    CDatabaseId GetSecondarySleeveId() const;
};

#endif
