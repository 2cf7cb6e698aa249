#ifndef KVX_PERSISTENCE_SAVETRANSACTION_H
#define KVX_PERSISTENCE_SAVETRANSACTION_H

#include "db/CDatabaseId.h"

#include <utility>
#include <vector>

class CMFCDaoDatabase;
class CPersistentObject;

/// A transaction of a mapper's save that remembers which objects received a record id
/// inside it. When it is rolled back (explicitly, or by being destroyed uncommitted) every
/// remembered object loses its id again, so that no id of a row the database never kept
/// survives and the next save inserts those objects anew.
///
/// Save transactions nest per database and thread: committing an inner one hands its
/// objects to the enclosing one, so that rolling back the outer transaction also takes back
/// the ids handed out by inner saves that had committed into it.
///
/// An inner save transaction is a level of its own in the engine, which its rollback undoes
/// alone, unless it is begun inside one that is all or nothing (the save of a whole project):
/// there it takes part in that transaction without a level of its own, and its rollback
/// fails the whole transaction, whose commit then rolls back. The engine copies every page
/// that a nested level changes and goes through those copies again at the end of each
/// level, so that a save of thousands of rows, each in a level of its own, inside one
/// transaction would take time growing with the square of the rows.
///
/// Usage inside a mapper:
///
///     SaveTransaction transaction(*m_database);
///     if (!transaction.begin())
///         return false;
///     ... AddNew, then transaction.noteNewId(object) after object.SetId(...) ...
///     return transaction.commit();   // any early return rolls back and resets the ids
///
/// (StartObjectRow and WriteObjectRow in persistence/ObjectRowWrite.h do the noting.)
class SaveTransaction {
public:
    /// Whether the save transactions begun inside this one have levels of their own.
    enum class Nesting { OwnLevels, AllOrNothing };

    explicit SaveTransaction(CMFCDaoDatabase& database, Nesting nesting = Nesting::OwnLevels);
    /// Rolls back when begun and neither committed nor rolled back.
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    /// Begins the transaction; false (nothing begun) when the database refuses or throws.
    bool begin();
    bool isActive() const { return m_active; }

    /// Remembers that `object` received its record id in this transaction.
    void noteNewId(CPersistentObject& object);
    /// Remembers the record id `object` has now, given back to it when the transaction is
    /// rolled back (after the new ids are taken back): for an object whose row the save may
    /// delete, taking its id away, while the rollback brings the row back.
    void noteIdToRestore(CPersistentObject& object);

    /// Commits; the remembered objects pass to the enclosing save transaction, if any. A
    /// commit the engine refuses has rolled back: the ids are reset and the result is false.
    /// So has the commit of an all-or-nothing transaction in which a part was rolled back,
    /// and the commit of such a part after it.
    bool commit();
    /// Rolls back and resets the id of every remembered object. Nothing when not active.
    void rollback();

private:
    /// The open save transaction of this database that this one would nest in; null when none.
    SaveTransaction* enclosing() const;
    void leave();
    /// Gives every remembered object back the id it had before the transaction.
    void takeBackIds();

    CMFCDaoDatabase& m_database;
    const Nesting m_nesting;
    /// The all-or-nothing transaction this one takes part in without a level of its own.
    SaveTransaction* m_whole = nullptr;
    /// For an all-or-nothing transaction: a part of it was rolled back.
    bool m_failed = false;
    bool m_active = false;
    std::vector<CPersistentObject*> m_newIds;
    std::vector<std::pair<CPersistentObject*, CDatabaseId>> m_idsToRestore;
};

#endif
