#ifndef KVX_CATALOGUE_CATALOGUEROW_H
#define KVX_CATALOGUE_CATALOGUEROW_H

#include "db/CDatabaseId.h"

#include <QString>

class CMFCDaoRecordset;

/// The rules every catalogue recordset shares for finding a row by its key and for reading
/// columns that may be missing: a missing row, a Null value or an engine error never raises,
/// it gives the getter's not-found result (0, 0.0, "", the null id or false).
class CatalogueRow {
public:
    /// Positions `set` on the first row where `keyColumn` equals `id`, in the order of the
    /// open query. False, without touching the set, for an id that is not valid; false when
    /// the set is not open, is empty, has no such row or the engine fails.
    static bool Find(CMFCDaoRecordset& set, const QString& keyColumn, const CDatabaseId& id);
    /// Moves to the first row matching `filter`; false when none matches or the engine fails.
    static bool FindFirst(CMFCDaoRecordset& set, const QString& filter);
    /// Where a keyed getter reads: a valid `id` is found through Find; the null id keeps the
    /// current row. True when there is then a current row to read.
    static bool Locate(CMFCDaoRecordset& set, const QString& keyColumn, const CDatabaseId& id);
    /// True when `set` is open and positioned on a row.
    static bool HasCurrentRow(const CMFCDaoRecordset& set);

    /// The column of the current row, or `missing` when there is no row or it is not read.
    static long Long(const CMFCDaoRecordset& set, const QString& column, long missing = 0);
    static int Int(const CMFCDaoRecordset& set, const QString& column);
    static double Double(const CMFCDaoRecordset& set, const QString& column);
    static QString Text(const CMFCDaoRecordset& set, const QString& column);
    static CDatabaseId Id(const CMFCDaoRecordset& set, const QString& column);

    /// Reads two columns into `first` and `second`, in that order, stopping at the first one
    /// not read (the later out-parameter keeps its value). True when both were read.
    static bool Pair(const CMFCDaoRecordset& set, const QString& firstColumn, const QString& secondColumn,
                     double& first, double& second);
    static bool Pair(const CMFCDaoRecordset& set, const QString& firstColumn, const QString& secondColumn,
                     long& first, long& second);
};

#endif
