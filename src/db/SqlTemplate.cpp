#include "db/SqlTemplate.h"

namespace {

/// `format` with each "{*}" replaced by what `text` makes of the next parameter.
template <typename Text>
void fill(QString& out, const QString& format, std::span<const SqlParam> params, Text text)
{
    static const QString placeholder = QStringLiteral("{*}");
    // Built aside so that `out` may be the format itself.
    QString filled;
    qsizetype from = 0;
    auto next = params.begin();
    for (qsizetype at = format.indexOf(placeholder); at >= 0;
         at = format.indexOf(placeholder, from)) {
        filled += QStringView(format).mid(from, at - from);
        from = at + placeholder.size();
        if (next != params.end())
            filled += text(*next++);
    }
    filled += QStringView(format).mid(from);
    out = filled;
}

} // namespace

void FormatSql(QString& out, const QString& format, std::span<const SqlParam> params)
{
    fill(out, format, params, [](const SqlParam& param) { return param.ToSqlText(); });
}

void FormatSqlForBinding(QString& out, const QString& format, std::span<const SqlParam> params,
    std::vector<DbValue>& bound)
{
    fill(out, format, params, [&bound](const SqlParam& param) {
        std::optional<DbValue> value = param.ToBoundValue();
        if (!value)
            return param.ToSqlText();
        bound.push_back(std::move(*value));
        return QStringLiteral("?%1").arg(bound.size());
    });
}

void BuildSelect(QString& out, const QString& fields, const QString& table,
                 const QString& condition, bool distinct)
{
    out = QStringLiteral("select ");
    if (distinct)
        out += QStringLiteral(" distinct ");
    out += fields;
    out += QStringLiteral(" from ");
    if (table.indexOf(QLatin1Char(',')) < 1)
        out += QLatin1Char('[') + table + QLatin1Char(']');
    else
        out += table;
    if (!condition.isEmpty())
        out += QStringLiteral(" where ") + condition;
}

QString AppendSqlClause(const QString& base, const QString& clause)
{
    return base + clause;
}
