/*
 * Lists the stored projects and, depending on the mode, lets the user choose some to open or
 * export, delete some, or pick a name to save under. DoModal runs OnInitDialog first, which fills
 * the list from the database, and shows the dialog only if that worked. Each row owns a record,
 * and sorting, commands and OnOK work from these records. The popup menu, the Delete key and the
 * browse button send command ids through OnCmdMsg to the handlers the constructor registers. OnOK
 * checks the input for the mode and leaves the result in members.
 */
#include "ui/dialogs/CProjectsDlg.h"

#include "fw/CWinApp.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/CJBSProjects.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CFolderDialog.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/ProjectWindowFinder.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

/// Project names are at most this long.
/// Opening more projects than this at once asks first.
const int openWithoutQuestion = 40;
/// "Не удалось создать копию проекта: проект «%1» уже существует", with the copy's name.
const int copyNameTakenText = 330;
/// Two date-times closer than this are equal when sorting.
const qint64 sameDateMsecs = 500;

// The values are used both as column indexes and as the high byte of the sort key that
// CompareItems takes apart.
enum Column { IconColumn, NameColumn, CreatedColumn, ModifiedColumn };

enum Command {
    RenameCommand = 12760,
    CopyCommand = 12761,
    DeleteCommand = 12762,
    BrowseCommand = 12731
};

const QString dateFormat = QStringLiteral("dd.MM.yy HH:mm");

/// A row of the list and the record it stands for; the record goes with the row.
class ProjectRow : public QTreeWidgetItem {
public:
    explicit ProjectRow(ProjectListItem item)
        : record(std::move(item))
    {
        // Tree items are not editable by default; without this flag the view would open no editor
        // for the name.
        setFlags(flags() | Qt::ItemIsEditable);
        setText(NameColumn, record.name);
        setText(CreatedColumn, dateText(record.created));
        setText(ModifiedColumn, dateText(record.modified));
        const QStyle* style = QApplication::style();
        setIcon(IconColumn,
            style->standardIcon(record.open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    }

    static QString dateText(const QDateTime& date)
    {
        return date.isValid() ? date.toString(dateFormat) : QString();
    }

    // The list holds a pointer to this member, set with SetItemObject, and hands it to the compare
    // function. Rows are created on the heap, so the address holds until the row is deleted.
    ProjectListItem record;
};

/// The editor of a project name takes no longer a name than the database keeps.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        // The base class picks the editor by the type of the value; the limit can be set only
        // where that is a line edit.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            StoredTextLimit::Apply(line, StoredTextLimit::ProjectName);
        return editor;
    }
};

/// The project list: names are edited in place in their column only, as the dialog
/// allows; the dialog applies the edited name itself; Delete deletes the selected project.
class ProjectList : public CColorList {
public:
    std::function<bool(QTreeWidgetItem*)> beginEdit;
    /// The edited row and the new text; called once per edit, with cancelled set when the
    /// edit ended without a new text.
    std::function<void(QTreeWidgetItem*, const QString&, bool cancelled)> endEdit;
    std::function<void()> deleteKey;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        // While an edit is running the base class decides alone, so beginEdit is not asked a
        // second time.
        if (index.column() != NameColumn || state() == EditingState)
            return CColorList::edit(index, trigger, event);
        QTreeWidgetItem* row = itemFromIndex(index);
        if (!row || !beginEdit(row))
            return false;
        m_editedRow = row;
        if (CColorList::edit(index, trigger, event))
            return true;
        // The base class turned the edit down, for instance because this trigger is not enabled.
        // beginEdit has already marked an edit as begun, so it is ended as cancelled to take that
        // mark back.
        finish(QString(), true);
        return false;
    }

    // Does not call the base class, so the text does not go into the model here. It waits in
    // m_committedText until closeEditor passes it to endEdit, which sets the cell.
    void commitData(QWidget* editor) override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_committedText = line->text();
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The edit ends only once the editor is closed: ending it may show a message, whose
        // own event loop would otherwise close and delete the editor under this call.
        CColorList::closeEditor(editor, hint);
        // No committed text means the editor was closed without a commit, as with Escape. An empty
        // text that was committed is not a cancel: it reaches endEdit and is refused there with a
        // message.
        const std::optional<QString> text = std::exchange(m_committedText, std::nullopt);
        finish(text.value_or(QString()), !text.has_value());
    }

    // The view makes its first row current as it takes the focus, and draws the current row
    // much as a chosen one: while no row is chosen none is current, so that none looks
    // chosen. The arrow keys start from the first row all the same.
    void focusInEvent(QFocusEvent* event) override
    {
        CColorList::focusInEvent(event);
        forgetUnchosenCurrent();
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        CColorList::selectionChanged(selected, deselected);
        forgetUnchosenCurrent();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete) {
            // After this event, as a posted command would be.
            QMetaObject::invokeMethod(this, deleteKey, Qt::QueuedConnection);
            return;
        }
        CColorList::keyPressEvent(event);
    }

