/*
 * Cuts markup and style text into runs, tags, attributes, rows and cells by moving the caller's
 * position through the string, with no state kept between calls. The small skip and find functions
 * carry the tag and attribute readers; FindTag and FindTableEnd carry those for rows and cells.
 * The functions that look for an end start on an opening tag and stop on the closing one, so the
 * row and cell texts do not contain their own closing tags. Names are compared case-sensitively:
 * "<TD" is no cell here.
 */
#include "ui/controls/HtmlTextScanning.h"

namespace {

// Only ASCII counts, so an accented letter is passed over like punctuation. The dot lets ".5"
// start a word, but a sign is not part of one: "-5" is entered at the "5".
bool isWordStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.';
}

} // namespace

bool SkipToWord(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && !isWordStart(text[pos]))
        ++pos;
    return pos < text.size();
}

QChar FindAnyOf(const QString& text, qsizetype& pos, const QString& set)
{
    for (; pos < text.size(); ++pos) {
        if (set.contains(text[pos]))
            return text[pos];
    }
    // Matters only for a position that began past the end, such as the size + 1 that
    // NextTextAndTag leaves after a final "<"; it is brought back to the size.
    pos = text.size();
    return QChar();
}

QChar SkipAnyOf(const QString& text, qsizetype& pos, const QString& set)
{
    while (pos < text.size() && set.contains(text[pos]))
        ++pos;
    return pos < text.size() ? text[pos] : QChar();
}

bool SkipToColon(const QString& text, qsizetype& pos)
{
    SkipAnyOf(text, pos, QStringLiteral(" "));
    if (pos < text.size() && text[pos] == u':') {
        ++pos;
        return true;
    }
    return false;
}

QString ReadPropertyValue(const QString& text, qsizetype& pos, const QString& terminators)
{
    if (!SkipToColon(text, pos))
        return QString();
    // A null character here means the end of the text, so this test also guards the access to
    // text[pos] below.
    if (SkipAnyOf(text, pos, QStringLiteral(" ")).isNull())
        return QString();
    if (text[pos] == u'"') {
        const qsizetype close = text.indexOf(u'"', pos + 1);
        // Without a closing quote the position stays on the opening one.
        if (close < 0)
            return QString();
        const QString value = text.mid(pos + 1, close - pos - 1);
        pos = close + 1;
        return value;
    }
    const qsizetype start = pos;
    // The terminator is not consumed; the position is left on it for the caller.
    FindAnyOf(text, pos, terminators);
    return text.mid(start, pos - start);
}

QString NextTextAndTag(const QString& text, qsizetype& pos, QString& tag)
{
    tag.clear();
    const qsizetype start = pos;
    qsizetype open = text.indexOf(u'<', pos);
    if (open < 0)
        open = text.size();
    QString run = text.mid(start, open - start);
    pos = open;
    if (open >= text.size())
        return run;
    // "a<<b" returns "a<" with an empty tag and the position on "b", so an empty tag does not mean
    // that the text has ended. After a final single "<" the position is one past the size, so
    // callers must compare with "<" or ">=", not with "==".
    if (open + 1 == text.size() || text[open + 1] == u'<') {
        run += u'<';
        pos = open + 2;
        return run;
    }
    tag = ReadTagBody(text, pos);
    return run;
}

QString ReadTagBody(const QString& text, qsizetype& pos)
{
    const qsizetype close = text.indexOf(u'>', pos + 1);
    // Only the "<" is passed, which guarantees progress: the rest, such as the ">" of "<>", is
    // read as plain text by the next call.
    if (close < 0 || close == pos + 1) {
        ++pos;
        return QString();
    }
    const QString body = text.mid(pos + 1, close - pos - 1);
    pos = close + 1;
    return body;
}

QString SplitTagName(QString& tag)
{
    qsizetype pos = 0;
    // "font color=red" is cut to "font" and returns "color=red"; "a=b" is cut to "a" and returns
    // "=b".
    FindAnyOf(tag, pos, QStringLiteral(" ="));
    if (pos >= tag.size())
        return QString();
    // Copied before the truncation, which removes these characters from `tag`.
    QString parameters = tag.mid(pos);
    tag.truncate(pos);
    qsizetype start = 0;
    SkipAnyOf(parameters, start, QStringLiteral(" "));
    return parameters.mid(start);
}

QString NextAttribute(const QString& text, qsizetype& pos, QString& name)
{
    name.clear();
    if (!SkipToWord(text, pos))
        return QString();
    const qsizetype start = pos;
    FindAnyOf(text, pos, QStringLiteral(" ="));
    name = text.mid(start, pos - start);
    // An attribute without "=" ends here with the position on the next word: in "nowrap width=5"
    // the first call gives "nowrap" and no value, the second "width" and "5".
    if (SkipAnyOf(text, pos, QStringLiteral(" ")) != u'=')
        return QString();
    const QChar first = SkipAnyOf(text, pos, QStringLiteral(" ="));
    if (first.isNull())
        return QString();
    if (first == u'"' || first == u'\'') {
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside. Without a closing quote the rest of the text is the value, unlike in
        // ReadPropertyValue, which then returns nothing.
        qsizetype close = text.indexOf(first, pos + 1);
        if (close < 0)
            close = text.size();
        const QString value = text.mid(pos + 1, close - pos - 1);
        // `close` may have been set to the size above; the minimum keeps the position from passing
        // it.
        pos = qMin(close + 1, text.size());
        return value;
    }
    const qsizetype valueStart = pos;
    FindAnyOf(text, pos, QStringLiteral(" "));
    const QString value = text.mid(valueStart, pos - valueStart);
    pos = qMin(pos + 1, text.size());
    return value;
}

