#ifndef KVX_UI_DIALOGS_CFRAMEDESIGNPROPPAGE_H
#define KVX_UI_DIALOGS_CFRAMEDESIGNPROPPAGE_H

#include "fw/CPropertyPage.h"

#include <memory>
#include <vector>

class CCreateTransitWizardPropSheet;
class CDRNCustomCfgs;
class CDRNStorage;
class CDatabaseId;
class CJpgStatic;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/// Page 1 of the new-transit wizard: the transit's name, what it routes, the wall type, the
/// installation type and the material (three groups of radio buttons that narrow each other
/// through the catalogue), the Ex, EMC and fire-resistance requirements, and the frame class
/// and sleeve with their pictures. A radio button that a later choice disabled comes back
/// checked as soon as it is allowed again. Next checks the entries and writes them into the
/// transit.
class CFrameDesignPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    /// Control ids; each control also carries its id as its object name.
    enum : int {
        NameEdit = 40168,
        CablesCheck = 40211,
        PipesCheck = 40212,
        PlasticCheck = 40197,
        PlasticLabel = 40198,
        FirstMaterialRadio = 14500,
        LastMaterialRadio = 14505,
        FirstWallTypeRadio = 14515,
        LastWallTypeRadio = 14520,
        FirstInstallationTypeRadio = 14530,
        WeldingRadio = 14531,
        LastInstallationTypeRadio = 14534,
        GalvanizedSteelRadio = 14502,
        ExCheck = 13998,
        EmcCheck = 13997,
        FireCheck = 14089,
        FrameCombo = 14054,
        SleeveCombo = 40159,
        NoSolutionText = 40208
    };
    CFrameDesignPropPage(CCreateTransitWizardPropSheet* sheet, CDRNStorage* storage);
    ~CFrameDesignPropPage() override;

    bool OnInitDialog() override;
    /// Next only; the frame classes, the frame picture and the first choices brought up to
    /// date with the transit and the wizard's choices.
    bool OnSetActive() override;
    /// The checks of the name, the routed objects, the class and a name another transit has
    /// (in any letter case); then the choices go into the transit.
    int OnWizardNext() override;

    /// The pictures of the chosen frame class and sleeve (object names "framePicture" and
    /// "sleevePicture").
    CJpgStatic* GetFramePicture() const { return m_framePicture; }
    CJpgStatic* GetSleevePicture() const { return m_sleevePicture; }

private:
    void buildControls();

    // The groups of controls.
    void OnRoutedObjectsClicked();
    void OnMaterialClicked();
    void OnWallTypeClicked();
    void OnInstallationTypeClicked();
    void OnRequirementsClicked();
    void OnFrameSelChange();
    void OnSleeveSelChange();

    /// The checked radio of `group`; 0 when none is.
    static int GetCheckedRadio(const QButtonGroup* group);
    /// The installation types, materials and wall types the wizard's choices allow, as radios.
    std::vector<int> allowedInstallationRadios() const;
    std::vector<int> allowedMaterialRadios() const;
    std::vector<int> allowedWallTypeRadios() const;
    /// The wall types the choices allow, and only the chosen installation type, offered
    /// again from scratch with the remembered choices.
    void offerWallTypesAndInstallation();
    /// Welding disables galvanized steel.
    void disableGalvanizedWhenWelding();

    void InitSelections();
    void UpdatePlasticBox();
    void RefreshFrameList();
    void ShowFramePicture();
    void RefreshSleeveList();
    void FillSleeveCombo();
    void ShowSleevePicture(const CDatabaseId& classId, const CDatabaseId& sleeveId);

    CCreateTransitWizardPropSheet* m_sheet;
    CDRNStorage* m_storage;
    std::unique_ptr<CDRNCustomCfgs> m_queries;
    QLineEdit* m_name = nullptr;
    QButtonGroup* m_wallTypes = nullptr;
    QButtonGroup* m_installationTypes = nullptr;
    QButtonGroup* m_materials = nullptr;
    QCheckBox* m_cables = nullptr;
    QCheckBox* m_pipes = nullptr;
    QCheckBox* m_plastic = nullptr;
    QLabel* m_plasticLabel = nullptr;
    QCheckBox* m_ex = nullptr;
    QCheckBox* m_emc = nullptr;
    QCheckBox* m_fire = nullptr;
    QComboBox* m_frames = nullptr;
    QComboBox* m_sleeves = nullptr;
    QLabel* m_noSolution = nullptr;
    CJpgStatic* m_framePicture = nullptr;
    CJpgStatic* m_sleevePicture = nullptr;
    int m_rememberedWallType = 0;
    int m_rememberedInstallation = 0;
    int m_rememberedMaterial = 0;
};

#endif
