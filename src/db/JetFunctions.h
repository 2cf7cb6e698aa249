#ifndef KVX_DB_JETFUNCTIONS_H
#define KVX_DB_JETFUNCTIONS_H

#include <QString>

struct sqlite3;

/// The Jet behaviour that SQLite gets through functions of its own, installed on every
/// connection of the layer:
/// - the collation UNOCASE: texts compare without regard to case, Cyrillic as well as Latin;
/// - like(): Jet wildcards (* any text, ? one character, # one digit, [abc], [a-z], [!abc]),
///   without regard to case; "%" and "_" stand for themselves;
/// - now(): the local date and time as stored in Date columns ("2022-03-05 14:30:00");
/// - len(): the number of characters of a text, Null for Null.
namespace JetFunctions {

QString collationName();

/// Installs the collation and the functions; false when the engine refuses them.
bool install(sqlite3* db);

} // namespace JetFunctions

#endif
