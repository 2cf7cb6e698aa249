/*
 * Rewrites a SELECT token by token, either adding row-id columns or cutting it off before a
 * clause. Parentheses are counted throughout so that the clauses of a subquery are not taken for
 * those of the statement itself. The text that is kept comes out unchanged, blanks included.
 */
#include "db/KeysetQuery.h"

#include "db/SqlLexer.h"

#include <algorithm>
#include <vector>

namespace {

bool isAnyWord(const SqlToken& token, std::initializer_list<QStringView> words)
{
    return std::any_of(words.begin(), words.end(), [&](QStringView word) { return token.isWord(word); });
}

} // namespace

std::optional<QString> KeysetQuery::withRowKeys(const QString& select, const QStringList& tables)
{
    const std::vector<SqlToken> tokens = SqlLexer::tokenize(select);
    std::size_t first = 0;
    while (first < tokens.size() && tokens[first].kind == SqlToken::Space)
        ++first;
    if (first >= tokens.size() || !tokens[first].isWord(u"select"))
        return std::nullopt;
    // Index of the token before which the keys go: directly after SELECT, or after ALL when that
    // word follows, because ALL must stay next to SELECT.
    std::size_t insertAt = first + 1;
    int depth = 0;
    bool inColumns = true;
    bool hasFrom = false;
    // Whether the last token other than a blank was the name of an aggregate. Only a parenthesis
    // right after it makes it a call, so a column named count does no harm.
    bool expectFunction = false;
    for (std::size_t i = first + 1; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.kind == SqlToken::Space)
            continue;
        // An aggregate inside a subquery among the columns is at depth 1 or more and does not lead
        // to a refusal here.
        if (token.isSymbol(u"(")) {
            // An aggregate over the whole query makes one row of many.
            if (expectFunction && depth == 0 && inColumns)
                return std::nullopt;
            ++depth;
        } else if (token.isSymbol(u")")) {
            --depth;
        } else if (depth == 0) {
            if (isAnyWord(token, {u"distinct", u"group", u"having", u"union", u"intersect", u"except"}))
                return std::nullopt;
            if (token.isWord(u"all") && insertAt == first + 1)
                insertAt = i + 1;
            if (token.isWord(u"from")) {
                inColumns = false;
                hasFrom = true;
            }
        }
        expectFunction = isAnyWord(token, {u"count", u"sum", u"min", u"max", u"avg", u"total",
                                           u"group_concat", u"first", u"last"});
    }
    if (!hasFrom)
        return std::nullopt;
    QString keys;
    // Each key ends in a comma because the statement's own columns follow. Being in front, the row
    // id of table k is result column k, whatever else is selected: for one table t, "SELECT x FROM
    // t" gets t's rowid as __kvx_key0 before x.
    for (int k = 0; k < tables.size(); ++k)
        keys += QStringLiteral(" %1.rowid AS %2,").arg(SqlLexer::quoteName(tables[k]), keyColumn(k));
    QString rewritten;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        rewritten += tokens[i].text;
        if (i + 1 == insertAt)
            rewritten += keys + QLatin1Char(' ');
    }
    return rewritten;
}

// Everything from ORDER on is cut, so a LIMIT behind it goes too.
QString KeysetQuery::withoutOrder(const QString& select)
{
    return before(select, {u"order"});
}

QString KeysetQuery::withoutCondition(const QString& select)
{
    // ORDER and LIMIT are listed for a select that has no WHERE, which would otherwise keep them.
    return before(select, {u"where", u"order", u"limit"});
}

QString KeysetQuery::before(const QString& select, std::initializer_list<QStringView> clauses)
{
    const std::vector<SqlToken> tokens = SqlLexer::tokenize(select);
    QString out;
    int depth = 0;
    for (const SqlToken& token : tokens) {
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && isAnyWord(token, clauses))
            break;
        // The clause word itself is never added, since the loop ends before this step; a select
        // with none of the clauses comes back whole.
        out += token.text;
    }
    return out;
}

QString KeysetQuery::keyColumn(int index)
{
    return QStringLiteral("__kvx_key%1").arg(index);
}
