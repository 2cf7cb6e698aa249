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

SaveTransaction::SaveTransaction(CMFCDaoDatabase& database, Nesting nesting)
    : m_database(database)
    , m_nesting(nesting)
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
    SaveTransaction* outer = enclosing();
    if (outer && (outer->m_whole || outer->m_nesting == Nesting::AllOrNothing)) {
        m_whole = outer->m_whole ? outer->m_whole : outer;
    } else {
        try {
            if (!m_database.BeginTrans())
                return false;
        } catch (const DbException&) {
            return false;
        }
    }
    m_failed = false;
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
    // Nothing of a whole transaction of which a part failed is kept.
    if (m_failed || (m_whole && m_whole->m_failed)) {
        rollback();
        return false;
    }
    bool committed = m_whole != nullptr;
    if (!m_whole) {
        try {
            committed = m_database.CommitTrans();
        } catch (const DbException&) {
            // A commit that fails has ended the transaction, rolled back.
        }
    }
    leave();
    if (!committed) {
        takeBackIds();
        return false;
    }
    if (SaveTransaction* outer = enclosing()) {
        outer->m_newIds.insert(outer->m_newIds.end(), m_newIds.begin(), m_newIds.end());
        outer->m_idsToRestore.insert(outer->m_idsToRestore.end(), m_idsToRestore.begin(), m_idsToRestore.end());
    }
    m_newIds.clear();
    m_idsToRestore.clear();
    return true;
}

void SaveTransaction::rollback()
{
    if (!m_active)
        return;
    if (m_whole) {
        // A part without a level of its own: what it wrote goes with the whole transaction.
        m_whole->m_failed = true;
    } else {
        try {
            m_database.RollbackTrans();
        } catch (const DbException&) {
            // The engine has ended the transaction itself; the ids are taken back all the same.
        }
    }
    leave();
    takeBackIds();
}

SaveTransaction* SaveTransaction::enclosing() const
{
    auto& open = openTransactions();
    const auto outer = std::find_if(open.rbegin(), open.rend(), [this](const SaveTransaction* other) {
        return other != this && &other->m_database == &m_database;
    });
    return outer == open.rend() ? nullptr : *outer;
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
    m_whole = nullptr;
    auto& open = openTransactions();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}