private:
    void forgetUnchosenCurrent()
    {
        if (!selectionModel()->hasSelection() && currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    }

    void finish(const QString& text, bool cancelled)
    {
        // The row is cleared before the call because endEdit may show a message, whose event loop
        // can bring further calls here; they then find no row, and the edit ends once.
        QTreeWidgetItem* row = m_editedRow;
        m_editedRow = nullptr;
        if (row)
            endEdit(row, text, cancelled);
    }

    QTreeWidgetItem* m_editedRow = nullptr;
    /// The text the editor handed over, until the editor closes.
    std::optional<QString> m_committedText;
};

// Null when there is no application object or its main window does not implement the finder.
// FillList then treats no project as open, and the rename skips its window check.
ProjectWindowFinder* projectWindows()
{
    fw::CWinApp* app = fw::CWinApp::instance();
    return app ? dynamic_cast<ProjectWindowFinder*>(app->GetMainWnd()) : nullptr;
}

// Puts the later date first: -1 means that a comes before b. Dates 400 ms apart give 0, dates
// exactly 500 ms apart are already ordered.
int compareDates(const QDateTime& a, const QDateTime& b)
{
    const qint64 first = a.isValid() ? a.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 second = b.isValid() ? b.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    if (first > second - sameDateMsecs && first < second + sameDateMsecs)
        return 0;
    return first > second ? -1 : 1;
}

// The mode's number is the index here and in caption(), so both tables must follow the order of
// the Mode values, and a new mode needs an entry in each.
QString okText(CProjectsDlg::Mode mode)
{
    static const int texts[] = { 13016, 13017, 11795, 11818 };
    return StringTable::text(texts[mode]);
}

QString caption(CProjectsDlg::Mode mode)
{
    static const int captions[] = { 13018, 11796, 11797, 11819 };
    return StringTable::text(captions[mode]);
}

} // namespace

CProjectsDlg::CProjectsDlg(Mode mode, CDRNStorage* storage, TransitMapper& transits,
    const CJBSTransitUIConfig& newTransitDefaults, const QString& initialName,
    const CDatabaseId& projectId, Template layout, QWidget* parent)
    : fw::CDialog(parent)
    , m_mode(mode)
    , m_storage(storage)
    , m_transits(transits)
    , m_newTransitDefaults(newTransitDefaults)
    , m_initialName(initialName)
    , m_projectId(projectId)
{
    buildLayout(layout);
    // The senders know only the command ids. A command reaches its handler through this
    // registration, and browsing is registered for ExportMode alone.
    addCommand(RenameCommand, [this] { OnRenameProject(); });
    addCommand(CopyCommand, [this] { OnCopyProject(); });
    addCommand(DeleteCommand, [this] { OnDeleteProject(); });
    if (mode == ExportMode)
        addCommand(BrowseCommand, [this] { OnBrowseFolder(); });
}

CProjectsDlg::~CProjectsDlg() = default;

