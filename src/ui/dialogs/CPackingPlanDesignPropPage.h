#ifndef KVX_UI_DIALOGS_CPACKINGPLANDESIGNPROPPAGE_H
#define KVX_UI_DIALOGS_CPACKINGPLANDESIGNPROPPAGE_H

#include "fw/CPropertyPage.h"

#include <memory>

class CAttributes;
class CCreateTransitWizardPropSheet;
class CDRNCustomCfgs;
class CDRNStorage;
class CDatabaseId;
class CTechnicalInfo;
class CVGPStatic;
class QComboBox;
class QLabel;
class QPlainTextEdit;

/// Page 3, the last page, of the new-transit wizard: the frame size and the configuration.
/// Each activation starts over from the transit: its placement is undone, every cable or
/// pipe without a module gets one, and the sizes of the frame class that hold the modules
/// and the configurations with enough openings for them are offered. A chosen configuration
/// shows its description and its catalogue drawing and goes into the frame with its sizes;
/// a sleeve it does not take is flagged in red. Finish needs a size and a configuration
/// that takes the chosen sleeve.
class CPackingPlanDesignPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    /// Control ids; each control also carries its id as its object name.
    enum : int {
        SizeCombo = 40203,
        ConfigurationCombo = 40204,
        DescriptionEdit = 40205,
        NoSolutionText = 40208,
        SleeveUnfitText = 40214
    };

    CPackingPlanDesignPropPage(CCreateTransitWizardPropSheet* sheet, CDRNStorage* storage);
    ~CPackingPlanDesignPropPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// Refused (message 40209) without a size or a configuration, and (message 40214, the
    /// red text shown) while the configuration takes no type of the chosen sleeve; otherwise
    /// the sheet builds the transit.
    bool OnWizardFinish() override;

    /// The drawing of the chosen configuration (object name "drawing").
    CVGPStatic* GetDrawing() const { return m_drawing; }

private:
    void buildControls();

    void OnSizeSelChange();
    void OnConfigurationSelChange();

    void FillSizeCombo(CAttributes& frames);
    void FillConfigurationCombo(const CDatabaseId& frameId, CDatabaseId draftId);
    CDatabaseId GetSelectedConfiguration();
    void ShowTechnicalInfo(CTechnicalInfo& configurations, const CDatabaseId& draftId);
    void ShowConfigurationDrawing(CTechnicalInfo& configurations, const CDatabaseId& draftId);
    /// The sleeve takes the configuration's sleeve type; a sleeve the class offers no type of
    /// for the configuration is flagged and kept, and the answer is false.
    bool CheckSleeve(const CDatabaseId& draftId);
    void clearConfiguration();

    CCreateTransitWizardPropSheet* m_sheet;
    CDRNStorage* m_storage;
    std::unique_ptr<CDRNCustomCfgs> m_queries;
    QComboBox* m_sizes = nullptr;
    QComboBox* m_configurations = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_noSolution = nullptr;
    QLabel* m_sleeveUnfit = nullptr;
    CVGPStatic* m_drawing = nullptr;
};

#endif
