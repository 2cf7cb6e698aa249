#ifndef KVX_PERSISTENCE_DATABASEREADFAULT_H
#define KVX_PERSISTENCE_DATABASEREADFAULT_H

#include "db/DbException.h"

#include <optional>

class CMFCDaoDatabase;

/// The engine error that ended a read of `database` since its last error was forgotten
/// (CMFCDaoDatabase::ForgetLastEngineError): a read the disk failed, a page the engine could
/// not take, a file it could not reach. Nullopt when there was none; a row found missing is
/// an answer, not a fault.
std::optional<DbException> DatabaseReadFault(const CMFCDaoDatabase& database);

#endif
