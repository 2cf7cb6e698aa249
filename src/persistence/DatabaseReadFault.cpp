/*
 * Turns the error a database still remembers into an exception value, passing over the two error
 * numbers that concern records.
 */
#include "persistence/DatabaseReadFault.h"

#include "db/CMFCDaoDatabase.h"

std::optional<DbException> DatabaseReadFault(const CMFCDaoDatabase& database)
{
    const int number = database.lastEngineErrorNumber();
    if (number == 0 || number == DbException::NoCurrentRecord
        || number == DbException::RecordDeleted)
        return std::nullopt;
    return DbException(number, database.lastEngineError());
}
