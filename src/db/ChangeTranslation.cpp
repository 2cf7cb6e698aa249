/*
 * Turns a filled Jet statement into the SQLite text that changes rows, throwing a DbException when
 * the translation fails, is not a query, or starts with SELECT. The first token that is not a
 * space settles the last point.
 */
#include "db/ChangeTranslation.h"

#include "db/DbException.h"
#include "db/JetSqlTranslator.h"
#include "db/SqlLexer.h"

#include <optional>

bool IsSelect(const QString& sql)
{
    for (const SqlToken& token : SqlLexer::tokenize(sql)) {
        if (token.kind != SqlToken::Space)
            return token.isWord(u"select");
    }
    return false;
}

QString TranslatedChange(const QString& jet)
{
    QString error;
    const std::optional<JetStatement> statement = JetSqlTranslator::translate(jet, &error);
    if (!statement || statement->kind != JetStatement::Query || IsSelect(statement->sql))
        throw DbException(DbException::SyntaxError,
                          error.isEmpty() ? QStringLiteral("not a change of rows: %1").arg(jet) : error);
    return statement->sql;
}
