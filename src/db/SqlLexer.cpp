/*
 * Cuts SQL text into tokens in one pass from left to right, and converts names and texts to and
 * from their quoted forms. The first character of a token picks its kind, a helper or a short loop
 * finds its end, and the next token starts there. Tokens keep their quotes until name() or
 * stringValue() takes them off; quoteName() and quoteText() put quotes on. No state is kept
 * between calls, and malformed input raises no error here.
 */
#include "db/SqlLexer.h"

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// End of a quoted part that starts at `from` with `close` as its closing character; a
// doubled closing character inside stands for itself when `doubled` is set.
qsizetype quotedEnd(QStringView sql, qsizetype from, QChar close, bool doubled)
{
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // Both characters of a pair are skipped at once, so the second cannot end the part: in
            // 'it''s' the pair at 3 and 4 is passed over and the quote at 6 closes, giving 7.
            if (doubled && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

qsizetype numberEnd(QStringView sql, qsizetype i)
{
    while (i < sql.size() && isDigit(sql[i]))
        ++i;
    if (i < sql.size() && sql[i] == QLatin1Char('.')) {
        ++i;
        while (i < sql.size() && isDigit(sql[i]))
            ++i;
    }
    // An exponent counts only when a digit follows it: "1e5" is one number, while "2e+" ends after
    // the 2 and leaves "e" and "+" to become tokens of their own.
    if (i + 1 < sql.size() && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-'))
            ++j;
        if (j < sql.size() && isDigit(sql[j])) {
            i = j;
            while (i < sql.size() && isDigit(sql[i]))
                ++i;
        }
    }
    return i;
}

const QStringView twoCharSymbols[] = {u"<>", u"<=", u">=", u"!=", u"==", u"||", u"<<", u">>"};

} // namespace

bool SqlToken::isWord(QStringView keyword) const
{
    // A quoted name never matches, so [select] stays a name and is not taken for the keyword.
    return kind == Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
}

QString SqlToken::name() const
{
    if (kind != Quoted)
        return text;
    const QChar close = text.front() == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
    QString inner = text.mid(1);
    // An unterminated token may have no closing character to cut.
    if (inner.endsWith(close))
        inner.chop(1);
    if (close == QLatin1Char('`'))
        inner.replace(QStringLiteral("``"), QStringLiteral("`"));
    return inner;
}

QString SqlToken::stringValue() const
{
    if (text.isEmpty())
        return {};
    const QChar quote = text.front();
    QString inner = text.mid(1);
    if (inner.endsWith(quote))
        inner.chop(1);
    inner.replace(QString(2, quote), QString(quote));
    return inner;
}

std::vector<SqlToken> SqlLexer::tokenize(QStringView sql)
{
    std::vector<SqlToken> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // Whatever no branch claims stays a symbol of one character, so the loop moves on for any
        // input.
        SqlToken::Kind kind = SqlToken::Symbol;
        qsizetype end = i + 1;
        if (c.isSpace()) {
            kind = SqlToken::Space;
            while (end < sql.size() && sql[end].isSpace())
                ++end;
        } else if (c == QLatin1Char('\'')) {
            kind = SqlToken::String;
            end = quotedEnd(sql, i, c, true);
        } else if (c == QLatin1Char('"')) {
            kind = SqlToken::DoubleString;
            end = quotedEnd(sql, i, c, true);
        } else if (c == QLatin1Char('[')) {
            kind = SqlToken::Quoted;
            end = quotedEnd(sql, i, QLatin1Char(']'), false);
        } else if (c == QLatin1Char('`')) {
            kind = SqlToken::Quoted;
            end = quotedEnd(sql, i, c, true);
        } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < sql.size() && isDigit(sql[i + 1]))) {
            kind = SqlToken::Number;
            end = numberEnd(sql, i);
        } else if (isNameStart(c)) {
            kind = SqlToken::Word;
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
        } else {
            for (QStringView symbol : twoCharSymbols) {
                // Pairs are tried before the single character stands, so "<=" is not split into
                // "<" and "=".
                if (sql.mid(i).startsWith(symbol)) {
                    end = i + 2;
                    break;
                }
            }
        }
        tokens.push_back({kind, sql.mid(i, end - i).toString()});
        i = end;
    }
    return tokens;
}

std::size_t SqlLexer::nextSignificant(const std::vector<SqlToken>& tokens, std::size_t i)
{
    // The step comes before the first test, so the token at `i` itself is never the answer.
    for (++i; i < tokens.size() && tokens[i].kind == SqlToken::Space; ++i) {
    }
    return i;
}

bool SqlLexer::sameName(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

QString SqlLexer::quoteName(const QString& name)
{
    // An opening bracket may stay, because tokenize() ends the name at the first closing one.
    QString inner = name;
    // A name cannot hold the closing bracket inside brackets; no name of the system does.
    inner.remove(QLatin1Char(']'));
    return QLatin1Char('[') + inner + QLatin1Char(']');
}

QString SqlLexer::quoteText(const QString& text)
{
    QString inner = text;
    // stringValue() undoes this doubling.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}
