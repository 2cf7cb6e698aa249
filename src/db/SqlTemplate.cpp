#include "db/SqlTemplate.h"

void FormatSql(QString& out, const QString& format, std::span<const SqlParam> params)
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
            filled += (next++)->ToSqlText();
    }
    filled += QStringView(format).mid(from);
    out = filled;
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
