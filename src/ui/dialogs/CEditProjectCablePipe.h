#ifndef KVX_UI_DIALOGS_CEDITPROJECTCABLEPIPE_H
#define KVX_UI_DIALOGS_CEDITPROJECTCABLEPIPE_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

#include <optional>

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
/// given the current values as texts and objects and hands the chosen ones back after OK, with
/// which of them the person changed; it changes no cable or pipe, and its caller checks the
/// values (an OK check keeps it open on a refused one). A mark fixes the diameter. Pipes that
/// differ in the plastic flag show the box in its third state, "as each is". The "..." buttons open the reference books of cable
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

    /// Which values the person changed from those shown at opening. The category, the mark
    /// and the diameter go together: a mark gives the diameter and belongs to a category.
    struct Changes {
        bool index = false;
        bool markOrDiameter = false;
        bool cablesType = false;
        bool plastic = false;

        bool any() const { return index || markOrDiameter || cablesType || plastic; }
    };

    /// `project`: the source of the cable types; the texts and objects: the values shown first
    /// (`plastic` empty for pipes that differ in it); `categories`: the project's categories of
    /// the dialog's kind; `cables`: cables, else pipes; `storage`: the reference books;
    /// `indexLocked`: the index cannot be changed (several entries are edited at once).
    /// Nothing is owned.
    CEditProjectCablePipe(CJBSProject* project, const QString& markText, const QString& categoryText,
        const QString& diameterText, const QString& indexText, CJBSCategories* categories, bool cables,
        std::optional<bool> plastic, CJBSCablesType* cableType, CDRNStorage* storage, bool indexLocked,
        QWidget* parent = nullptr);

    /// Fills the lists and selects the values given.
    bool OnInitDialog() override;
    /// Reads the chosen values and what changed; refused while the index is empty.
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
    /// The "..." buttons: the reference books, then their lists read again; the cable type
    /// chosen before stays chosen while the book keeps it.
    void OnMarksButton();
    void OnCategoriesButton();
    void OnCablesTypesButton();
    /// Lists the categories and selects the one given at opening (ignoring case), else none.
    void FillCategories();
    void FillDefaultDiameters();

    /// The results after OK: the texts as the controls showed them, the record ids of the
    /// selected mark and category (null for none), the plastic flag (empty when left "as each
    /// is"), the cable type (null for none), and which of them the person changed.
    QString GetMarkText() const { return m_markText; }
    QString GetCategoryText() const { return m_categoryText; }
    QString GetDiameterText() const { return m_diameterText; }
    QString GetIndexText() const { return m_indexText; }
    CDatabaseId GetMarkId() const { return m_markId; }
    CDatabaseId GetCategoryId() const { return m_categoryId; }
    std::optional<bool> GetPlastic() const { return m_plastic; }
    CJBSCablesType* GetCablesType() const { return m_cableType; }
    Changes GetChanges() const { return m_changes; }

    /// The fields a caller's OK check may refuse.
    QLineEdit* indexEdit() const { return m_index; }
    QComboBox* diameterBox() const { return m_diameter; }

private:
    /// What the controls show, to tell what the person changed.
    struct Shown {
        QString index;
        CDatabaseId categoryId;
        CDatabaseId markId;
        QString diameter;
        CJBSCablesType* cableType = nullptr;
        std::optional<bool> plastic;
    };

    void buildControls();
    /// Selects the mark given at opening, else the empty entry.
    void selectGivenMark();
    Shown shown() const;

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
    std::optional<bool> m_plastic;
    CJBSCablesType* m_cableType;
    /// What the controls showed once the dialog had opened.
    Shown m_opened;
    Changes m_changes;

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
