#ifndef KVX_CATALOGUE_ALLOWEDIDQUERY_H
#define KVX_CATALOGUE_ALLOWEDIDQUERY_H

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CMFCDaoRecordset;

/// The queries that list the catalogue ids a product filter allows: conditions added only
/// for what the filter names, and the ids of one column collected in row order.
class AllowedIdQuery {
public:
    /// Appends `format` with its "{*}" filled by `id` when the id is valid.
    static void AppendId(QString& sql, const QString& format, const CDatabaseId& id);
    /// Appends `format` with its "{*}" filled by `ids` when the list is not empty, so that
    /// an empty list adds no condition and "in ()" is never written.
    static void AppendIds(QString& sql, const QString& format, const std::vector<CDatabaseId>& ids);
    /// Opens `sql` on `set` as a snapshot and returns `column` of every row (the null id where
    /// it is not read); empty when the query fails. Leaves `set` closed.
    static std::vector<CDatabaseId> Collect(CMFCDaoRecordset& set, const QString& sql, const QString& column);
};

#endif
