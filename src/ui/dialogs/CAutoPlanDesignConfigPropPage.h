#ifndef KVX_UI_DIALOGS_CAUTOPLANDESIGNCONFIGPROPPAGE_H
#define KVX_UI_DIALOGS_CAUTOPLANDESIGNCONFIGPROPPAGE_H

#include "fw/CPropertyPage.h"

class CAutoDesignPropSheet;
class QCheckBox;
class QComboBox;
class QLabel;

/// The auto-design page of module placement: whether the modules are placed on the packing
/// plan, sequentially section by section or in parallel, and whether free space is filled
/// with spare or with solid modules. Every change is stored at once.
class CAutoPlanDesignConfigPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    enum : int {
        PlaceModulesBox = 40103,
        PlacementTypeList = 14058,
        FillingList = 14061,
        Warning = 40091
    };

    explicit CAutoPlanDesignConfigPropPage(CAutoDesignPropSheet* sheet);

    /// Shows the sheet's step, placement type and filling; the lists are disabled while the
    /// modules are not placed.
    bool OnSetActive() override;

    void OnPlaceModulesClicked(bool on);

private:
    /// Fills `list` with the two items of strings `first` and `second` (data 1 and 2) and
    /// selects the one of data `selected`.
    static void fillChoice(QComboBox* list, int first, int second, int selected);
    /// Warning 40091: modules are placed while neither frames nor modules are chosen.
    void updateWarning(bool placeModules);

    CAutoDesignPropSheet* m_sheet;
    QCheckBox* m_placeModules;
    QComboBox* m_placementTypes;
    QComboBox* m_fillings;
    QLabel* m_warning;
};

#endif