void CProjectsDlg::buildLayout(Template layout)
{
    auto* list = new ProjectList;
    list->setParent(this);
    list->setAllColumnsShowFocus(true);
    // Saving needs one name, so only one row can be chosen there; the other layouts allow several
    // for opening, exporting or deleting at once.
    list->setSelectionMode(layout == SaveTemplate ? QAbstractItemView::SingleSelection
                                                  : QAbstractItemView::ExtendedSelection);
    // A click on a selected row or the platform's edit key starts the rename. Double click is left
    // out, as it activates the row and in OpenMode opens the project.
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    list->setItemDelegate(new NameDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->beginEdit = [this](QTreeWidgetItem* row) { return OnBeginLabelEdit(row); };
    list->endEdit = [this](QTreeWidgetItem* row, const QString& text, bool cancelled) {
        // Cleared before OnEndLabelEdit, which may show a message: the label edit is over by then,
        // whatever becomes of the new name.
        m_labelEdit = false;
        if (!cancelled) {
            row->setText(NameColumn, text);
            OnEndLabelEdit(row);
        }
    };
    list->deleteKey = [this] {
        // The key arrives through a queued call, so a label edit may have begun in the meantime;
        // the project must not be deleted under it.
        if (!m_labelEdit)
            OnCmdMsg(DeleteCommand, fw::CmdCode::Command, nullptr);
    };
    m_list = list;

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(m_list);
    // ListTemplate creates no edit field. SaveMode and ExportMode use m_edit without a check in
    // OnInitDialog, so they need a layout that has one.
    if (layout != ListTemplate) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(
            layout == SaveTemplate ? QStringLiteral("Имя файла:") : QStringLiteral("Папка:"),
            this));
        m_edit = new QLineEdit(this);
        row->addWidget(m_edit, 1);
        if (layout == ExportTemplate) {
            auto* browse = new QPushButton(QStringLiteral("..."), this);
            connect(browse, &QPushButton::clicked, this,
                [this] { OnCmdMsg(BrowseCommand, fw::CmdCode::Command, nullptr); });
            row->addWidget(browse);
        }
        layoutBox->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = new QPushButton(this);
    m_okButton->setDefault(true);
    m_okButton->setEnabled(layout != SaveTemplate);
    auto* cancel = new QPushButton(
        layout == ListTemplate ? QStringLiteral("Закрыть") : QStringLiteral("Отмена"), this);
    connect(m_okButton, &QPushButton::clicked, this, &CProjectsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CProjectsDlg::reject);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancel);
    layoutBox->addLayout(buttons);
    resize(674, 428);

    // A click makes the row current before it selects it, the arrow keys select it first:
    // the row counts once it is both.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { OnItemChanged(m_list->currentItem()); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(m_list->currentItem()); });
    // Activation accepts the dialog only in OpenMode; in the other modes a double click must not
    // save, delete or export.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] {
        if (m_mode == OpenMode)
            OnOK();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        OnListRClick(m_list->itemAt(position), m_list->viewport()->mapToGlobal(position));
    });
}

// Initialisation comes before the modal loop, so if the list cannot be read the caller gets
// IdCancel and no window appears.
int CProjectsDlg::DoModal()
{
    return OnInitDialog() ? runModal() : fw::IdCancel;
}

bool CProjectsDlg::OnInitDialog()
{
    setWindowTitle(caption(m_mode));
    m_okButton->setText(okText(m_mode));
    if (m_mode == SaveMode) {
        StoredTextLimit::Apply(m_edit, StoredTextLimit::ProjectName);
        m_edit->setText(m_initialName);
        m_okButton->setEnabled(true);
        // What the user types first is the name: the field has the focus, its text selected.
        m_edit->selectAll();
        m_edit->setFocus();
    } else if (m_mode == ExportMode) {
        m_edit->setText(programFolder());
    }

    // 18 pixels go to the icon column and the rest is split 60/20/20. A viewport 670 wide leaves
    // 652, giving 391, 130 and 130; cutting the fractions keeps the sum within the viewport.
    const int rest = m_list->viewport()->width() - 18;
    m_list->InsertSortColumn(IconColumn, QString(), true, 0, 18);
    m_list->InsertSortColumn(NameColumn, StringTable::text(13011), true, 0, int(rest * 0.6));
    m_list->InsertSortColumn(CreatedColumn, StringTable::text(11801), true, 0, int(rest * 0.2));
    m_list->InsertSortColumn(ModifiedColumn, StringTable::text(11802), true, 0, int(rest * 0.2));
    // The pointers come from SetItemObject and pass through void*, so exactly a ProjectListItem*
    // must be registered for a row, not the row itself.
    m_list->m_pfnCompare = [](void* first, void* second, int sortKey) {
        return CompareItems(*static_cast<ProjectListItem*>(first), *static_cast<ProjectListItem*>(second), sortKey);
    };
    m_list->SetSortState(ModifiedColumn, 1);

    if (!FillList()) {
        EndDialog(fw::IdCancel);
        return false;
    }
    // The key is (3 << 8) | 1 = 769: column 3 in the high byte, direction 1 in the low byte.
    // CompareItems keeps the sign of compareDates for direction 1, so the project modified last
    // stands at the top.
    m_list->SortItems((ModifiedColumn << 8) | 1);
    return true;
}

