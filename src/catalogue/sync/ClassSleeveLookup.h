#ifndef KVX_CATALOGUE_SYNC_CLASSSLEEVELOOKUP_H
#define KVX_CATALOGUE_SYNC_CLASSSLEEVELOOKUP_H

#include "db/CDatabaseId.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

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
    /// The `ClassesSleevesInstId` of the first ClassesSleeves_Installation row of the pair
    /// `classesSleevesId` in installation type `installationTypeId`; null when there is none.
    CDatabaseId FindInstallation(const CDatabaseId& classesSleevesId, long installationTypeId) const;

    /// While it lives, the lookup reads the rows of Classes, Sleeves, ClassesSleeves and
    /// ClassesSleeves_Installation it needs once, at their first lookup: for one loop that
    /// writes none of the tables it looks in, and only for that loop.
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
    struct NamedRow {
        QString name;
        CDatabaseId id;
    };
    struct PairRow {
        CDatabaseId classId; ///< null for none
        CDatabaseId sleeveId; ///< null for none
        CDatabaseId id;
    };
    struct InstallationRow {
        CDatabaseId pairId;
        long typeId = 0;
        CDatabaseId id;
    };
    /// What a Steady keeps: rows in the order of their ids, read at their first use.
    struct SteadyRows {
        QHash<QString, std::vector<NamedRow>> named; ///< by table
        std::optional<std::vector<PairRow>> pairs;
        std::optional<std::vector<InstallationRow>> installations;
    };

    CDatabaseId findNamed(const char* table, const char* idColumn, const char* name) const;
    /// The rows of `table` (read once) by their `Name`, compared as the column does (UNOCASE).
    const std::vector<NamedRow>& namedRows(const char* table, const char* idColumn) const;
    /// The first ClassesSleeves row with `classId` and `sleeveId` (null: a Null column).
    CDatabaseId steadyPair(const CDatabaseId& classId, const CDatabaseId& sleeveId) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    mutable std::optional<SteadyRows> m_steady;
};

#endif
