/*
 * Builds a numbered list under a heading, or nothing when no text has content.
 */
#include "model/FormatNumberedList.h"

#include <algorithm>

QString FormatNumberedList(const QStringList& texts, const QString& prefix)
{
    // Also true for an empty list. An empty text among filled ones keeps its number.
    if (std::all_of(texts.begin(), texts.end(), [](const QString& text) { return text.isEmpty(); }))
        return QString();
    QString result = prefix;
    for (qsizetype i = 0; i < texts.size(); ++i)
        result += QLatin1Char('\n') + QString::number(i + 1) + QLatin1String(". ") + texts[i];
    return result;
}
