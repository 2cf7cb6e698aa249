#include "model/MergedCables.h"

MergedCables::MergedCables(const CJBSProjectCablesPipes& ownCables)
    : m_ownCables(ownCables)
{
}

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
    if (CJBSProjectCablePipe* own = m_ownOfImported.value(&imported))
        return own;
    const QString journalId = imported.GetJournalId();
    if (journalId.isEmpty())
        return nullptr;
    if (!m_ownByJournalId)
        m_ownByJournalId = m_ownCables.HashJournalIds();
    const auto found = m_ownByJournalId->find(journalId);
    return found != m_ownByJournalId->end() ? found->second : nullptr;
}
