/*
 * Forwards each call to a serializator that lives only for that call. The state held between calls
 * is the shared load rows: BeginProjectLoad creates them, LoadTransit reads through them while
 * they exist, and EndProjectLoad frees them.
 */
#include "persistence/DatabaseTransitMapper.h"

#include "model/CJBSSealedObjects.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "persistence/ProjectLoadRows.h"

DatabaseTransitMapper::DatabaseTransitMapper(CDRNStorage* database)
    : m_database(database)
{
}

// Defined here because the unique_ptr member needs the complete ProjectLoadRows to destroy it.
DatabaseTransitMapper::~DatabaseTransitMapper() = default;

bool DatabaseTransitMapper::LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows,
                                        const CJBSTransitUIConfig& defaults)
{
    CJBSTransit_Serializator mapper(m_database, &transit);
    return m_load ? mapper.LoadTransit(rows, defaults, *m_load) : mapper.LoadTransit(rows, defaults);
}

void DatabaseTransitMapper::BeginProjectLoad()
{
    // A second begin without an end replaces the rows held so far, so nothing read earlier is
    // reused.
    m_load = std::make_unique<ProjectLoadRows>(m_database);
}

void DatabaseTransitMapper::EndProjectLoad()
{
    m_load.reset();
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