bool CProjectsDlg::FillList()
{
    CJBSProjects projects(m_storage);
    // Only a list that cannot be opened counts as failure; an empty database gives an empty list
    // and true.
    if (!projects.OpenList())
        return false;
    ProjectWindowFinder* windows = projectWindows();
    for (; !projects.IsEOF(); projects.MoveNext()) {
        ProjectListItem item;
        item.id = projects.GetProjectId();
        item.name = projects.GetProjectName();
        item.created = projects.GetCreateDate();
        item.modified = projects.GetModifiedDate();
        // Whether a project is open is settled once, while the list is filled. Rename, copy and
        // delete later go by this stored state.
        item.frame = windows ? windows->FindChildByProjectId(item.id) : nullptr;
        item.open = item.frame != nullptr;
        // An open project shows the name it has in memory, saved or not.
        if (CJBSProject* project = item.frame ? windows->GetProjectOf(item.frame) : nullptr)
            item.name = project->GetName();
        auto* row = new ProjectRow(std::move(item));
        m_list->addTopLevelItem(row);
        // The row was just appended, so its index is the count less one. The record is registered
        // only now because it was moved into the row, and this is its lasting address.
        m_list->SetItemObject(m_list->topLevelItemCount() - 1, &row->record);
    }
    return true;
}

// Gives null for a null row as well as for an item that is not a ProjectRow. The pointer dies with
// the row.
ProjectListItem* CProjectsDlg::recordOf(QTreeWidgetItem* row)
{
    auto* projectRow = dynamic_cast<ProjectRow*>(row);
    return projectRow ? &projectRow->record : nullptr;
}

// Goes by position in the list, not by the order of selection: with rows 5 and 2 selected it
// returns row 2.
QTreeWidgetItem* CProjectsDlg::firstSelectedRow() const
{
    for (int index = 0; index < m_list->topLevelItemCount(); ++index) {
        if (m_list->topLevelItem(index)->isSelected())
            return m_list->topLevelItem(index);
    }
    return nullptr;
}

// The second byte of sortKey is the column, the lowest byte the direction. Direction 1 keeps the
// order worked out below, and another value reverses it; a column without its own case sorts by
// the modified date.
int CProjectsDlg::CompareItems(const ProjectListItem& a, const ProjectListItem& b, int sortKey)
{
    int order = 0;
    switch ((sortKey >> 8) & 0xFF) {
    case IconColumn:
        // Open projects come before closed ones in direction 1.
        order = a.open == b.open ? 0 : (a.open ? -1 : 1);
        break;
    case NameColumn:
        order = a.name.compare(b.name, Qt::CaseInsensitive);
        break;
    case CreatedColumn:
        order = compareDates(a.created, b.created);
        break;
    default:
        order = compareDates(a.modified, b.modified);
        break;
    }
    return (sortKey & 0xFF) == 1 ? order : -order;
}

void CProjectsDlg::OnItemChanged(QTreeWidgetItem* row)
{
    // Both list signals arrive here, and a row can be current without being selected. Until it is
    // both, the name the user typed stays in the field.
    if (m_mode == SaveMode && row && row->isSelected() && recordOf(row))
        m_edit->setText(recordOf(row)->name);
}

void CProjectsDlg::refuseName(int textId, MessageService::Icon icon)
{
    MessageService::current().message(textId, icon);
    FocusRefused(m_edit);
}

