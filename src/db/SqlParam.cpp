/*
 * Gives a parameter either as SQL text or as a value to bind, chosen by its kind.
 * FormatSqlForBinding asks for the bound value first and falls back on the text when there is
 * none; FormatSql uses the text alone.
 */
#include "db/SqlParam.h"

#include "platform/NumberText.h"

QString SqlParam::ToSqlText() const
{
    switch (m_kind) {
    case Text: {
        QString quoted = m_text;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    case Long:
        return QString::number(m_value);
    case Double:
        return NumberText::fixedQ(m_number, 2);
    case Id:
        return QString::number(m_id.GetValue());
    case IdList: {
        QString list;
        // An empty list gives an empty text.
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            list += i == 0 ? QStringLiteral(" ") : QStringLiteral(", ");
            list += QString::number(m_ids[i].GetValue());
        }
        return list;
    }
    }
    return {};
}

std::optional<DbValue> SqlParam::ToBoundValue() const
{
    switch (m_kind) {
    case Text:
        // Quotes are not doubled here, since a bound text is not parsed as SQL.
        return DbValue::fromText(m_text);
    case Long:
        return DbValue::fromInteger(m_value);
    case Id:
        return DbValue::fromInteger(m_id.GetValue());
    default:
        return std::nullopt;
    }
}
