/*
 * Rewrites a pattern with brace groups into ordinary regular expression syntax, compiles it and
 * returns the last group of the first match. An empty result doesn't tell a failed search from a
 * group that matched nothing.
 */
#include "platform/FindRegexGroup.h"

#include <QRegularExpression>

namespace {

/// `pattern` with its group braces made parentheses; other parentheses stay as they are.
QString withParenthesisGroups(const QString& pattern)
{
    QString result;
    result.reserve(pattern.size());
    bool escaped = false;
    bool inClass = false;
    for (const QChar c : pattern) {
        if (escaped) {
            escaped = false;
        } else if (c == QLatin1Char('\\')) {
            escaped = true;
        } else if (inClass) {
            inClass = c != QLatin1Char(']');
        } else if (c == QLatin1Char('[')) {
            inClass = true;
        } else if (c == QLatin1Char('{')) {
            // "V: {[0-9.]+}" becomes "V: ([0-9.]+)". Unescaped braces always turn into a group, so
            // a repeat count such as "a{2}" can't be written: it becomes "a(2)".
            result += QLatin1Char('(');
            continue;
        } else if (c == QLatin1Char('}')) {
            result += QLatin1Char(')');
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace

QString FindRegexGroup(const QString& pattern, const QString& text, bool caseSensitive)
{
    if (pattern.isEmpty())
        return QString();
    const QRegularExpression expression(withParenthesisGroups(pattern),
        caseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        return QString();
    const QRegularExpressionMatch match = expression.match(text);
    // With no groups captureCount() is 0, and captured(0) is the whole match. Plain parentheses
    // count too: "{a}(b)" yields "b".
    return match.hasMatch() ? match.captured(expression.captureCount()) : QString();
}
