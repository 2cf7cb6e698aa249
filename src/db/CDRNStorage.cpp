#include "db/CDRNStorage.h"

#include "platform/StringTable.h"

namespace {

const QString languageProperty = QStringLiteral("LANGUAGE");
constexpr int languageTextId = 10000;

} // namespace

CDRNStorage::CDRNStorage()
    : CMFCDaoDatabase(ProgramBuild)
{
}

void CDRNStorage::CheckLanguageProperty()
{
    QVariant stored;
    bool converted = false;
    if (GetDbProperty(languageProperty, stored) && stored.toInt(&converted) == GetUiLanguageId() && converted)
        return;
    WriteLanguageProperty();
}

void CDRNStorage::WriteLanguageProperty()
{
    SetDbProperty(languageProperty, QVariant::fromValue(GetUiLanguageId()), dbLong);
}

long GetUiLanguageId()
{
    const QString text = StringTable::text(languageTextId);
    qsizetype end = 0;
    while (end < text.size() && text[end].isSpace())
        ++end;
    const qsizetype start = end;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.mid(start, end - start).toLong();
}
