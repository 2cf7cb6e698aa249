#ifndef KVX_UI_DIALOGS_CCABLEPIPEDESIGNPROPPAGE_H
#define KVX_UI_DIALOGS_CCABLEPIPEDESIGNPROPPAGE_H

#include "fw/CPropertyPage.h"

#include <memory>
#include <vector>

class CCableTypesCB;
class CColorList;
class CComboCompletion;
class CCreateTransitWizardPropSheet;
class CDRNStorage;
class CJBSProjectCablePipe;
class CTransitCableUIItem;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

/// Page 2 of the new-transit wizard: the cables and pipes of the transit. Add makes new
/// cables or pipes of the project from the fields (a quantity of them, or one of a journal
/// index) and puts them into the transit; Edit and Delete change the transit's entries. A
/// chosen journal index copies its entry's values and fixes them. Next refuses more than one
/// entry for the frame classes of a single cable or pipe, and anything but one plastic pipe
/// for the classes of plastic pipes, with the words of the red note that such a class shows;
/// then the transit's modules let go of their cables.
class CCablePipeDesignPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    /// Control ids; each control also carries its id as its object name.
    enum : int {
        DiameterCombo = 40178,
        CategoryCombo = 40180,
        CategoriesButton = 40181,
        QuantitySpin = 40183,
        MarkCombo = 40186,
        MarksButton = 40187,
        IndexCombo = 40189,
        CableRadio = 40195,
        PipeRadio = 40196,
        AddButton = 40190,
        List = 40192,
        EditButton = 40193,
        DeleteButton = 40194,
        SingleEntryNote = 40218,
        SinglePlasticPipeNote = 40224,
        CablesTypeCombo = 1011,
        CablesTypesButton = 20183
    };

    CCablePipeDesignPropPage(CCreateTransitWizardPropSheet* sheet, CDRNStorage* storage);
    ~CCablePipeDesignPropPage() override;

    /// Back and Next; the kind, the note, the list and the fields refilled from the transit.
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void buildControls();
    bool isCableKind() const;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMarksBook();
    void OnCategoriesBook();
    void OnCableTypesBook();
    void OnKindChanged();
    void OnCategoryChanged();
    void OnMarkChanged();
    void OnQuantityChanged();
    void OnIndexTextChanged();
    void OnIndexEditChange();
    void OnIndexSelected();

    void InitList();
    void AppendRows(const std::vector<CJBSProjectCablePipe*>& cables);
    void SetRowTexts(int row, const CJBSProjectCablePipe& cable, const QString& moduleName);
    /// Each column as wide as its heading and texts.
    void fitColumns();
    void EnableFields(bool enable);
    void ResetFields();
    void FillDiameters();
    void FillCategories();
    void FillMarks();
    void FillCableTypes();
    void FillIndexes();
    /// The entry of the selected index; null for none.
    CJBSProjectCablePipe* indexedCable() const;
    /// The red note of the transit's frame class, by the rule of the frames a transit may
    /// take: the text id of a class for one plastic pipe, for plastic pipes only or for one
    /// cable or pipe; 0 for another class.
    int classNote() const;

    CCreateTransitWizardPropSheet* m_sheet;
    CDRNStorage* m_storage;
    std::vector<std::unique_ptr<CTransitCableUIItem>> m_rows;
    QRadioButton* m_cableKind = nullptr;
    QRadioButton* m_pipeKind = nullptr;
    CCableTypesCB* m_cablesType = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_mark = nullptr;
    QComboBox* m_diameter = nullptr;
    QSpinBox* m_quantity = nullptr;
    CComboCompletion* m_index = nullptr;
    CColorList* m_list = nullptr;
    QLabel* m_singleEntryNote = nullptr;
    QLabel* m_plasticPipeNote = nullptr;
};

#endif
