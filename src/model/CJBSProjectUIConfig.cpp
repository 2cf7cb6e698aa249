/*
 * Supplies fallback separators for a project's settings and copies settings from one object to
 * another. An empty stored separator counts as unset, and the getters resolve it on each read, so
 * the field itself can stay empty.
 */
#include "model/CJBSProjectUIConfig.h"

namespace {

QString orDefault(const QString& text, const char* builtInDefault)
{
    return text.isEmpty() ? QString::fromLatin1(builtInDefault) : text;
}

} // namespace

QString CJBSProjectUIConfig::GetCsvFieldsSeparator() const
{
    return orDefault(m_csvFieldsSeparator, ";");
}

QString CJBSProjectUIConfig::GetScalePrecisionSeparator() const
{
    return orDefault(m_scalePrecisionSeparator, ",");
}

QString CJBSProjectUIConfig::GetTransitsInRouteSeparator() const
{
    return orDefault(m_transitsInRouteSeparator, "-");
}

void CJBSProjectUIConfig::CopyFrom(const CJBSProjectUIConfig& other)
{
    SetEnglishLanguage(other.GetLanguageFlag());
    // Reading through the getters stores resolved text: an unset separator in `other` arrives here
    // as an explicit ";" and no longer as empty.
    m_csvFieldsSeparator = other.GetCsvFieldsSeparator();
    m_scalePrecisionSeparator = other.GetScalePrecisionSeparator();
    m_transitsInRouteSeparator = other.GetTransitsInRouteSeparator();
    m_topVariationDiam = other.m_topVariationDiam;
    m_modulesEmcType = other.m_modulesEmcType;
    m_cablesJournalFormat = other.m_cablesJournalFormat;
    m_cablesJournalMinSpace = other.m_cablesJournalMinSpace;
    m_useCustomSeparators = other.m_useCustomSeparators;
    m_massOperationType = other.m_massOperationType;
}
