#ifndef KVX_UI_DIALOGS_CPACKINGPLANDESIGNPROPPAGE_H
#define KVX_UI_DIALOGS_CPACKINGPLANDESIGNPROPPAGE_H

#include "db/CDatabaseId.h"
#include "fw/CPropertyPage.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CAttributes;
class CCreateTransitWizardPropSheet;
class CDRNCustomCfgs;
class CDRNStorage;
class CTechnicalInfo;
class CVGPStatic;
class QComboBox;
class QLabel;
class QPlainTextEdit;

/// Page 3, the last page, of the new-transit wizard: the frame size and the configuration.
/// Each activation starts over from the transit: its placement is undone, every cable or
/// pipe without a module gets one, and the sizes of the frame class that hold the modules in
/// a configuration with enough openings for them, and those configurations, are offered. A
/// chosen configuration shows its description and its catalogue drawing and goes into the
/// frame with its sizes; a sleeve it does not take is flagged in red, also when the page is
/// shown again after another sleeve was chosen. Another size shows no configuration until
/// one of its own is chosen. Finish needs a size and a configuration that takes the chosen
/// sleeve.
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

    /// The configurations of a frame in the transit's frame material.
    struct Configurations {
        /// Whether the catalogue has any.
        bool listed = false;
        /// Name and id of those with openings for all of the transit's modules, in the
        /// catalogue's order.
        std::vector<std::pair<QString, CDatabaseId>> withRoom;
    };
    /// The configurations of frame `frameId`, the modules tried in configuration `draftId`,
    /// else in the frame's first one.
    Configurations ConfigurationsWithRoom(const CDatabaseId& frameId, const CDatabaseId& draftId) const;
    void FillSizeCombo(CAttributes& frames);
    void FillConfigurationCombo(const CDatabaseId& frameId, CDatabaseId draftId);
    CDatabaseId GetSelectedConfiguration();
    void ShowTechnicalInfo(CTechnicalInfo& configurations, const CDatabaseId& draftId);
    void ShowConfigurationDrawing(CTechnicalInfo& configurations, const CDatabaseId& draftId);
    /// The sleeve takes the configuration's sleeve type; a sleeve the class offers no type of
    /// for the configuration is flagged and kept, and the answer is false.
    bool CheckSleeve(const CDatabaseId& draftId);
    /// Shows no configuration: no description, no drawing, no sleeve flag.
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
