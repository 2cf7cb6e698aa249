#include "persistence/DatabaseTransitMapper.h"

#include "model/CJBSSealedObjects.h"
#include "persistence/CJBSTransit_Serializator.h"

DatabaseTransitMapper::DatabaseTransitMapper(CDRNStorage* database)
    : m_database(database)
{
}

bool DatabaseTransitMapper::LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows,
                                        const CJBSTransitUIConfig& defaults)
{
    return CJBSTransit_Serializator(m_database, &transit).LoadTransit(rows, defaults);
}

bool DatabaseTransitMapper::SaveTransit(CJBSTransit& transit, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                                        int orderNumber)
{
    return CJBSTransit_Serializator(m_database, &transit).SaveTransit(projectId, rows, orderNumber);
}

bool DatabaseTransitMapper::DeleteSealedObjects(CJBSSealedObjects& objects)
{
    return CJBSTransit_Serializator(m_database).DeleteSealedObjects(&objects);
}

bool DatabaseTransitMapper::RereadModulesFromCatalogue(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).RereadModulesFromCatalogue();
}
