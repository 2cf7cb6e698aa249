#include "persistence/SaveTransaction.h"

#include "db/CMFCDaoDatabase.h"
#include "db/DbException.h"
#include "model/CPersistentObject.h"

#include <algorithm>

namespace {

/// The save transactions begun and not yet ended on this thread, innermost last.
std::vector<SaveTransaction*>& openTransactions()
{
    thread_local std::vector<SaveTransaction*> open;
    return open;
}

} // namespace

SaveTransaction::SaveTransaction(CMFCDaoDatabase& database)
    : m_database(database)
{
}

SaveTransaction::~SaveTransaction()
{
    rollback();
}

bool SaveTransaction::begin()
{
    if (m_active)
        return true;
    try {
        if (!m_database.BeginTrans())
            return false;
    } catch (const DbException&) {
        return false;
    }
    m_active = true;
    openTransactions().push_back(this);
    return true;
}

void SaveTransaction::noteNewId(CPersistentObject& object)
{
    m_newIds.push_back(&object);
}

void SaveTransaction::noteIdToRestore(CPersistentObject& object)
{
    m_idsToRestore.emplace_back(&object, object.GetId());
}

bool SaveTransaction::commit()
{
    if (!m_active)
        return false;
    bool committed = false;
    try {
        committed = m_database.CommitTrans();
    } catch (const DbException&) {
        // A commit that fails has ended the transaction, rolled back.
    }
    leave();
    if (!committed) {
        takeBackIds();
        return false;
    }
    auto& open = openTransactions();
    const auto enclosing = std::find_if(open.rbegin(), open.rend(),
        [this](const SaveTransaction* other) { return &other->m_database == &m_database; });
    if (enclosing != open.rend()) {
        SaveTransaction& outer = **enclosing;
        outer.m_newIds.insert(outer.m_newIds.end(), m_newIds.begin(), m_newIds.end());
        outer.m_idsToRestore.insert(outer.m_idsToRestore.end(), m_idsToRestore.begin(), m_idsToRestore.end());
    }
    m_newIds.clear();
    m_idsToRestore.clear();
    return true;
}

void SaveTransaction::rollback()
{
    if (!m_active)
        return;
    try {
        m_database.RollbackTrans();
    } catch (const DbException&) {
        // The engine has ended the transaction itself; the ids are taken back all the same.
    }
    leave();
    takeBackIds();
}

void SaveTransaction::takeBackIds()
{
    for (CPersistentObject* object : m_newIds)
        object->ResetId();
    m_newIds.clear();
    // Latest first, so that an object noted twice ends with the id it had first.
    for (auto kept = m_idsToRestore.rbegin(); kept != m_idsToRestore.rend(); ++kept)
        kept->first->SetId(kept->second);
    m_idsToRestore.clear();
}

void SaveTransaction::leave()
{
    m_active = false;
    auto& open = openTransactions();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}
