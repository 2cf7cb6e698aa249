/*
 * Turns a find filter into SQLite text once, in the constructor, and cuts it at the column names
 * into parts: runs of text and indices into the recordset's columns. The other methods walk these
 * parts, writing them back with quoted table columns or numbered parameters, or listing them as
 * columns or terms. A filter that fails leaves its reason in m_error and no parts, so isValid()
 * comes first. The column list is held by reference and read again later: it must outlive the
 * filter and keep its order.
 */
#include "db/RecordsetFilter.h"

#include "db/JetFunctions.h"
#include "db/JetSqlTranslator.h"
#include "db/SqlLexer.h"

#include <algorithm>

namespace {

// A word absent from this list is looked up as a column, so a filter using it as syntax would be
// rejected. The word after a dot is not checked against the list.
bool isKeyword(const SqlToken& token)
{
    static const QStringView keywords[] = {
        u"and",   u"or",     u"not",    u"in",   u"is",       u"null",    u"like",  u"between",
        u"exists", u"escape", u"case",  u"when", u"then",     u"else",    u"end",   u"collate",
        u"glob",  u"regexp", u"match",  u"cast", u"as",       u"distinct", u"select", u"from",
        u"where", u"all",    u"any",    u"some", u"isnull",   u"notnull"};
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](QStringView keyword) { return token.isWord(keyword); });
}

// Gives the first match, or -1. A qualified name tries the table column before a query column
// literally called "Table.Column". An unqualified one prefers the query's own names: with A AS B
// and B AS C, the name B is column 0, although column 1 comes from B.
int resolve(const std::vector<RecordsetColumn>& columns, const QString& table, const QString& name)
{
    const auto find = [&](auto predicate) {
        const auto found = std::find_if(columns.begin(), columns.end(), predicate);
        return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
    };
    if (!table.isEmpty()) {
        const int byOrigin = find([&](const RecordsetColumn& c) {
            return SqlLexer::sameName(c.table, table) && SqlLexer::sameName(c.origin, name);
        });
        return byOrigin >= 0 ? byOrigin : find([&](const RecordsetColumn& c) {
            return SqlLexer::sameName(c.name, table + QLatin1Char('.') + name);
        });
    }
    const int byName = find([&](const RecordsetColumn& c) { return SqlLexer::sameName(c.name, name); });
    return byName >= 0 ? byName
                       : find([&](const RecordsetColumn& c) { return SqlLexer::sameName(c.origin, name); });
}

} // namespace

RecordsetFilter::RecordsetFilter(const QString& filter, const std::vector<RecordsetColumn>& columns)
    : m_columns(columns)
{
    const std::optional<QString> sql = JetSqlTranslator::translateQuery(filter, &m_error);
    if (!sql)
        return;
    const std::vector<SqlToken> tokens = SqlLexer::tokenize(*sql);
    // Pairs each closing parenthesis with its opening one, so that closing a plain group inside a
    // subquery does not end the subquery.
    std::vector<bool> openSubqueries; // per open parenthesis: whether it starts a subquery
    int subqueryDepth = 0;
    QString text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        const std::size_t next = SqlLexer::nextSignificant(tokens, i);
        if (token.isSymbol(u"(")) {
            const bool subquery = next < tokens.size() && tokens[next].isWord(u"select");
            openSubqueries.push_back(subquery);
            subqueryDepth += subquery ? 1 : 0;
        } else if (token.isSymbol(u")") && !openSubqueries.empty()) {
            subqueryDepth -= openSubqueries.back() ? 1 : 0;
            openSubqueries.pop_back();
        }
        const bool functionName = next < tokens.size() && tokens[next].isSymbol(u"(");
        if (subqueryDepth > 0 || !token.isName() || isKeyword(token) || functionName) {
            text += token.text;
            continue;
        }
        QString table;
        QString name = token.name();
        const std::size_t column = SqlLexer::nextSignificant(tokens, next);
        if (next < tokens.size() && tokens[next].isSymbol(u".") && column < tokens.size() &&
            tokens[column].isName()) {
            // The name after the dot is the column; moving `i` onto it keeps the dot and the
            // blanks around it out of the text.
            table = name;
            name = tokens[column].name();
            i = column;
        }
        const int resolved = resolve(m_columns, table, name);
        if (resolved < 0) {
            m_error = QStringLiteral("the recordset has no column %1")
                          .arg(table.isEmpty() ? name : table + QLatin1Char('.') + name);
            m_parts.clear();
            return;
        }
        // Text goes in even when empty: a translated "MarkId = 3" becomes an empty text, the
        // column and " = 3".
        m_parts.push_back({text, -1});
        m_parts.push_back({QString(), resolved});
        text.clear();
    }
    m_parts.push_back({text, -1});
}

// Columns of tables 0 and 1 together give -1, as does one column that cannot be written. An
// invalid filter has no parts and gives 0.
int RecordsetFilter::tableIndex() const
{
    int index = -2; // no column named yet
    for (const Part& part : m_parts) {
        if (part.column < 0)
            continue;
        const int table = m_columns[static_cast<std::size_t>(part.column)].tableIndex;
        if (table < 0 || (index != -2 && index != table))
            return -1;
        index = table;
    }
    return index == -2 ? 0 : index;
}

QString RecordsetFilter::conditionOnTable(const QString& table) const
{
    return assemble(SqlLexer::quoteName(table) + QLatin1Char('.'), false);
}

QString RecordsetFilter::conditionOnParameters() const
{
    return assemble(QString(), true);
}

std::vector<int> RecordsetFilter::namedColumns() const
{
    std::vector<int> named;
    for (const Part& part : m_parts) {
        if (part.column >= 0 && std::find(named.begin(), named.end(), part.column) == named.end())
            named.push_back(part.column);
    }
    return named;
}

// The term of a column carries an empty word as its token, so `column` has to be looked at before
// `token`.
std::vector<RecordsetFilter::Term> RecordsetFilter::terms() const
{
    std::vector<Term> terms;
    for (const Part& part : m_parts) {
        if (part.column >= 0) {
            terms.push_back({SqlToken{SqlToken::Word, QString()}, part.column});
            continue;
        }
        for (SqlToken& token : SqlLexer::tokenize(part.text)) {
            if (token.kind != SqlToken::Space)
                terms.push_back({std::move(token), -1});
        }
    }
    return terms;
}

// As parameters, column 2 becomes ?3 and `prefix` is ignored; a column named twice repeats its
// number, so one bound value serves both places.
QString RecordsetFilter::assemble(const QString& prefix, bool asParameters) const
{
    QString sql;
    for (const Part& part : m_parts) {
        if (part.column < 0) {
            sql += part.text;
            continue;
        }
        if (asParameters) {
            // A parameter has no collation of its own; texts compare without case as Jet does.
            sql += QStringLiteral("(?%1 COLLATE %2)").arg(part.column + 1).arg(JetFunctions::collationName());
        } else {
            sql += prefix + SqlLexer::quoteName(m_columns[static_cast<std::size_t>(part.column)].origin);
        }
    }
    return sql;
}
