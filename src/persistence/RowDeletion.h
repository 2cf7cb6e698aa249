#ifndef KVX_PERSISTENCE_ROWDELETION_H
#define KVX_PERSISTENCE_ROWDELETION_H

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CMFCDaoDatabase;

/// Deletes from `table` the row whose key column `keyColumn` holds each valid id of `ids`,
/// with one statement made once for all of them (the relations delete what depends on each
/// row). With an `ownerColumn`, only a row whose owner column holds `owner` is deleted (the
/// rows of one project). A row that is already gone is passed over. False at the first
/// deletion the engine refuses, its reason then in the database's last engine error.
bool DeleteRowsById(CMFCDaoDatabase& database, const QString& table, const QString& keyColumn,
                    const std::vector<CDatabaseId>& ids, const QString& ownerColumn = QString(),
                    const CDatabaseId& owner = CDatabaseId());

#endif
