#include "db/TemplateStatements.h"

#include "db/ChangeTranslation.h"
#include "db/SqlTemplate.h"

#include <algorithm>

namespace {

constexpr qsizetype maxTranslatedStatements = 256;

} // namespace

bool TemplateStatements::isLastFormat(const QString& format) const
{
    // A literal keeps its address for the whole run; any other text is kept alive by
    // m_lastFormat, so its data is the same only while it is the same string.
    if (!format.data_ptr().isMutable() && !m_lastFormat.data_ptr().isMutable())
        return format.constData() == m_lastFormat.constData() && format.size() == m_lastFormat.size();
    return format.isSharedWith(m_lastFormat);
}

QString TemplateStatements::sqlOf(const QString& format, std::span<const SqlParam> params,
                                  std::vector<DbValue>& bound)
{
    // With every parameter bound, the filled text depends on the template and the number of
    // parameters alone.
    const bool allBound = std::all_of(params.begin(), params.end(), [](const SqlParam& param) {
        return param.GetKind() == SqlParam::Text || param.GetKind() == SqlParam::Long
               || param.GetKind() == SqlParam::Id;
    });
    if (allBound && isLastFormat(format) && params.size() == m_lastParamCount) {
        for (std::size_t i = 0; i < m_lastBoundCount; ++i)
            bound.push_back(*params[i].ToBoundValue());
        return m_lastSql;
    }
    const std::size_t boundBefore = bound.size();
    QString jet;
    FormatSqlForBinding(jet, format, params, bound);
    auto translated = m_translated.constFind(jet);
    if (translated == m_translated.constEnd()) {
        QString sql = TranslatedChange(jet);
        if (m_translated.size() >= maxTranslatedStatements)
            m_translated.clear();
        translated = m_translated.insert(jet, std::move(sql));
    }
    if (allBound) {
        m_lastFormat = format;
        m_lastParamCount = params.size();
        m_lastSql = translated.value();
        m_lastBoundCount = bound.size() - boundBefore;
    }
    return translated.value();
}
