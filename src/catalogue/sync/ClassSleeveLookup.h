#ifndef KVX_CATALOGUE_SYNC_CLASSSLEEVELOOKUP_H
#define KVX_CATALOGUE_SYNC_CLASSSLEEVELOOKUP_H

#include "db/CDatabaseId.h"

#include <QString>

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

private:
    CDatabaseId findNamed(const char* table, const char* idColumn, const char* name) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
