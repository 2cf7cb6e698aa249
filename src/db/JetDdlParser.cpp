/*
 * Recognises a DDL statement by its first words and fills a JetStatement by walking the tokens
 * once, left to right. parse looks ahead to pick the form, takes the leading words and passes its
 * Cursor on to the parser of that form; CREATE TABLE and ALTER TABLE share parseColumn. A parser
 * that fails returns false with its message in `error`, and parse turns that into nullopt. Since
 * nullopt without a message means "not one of these forms" and `error` is never cleared here, the
 * caller has to pass it in empty.
 */
#include "db/JetDdlParser.h"

namespace {

/// Walks the tokens that are not blanks.
class Cursor {
public:
    explicit Cursor(const std::vector<SqlToken>& tokens)
    {
        // Only pointers are kept, so the caller's vector must outlive the cursor and stay
        // unchanged while it is in use.
        for (const SqlToken& token : tokens) {
            if (token.kind != SqlToken::Space)
                m_tokens.push_back(&token);
        }
    }

    bool atEnd() const { return m_at >= m_tokens.size(); }
    const SqlToken* peek(std::size_t ahead = 0) const
    {
        // Null past the last token, so peekWord and peekSymbol answer false there and callers need
        // no check of their own for the end.
        return m_at + ahead < m_tokens.size() ? m_tokens[m_at + ahead] : nullptr;
    }
    bool peekWord(QStringView word, std::size_t ahead = 0) const
    {
        const SqlToken* token = peek(ahead);
        return token && token->isWord(word);
    }
    bool peekSymbol(QStringView symbol) const
    {
        const SqlToken* token = peek();
        return token && token->isSymbol(symbol);
    }
    /// Consumes `word` when it comes next.
    bool takeWord(QStringView word)
    {
        if (!peekWord(word))
            return false;
        ++m_at;
        return true;
    }
    bool takeSymbol(QStringView symbol)
    {
        if (!peekSymbol(symbol))
            return false;
        ++m_at;
        return true;
    }
    /// Consumes a name; empty when none comes next.
    QString takeName()
    {
        const SqlToken* token = peek();
        if (!token || !token->isName())
            return {};
        ++m_at;
        return token->name();
    }
    // At the end this returns null and does not move, so each caller that uses the token has to
    // test it first.
    const SqlToken* take() { return atEnd() ? nullptr : m_tokens[m_at++]; }
    /// Nothing but ';' remains.
    bool atStatementEnd()
    {
        // Takes the semicolons even when something follows them: for "DROP TABLE t; x" the message
        // of parse then names 'x', not ';'.
        while (takeSymbol(u";")) {
        }
        return atEnd();
    }

private:
    std::vector<const SqlToken*> m_tokens;
    std::size_t m_at = 0;
};

bool fail(QString* error, const QString& text)
{
    // Returns false in every case, so that a parser can report and leave in one statement; a
    // caller that wants no message may pass null.
    if (error)
        *error = text;
    return false;
}

QString found(const SqlToken* token)
{
    return token ? QStringLiteral("'%1'").arg(token->text) : QStringLiteral("the end");
}

// One column definition: name, type [(n)] and its rules, up to a ',' or ')'.
bool parseColumn(Cursor& cursor, JetColumn& column, QString* error)
{
    column.name = cursor.takeName();
    if (column.name.isEmpty())
        return fail(error, QStringLiteral("expected a column name, found %1").arg(found(cursor.peek())));
    // The type is taken unchecked and tested only after the parentheses, so a malformed size is
    // reported before a malformed type.
    const SqlToken* typeWord = cursor.take();
    int size = 0;
    if (cursor.takeSymbol(u"(")) {
        const SqlToken* number = cursor.take();
        if (!number || number->kind != SqlToken::Number || !cursor.takeSymbol(u")"))
            return fail(error, QStringLiteral("expected a size in parentheses after the type of %1")
                                   .arg(column.name));
        // Digits that do not fit an int give 0, which typeFromJetName treats as no size given.
        size = number->text.toInt();
    }
    if (!typeWord || typeWord->kind != SqlToken::Word)
        return fail(error, QStringLiteral("expected the type of %1, found %2")
                               .arg(column.name, found(typeWord)));
    column.type = JetColumn::typeFromJetName(typeWord->text, size, &column.size);
    if (column.type == JetColumn::Unknown)
        return fail(error, QStringLiteral("unknown type %1 of %2").arg(typeWord->text, column.name));
    // Stops before the ',' , ')' or ';' without taking it, since the caller decides whether
    // another column may follow. Rules may come in any order and the last one wins: NOT NULL
    // followed by NULL leaves notNull false.
    while (!cursor.atEnd() && !cursor.peekSymbol(u",") && !cursor.peekSymbol(u")") &&
           !cursor.peekSymbol(u";")) {
        if (cursor.takeWord(u"not")) {
            if (!cursor.takeWord(u"null"))
                return fail(error, QStringLiteral("expected NULL after NOT in %1").arg(column.name));
            column.notNull = true;
        } else if (cursor.takeWord(u"null")) {
            column.notNull = false;
        } else if (cursor.takeWord(u"constraint")) {
            // Only the name is taken; the next turn of the loop reads the clause it belongs to,
            // such as PRIMARY KEY.
            column.constraintName = cursor.takeName();
        } else if (cursor.takeWord(u"primary")) {
            if (!cursor.takeWord(u"key"))
                return fail(error, QStringLiteral("expected KEY after PRIMARY in %1").arg(column.name));
            column.primaryKey = true;
        } else if (cursor.takeWord(u"unique")) {
            column.unique = true;
        } else if (cursor.takeWord(u"default")) {
            // The sign is a token of its own, so it is taken here and put back in front of the
            // value: DEFAULT -1 is stored as "-1".
            const bool negative = cursor.takeSymbol(u"-");
            const SqlToken* value = cursor.take();
            // The value is a single token; one that starts with a symbol, such as a parenthesised
            // expression, is refused.
            if (!value || value->kind == SqlToken::Symbol)
                return fail(error, QStringLiteral("expected a default value for %1").arg(column.name));
            // Jet allows texts in double quotes, which SQLite reads as names first, so such a text
            // is quoted anew; other values pass as they were written.
            column.defaultValue = (negative ? QStringLiteral("-") : QString()) +
                                  (value->kind == SqlToken::DoubleString
                                       ? SqlLexer::quoteText(value->stringValue())
                                       : value->text);
        } else {
            return fail(error, QStringLiteral("unexpected %1 in the definition of %2")
                                   .arg(found(cursor.peek()), column.name));
        }
    }
    return true;
}

bool parseCreateTable(Cursor& cursor, JetStatement& statement, QString* error)
{
    statement.kind = JetStatement::CreateTable;
    statement.table = cursor.takeName();
    if (statement.table.isEmpty() || !cursor.takeSymbol(u"("))
        return fail(error, QStringLiteral("expected a table name and '(' after CREATE TABLE"));
    do {
        // Tested before parseColumn, which starts by taking a name and would report a misleading
        // error about the type. The test runs for each entry, so a constraint after the last
        // column is refused too.
        if (cursor.peekWord(u"constraint") || cursor.peekWord(u"primary"))
            return fail(error, QStringLiteral("table constraints are not supported"));
        JetColumn column;
        if (!parseColumn(cursor, column, error))
            return false;
        statement.columns.push_back(column);
    } while (cursor.takeSymbol(u","));
    if (!cursor.takeSymbol(u")"))
        return fail(error, QStringLiteral("expected ')' at the end of the columns, found %1")
                               .arg(found(cursor.peek())));
    return true;
}

bool parseCreateIndex(Cursor& cursor, JetStatement& statement, QString* error)
{
    statement.kind = JetStatement::CreateIndex;
    statement.name = cursor.takeName();
    if (statement.name.isEmpty() || !cursor.takeWord(u"on"))
        return fail(error, QStringLiteral("expected an index name and ON"));
    statement.table = cursor.takeName();
    if (statement.table.isEmpty() || !cursor.takeSymbol(u"("))
        return fail(error, QStringLiteral("expected a table name and '(' after ON"));
    do {
        const QString column = cursor.takeName();
        if (column.isEmpty())
            return fail(error, QStringLiteral("expected a column name in the index, found %1")
                                   .arg(found(cursor.peek())));
        // indexColumns is a piece of SQL, not a list: (a DESC, b) becomes the two quoted names
        // with " DESC" after the first and ", " between them.
        if (!statement.indexColumns.isEmpty())
            statement.indexColumns += QStringLiteral(", ");
        statement.indexColumns += SqlLexer::quoteName(column);
        // ASC is accepted but not written, since it is SQLite's default order.
        if (cursor.takeWord(u"desc"))
            statement.indexColumns += QStringLiteral(" DESC");
        else
            cursor.takeWord(u"asc");
    } while (cursor.takeSymbol(u","));
    if (!cursor.takeSymbol(u")"))
        return fail(error, QStringLiteral("expected ')' after the index columns"));
    return true;
}

bool parseAlterTable(Cursor& cursor, JetStatement& statement, QString* error)
{
    statement.table = cursor.takeName();
    if (statement.table.isEmpty())
        return fail(error, QStringLiteral("expected a table name after ALTER TABLE"));
    // DROP needs a name alone and returns early; ADD and ALTER go on to read a full column
    // definition.
    if (cursor.takeWord(u"drop")) {
        if (cursor.peekWord(u"constraint"))
            return fail(error, QStringLiteral("DROP CONSTRAINT is not supported"));
        cursor.takeWord(u"column");
        statement.kind = JetStatement::DropColumn;
        statement.column = cursor.takeName();
        if (statement.column.isEmpty())
            return fail(error, QStringLiteral("expected a column name after DROP"));
        return true;
    }
    if (cursor.takeWord(u"add"))
        statement.kind = JetStatement::AddColumn;
    else if (cursor.takeWord(u"alter"))
        statement.kind = JetStatement::AlterColumn;
    else
        return fail(error, QStringLiteral("expected ADD, DROP or ALTER, found %1").arg(found(cursor.peek())));
    // Looks only at the word right after ADD or ALTER, before the optional COLUMN is taken.
    if (cursor.peekWord(u"constraint") || cursor.peekWord(u"primary"))
        return fail(error, QStringLiteral("table constraints are not supported"));
    cursor.takeWord(u"column");
    JetColumn column;
    if (!parseColumn(cursor, column, error))
        return false;
    // ADD and ALTER leave their one definition in `columns`, as CREATE TABLE does, while DROP
    // fills `column`.
    statement.columns.push_back(column);
    return true;
}

} // namespace

