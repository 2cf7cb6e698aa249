/*
 * Ties having a database row to the validity of the id alone.
 */
#include "model/CPersistentObject.h"

bool CPersistentObject::HasId() const
{
    return m_id.IsValid();
}

void CPersistentObject::ResetId()
{
    m_id.SetNull();
}
