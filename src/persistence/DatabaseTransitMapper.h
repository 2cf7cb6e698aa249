#ifndef KVX_PERSISTENCE_DATABASETRANSITMAPPER_H
#define KVX_PERSISTENCE_DATABASETRANSITMAPPER_H

#include "persistence/TransitMapper.h"

class CDRNStorage;

/// The program's transit mapper: each call runs a CJBSTransit_Serializator on the
/// application's database. The database is not owned.
class DatabaseTransitMapper : public TransitMapper {
public:
    explicit DatabaseTransitMapper(CDRNStorage* database);

    bool LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults) override;
    bool SaveTransit(CJBSTransit& transit, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                     int orderNumber) override;
    bool DeleteSealedObjects(CJBSSealedObjects& objects) override;
    bool RereadModulesFromCatalogue(CJBSTransit& transit) override;

private:
    CDRNStorage* m_database;
};

#endif
