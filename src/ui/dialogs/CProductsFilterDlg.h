#ifndef KVX_UI_DIALOGS_CPRODUCTSFILTERDLG_H
#define KVX_UI_DIALOGS_CPRODUCTSFILTERDLG_H

#include "fw/CDialog.h"
#include "model/CJBSProductsFilter.h"

class CDRNStorage;
class CJBSTransit;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;

/// "Подбор рамы": the transit's product-selection criteria before frames are chosen. The
/// dialog edits a working copy of the transit's products filter; the wall types and the
/// installation types restrict each other through the combinations the catalogue allows.
/// "&Применить" writes the copy into the transit's filter, "&Закрыть" leaves it as it was.
class CProductsFilterDlg : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids; the radio ids are the values the filter stores.
    enum : int {
        ExCheck = 13998,
        EmcCheck = 13997,
        FireCheck = 14089,
        LocalProductCheck = 14094,
        FirstWallTypeRadio = 14515,
        LastWallTypeRadio = 14520,
        FirstInstallationTypeRadio = 14530,
        LastInstallationTypeRadio = 14534,
        OkButton = 1,
        CancelButton = 2
    };

    CProductsFilterDlg(CDRNStorage* storage, CJBSTransit* transit, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    /// The control of `id` (check box, radio button or push button); null for another id.
    QAbstractButton* button(int id) const;

private:
    /// Stores the ticked wall type and offers the installation types allowed with it.
    void OnWallTypeClicked();
    /// Stores the ticked installation type and offers the wall types allowed with it.
    void OnInstallationTypeClicked();
    /// Enables the installation types the catalogue combines with the working filter's wall
    /// type and material; ticks the stored one when it is among them, else "not chosen".
    void offerInstallationTypes();
    /// Enables the wall types the catalogue combines with the working filter's installation
    /// type; ticks the stored one when it is among them, else "not chosen".
    void offerWallTypes();
    /// Takes the Ex, EMC and fire-resistance check boxes into the working filter.
    void OnFlagsClicked();
    /// When saving, writes the working filter into the transit's filter.
    void DoDataExchange(bool saving);

    CDRNStorage* m_storage;
    CJBSTransit* m_transit;
    CJBSProductsFilter m_filter;
    QButtonGroup* m_wallTypes;
    QButtonGroup* m_installationTypes;
    QCheckBox* m_ex;
    QCheckBox* m_emc;
    QCheckBox* m_fire;
    QCheckBox* m_localProduct;
};

#endif