std::optional<JetStatement> JetDdlParser::parse(const std::vector<SqlToken>& tokens, QString* error)
{
    Cursor cursor(tokens);
    JetStatement statement;
    bool parsed = false;
    // Nothing is taken until the leading words match a form, so other statements, CREATE VIEW for
    // one, reach the last branch with `error` untouched.
    if (cursor.peekWord(u"create") && cursor.peekWord(u"table", 1)) {
        cursor.take();
        cursor.take();
        parsed = parseCreateTable(cursor, statement, error);
    } else if (cursor.peekWord(u"create") &&
               (cursor.peekWord(u"index", 1) ||
                (cursor.peekWord(u"unique", 1) && cursor.peekWord(u"index", 2)))) {
        cursor.take();
        // Between the two takes of CREATE and INDEX, the optional UNIQUE is consumed here; the
        // order has to follow the statement.
        statement.unique = cursor.takeWord(u"unique");
        cursor.take();
        parsed = parseCreateIndex(cursor, statement, error);
    } else if (cursor.peekWord(u"drop") && cursor.peekWord(u"index", 1)) {
        cursor.take();
        cursor.take();
        statement.kind = JetStatement::DropIndex;
        statement.name = cursor.takeName();
        // ON is read only after a name, so a missing name also leaves the table empty and the one
        // test below covers both.
        if (!statement.name.isEmpty() && cursor.takeWord(u"on"))
            statement.table = cursor.takeName();
        parsed = !statement.table.isEmpty() ||
                 fail(error, QStringLiteral("expected DROP INDEX name ON table"));
    } else if (cursor.peekWord(u"drop") && cursor.peekWord(u"table", 1)) {
        cursor.take();
        cursor.take();
        statement.kind = JetStatement::DropTable;
        statement.table = cursor.takeName();
        parsed = !statement.table.isEmpty() ||
                 fail(error, QStringLiteral("expected a table name after DROP TABLE"));
    } else if (cursor.peekWord(u"alter") && cursor.peekWord(u"table", 1)) {
        cursor.take();
        cursor.take();
        parsed = parseAlterTable(cursor, statement, error);
    } else {
        return std::nullopt;
    }
    if (!parsed)
        return std::nullopt;
    // One call reads one statement: anything but semicolons after it makes the whole parse fail.
    if (!cursor.atStatementEnd()) {
        fail(error, QStringLiteral("unexpected %1 after the statement").arg(found(cursor.peek())));
        return std::nullopt;
    }
    return statement;
}
