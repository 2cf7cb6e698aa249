#ifndef KVX_PERSISTENCE_DATABASETRANSITMAPPER_H
#define KVX_PERSISTENCE_DATABASETRANSITMAPPER_H

#include "persistence/TransitMapper.h"

#include <memory>

class CDRNStorage;
class ProjectLoadRows;

/// The program's transit mapper: each call runs a CJBSTransit_Serializator on the
/// application's database. The database is not owned.
class DatabaseTransitMapper : public TransitMapper {
public:
    explicit DatabaseTransitMapper(CDRNStorage* database);
    ~DatabaseTransitMapper() override;

    bool LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults) override;
    /// Keeps the rows of the project's transits and the catalogue sets until the end.
    void BeginProjectLoad() override;
    void EndProjectLoad() override;
    bool SaveTransit(CJBSTransit& transit, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                     int orderNumber) override;
    bool DeleteSealedObjects(CJBSSealedObjects& objects) override;
    bool RereadModulesFromCatalogue(CJBSTransit& transit) override;

private:
    CDRNStorage* m_database;
    /// What the transits of the project being loaded share; none outside a project load.
    std::unique_ptr<ProjectLoadRows> m_load;
};

#endif
