#ifndef KVX_CATALOGUE_CCOVERPLATES_H
#define KVX_CATALOGUE_CCOVERPLATES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Cover plates (`CoverPlates`): CoverPlateId, Name.
class CCoverPlates : public CMFCDaoRecordset {
public:
    explicit CCoverPlates(CMFCDaoDatabase* database);

    /// Every cover plate, by id.
    bool OpenAll();
    /// The plate's name (a valid id is searched, the null id reads the current row).
    QString GetName(const CDatabaseId& coverPlateId);
    /// The first plate named `name`; the null id when none or the set is not open.
    CDatabaseId GetCoverPlateIdByName(const QString& name);
};

#endif