void CProjectsDlg::OnOK()
{
    const QString text = m_edit ? m_edit->text() : QString();
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    MessageService& prompts = MessageService::current();
    // Exactly 40 projects open without a question; the 41st brings it up. Any answer but Yes
    // returns to the dialog with the selection kept.
    if (m_mode == OpenMode && selected.size() > openWithoutQuestion
        && prompts.message(13009, MessageService::Icon::Exclamation, MessageService::Buttons::YesNo)
            != MessageService::Answer::Yes)
        return;
    if (m_mode != SaveMode && selected.isEmpty()) {
        prompts.message(13010, MessageService::Icon::Stop);
        return;
    }
    // A name of blanks is no name, as the list's rename has it.
    if (m_mode == SaveMode && text.trimmed().isEmpty()) {
        refuseName(11817, MessageService::Icon::Stop);
        return;
    }
    if (m_mode == ExportMode) {
        // mkdir creates only the last folder of the path, so a missing parent folder ends in the
        // message and the dialog stays open.
        if (!QFileInfo::exists(text) && !QDir().mkdir(text)) {
            prompts.message(11821, MessageService::Icon::Stop);
            return;
        }
        m_exportFolder = text;
    }
    if (m_mode == DeleteMode) {
        if (prompts.message(
                11741, MessageService::Icon::Exclamation, MessageService::Buttons::YesNo)
            != MessageService::Answer::Yes)
            return;
        // Each pass must delete the row or deselect it, or the loop would meet the same row again
        // without end. Reselecting is off for the same loop: a neighbour selected after each
        // deletion would be deleted next, until the list was empty.
        while (QTreeWidgetItem* row = firstSelectedRow()) {
            if (!DeleteProjectAt(row, false, false))
                row->setSelected(false);
        }
    }
    if (m_mode == OpenMode || m_mode == ExportMode) {
        m_selectedProjects.clear();
        // The selected pointers were taken before any deletion. They are read only in these two
        // modes, where OnOK deletes no row.
        for (QTreeWidgetItem* row : selected)
            m_selectedProjects[recordOf(row)->id] = recordOf(row)->name;
    }
    // Blanks around a name are no part of it.
    if (m_mode == SaveMode && !acceptSave(text.trimmed()))
        return;
    fw::CDialog::OnOK();
}

// Checks the name first against the rows shown, then, unless a copy made here is still in force,
// against the stored names. m_chosenName is set only when all checks have passed.
bool CProjectsDlg::acceptSave(const QString& name)
{
    bool storedUnderOtherName = false;
    for (int index = 0; index < m_list->topLevelItemCount(); ++index) {
        const ProjectListItem* record = recordOf(m_list->topLevelItem(index));
        // Without a valid m_projectId no row counts as the project's own, and a row with the same
        // name in any case refuses the name.
        const bool sameProject = m_projectId.IsValid() && record->id.IsEqual(m_projectId);
        if (!sameProject && record->name.compare(name, Qt::CaseInsensitive) == 0) {
            refuseName(11800, MessageService::Icon::Stop);
            return false;
        }
        // This comparison heeds case, unlike the one above: a project listed as "Werk" and saved
        // as "WERK" counts as stored under another name.
        if (sameProject && record->name != name)
            storedUnderOtherName = true;
    }
    if (storedUnderOtherName) {
        if (name.size() > StoredTextLimit::Limit(StoredTextLimit::ProjectName)) {
            refuseName(11799, MessageService::Icon::Exclamation);
            return false;
        }
        // Dropping the copy's id makes the condition below true, so the new name also goes through
        // the check against the database.
        m_copyId = CDatabaseId();
    }
    // Without a copy made here the project is stored as a new one, which no stored project
    // may share its name with: not even the project's own row, nor one whose window shows
    // another name.
    if (!m_copyId.IsValid()) {
        CJBSProjects projects(m_storage);
        if (projects.OpenList() && projects.IsNameTaken(name, CDatabaseId())) {
            refuseName(11800, MessageService::Icon::Stop);
            return false;
        }
    }
    m_chosenName = name;
    return true;
}

// Returns true only if the project is gone from the database and the row from the list. ask puts
// the question for this one project; OnOK turns it off because it has already asked for the whole
// selection. reselect moves the selection to a neighbouring row.
bool CProjectsDlg::DeleteProjectAt(QTreeWidgetItem* row, bool ask, bool reselect)
{
    const ProjectListItem* record = recordOf(row);
    if (!record)
        return false;
    MessageService& prompts = MessageService::current();
    // An open project is refused before the question, with its name in the message; this also
    // holds for the rows OnOK deletes in bulk.
    if (record->open) {
        prompts.message(
            StringTable::text(13119).arg(record->name), MessageService::Icon::Information);
        return false;
    }
    if (ask
        && prompts.message(StringTable::text(13118).arg(record->name),
               MessageService::Icon::Exclamation, MessageService::Buttons::YesNo)
            != MessageService::Answer::Yes)
        return false;
    CJBSProjects projects(m_storage);
    if (!projects.OpenList() || !projects.DeleteProject(record->id))
        return false;
    // The index has to be read before the row is deleted. record points into the row, so it must
    // not be used after that either.
    const int index = m_list->indexOfTopLevelItem(row);
    delete row;
    if (reselect && m_list->topLevelItemCount() > 0) {
        // The row that moved up into the gap is chosen, or the new last row if the end was
        // deleted: removing index 4 of five rows leaves four, and min(4, 3) gives 3.
        QTreeWidgetItem* next
            = m_list->topLevelItem(std::min(index, m_list->topLevelItemCount() - 1));
        m_list->setCurrentItem(next);
        next->setSelected(true);
    }
    return true;
}

