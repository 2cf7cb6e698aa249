#ifndef KVX_MODEL_CJBSTRANSITUICONFIG_H
#define KVX_MODEL_CJBSTRANSITUICONFIG_H

#include "model/CJBSBaseUIConfig.h"
#include "model/CJBSProductsFilter.h"

#include <QString>

class CJBSTransit;

/// The drawing options of one transit (labels, tables, font, sheet frame) with the
/// transit's products filter.
class CJBSTransitUIConfig : public CJBSBaseUIConfig {
public:
    /// `ownerTransit` (not owned) may be null: the project's new-transit defaults and the
    /// application default belong to no transit.
    explicit CJBSTransitUIConfig(CJBSTransit* ownerTransit = nullptr)
        : m_ownerTransit(ownerTransit)
    {
    }

    CJBSTransit* GetOwnerTransit() const { return m_ownerTransit; }

    CJBSProductsFilter& GetProductsFilter() { return m_productsFilter; }
    const CJBSProductsFilter& GetProductsFilter() const { return m_productsFilter; }

    /// Label cables with their journal ids.
    bool GetUseCableIds() const { return m_useCableIds; }
    void SetUseCableIds(bool use) { m_useCableIds = use; }
    bool GetNotUseCableIndicator() const { return m_notUseCableIndicator; }
    void SetNotUseCableIndicator(bool notUse) { m_notUseCableIndicator = notUse; }
    bool GetShowSpecTable() const { return m_showSpecTable; }
    void SetShowSpecTable(bool show) { m_showSpecTable = show; }
    /// Draw the full notes inside the modules.
    bool GetDrawNotesInModules() const { return m_drawNotesInModules; }
    void SetDrawNotesInModules(bool draw) { m_drawNotesInModules = draw; }
    bool GetShowTransitName() const { return m_showTransitName; }
    void SetShowTransitName(bool show) { m_showTransitName = show; }
    bool GetShowProjectName() const { return m_showProjectName; }
    void SetShowProjectName(bool show) { m_showProjectName = show; }
    /// Write the drawing texts as Unicode.
    bool GetUnicodeDrawingTexts() const { return m_unicodeDrawingTexts; }
    void SetUnicodeDrawingTexts(bool unicode) { m_unicodeDrawingTexts = unicode; }
    bool GetShowLegend() const { return m_showLegend; }
    void SetShowLegend(bool show) { m_showLegend = show; }
    /// Meaningful only in the application default, which the drawing views read and toggle;
    /// never copied.
    bool GetShowHiddenLines() const { return m_showHiddenLines; }
    void SetShowHiddenLines(bool show) { m_showHiddenLines = show; }

    /// The font name of the drawing texts.
    QString GetFont() const { return m_font; }
    void SetFont(const QString& font) { m_font = font; }
    /// The file name of the sheet-frame drawing.
    QString GetFrameBorder() const { return m_frameBorder; }
    void SetFrameBorder(const QString& frameBorder) { m_frameBorder = frameBorder; }

    /// Copies `other`'s language, drawing options, font and sheet frame, and its filter with
    /// this configuration's owner transit as the filter's owner. The owner itself stays.
    void CopyFrom(const CJBSTransitUIConfig& other);
    /// Fills an empty font, then an empty sheet frame, from `other`; nothing else changes.
    void FillEmptyFontAndFrame(const CJBSTransitUIConfig& other);

private:
    CJBSTransit* m_ownerTransit;
    CJBSProductsFilter m_productsFilter;
    bool m_useCableIds = false;
    bool m_notUseCableIndicator = false;
    bool m_showSpecTable = true;
    bool m_drawNotesInModules = false;
    bool m_showTransitName = true;
    bool m_showProjectName = true;
    bool m_unicodeDrawingTexts = true;
    bool m_showLegend = true;
    bool m_showHiddenLines = false;
    QString m_font;
    QString m_frameBorder;
};

#endif
