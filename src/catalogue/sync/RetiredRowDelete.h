#ifndef KVX_CATALOGUE_SYNC_RETIREDROWDELETE_H
#define KVX_CATALOGUE_SYNC_RETIREDROWDELETE_H

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CMFCDaoDatabase;

/// Deletes the rows of `table` whose `idColumn` is none of `kept` and none of the ids that
/// the sub-select `stillUsed` returns (the rows users' data still rely on). With no kept id
/// nothing is deleted. False when the statement fails, for instance on a relation that
/// refuses the delete; then no row is deleted.
bool DeleteRetiredRows(CMFCDaoDatabase& database, const QString& table, const QString& idColumn,
                       const std::vector<CDatabaseId>& kept, const QString& stillUsed);

#endif
