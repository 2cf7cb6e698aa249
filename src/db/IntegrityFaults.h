#ifndef KVX_DB_INTEGRITYFAULTS_H
#define KVX_DB_INTEGRITYFAULTS_H

#include <QString>

#include <optional>

class SqliteConnection;

/// The faults the engine's integrity check finds in a database file, and whether they touch
/// anything but its indexes.
namespace IntegrityFaults {

/// The faults the check finds in the file open on `connection` (a damaged page, an index
/// that lacks rows of its table), its first messages joined; nullopt when it finds none. A
/// page too damaged for the check to go on is a fault; a page the disk could not read is
/// thrown as the disk's error (3043), as is every other engine error.
std::optional<QString> of(SqliteConnection& connection);

/// Whether the faults the check finds in the file open on `connection` are all an index's,
/// so that every row of every table is still reached: each names an index (rows it lacks,
/// its count of entries, a duplicate in it) or a page only an index's tree reaches, and no
/// index holds more entries than its table reaches (the table lost them). A check that a
/// page too damaged stops counts as an index's only after it named such a page of an index.
/// False when the check finds any other fault (a page never used, a page of a table, the free
/// list, a value of a row), or none. Engine errors are thrown, as above.
bool onlyIndexes(SqliteConnection& connection);

} // namespace IntegrityFaults

#endif
