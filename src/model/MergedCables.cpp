/*
 * Maps imported cables to the project's own by address and keeps a set of those own cables; `Add`
 * fills both together.
 */
#include "model/MergedCables.h"

void MergedCables::Reserve(std::size_t count)
{
    m_ownOfImported.reserve(static_cast<qsizetype>(count));
    m_recordedOwn.reserve(static_cast<qsizetype>(count));
}

void MergedCables::Add(const CJBSProjectCablePipe* imported, CJBSProjectCablePipe* own)
{
    m_ownOfImported.insert(imported, own);
    m_recordedOwn.insert(own);
}

CJBSProjectCablePipe* MergedCables::OwnOf(const CJBSProjectCablePipe& imported) const
{
    // QHash::value returns null for a missing key and inserts nothing.
    return m_ownOfImported.value(&imported);
}
