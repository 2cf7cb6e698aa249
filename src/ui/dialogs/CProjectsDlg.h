#ifndef KVX_UI_DIALOGS_CPROJECTSDLG_H
#define KVX_UI_DIALOGS_CPROJECTSDLG_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"
#include "fw/CMDIChildWnd.h"
#include "platform/MessageService.h"
#include "ui/controls/CColorList.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class CDRNStorage;
class CJBSTransitUIConfig;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TransitMapper;

/// Chosen projects: record id to project name, null id first, valid ids ascending.
using ProjectSelection = std::map<CDatabaseId, QString, DatabaseIdLess>;

/// What one row of the project list stands for.
struct ProjectListItem {
    CDatabaseId id;
    /// Whether a project window shows the project.
    bool open = false;
    QString name;
    /// Invalid when the stored date holds no value.
    QDateTime created;
    QDateTime modified;
    /// The window that shows the project; null when none.
    QPointer<fw::CMDIChildWnd> frame;
};

/// The list of stored projects, in one of four modes: open projects, save the active
/// project under a name, delete projects, export projects into a folder. In every mode a
/// project can be renamed in place, copied and deleted; each acts on the database at once
/// and is not undone by Cancel. A project shown in a window can be neither renamed nor
/// deleted.
///
/// Commands: rename (12760), create a copy (12761) and delete (12762) the first selected
/// project; choose the export folder (12731).
class CProjectsDlg : public fw::CDialog {
    Q_OBJECT
public:
    enum Mode { OpenMode = 0, SaveMode = 1, DeleteMode = 2, ExportMode = 3 };
    /// The layouts: list with buttons; list, name and buttons; list, folder and buttons.
    enum Template { ListTemplate = 11739, SaveTemplate = 11716, ExportTemplate = 11718 };

    /// `transits` and `newTransitDefaults` serve the loading of a project to copy;
    /// `initialName` and `projectId` are those of the project being saved (save mode).
    CProjectsDlg(Mode mode, CDRNStorage* storage, TransitMapper& transits,
        const CJBSTransitUIConfig& newTransitDefaults, const QString& initialName,
        const CDatabaseId& projectId, Template layout, QWidget* parent = nullptr);
    ~CProjectsDlg() override;

    /// Ends with IdCancel at once when the project list cannot be read.
    int DoModal() override;
    /// Fills the list, newest modification first; false (ending the dialog with IdCancel)
    /// when the project list cannot be read.
    bool OnInitDialog() override;
    void OnOK() override;

    /// Open and export modes, after OK: the chosen projects.
    ProjectSelection GetSelectedProjects() const { return m_selectedProjects; }
    /// Save mode, after OK: the name chosen.
    const QString& GetChosenName() const { return m_chosenName; }
    /// The record id of the last copy made while the dialog was open; null when none, and
    /// null after OK in save mode when the project is saved under a new name.
    const CDatabaseId& GetCopyId() const { return m_copyId; }
    /// Export mode, after OK: the folder as typed or chosen.
    const QString& GetExportFolder() const { return m_exportFolder; }

    void OnRenameProject();
    void OnCopyProject();
    void OnDeleteProject();
    void OnBrowseFolder();
    /// Deletes the project of `row` after asking (with `ask`) and selects the row that takes
    /// its place (with `reselect`). True when the project was deleted.
    bool DeleteProjectAt(QTreeWidgetItem* row, bool ask, bool reselect);
    /// Stores a copy of project `sourceId` named `name`; the copy's record id, null when the
    /// project cannot be read or stored.
    CDatabaseId CopyProject(const CDatabaseId& sourceId, const QString& name);
    /// The list's compare function: orders two rows for the column in bits 8 to 15 of
    /// `sortKey` in the direction of its low byte (1: open projects, names A to Z, newest
    /// dates first; other values the reverse). Negative, 0 or positive.
    static int CompareItems(const ProjectListItem& a, const ProjectListItem& b, int sortKey);

    /// The popup of the list for the first selected row: rename, create a copy (both greyed
    /// for an open project) and delete; null when no row is selected.
    std::unique_ptr<QMenu> CreateListPopup();

    CColorList* list() const { return m_list; }
    QLineEdit* nameEdit() const { return m_edit; }
    /// The record of `row`; null for a row without one.
    static ProjectListItem* recordOf(QTreeWidgetItem* row);

private:
    void buildLayout(Template layout);
    bool FillList();
    QTreeWidgetItem* firstSelectedRow() const;
    bool OnBeginLabelEdit(QTreeWidgetItem* row);
    void OnEndLabelEdit(QTreeWidgetItem* row);
    void OnItemChanged(QTreeWidgetItem* row);
    void OnListRClick(QTreeWidgetItem* row, const QPoint& position);
    bool acceptSave(const QString& name);
    /// Shows message `textId` about the typed name, which stays selected in its field.
    void refuseName(int textId, MessageService::Icon icon);

    Mode m_mode;
    CDRNStorage* m_storage;
    TransitMapper& m_transits;
    const CJBSTransitUIConfig& m_newTransitDefaults;
    CColorList* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_okButton = nullptr;
    bool m_labelEdit = false;
    CDatabaseId m_copyId;
    ProjectSelection m_selectedProjects;
    QString m_chosenName;
    QString m_exportFolder;
    QString m_initialName;
    CDatabaseId m_projectId;
};

#endif
