#ifndef KVX_UI_VIEWS_CCABLESPIPESGROUPSFORM_H
#define KVX_UI_VIEWS_CCABLESPIPESGROUPSFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"
#include "import/CPreviewString.h"
#include "import/DRNXLSParseBase.h"

#include <QString>

#include <memory>
#include <vector>

class CCoolBtn;
class CComboBoxListCtrl;
class CDRNExcelReaderBase;
class CExcelPreview;
class CJBSProject;
class CJBSProjectUIConfig;
class JournalImportDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The page of the journal import of a project: the user picks a CSV, XLS or XLSX file,
/// a sheet of a workbook, sees its rows, chooses the column of each kind of data and the
/// separators, and loads the rows as a cable journal (full reload or next part) or as a list
/// of marks. After a load the rows show their outcomes and the window shows the summary.
class CCablesPipesGroupsForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids (also the object names) and commands of the load button's menu.
    enum : int {
        PathEdit = 13172,
        BrowseButton = 13173,
        SheetLabel = 13175,
        SheetCombo = 13176,
        Preview = 13178,
        RoleList = 13180,
        CablesRadio = 40108,
        MarksRadio = 40109,
        LoadCablesButton = 40056,
        LoadMarksButton = 40075,
        CustomSeparatorsCheck = 40092,
        RouteSeparatorLabel = 3497,
        RouteSeparatorEdit = 11918,
        FieldsSeparatorLabel = 3495,
        FieldsSeparatorEdit = 11916,
        DecimalSeparatorLabel = 3496,
        DecimalSeparatorEdit = 11917,
        FullReloadCommand = 13196,
        NextPartCommand = 13197
    };

    /// `defaults` (not owned; may be null) is the program's default project settings, which
    /// take the separators too.
    explicit CCablesPipesGroupsForm(CJBSProjectUIConfig* defaults);
    ~CCablesPipesGroupsForm() override;

    /// Writes the three separators and the option to use them into the project's settings
    /// and into the program's default project settings.
    void SaveToModel(int hint) override;
    /// Takes the project and shows its separators and option; nothing for another object.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

    CExcelPreview* GetPreview() const { return m_preview; }
    CComboBoxListCtrl* GetRoleList() const { return m_roles; }
    CCoolBtn* GetLoadCablesButton() const { return m_loadCables; }
    const PreviewRows& GetRows() const { return m_rows; }

private:
    enum class Mode { Cables, Marks };

    void ChooseFile();
    /// Reads the file at `path` into the form, which takes it only when it can be read.
    void ReadFile(const QString& path);
    void ReadChosenSheet();
    /// Reads the CSV file again with `fieldsSeparator` (empty: detected).
    void ReadCsvAgain(const QString& fieldsSeparator);
    void OnSeparatorChanged(int id);
    void OnCustomSeparators();
    /// Loads the rows as a cable journal, replacing it or adding its next part.
    void LoadCables(bool fullReload);
    void LoadMarks();
    /// Rebuilds the role list for `mode` from the header row, as the mode's radio button does.
    void SwitchMode(Mode mode);
    /// Colours the rows by their outcomes and shows the summary.
    void ShowOutcomes(JournalImportDocument& document);

    /// The reader of the file at `path`: for a CSV file with the project's own separator when
    /// it is in force, else with `fieldsSeparator` when given, else detecting.
    std::unique_ptr<CDRNExcelReaderBase> NewReader(
        const QString& path, bool givenSeparator, const QString& fieldsSeparator) const;
    /// Fills the preview and the role list from the rows.
    void ShowRows();
    /// Lists `sheets` with `sheetName` (else the first) chosen.
    void FillSheetList(const SheetList& sheets, const QString& sheetName);
    void FillPreview();
    /// A row of the role list: the string id of its role and whether it starts valid.
    struct RoleRow {
        int textId;
        bool valid;
    };
    /// The rows of the role list of `mode`: after a file or sheet was read the route starts
    /// valid and the marks have no cable type; after the mode's button the reverse.
    static std::vector<RoleRow> RoleRows(Mode mode, bool afterRead);
    /// Rebuilds the role list with `rows`, whose drop-downs offer the header row's captions.
    void FillRoleList(const std::vector<RoleRow>& rows);
    /// Sizes the role list's columns and height so that both columns and every row show.
    void FitRoleList();
    /// Fills the role list of the current mode after a file or sheet was read; empty without
    /// a header row.
    void FillRoleListOfRows();
    void ShowFileKindControls();
    void EnableSeparators(bool enable);
    void UpdateLoadButtons();
    /// The column chosen in each of the first `count` role rows (0 none, -3 no row).
    ImportColumnRoles ChosenColumns(int count) const;
    JournalImportDocument* importDocument() const;
    bool hasHeaderRow() const { return m_rows.count(1) > 0; }
    /// Whether the file taken is a CSV file (its rows were read from one).
    bool isCsv() const;

    CJBSProject* m_project = nullptr;
    CJBSProjectUIConfig* m_defaults;
    QString m_path;
    QString m_sheetName;
    QString m_lastFieldsSeparator;
    QString m_lastDecimalSeparator;
    QString m_lastRouteSeparator;
    PreviewRows m_rows;

    QLineEdit* m_pathEdit;
    QLabel* m_sheetLabel;
    QComboBox* m_sheetCombo;
    CExcelPreview* m_preview;
    QRadioButton* m_cablesRadio;
    QRadioButton* m_marksRadio;
    CComboBoxListCtrl* m_roles;
    CCoolBtn* m_loadCables;
    QPushButton* m_loadMarks;
    QCheckBox* m_customSeparators;
    QLabel* m_routeLabel;
    QLineEdit* m_routeEdit;
    QLabel* m_fieldsLabel;
    QLineEdit* m_fieldsEdit;
    QLabel* m_decimalLabel;
    QLineEdit* m_decimalEdit;
};

#endif
