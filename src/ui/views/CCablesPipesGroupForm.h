#ifndef KVX_UI_VIEWS_CCABLESPIPESGROUPFORM_H
#define KVX_UI_VIEWS_CCABLESPIPESGROUPFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class CCableTypesCB;
class CColorList;
class CDRNStorage;
class CEditProjectCablePipe;
class CJBSCablesType;
class CJBSProject;
class CJBSProjectCablePipe;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;

/// The right-hand page of a project's cable journal: every cable (or every pipe) of the
/// project with its index, mark, category, diameter, the transits that hold it and its cable
/// type (or plastic flag), and above the list an input panel in which the user composes a new
/// entry and adds it. One design for cables and pipes, chosen by the cable flag given at
/// construction (CCablesGroupForm, CPipesGroupForm).
///
/// Every command changes the project at once and marks the document modified; nothing is
/// written to the database until the project is saved. Only entries of the form's kind with a
/// non-empty index are listed. A row whose diameter is below 3 mm is light red and has a tip.
///
/// Commands: Add (the checks run before anything is created), Delete (an entry that a transit
/// holds stays), Edit (the entry of the one selected row; also a double click, or Enter
/// anywhere in the form while exactly one row is selected), and the group edit of every
/// selected row (the right mouse button anywhere in the form). Ctrl+A anywhere selects every
/// row. The forms always sort by index after a command, leaving the header's arrow as the
/// user set it.
class CCablesPipesGroupForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids.
    enum : int {
        List = 11855,
        CategoryList = 11858,
        MarkList = 11859,
        DiameterCombo = 11862,
        IndexEdit = 11863,
        TypeList = 14091,
        PlasticCheck = 12766,
        AddButton = 12757,
        EditButton = 12756,
        DeleteButton = 12776
    };
    /// Columns of the list.
    enum Column : int { IndexColumn, MarkColumn, CategoryColumn, DiameterColumn, TransitsColumn, KindColumn };

    /// Reads the reference books from `storage` (not owned); `cables` chooses cables or pipes.
    CCablesPipesGroupForm(CDRNStorage* storage, bool cables);
    ~CCablesPipesGroupForm() override;

    /// Nothing: every command has already changed the project.
    void SaveToModel(int hint) override;
    /// Takes `object` as the form's project, lists its entries of the form's kind and fills
    /// the input panel from the project's template entry; nothing more when it is no project.
    void LoadFromModel(CJBSObject* object) override;
    /// Forgets the project; the list keeps its rows.
    void ResetForm() override;

    bool IsCables() const { return m_cables; }
    CJBSProject* GetProject() const { return m_project; }
    CColorList* list() const { return m_list; }

    /// Lists the active marks of the selected category (cables without category: the marks
    /// without category; pipes without category: none, and the default diameters).
    void FillMarks();
    /// Shows the diameter of the selected mark (inserted at the top when the list lacks it) and
    /// disables the diameter; without mark the default diameters, enabled.
    void OnMarkChanged();
    /// Adds the entry composed in the input panel, after checking its diameter and index.
    void OnAdd();
    /// Deletes the selected entries after one question; entries that transits hold stay.
    void OnDelete();
    /// Add follows the index text.
    void OnIndexChanged();
    /// Edits the entry of the first selected row in the cable or pipe dialog.
    void OnEdit();
    /// Gives every selected entry the values changed in the cable or pipe dialog, which shows
    /// what they have in common; several entries keep their indexes, and a value the person
    /// left as it was stays each entry's own.
    void OnGroupEdit();

    /// Orders two entries for `sortParam` (column in bits 8 to 15, direction 1 in the low byte
    /// reverses): texts as their code-page-1251 bytes, diameters as numbers; equal keys are
    /// equal. Column 2 orders by the category shown, column 4 by the transits shown, column 5
    /// by the cable type's name (cables) or plastic pipes first (pipes).
    int CompareCablesPipes(const CJBSProjectCablePipe* first, const CJBSProjectCablePipe* second,
        int sortParam) const;

