#ifndef KVX_DB_TABLECHANGES_H
#define KVX_DB_TABLECHANGES_H

#include <QString>
#include <QStringList>

#include <cstdint>
#include <unordered_map>
#include <vector>

/// Which tables the statements of one connection have changed, and when: every change takes
/// the next stamp, so that rows read at one stamp are known to be as the tables still hold
/// them while none of their tables has a later one. What a statement reads and writes is
/// what the engine reports while preparing it, the statements of triggers included.
class TableChanges {
public:
    /// The tables one statement reads and writes (lower case).
    struct Access {
        QStringList reads;
        QStringList writes;
        /// The statement changes what it cannot name (the schema, a rollback, a file), or
        /// asks for values that are never the same twice (the time, random numbers).
        bool changesAll = false;
        bool variesByCall = false;
        /// The stamps of `writes` in `stampsOf`, found at the first note, so that the
        /// statement's later runs note their changes without looking the tables up.
        mutable const TableChanges* stampsOf = nullptr;
        mutable std::vector<std::uint64_t*> writeStamps;
    };

    /// Collects into `access` what the engine reports; the engine calls it while preparing,
    /// with the access being collected as `context` (null: nothing is collected).
    static int collect(void* context, int action, const char* first, const char* second, const char* database,
                       const char* trigger);

    /// The stamp of the latest change.
    std::uint64_t stamp() const { return m_stamp; }
    /// The stamp of the latest change of everything (noteAll).
    std::uint64_t allChangedStamp() const { return m_allChanged; }
    /// A statement that writes ran (or failed part way).
    void note(const Access& access);
    /// Everything may have changed.
    void noteAll();
    /// Whether one of `tables` changed after `stamp`.
    bool changedSince(const QStringList& tables, std::uint64_t stamp) const;

private:
    std::uint64_t m_stamp = 0;
    std::uint64_t m_allChanged = 0;
    /// The stamp of each table's latest change; node-based, so that the statements keep
    /// their tables' stamps by address (Access::writeStamps). A stamp older than the latest
    /// change of everything says nothing, and is kept as it is.
    std::unordered_map<QString, std::uint64_t> m_changed;
};

#endif
