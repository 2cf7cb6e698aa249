#ifndef KVX_CATALOGUE_SYNC_CLASSSLEEVELOOKUP_H
#define KVX_CATALOGUE_SYNC_CLASSSLEEVELOOKUP_H

#include "db/CDatabaseId.h"

#include <QHash>
#include <QString>

#include <optional>

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// Turns built-in class and sleeve positions into the ids of their database rows, always
/// asking the database (never an id kept from an earlier copy, which a renumbering or a
/// refresh may have made stale).
class ClassSleeveLookup {
public:
    ClassSleeveLookup(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The `ClassId` of the Classes row named as class record `classIndex`; null for the none
    /// position or when there is no such row.
    CDatabaseId GetClassIdByIndex(int classIndex) const;
    /// The `SleeveId` of the Sleeves row named as sleeve record `sleeveIndex`; likewise.
    CDatabaseId GetSleeveIdByIndex(int sleeveIndex) const;

    /// The `ClassesSleevesId` of a class/sleeve pair of positions: with the none sleeve the
    /// class's row without a sleeve, with the none class the sleeve's row without a class,
    /// otherwise the row of both. Null when that row (or the class or sleeve row) is missing.
    CDatabaseId GetClassesSleevesId(int classIndex, int sleeveIndex) const;

    /// The `idColumn` of the first row of `table` matching `filter`; null when none matches
    /// or the table cannot be read.
    static CDatabaseId FindRowId(CMFCDaoDatabase& database, const QString& table, const QString& filter,
        const QString& idColumn);
    /// `FindRowId` in this lookup's database, through the answers kept while a `Steady` lives.
    CDatabaseId FindRow(const QString& table, const QString& filter, const QString& idColumn) const;

    /// While it lives, each question of the lookup (`FindRow` and the lookups above) is asked
    /// of the database once and its answer kept: for one loop that writes none of the tables
    /// it looks in, and only for that loop.
    class Steady {
    public:
        explicit Steady(const ClassSleeveLookup& lookup);
        ~Steady();
        Steady(const Steady&) = delete;
        Steady& operator=(const Steady&) = delete;

    private:
        const ClassSleeveLookup& m_lookup;
    };

private:
    CDatabaseId findNamed(const char* table, const char* idColumn, const char* name) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    /// The answers kept while a Steady lives, by table, condition and id column.
    mutable std::optional<QHash<QString, CDatabaseId>> m_answers;
};

#endif
