#include "db/SqlTemplate.h"

#include <charconv>

namespace {

/// `format` with each "{*}" replaced by what `append` adds to the text for the next parameter.
template <typename Append>
void fill(QString& out, const QString& format, std::span<const SqlParam> params, Append append)
{
    constexpr QStringView placeholder = u"{*}";
    const QStringView text(format);
    // The next "{*}" from `start` on, or -1: its first character looked for alone, which is
    // quicker than the search for the three.
    const auto placeholderFrom = [&](qsizetype start) {
        for (qsizetype at = text.indexOf(placeholder.front(), start); at >= 0;
             at = text.indexOf(placeholder.front(), at + 1)) {
            if (text.mid(at, placeholder.size()) == placeholder)
                return at;
        }
        return qsizetype(-1);
    };
    // Built aside so that `out` may be the format itself.
    QString filled;
    filled.reserve(format.size() + 8 * static_cast<qsizetype>(params.size()));
    qsizetype from = 0;
    auto next = params.begin();
    for (qsizetype at = placeholderFrom(0); at >= 0; at = placeholderFrom(from)) {
        filled += text.mid(from, at - from);
        from = at + placeholder.size();
        if (next != params.end())
            append(filled, *next++);
    }
    filled += text.mid(from);
    out = std::move(filled);
}

} // namespace

void FormatSql(QString& out, const QString& format, std::span<const SqlParam> params)
{
    fill(out, format, params,
        [](QString& filled, const SqlParam& param) { filled += param.ToSqlText(); });
}

void FormatSqlForBinding(QString& out, const QString& format, std::span<const SqlParam> params,
    std::vector<DbValue>& bound)
{
    fill(out, format, params, [&bound](QString& filled, const SqlParam& param) {
        std::optional<DbValue> value = param.ToBoundValue();
        if (!value) {
            filled += param.ToSqlText();
            return;
        }
        bound.push_back(std::move(*value));
        // "?n", the parameter's number: run for every row of a bulk write, so written
        // without a formatting call.
        char number[24];
        const std::to_chars_result end
            = std::to_chars(number, number + sizeof number, bound.size());
        filled += QLatin1Char('?');
        filled += QLatin1StringView(number, end.ptr - number);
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
