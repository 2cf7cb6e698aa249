#ifndef KVX_UI_DIALOGS_CEDITPROJECTCABLEPIPE_H
#define KVX_UI_DIALOGS_CEDITPROJECTCABLEPIPE_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

class CCableTypesCB;
class CDRNStorage;
class CJBSCablesType;
class CJBSCategories;
class CJBSProject;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The values of one cable or pipe of a project's journal, chosen from the reference data:
/// cable type, category, mark, index, diameter and, for pipes, the plastic flag. The dialog is
/// given the current values as texts and objects and hands the chosen ones back after OK; it
/// changes no cable or pipe, and its caller checks the values (an OK check keeps it open on a
/// refused one). A mark fixes the diameter. The "..." buttons open the reference books of cable
/// types, categories and marks and read their lists again afterwards.
///
/// Choosing a mark may add its category to the project's categories, and listing the cable
/// types may add types to the project's cable types, also when the dialog is cancelled.
class CEditProjectCablePipe : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids; OK is 1, Close 2.
    enum : int {
        TypeList = 14093,
        TypesButton = 20183,
        CategoryList = 11872,
        CategoriesButton = 20117,
        MarkList = 11871,
        MarksButton = 20118,
        IndexEdit = 11873,
        DiameterCombo = 11874,
        PlasticCheck = 12766
    };

    /// `project`: the source of the cable types; the texts and objects: the values shown first;
    /// `categories`: the project's categories of the dialog's kind; `cables`: cables, else
    /// pipes; `storage`: the reference books; `indexLocked`: the index cannot be changed (several
    /// entries are edited at once). Nothing is owned.
    CEditProjectCablePipe(CJBSProject* project, const QString& markText, const QString& categoryText,
        const QString& diameterText, const QString& indexText, CJBSCategories* categories, bool cables,
        bool plastic, CJBSCablesType* cableType, CDRNStorage* storage, bool indexLocked,
        QWidget* parent = nullptr);

    /// Fills the lists and selects the values given.
    bool OnInitDialog() override;
    /// Reads the chosen values; refused while the index is empty.
    void OnOK() override;

    /// Lists the active marks of the selected category (also when the category changes); no
    /// mark is selected afterwards.
    void FillMarks();
    /// Shows the diameter of the selected mark and disables the diameter; without mark the
    /// default diameters, enabled.
    void OnMarkChanged();
    /// Lists the project's cable types in the reference book's order; none is selected.
    void FillCablesTypes();
    /// OK follows the index text.
    void OnIndexChanged();
    void OnPlasticClicked();
    /// The "..." buttons: the reference books, then their lists read again.
    void OnMarksButton();
    void OnCategoriesButton();
    void OnCablesTypesButton();
    /// Lists the categories and selects the one given at opening (ignoring case), else none.
    void FillCategories();
    void FillDefaultDiameters();

    /// The results after OK: the texts as the controls showed them, the record ids of the
    /// selected mark and category (null for none), the plastic flag and the cable type (null
    /// for none).
    QString GetMarkText() const { return m_markText; }
    QString GetCategoryText() const { return m_categoryText; }
    QString GetDiameterText() const { return m_diameterText; }
    QString GetIndexText() const { return m_indexText; }
    CDatabaseId GetMarkId() const { return m_markId; }
    CDatabaseId GetCategoryId() const { return m_categoryId; }
    bool IsPlastic() const { return m_plastic; }
    CJBSCablesType* GetCablesType() const { return m_cableType; }

    /// The fields a caller's OK check may refuse.
    QLineEdit* indexEdit() const { return m_index; }
    QComboBox* diameterBox() const { return m_diameter; }

private:
    void buildControls();
    /// Selects the mark given at opening, else the empty entry.
    void selectGivenMark();

    CJBSProject* m_project;
    CJBSCategories* m_categories;
    const bool m_cables;
    CDRNStorage* m_storage;
    const bool m_indexLocked;

    QString m_markText;
    QString m_categoryText;
    QString m_diameterText;
    QString m_indexText;
    CDatabaseId m_markId;
    CDatabaseId m_categoryId;
    bool m_plastic;
    CJBSCablesType* m_cableType;

    CCableTypesCB* m_typeList;
    QComboBox* m_categoryList;
    QComboBox* m_markList;
    QLineEdit* m_index;
    QComboBox* m_diameter;
    QLabel* m_plasticLabel;
    QCheckBox* m_plasticCheck;
    QPushButton* m_ok;
};

#endif
