#ifndef KVX_UI_DIALOGS_CMODULESDESIGNCONFIGPROPPAGE_H
#define KVX_UI_DIALOGS_CMODULESDESIGNCONFIGPROPPAGE_H

#include "fw/CPropertyPage.h"

#include <array>

class CAutoDesignPropSheet;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

/// The auto-design page of module selection: whether modules are chosen for the cables and
/// pipes without one, the rule by which a module's diameter range must take a cable (in the
/// middle of the range, or up to the allowed upper deviation of the cable's diameter), and,
/// when EMC is required, the EMC variant of the modules. The rule and the deviation are
/// stored when the page is left; the step at once.
class CModulesDesignConfigPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    enum : int {
        SelectModulesBox = 40101,
        MiddleOfRangeRadio = 11790,
        UpperDeviationRadio = 11791,
        DeviationEdit = 12758,
        EmcLevelLabel = 1004,
        FirstVariantRadio = 20152,
        SecondVariantRadio = 20153,
        ThirdVariantRadio = 20154,
        OptionBox = 20155,
        Warning = 40094,
    };

    explicit CModulesDesignConfigPropPage(CAutoDesignPropSheet* sheet);

    /// Shows the sheet's step, rule, deviation (empty for none) and EMC level; the EMC
    /// controls only when EMC is required.
    bool OnSetActive() override;
    /// Stores the deviation (the number the box begins with when it lies in 1 to 99, else 0)
    /// and the EMC level (1 when EMC is not required); never refuses.
    bool OnKillActive() override;

    void OnSelectModulesClicked(bool on);

private:
    /// Enables the deviation's controls; the middle-of-range rule holds when they are off.
    void EnableDeviation(bool enable);
    void ShowEmcLevelGroup(bool show);
    void ShowEmcLevel();
    void StoreEmcLevel();
    /// Warning 40094: frames are chosen while modules are not.
    void updateWarning(bool selectModules);

    CAutoDesignPropSheet* m_sheet;
    QCheckBox* m_selectModules;
    QRadioButton* m_middleOfRange;
    QRadioButton* m_upperDeviation;
    QLineEdit* m_deviation;
    /// The label, the box, the percent sign and the explanation of the deviation.
    std::array<QWidget*, 4> m_deviationControls;
    QButtonGroup* m_variants;
    QCheckBox* m_option;
    /// The label, the three variants and the option.
    std::array<QWidget*, 5> m_emcControls;
    QLabel* m_warning;
};

#endif
