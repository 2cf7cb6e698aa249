/*
 * Picks a string by language and fills in its first placeholder.
 */
#include "reports/ReportText.h"

#include "platform/StringTable.h"

QString ReportText::Load(bool russian) const
{
    return StringTable::text(russian ? russianId : englishId);
}

QString ReportText::FormatText(bool russian, const QString& argument) const
{
    QString text = Load(russian);
    const qsizetype placeholder = text.indexOf(QStringLiteral("%s"));
    // Only the first "%s" is replaced; a text without one drops the argument.
    if (placeholder >= 0)
        text.replace(placeholder, 2, argument);
    return text;
}
