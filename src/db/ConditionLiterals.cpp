#include "db/ConditionLiterals.h"

#include "db/SqlLexer.h"

#include <optional>

namespace {

/// Literals taken out at most; the rest of a longer list (the ids of an IN) keep their text.
constexpr std::size_t maxLiterals = 16;

/// The whole number `token` writes, when it is one within the range of integers.
std::optional<std::int64_t> wholeNumber(const SqlToken& token)
{
    if (token.kind != SqlToken::Number)
        return std::nullopt;
    for (const QChar c : token.text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = token.text.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

bool isAnyWord(const SqlToken& token, std::initializer_list<QStringView> words)
{
    for (const QStringView word : words) {
        if (token.isWord(word))
            return true;
    }
    return false;
}

/// The tokens [first, last) of the condition of `tokens`: the whole text, or of a query the
/// clause after its WHERE; empty (first == last) when a query has no WHERE.
std::pair<std::size_t, std::size_t> conditionOf(const std::vector<SqlToken>& tokens)
{
    std::size_t start = 0;
    while (start < tokens.size() && tokens[start].kind == SqlToken::Space)
        ++start;
    if (start == tokens.size() || !tokens[start].isWord(u"select"))
        return {0, tokens.size()};
    std::size_t first = tokens.size();
    int depth = 0;
    for (std::size_t i = start; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        else if (depth == 0 && first == tokens.size() && token.isWord(u"where"))
            first = i + 1;
        else if (depth == 0 && first < tokens.size()
                 && isAnyWord(token, {u"order", u"group", u"having", u"limit", u"union", u"intersect",
                                      u"except", u"window"}))
            return {first, i};
    }
    return {first, tokens.size()};
}

} // namespace

ConditionLiterals::ConditionLiterals(const QString& sql)
    : m_shape(sql)
{
    const std::vector<SqlToken> tokens = SqlLexer::tokenize(sql);
    const auto [first, last] = conditionOf(tokens);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Parameters of the text's own would clash; in a subquery a number may stand for a
        // column ("order by 1").
        if (tokens[i].isSymbol(u"?") || (i >= first && i < last && tokens[i].isWord(u"select")))
            return;
    }
    QString shape;
    shape.reserve(sql.size());
    std::vector<DbValue> values;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        std::optional<DbValue> value;
        if (i >= first && i < last && values.size() < maxLiterals) {
            if (token.kind == SqlToken::String)
                value = DbValue::fromText(token.stringValue());
            else if (const std::optional<std::int64_t> number = wholeNumber(token))
                value = DbValue::fromInteger(*number);
        }
        if (!value) {
            shape += token.text;
            continue;
        }
        values.push_back(std::move(*value));
        shape += QStringLiteral("?%1").arg(values.size());
    }
    m_shape = std::move(shape);
    m_values = std::move(values);
}
