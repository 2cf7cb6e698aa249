#ifndef KVX_DB_FIELDVALUE_H
#define KVX_DB_FIELDVALUE_H

#include "db/DbValue.h"
#include "db/RecordsetColumn.h"

#include <cstdint>
#include <optional>

/// How a recordset reads and writes the value of a column of each Jet type.
namespace FieldValue {

/// The value of a whole-number column: a real is rounded, a Yes/No column reads -1 for
/// every value but 0; nullopt for Null and texts.
std::optional<std::int64_t> integer(const RecordsetColumn& column, const DbValue& value);

/// `value` as `column` stores it: numbers for number columns (a Yes/No stores -1 for any
/// value but 0, a Long must fit 32 bits, a Single is rounded to single precision), texts
/// for text columns (a Text(n) holds n characters at most). Throws DbException (3464 type
/// mismatch, 3349 overflow, 3163 text too long) when the column cannot hold it.
DbValue stored(const RecordsetColumn& column, const DbValue& value);

} // namespace FieldValue

#endif
