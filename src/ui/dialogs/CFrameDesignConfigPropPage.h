#ifndef KVX_UI_DIALOGS_CFRAMEDESIGNCONFIGPROPPAGE_H
#define KVX_UI_DIALOGS_CFRAMEDESIGNCONFIGPROPPAGE_H

#include "catalogue/CDRNCustomCfgs.h"
#include "db/CDatabaseId.h"
#include "fw/CPropertyPage.h"

class CAutoDesignPropSheet;
class CDRNStorage;
class CJpgStatic;
class CMFCDaoRecordset;
class QCheckBox;
class QComboBox;
class QFont;
class QLabel;

/// The auto-design page of frames and sleeves: whether auto-design chooses them, and the
/// frame class, sleeve and materials it uses for multi-cable transits and for single-cable
/// transits (exactly one cable or pipe). The lists offer only the classes and sleeves that
/// meet the dialog's restrictions, each choice shows the catalogue's picture, and a red
/// warning says when the chosen classes cannot serve a transit of the project (or the
/// transit designed) that requires EMC, Ex or fire resistance, and another when a chosen class
/// takes modules that auto-design leaves to the user. Classes and sleeves are stored in the
/// sheet as they are chosen, the materials when the page is left.
class CFrameDesignConfigPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    enum : int {
        SelectFramesBox = 40102,
        MultiClassList = 14054,
        MultiFrameMaterialList = 10508,
        MultiSleeveList = 40159,
        MultiSleeveMaterialList = 10509,
        SingleClassList = 15128,
        SingleFrameMaterialList = 10510,
        SingleSleeveList = 40160,
        SingleSleeveMaterialList = 10511,
        ModulesWarning = 40105,
        ProductsWarning = 40154,
        ModulesByHandWarning = 40164,
    };

    /// Dialog units by which the page stands taller than the template: each list's label
    /// stands above it, so that the list takes the width the label had beside it.
    static constexpr int ExtraHeight = 42;

    /// The page reads the catalogue of `storage`; each of its two columns is `growth` dialog
    /// units wider than the template, its lists as much (see ListGrowth()).
    CFrameDesignConfigPropPage(CDRNStorage* storage, CAutoDesignPropSheet* sheet, int growth = 0);
    /// The dialog units by which the lists of the page, in `font`, must grow so that the
    /// longest name of a material of the catalogue shows whole in them; 0 when they are wide
    /// enough.
    static int ListGrowth(CDRNStorage* storage, const QFont& font);
    ~CFrameDesignConfigPropPage() override;

    /// Takes the classes and sleeves from the application's defaults (the materials are not
    /// kept) and fills the lists.
    bool OnInitDialog() override;
    /// Fills the lists again for the dialog's restrictions, keeping each choice still
    /// offered (else the first item is taken).
    bool OnSetActive() override;
    /// Stores the four materials; never refuses.
    bool OnKillActive() override;

    void OnSelectFramesClicked();
    void OnMultiFrameClassChanged();
    void OnSingleFrameClassChanged();
    void OnMultiSleeveChanged();
    void OnSingleSleeveChanged();

    /// The pictures of the frame and of the sleeve of a kind; null before the page was
    /// first shown.
    CJpgStatic* GetFramePicture(bool single) const;
    CJpgStatic* GetSleevePicture(bool single) const;

private:
    /// The controls of one kind of transit.
    struct Column {
        QComboBox* frameClass = nullptr;
        QComboBox* frameMaterial = nullptr;
        QComboBox* sleeve = nullptr;
        QComboBox* sleeveMaterial = nullptr;
        CJpgStatic* framePicture = nullptr;
        CJpgStatic* sleevePicture = nullptr;
    };

    const Column& column(bool single) const { return single ? m_single : m_multi; }
    CDatabaseId& classChoice(bool single) const;
    CDatabaseId& sleeveChoice(bool single) const;

    void FillClassCombos();
    /// Lists `classes` in the class list of the kind and selects the sheet's class (else the
    /// first), which then becomes the sheet's class (null for an empty list).
    void FillClassCombo(CMFCDaoRecordset& classes, bool single);
    /// Shows the picture of the first frame of the kind's class and lists its materials;
    /// no picture and no materials without a class or frame.
    void ShowFrameClass(bool single);
    void FillSleeveCombos();
    /// Lists the sleeves the kind's class allows, or disables the empty list and hides the
    /// sleeve's picture; selects the sheet's sleeve (else the first), which then becomes the
    /// sheet's sleeve.
    void FillSleeveCombo(bool single);
    /// Shows the picture of the kind's sleeve and lists its materials; no picture and no
    /// materials without a sleeve.
    void ShowSleeve(bool single);
    /// Lists `materials` in `list` and selects the first.
    static void FillMaterialCombo(QComboBox* list, CMFCDaoRecordset& materials);
    /// Whether the kind's class allows any sleeve under the restrictions.
    bool hasSleeves(bool single);
    void UpdateEmcExWarning();
    /// Shows the warning that the modules of a chosen class are chosen and placed by hand
    /// while frames are chosen and either class is such a class.
    void UpdateModulesByHandWarning();
    void onFrameClassChanged(bool single);
    void onSleeveChanged(bool single);

    CDRNStorage* m_storage;
    CAutoDesignPropSheet* m_sheet;
    /// How much wider than the template each column is, in dialog units.
    int m_growth;
    QCheckBox* m_selectFrames;
    Column m_multi;
    Column m_single;
    QLabel* m_modulesWarning;
    QLabel* m_productsWarning;
    QLabel* m_modulesByHandWarning;
    /// Runs the class, frame and material queries.
    CDRNCustomCfgs m_classQuery;
};

#endif
