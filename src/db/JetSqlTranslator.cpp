/*
 * Turns one Jet statement into a schema change or into SQLite text, working on tokens so that the
 * contents of strings are not mistaken for keywords. The translate method refuses engine commands,
 * then offers the tokens to the DDL parser, and only what that neither accepts nor reports as
 * wrong goes on to translateQuery. There the DELETE and UPDATE plans first record their changes by
 * token index, and a single pass then writes the output, applying them along with the rewrites
 * that need no plan. Tokens that no rewrite touches are copied as they are.
 */
#include "db/JetSqlTranslator.h"

#include "db/JetDdlParser.h"
#include "db/SqlLexer.h"

namespace {

using Tokens = std::vector<SqlToken>;

// Token 0 needs a test of its own because nextSignificant starts looking after the index it is
// given. An empty list gives 0, which is past its end and which the bounds checks of the helpers
// below answer with "no".
std::size_t firstSignificant(const Tokens& tokens)
{
    return tokens.empty() || tokens[0].kind != SqlToken::Space ? 0 : SqlLexer::nextSignificant(tokens, 0);
}

const SqlToken* tokenAt(const Tokens& tokens, std::size_t i)
{
    return i < tokens.size() ? &tokens[i] : nullptr;
}

// An index past the end is simply no match, so callers can look several tokens ahead without
// testing each step.
bool isWordAt(const Tokens& tokens, std::size_t i, QStringView word)
{
    return i < tokens.size() && tokens[i].isWord(word);
}

bool isSymbolAt(const Tokens& tokens, std::size_t i, QStringView symbol)
{
    return i < tokens.size() && tokens[i].isSymbol(symbol);
}

// Changes to the token stream: tokens to leave out and text to put before a token.
struct Edits {
    explicit Edits(std::size_t size)
        : drop(size, false)
        , before(size)
    {
    }
    // Both vectors have one entry per token and are only valid for the token list they were sized
    // for.
    std::vector<bool> drop;
    std::vector<QString> before;
};

// "DELETE * FROM t x WHERE" -> "DELETE FROM t AS x WHERE".
void planDelete(const Tokens& tokens, Edits& edits)
{
    std::size_t i = firstSignificant(tokens);
    if (!isWordAt(tokens, i, u"delete"))
        return;
    i = SqlLexer::nextSignificant(tokens, i);
    if (isSymbolAt(tokens, i, u"*")) {
        const std::size_t from = SqlLexer::nextSignificant(tokens, i);
        // The blanks after the star go with it, so "DELETE * FROM t" keeps a single blank before
        // FROM.
        for (std::size_t j = i; j < from; ++j)
            edits.drop[j] = true;
        i = from;
    }
    if (!isWordAt(tokens, i, u"from"))
        return;
    const std::size_t table = SqlLexer::nextSignificant(tokens, i);
    const std::size_t alias = SqlLexer::nextSignificant(tokens, table);
    const SqlToken* aliasToken = tokenAt(tokens, alias);
    if (!aliasToken || aliasToken->kind != SqlToken::Word)
        return;
    // A word after the table that opens a clause, or is already AS, is not an alias. Without this
    // list "DELETE FROM t WHERE" would become "DELETE FROM t AS WHERE".
    for (QStringView keyword : {u"where", u"order", u"limit", u"returning", u"indexed", u"not", u"as"}) {
        if (aliasToken->isWord(keyword))
            return;
    }
    edits.before[alias] = QStringLiteral("AS ");
}

// "UPDATE t SET t.a = 1, t.b = 2" -> "UPDATE t SET a = 1, b = 2" (one table only).
void planUpdate(const Tokens& tokens, Edits& edits)
{
    std::size_t i = firstSignificant(tokens);
    if (!isWordAt(tokens, i, u"update"))
        return;
    const std::size_t tableAt = SqlLexer::nextSignificant(tokens, i);
    const SqlToken* table = tokenAt(tokens, tableAt);
    std::size_t setAt = SqlLexer::nextSignificant(tokens, tableAt);
    // Anything but SET right after the table, such as a join or an alias, leaves the statement as
    // it is, since the qualifiers may then be needed to tell columns apart.
    if (!table || !table->isName() || !isWordAt(tokens, setAt, u"set"))
        return;
    // True where a column to be assigned is expected: after SET and after each comma outside
    // parentheses. In "SET t.a = f(1, 2), t.b = 3" the comma between 1 and 2 is at depth 1 and
    // starts no new target.
    bool atTarget = true;
    int depth = 0;
    for (i = SqlLexer::nextSignificant(tokens, setAt); i < tokens.size(); i = SqlLexer::nextSignificant(tokens, i)) {
        const SqlToken& token = tokens[i];
        // Qualified names are valid in the condition, so nothing from here on needs a change.
        if (depth == 0 && token.isWord(u"where"))
            return;
        if (atTarget) {
            atTarget = false;
            const std::size_t dot = SqlLexer::nextSignificant(tokens, i);
            const std::size_t column = SqlLexer::nextSignificant(tokens, dot);
            if (token.isName() && isSymbolAt(tokens, dot, u".") && column < tokens.size() &&
                tokens[column].isName() &&
                token.name().compare(table->name(), Qt::CaseInsensitive) == 0) {
                // Drops the table name, the dot and any blanks between them, up to the column:
                // "t.a" leaves "a". The scan then goes on from the column, so the dropped tokens
                // are not looked at again.
                for (std::size_t j = i; j < column; ++j)
                    edits.drop[j] = true;
                i = column;
            }
            continue;
        }
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && token.isSymbol(u","))
            atTarget = true;
    }
}

