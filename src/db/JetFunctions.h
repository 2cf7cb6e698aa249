#ifndef KVX_DB_JETFUNCTIONS_H
#define KVX_DB_JETFUNCTIONS_H

#include <QString>
#include <QStringView>

#include <string>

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

/// The order of the collation UNOCASE: case-folded characters, then length; negative, 0 or
/// positive.
int compareWithoutCase(QStringView first, QStringView second);
/// What compareWithoutCase compares of a text: two texts are equal in it exactly when their
/// keys are equal.
std::u32string caseFreeKey(QStringView text);
/// The same order on two UTF-8 texts.
int compareWithoutCase(const char* text1, int size1, const char* text2, int size2);

/// Installs the collation and the functions; false when the engine refuses them.
bool install(sqlite3* db);

} // namespace JetFunctions

#endif
