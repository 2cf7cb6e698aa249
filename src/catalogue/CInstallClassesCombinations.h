#ifndef KVX_CATALOGUE_CINSTALLCLASSESCOMBINATIONS_H
#define KVX_CATALOGUE_CINSTALLCLASSESCOMBINATIONS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// The class combinations (`ClassCombinations`) allowed for an installation type: the
/// secondary classes that may go with a main class.
class CInstallClassesCombinations : public CMFCDaoRecordset {
public:
    explicit CInstallClassesCombinations(CMFCDaoDatabase* database);

    /// The combinations of main class `mainClassId` when the class has an installation of
    /// type `installationTypeId`: SecondaryClassId, ClassCombinationId, InstallationTypeId
    /// and Name (the main class's name), by combination id. False without touching the set
    /// (an open set keeps its rows) when either id is null.
    bool OpenSecondaryClasses(const CDatabaseId& mainClassId, const CDatabaseId& installationTypeId);

    bool FindByClassCombinationId(const CDatabaseId& classCombinationId);

    CDatabaseId GetClassCombinationId() const;
    /// The null id for a combination without a secondary class.
    CDatabaseId GetSecondaryClassId() const;
    QString GetName() const;
};

#endif
