#ifndef KVX_UI_VIEWS_CDOCDXFFRAMEFORM_H
#define KVX_UI_VIEWS_CDOCDXFFRAMEFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

#include <functional>
#include <string>
#include <vector>

class CJBSTransit;
class CJBSTransitUIConfig;
class CVGPStatic;
class DxfFileList;
class QCheckBox;
class QComboBox;
class QRadioButton;

/// The page of a transit's drawing options (its documentation node): the language of the
/// drawing texts, the sheet frame and the font, and what the drawing shows, with a preview of
/// the chosen sheet frame in the chosen font. Check boxes and radio buttons write into the
/// transit at once and mark it modified; the two boxes are stored when the page is left,
/// which also makes the options the program's defaults for new transits.
class CDocDxfFrameForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids (also the object names).
    enum : int {
        HeaderText = 11517,
        FrameLabel = 11518,
        FrameCombo = 11516,
        FontCombo = 11531,
        FontLabel = 11532,
        RussianRadio = 11549,
        EnglishRadio = 11550,
        UseCableIdsCheck = 11520,
        NotUseCableIndicatorCheck = 11535,
        ShowSpecTableCheck = 11528,
        NotesOutsideRadio = 11533,
        NotesInModulesRadio = 11534,
        ShowProjectNameCheck = 11529,
        ShowTransitNameCheck = 11530,
        UnicodeTextsCheck = 11547,
        ShowLegendCheck = 11536,
        Preview = 0xFFFF
    };

    /// `frames` lists the sheet frames; `defaults` is the program's drawing options, which
    /// fill an empty font or sheet frame and take the options when the page is left. Neither
    /// is owned.
    CDocDxfFrameForm(const DxfFileList* frames, CJBSTransitUIConfig* defaults);

    /// The boxes' sheet frame and font into the transit, then the transit's options (but
    /// the language) into the program's defaults and its font into the project's defaults
    /// for new transits.
    void SaveToModel(int hint) override;
    /// Shows the options of the transit, its empty font or sheet frame filled from the
    /// program's defaults.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    /// A font's name as the font box shows it: without folder and without the part from the
    /// last '.' on.
    static QString GetFontDisplayName(const std::string& name);

    CJBSTransit* GetTransit() const { return m_transit; }
    CVGPStatic* GetPreview() const { return m_preview; }

private:
    /// A check box showing one yes-no option of the transit, which a click toggles.
    struct ToggledOption {
        QCheckBox* check;
        bool (CJBSTransitUIConfig::*get)() const;
        void (CJBSTransitUIConfig::*set)(bool);
    };
    /// The check boxes that toggle just their own option (the cable ids' box also clears the
    /// option under it).
    std::vector<ToggledOption> toggledOptions() const;
    void FillFontList();
    /// Shows the chosen sheet frame in the chosen font, without its legend (unless shown),
    /// its title-block tags and its construction layers.
    void RefreshPreview();
    /// Sets every control from the transit's options.
    void showOptions();
    /// Runs `change` on the transit's options, shows them again and marks the transit
    /// modified; nothing without a transit.
    void changeOptions(const std::function<void(CJBSTransitUIConfig&)>& change);
    /// Marks the transit and the project modified; nothing without a transit.
    void markModified();
    QCheckBox* addCheck(int id, const QString& text);
    QRadioButton* addRadio(int id, const QString& text);

    const DxfFileList* m_frames;
    CJBSTransitUIConfig* m_defaults;
    QComboBox* m_frameBox;
    QComboBox* m_fontBox;
    CVGPStatic* m_preview;
    QRadioButton* m_russian;
    QRadioButton* m_english;
    QCheckBox* m_useCableIds;
    QCheckBox* m_notUseCableIndicator;
    QCheckBox* m_showSpecTable;
    QRadioButton* m_notesOutside;
    QRadioButton* m_notesInModules;
    QCheckBox* m_showProjectName;
    QCheckBox* m_showTransitName;
    QCheckBox* m_unicodeTexts;
    QCheckBox* m_showLegend;
    CJBSTransit* m_transit = nullptr;
};

#endif