bool FindTag(const QString& text, qsizetype& pos, const QString& name)
{
    const QString wanted = u'<' + name;
    for (qsizetype from = pos; from < text.size();) {
        const qsizetype found = text.indexOf(wanted, from);
        if (found < 0)
            break;
        if (found > 0 && text[found - 1] == u'<') {
            // Goes on behind the escaped "<" and the first character of the name, so the same
            // place is not found again.
            from = found + 2;
            continue;
        }
        pos = found;
        return true;
    }
    pos = text.size();
    return false;
}

void FindTableEnd(const QString& text, qsizetype& pos)
{
    // Openings and closings are searched from separate positions, and openings before the next
    // closing are counted first. In "<table><table></table></table>" the opening at 7 raises the
    // depth to 2, the closing at 14 lowers it to 1, and the one at 22 ends the search.
    qsizetype openFrom = pos + 7;
    qsizetype closeFrom = pos + 7;
    int depth = 1;
    for (;;) {
        const qsizetype close = closeFrom < text.size() ? text.indexOf(QStringLiteral("</table"), closeFrom) : -1;
        if (close < 0) {
            pos = text.size();
            return;
        }
        const qsizetype open = openFrom < text.size() ? text.indexOf(QStringLiteral("<table"), openFrom) : -1;
        if (open >= 0 && open < close) {
            ++depth;
            openFrom = open + 7;
            continue;
        }
        if (--depth == 0) {
            pos = close;
            return;
        }
        closeFrom = close + 8;
    }
}

void FindRowEnd(const QString& text, qsizetype& pos)
{
    int depth = 1;
    qsizetype from = pos + 4;
    for (;;) {
        qsizetype open = from;
        qsizetype close = from;
        qsizetype table = from;
        // A failed FindTag leaves its position at the end of the text, so the comparisons below
        // also hold when one of the tags is missing.
        const bool opens = FindTag(text, open, QStringLiteral("tr"));
        const bool closes = FindTag(text, close, QStringLiteral("/tr"));
        if (!opens && !closes) {
            pos = text.size();
            return;
        }
        // A table that starts before the next row tag is skipped whole; otherwise its rows would
        // be counted as rows of this one.
        if (FindTag(text, table, QStringLiteral("table")) && table < open && table < close) {
            FindTableEnd(text, table);
            from = table + 6;
        } else if (opens && open < close) {
            ++depth;
            from = open + 4;
        } else if (--depth == 0) {
            pos = close;
            return;
        } else {
            from = close + 5;
        }
    }
}

void FindCellEnd(const QString& text, qsizetype& pos)
{
    for (qsizetype from = pos + 4;;) {
        qsizetype close = from;
        qsizetype table = from;
        // The result can be ignored: without a "</td" the position is the end of the text, which
        // is then the cell's end.
        FindTag(text, close, QStringLiteral("/td"));
        if (!FindTag(text, table, QStringLiteral("table")) || table > close) {
            pos = close;
            return;
        }
        // The search for "</td" starts again behind the nested table, so the end of an inner cell
        // is not taken for this one's.
        FindTableEnd(text, table);
        from = table + 7;
    }
}

QStringList TableRowTexts(const QString& table, qsizetype pos, qsizetype limit)
{
    QStringList rows;
    // The limit is tested first, so 0 searches nothing. `pos` is a copy, and the caller's position
    // does not move.
    while (rows.size() < limit && FindTag(table, pos, QStringLiteral("tr"))) {
        qsizetype end = pos;
        FindRowEnd(table, end);
        rows << table.mid(pos, end - pos);
        pos = end;
    }
    return rows;
}

QStringList TableCellTexts(const QString& row, qsizetype pos)
{
    QStringList cells;
    for (;;) {
        qsizetype cell = pos;
        qsizetype rowEnd = pos;
        // A "</tr" before the next cell ends the list, so "<tr><td>a</td></tr><tr><td>b" gives
        // just "<td>a" when read from the start.
        if (!FindTag(row, cell, QStringLiteral("td")) || (FindTag(row, rowEnd, QStringLiteral("/tr")) && rowEnd < cell))
            return cells;
        qsizetype end = cell;
        FindCellEnd(row, end);
        cells << row.mid(cell, end - cell);
        pos = end;
    }
}

QString ReadOpeningTag(const QString& text, qsizetype& pos)
{
    QString tag;
    // With the position on "<" the text before the tag is empty, so the returned run is dropped.
    NextTextAndTag(text, pos, tag);
    return SplitTagName(tag);
}