// The index in previous is that of the last token before i that is not a blank, or the token count
// when there is none. A name such as t.True or a call True(...) is left alone.
bool isBooleanWord(const Tokens& tokens, std::size_t i, std::size_t previous)
{
    const SqlToken& token = tokens[i];
    if (!token.isWord(u"true") && !token.isWord(u"false"))
        return false;
    // Not a column or function that happens to carry the name.
    const std::size_t next = SqlLexer::nextSignificant(tokens, i);
    return !isSymbolAt(tokens, previous, u".") && !isSymbolAt(tokens, next, u"(") &&
           !isSymbolAt(tokens, next, u".");
}

/// Whether the statement is one of the engine's own, which Jet SQL does not have: engine
/// settings, other database files and transactions belong to the layer, never to a
/// statement of the program.
bool isEngineCommand(const Tokens& tokens)
{
    // Only the first word counts, so the END of a CASE expression further on does not make a
    // statement an engine command.
    const std::size_t first = firstSignificant(tokens);
    for (QStringView word : {u"pragma", u"attach", u"detach", u"begin", u"commit", u"end",
                             u"rollback", u"savepoint", u"release", u"vacuum"}) {
        if (isWordAt(tokens, first, word))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> JetSqlTranslator::translateQuery(const QString& jetSql, QString* error)
{
    const Tokens tokens = SqlLexer::tokenize(jetSql);
    Edits edits(tokens.size());
    planDelete(tokens, edits);
    planUpdate(tokens, edits);

    QString out;
    out.reserve(jetSql.size() + 16);
    std::vector<bool> closesIsNull; // one entry per open parenthesis
    // The token count stands for "nothing before", which isSymbolAt answers with false.
    std::size_t previous = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        out += edits.before[i];
        if (edits.drop[i])
            continue;
        const std::size_t next = SqlLexer::nextSignificant(tokens, i);
        // The outer parenthesis keeps the result a single operand, as in "NOT IsNull(x)", and the
        // inner one does the same for an argument such as "a + b". Jumping to the parenthesis also
        // skips blanks before it; its entry on the stack tells the matching ")" what to write.
        if (token.isWord(u"isnull") && isSymbolAt(tokens, next, u"(")) {
            out += QStringLiteral("((");
            closesIsNull.push_back(true);
            i = next;
        } else if (isBooleanWord(tokens, i, previous)) {
            out += token.isWord(u"true") ? QStringLiteral("-1") : QStringLiteral("0");
        } else if (token.isWord(u"mod")) {
            out += QLatin1Char('%');
        } else if (token.isWord(u"in") && isSymbolAt(tokens, next, u"(") &&
                   isSymbolAt(tokens, SqlLexer::nextSignificant(tokens, next), u")")) {
            if (error)
                *error = QStringLiteral("an empty list after IN in: %1").arg(jetSql);
            return std::nullopt;
        } else if (token.isSymbol(u"(")) {
            out += token.text;
            closesIsNull.push_back(false);
        } else if (token.isSymbol(u")")) {
            // For "IsNull(f(x))" the stack holds true, then false. The first ")" pops false and is
            // copied, the second pops true and completes "((f(x)) IS NULL)". An unmatched ")"
            // finds the stack empty and is copied for SQLite to reject.
            const bool isNull = !closesIsNull.empty() && closesIsNull.back();
            if (!closesIsNull.empty())
                closesIsNull.pop_back();
            out += isNull ? QStringLiteral(") IS NULL)") : token.text;
        } else if (token.isSymbol(u"\\")) {
            out += QLatin1Char('/');
        } else if (token.kind == SqlToken::DoubleString) {
            // SQLite reads double quotes as a name first, so a text left in them could silently
            // become a column.
            out += SqlLexer::quoteText(token.stringValue());
        } else {
            out += token.text;
            if (token.kind == SqlToken::Number && i + 1 < tokens.size() &&
                tokens[i + 1].kind == SqlToken::Word)
                out += QLatin1Char(' ');
        }
        // Blanks are not recorded, so "t . True" is still seen as a qualified name.
        if (token.kind != SqlToken::Space)
            previous = i;
    }
    return out;
}

std::optional<JetStatement> JetSqlTranslator::translate(const QString& jetSql, QString* error)
{
    const Tokens tokens = SqlLexer::tokenize(jetSql);
    if (isEngineCommand(tokens)) {
        if (error)
            *error = QStringLiteral("not a statement of the program: %1").arg(jetSql.left(80));
        return std::nullopt;
    }
    QString ddlError;
    // There are three outcomes: a statement, an error text, or neither. Neither means that the
    // tokens are no schema change and are to be translated as a query.
    std::optional<JetStatement> ddl = JetDdlParser::parse(tokens, &ddlError);
    if (ddl)
        return ddl;
    if (!ddlError.isEmpty()) {
        if (error)
            *error = ddlError;
        return std::nullopt;
    }
    const std::optional<QString> sql = translateQuery(jetSql, error);
    if (!sql)
        return std::nullopt;
    // The kind keeps its default, Query, which is what marks the sql field as the one to run.
    JetStatement statement;
    statement.sql = *sql;
    return statement;
}