protected:
    /// The reference-book change message reloads the project shown.
    bool event(QEvent* event) override;
    /// Ctrl+A anywhere selects every row; the Delete key in the list deletes; Enter anywhere
    /// edits the one selected row; the right mouse button anywhere edits the selected rows as a
    /// group and never reaches the control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the selected rows share: a text that differs between them is empty, a cable type
    /// whose name differs is none, a plastic flag that differs is empty.
    struct CommonValues {
        QString mark;
        QString category;
        QString index;
        QString diameter;
        CJBSCablesType* cableType = nullptr;
        std::optional<bool> plastic;
    };

    void buildControls();
    void buildInputPanel(QGridLayout* grid);
    void buildList();
    void FillCategories();
    void FillCablesTypes();
    void FillDefaultDiameters();
    void ClearInputs();
    /// Selects the template entry's category, mark and diameter and its index.
    void prefillFromTemplate();
    void OnSelectionChanged();
    void sortByIndex();

    /// The row of `entry`: its six texts, its object and its colour.
    void SetRowTexts(int row, const CJBSProjectCablePipe* entry);
    /// Appends the row of `entry`.
    void appendRow(CJBSProjectCablePipe* entry);
    /// The names of the project's transits that hold `entry`, joined with ", ".
    QString GetTransitsText(const CJBSProjectCablePipe* entry) const;
    /// The texts of the entry's columns.
    QStringList rowTexts(const CJBSProjectCablePipe* entry) const;
    QString markText(const CJBSProjectCablePipe* entry) const;
    QString kindText(const CJBSProjectCablePipe* entry) const;
    /// The diameter typed into `box`; empty, after message 11912 (or the bound's message),
    /// when it is not one a cable or pipe can have. A disabled box shows the diameter of the
    /// chosen mark, which is not the user's to type: an unknown one gives 0, unrefused.
    std::optional<double> acceptedDiameter(const QComboBox* box) const;
    /// Whether the project uses `index` already (its journal or a transit's list); message
    /// 11906 when it does.
    bool isIndexTaken(const QString& index) const;
    /// The OK check of the edit dialog: the diameter its values give (0 when the person left
    /// the mark and diameter as they were), else nothing after the refusal was told, the focus
    /// on the refused field. `ownIndex`: the index of the one entry
    /// edited, which it may keep; null when several entries keep theirs, unchecked.
    std::optional<double> checkedDiameter(
        const CEditProjectCablePipe& dialog, const QString* ownIndex) const;
    CommonValues GetCommonValues(const QList<int>& rows) const;
    /// Shows what `rows` have in common in the edit dialog and gives each of them what the
    /// person changed there, and nothing else; `indexLocked` when each keeps its own index.
    void editRows(const QList<int>& rows, bool indexLocked);
    /// A key pressed in `watched`: true when the form took it.
    bool filterKey(QObject* watched, const QKeyEvent& key);
    /// Takes the cables that no longer fit their modules out of them and names the transits
    /// that changed (message 11909).
    void reportUnfitCables();
    /// Applies the rule of the frames a transit may take to the transits after the cables or
    /// pipes they route changed (ApplyFrameRuleAfterChange).
    void applyFrameRule();
    CJBSProjectCablePipe* entryOfRow(int row) const;
    QString rowText(int row, int column) const;
    /// The selected rows, from the top.
    QList<int> selectedRows() const;
    void markDocumentModified(CJBSObject* object);

    CDRNStorage* m_storage;
    const bool m_cables;
    CJBSProject* m_project = nullptr;
    /// The transits text of every listed entry, written with its row.
    QHash<const CJBSProjectCablePipe*, QString> m_transitsTexts;

    CCableTypesCB* m_type = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_mark = nullptr;
    QLineEdit* m_index = nullptr;
    QComboBox* m_diameter = nullptr;
    QCheckBox* m_plastic = nullptr;
    QPushButton* m_add = nullptr;
    CColorList* m_list = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
};

#endif