void CProjectsDlg::OnDeleteProject()
{
    // Several rows may be selected, yet the command takes only the topmost.
    if (QTreeWidgetItem* row = firstSelectedRow())
        DeleteProjectAt(row, true, true);
}

void CProjectsDlg::OnRenameProject()
{
    // Goes through ProjectList::edit, so OnBeginLabelEdit can still refuse, as it does for an open
    // project.
    if (QTreeWidgetItem* row = firstSelectedRow())
        m_list->editItem(row, NameColumn);
}

// An open project keeps its name here. True marks the label edit as begun, which blocks the Delete
// key until endEdit clears the mark.
bool CProjectsDlg::OnBeginLabelEdit(QTreeWidgetItem* row)
{
    const ProjectListItem* record = recordOf(row);
    if (!record || record->open)
        return false;
    m_labelEdit = true;
    return true;
}

// Runs when the cell already shows the new text. record->name still holds the old name and serves
// to restore the cell on each refusal, so it may change only after the database has taken the new
// one.
void CProjectsDlg::OnEndLabelEdit(QTreeWidgetItem* row)
{
    ProjectListItem* record = recordOf(row);
    // Blanks around a name are no part of it.
    const QString name = row->text(NameColumn).trimmed();
    MessageService& prompts = MessageService::current();
    if (name.isEmpty()) {
        // A project always has a name.
        prompts.message(11817, MessageService::Icon::Stop);
        row->setText(NameColumn, record->name);
        return;
    }
    // An exact comparison, made after trimming: " Werk " for "Werk" only cleans up the cell, while
    // "WERK" goes on as a new name.
    if (name == record->name) {
        row->setText(NameColumn, name);
        return;
    }
    // The project's own name in other letters is a new name like any other.
    for (int index = 0; index < m_list->topLevelItemCount(); ++index) {
        QTreeWidgetItem* other = m_list->topLevelItem(index);
        if (other == row || recordOf(other)->name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (recordOf(other)->open)
            prompts.message(11803, MessageService::Icon::Information);
        else
            prompts.message(11800, MessageService::Icon::Stop);
        row->setText(NameColumn, record->name);
        return;
    }
    ProjectWindowFinder* windows = projectWindows();
    // The loop saw only the rows of this list; this asks the open windows themselves, whose
    // projects need not have a row here.
    if (windows && windows->FindChildByProjectName(name)) {
        prompts.message(11803, MessageService::Icon::Exclamation);
        row->setText(NameColumn, record->name);
        return;
    }
    CJBSProjects projects(m_storage);
    if (!projects.OpenList() || !projects.RenameProject(record->id, name)) {
        // The stored name stays, and so does the name shown.
        prompts.message(11805, MessageService::Icon::Exclamation);
        row->setText(NameColumn, record->name);
        return;
    }
    // From here on the rename is stored, and record and cell are brought in line with it.
    record->name = name;
    row->setText(NameColumn, name);
    m_list->setCurrentItem(row);
    row->setSelected(true);
    // Set directly, because a row that was already current and selected sends no signal that would
    // make OnItemChanged do it.
    if (m_mode == SaveMode)
        m_edit->setText(name);
}

void CProjectsDlg::OnCopyProject()
{
    QTreeWidgetItem* source = firstSelectedRow();
    if (!source)
        return;
    const QString name = StringTable::text(11798).arg(recordOf(source)->name);
    // The text around the name makes the copy's name longer than the original, so even a valid
    // project name can exceed the limit here.
    if (name.size() > StoredTextLimit::Limit(StoredTextLimit::ProjectName)) {
        MessageService::current().message(11799, MessageService::Icon::Exclamation);
        return;
    }
    // The copy's name is taken by a stored project (an earlier copy, say): the name is the
    // cause, not the database.
    CJBSProjects projects(m_storage);
    if (projects.OpenList() && projects.IsNameTaken(name, CDatabaseId())) {
        MessageService::current().message(
            StringTable::text(copyNameTakenText).arg(name), MessageService::Icon::Exclamation);
        return;
    }
    // The list is closed before CopyProject loads and saves through the same storage.
    projects.Close();
    const CDatabaseId copyId = CopyProject(recordOf(source)->id, name);
    // Assigned before the result is checked: a failed copy also replaces the id of an earlier one,
    // and acceptSave then checks the name against the database.
    m_copyId = copyId;
    if (!copyId.IsValid()) {
        MessageService::current().message(11804, MessageService::Icon::Exclamation);
        return;
    }
    QDateTime now = QDateTime::currentDateTime();
    // Cuts the milliseconds, so the new record carries whole seconds.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    auto* row = new ProjectRow({ copyId, false, name, now, now, nullptr });
    // The copy goes to the top whatever the sort order is, and the list is not sorted again here.
    // The record is registered under index 0, where the row now stands.
    m_list->insertTopLevelItem(0, row);
    m_list->SetItemObject(0, &row->record);
    m_list->clearSelection();
    m_list->setCurrentItem(row);
    row->setSelected(true);
}

// Loads the source into a temporary project and saves that under the new name. An invalid id is
// returned if either the load or the save fails.
CDatabaseId CProjectsDlg::CopyProject(const CDatabaseId& sourceId, const QString& name)
{
    CJBSProject project(m_newTransitDefaults);
    project.SetId(sourceId);
    CJBSProject_Serializator mapper(m_storage, &project, m_transits);
    if (!mapper.Load())
        return CDatabaseId();
    // The source's id served for loading only. It has to go before the save, so that the project
    // is stored as a new one and GetId() returns the id of the copy.
    project.ResetId();
    project.SetName(name);
    return mapper.Save() ? project.GetId() : CDatabaseId();
}

void CProjectsDlg::OnListRClick(QTreeWidgetItem* row, const QPoint& position)
{
    // A right click on a row reduces the selection to that row, so the commands, which take the
    // topmost selected row, act on the one clicked. A click on empty space keeps the selection,
    // and the menu then stands for it.
    if (row) {
        for (QTreeWidgetItem* selected : m_list->selectedItems()) {
            if (selected != row)
                selected->setSelected(false);
        }
        m_list->setCurrentItem(row);
        row->setSelected(true);
    }
    std::unique_ptr<QMenu> popup = CreateListPopup();
    if (!popup)
        return;
    activateWindow();
    // exec returns when the menu closes, and popup owns the menu until the end of this function.
    popup->exec(position);
}

// Gives null when nothing is selected, and the caller then shows no menu.
std::unique_ptr<QMenu> CProjectsDlg::CreateListPopup()
{
    QTreeWidgetItem* first = firstSelectedRow();
    if (!first)
        return nullptr;
    const bool open = recordOf(first)->open;
    auto popup = std::make_unique<QMenu>(this);
    // Rename and copy are greyed out for an open project. Delete stays enabled, and
    // DeleteProjectAt then explains in a message why an open project stays.
    const struct {
        const char* text;
        int command;
        bool enabled;
    } items[] = { { "Переименовать", RenameCommand, !open },
        { "Создать копию", CopyCommand, !open }, { "Удалить...", DeleteCommand, true } };
    for (const auto& item : items) {
        QAction* action = popup->addAction(QString::fromUtf8(item.text));
        action->setEnabled(item.enabled);
        connect(action, &QAction::triggered, this,
            [this, id = item.command] { OnCmdMsg(id, fw::CmdCode::Command, nullptr); });
    }
    return popup;
}

void CProjectsDlg::OnBrowseFolder()
{
    CFolderDialog dialog(StringTable::text(11820), m_edit->text());
    // Cancelling leaves the path in the field. The chosen folder only goes into the field; OnOK
    // takes it from there into m_exportFolder.
    if (dialog.DoModal() == fw::IdOk)
        m_edit->setText(dialog.GetChosenFolder());
}
