/*
 * Transfers drawing settings between configurations, either overwriting the target's or filling
 * only its empty texts, while the target keeps its own owner transit.
 */
#include "model/CJBSTransitUIConfig.h"

void CJBSTransitUIConfig::CopyFrom(const CJBSTransitUIConfig& other)
{
    SetEnglishLanguage(other.GetLanguageFlag());
    m_useCableIds = other.m_useCableIds;
    m_notUseCableIndicator = other.m_notUseCableIndicator;
    m_drawNotesInModules = other.m_drawNotesInModules;
    m_showSpecTable = other.m_showSpecTable;
    m_showProjectName = other.m_showProjectName;
    m_showTransitName = other.m_showTransitName;
    m_unicodeDrawingTexts = other.m_unicodeDrawingTexts;
    m_font = other.m_font;
    m_frameBorder = other.m_frameBorder;
    m_showLegend = other.m_showLegend;
    // The filter gets this configuration's owner, which may be null, rather than the owner of
    // `other`.
    m_productsFilter.CopyFrom(other.m_productsFilter, m_ownerTransit);
}

void CJBSTransitUIConfig::FillEmptyFontAndFrame(const CJBSTransitUIConfig& other)
{
    // Each text is tested separately, so a font already set stays while an empty sheet frame is
    // still filled.
    if (m_font.isEmpty())
        m_font = other.m_font;
    if (m_frameBorder.isEmpty())
        m_frameBorder = other.m_frameBorder;
}
