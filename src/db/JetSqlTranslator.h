#ifndef KVX_DB_JETSQLTRANSLATOR_H
#define KVX_DB_JETSQLTRANSLATOR_H

#include "db/JetStatement.h"

#include <QString>

#include <optional>

/// The one point where the program's Jet SQL becomes SQLite SQL. The mechanical rewrites:
/// "DELETE * FROM" and a table alias without AS in DELETE; IsNull(x) to (x IS NULL); True and
/// False to -1 and 0; "\" and Mod to integer division and remainder; texts in double quotes
/// to single quotes; a number run into the next word ("177And") gets its blank; qualified
/// column names on the left of SET in a one-table UPDATE lose the table. Like, Now() and
/// Len() are functions of the connection (JetFunctions) and pass unchanged. An empty list
/// after IN is refused, as Jet refuses it: SQLite would take "NOT IN ()" as true for
/// every row. The engine's own statements (PRAGMA, ATTACH, transactions...) are refused.
class JetSqlTranslator {
public:
    /// One statement of the program: a schema change for the layer to carry out, or the
    /// SQLite text of anything else. nullopt, with `error` set, when it cannot be translated.
    static std::optional<JetStatement> translate(const QString& jetSql, QString* error);

    /// A query, a statement changing rows or a condition, rewritten for SQLite.
    static std::optional<QString> translateQuery(const QString& jetSql, QString* error);
};

#endif
