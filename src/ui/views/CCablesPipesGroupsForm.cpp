/*
 * Lets the user choose a workbook or CSV file, preview its rows, assign source columns to data
 * roles and start the import of a cable journal or of marks. A successful read stores the rows in
 * m_rows, from which both the preview and the role list are rebuilt. The position of a role in
 * that list is its index in the column vector handed to the import. Before an import the page's
 * separators are written to the project, because the import reads them there. The document then
 * does the import and supplies the row states and the summary.
 */
#include "ui/views/CCablesPipesGroupsForm.h"

#include "fw/CDocument.h"
#include "fw/CWaitCursor.h"
#include "import/CDRNExcelCSVReader.h"
#include "import/ExcelReaderChoice.h"
#include "import/ImportFormRules.h"
#include "import/ImportRoles.h"
#include "import/JournalImportDocument.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"
#include "ui/controls/CComboBoxListCtrl.h"
#include "ui/controls/CCoolBtn.h"
#include "ui/controls/CExcelPreview.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/views/FormControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

/// Texts of the page's messages and captions.
enum : int {
    SourceColumnHeading = 13184,
    DataTypeHeading = 13195,
    IdRoleText = 13186,
    DiameterRoleText = 13185,
    MarkNameRoleText = 13189,
    VeinsRoleText = 13190,
    CableTypeRoleText = 13200,
    RouteRoleText = 13187,
    FullReloadText = 13191,
    NextPartText = 13192,
    FileFilterText = 13193,
    SemicolonInPathText = 20185,
    UnreadableFileText = 40106,
    UnreadableReasonText = 20193,
    TooLargeReasonText = 20194,
    NotTextReasonText = 20195,
    OutsideTheSheetReasonText = 20196,
    DamagedReasonText = 20197,
    DuplicateColumnText = 40093,
    NoRouteQuestion = 15010
};

/// The width of each column of the role list, in dialog units.
/// The role list's rectangle in the template, in dialog units.
constexpr QSize roleListSize(145, 65);
void stopMessage(int textId)
{
    MessageService::current().message(textId, MessageService::Icon::Stop);
}

/// The file could not be read: the program's message, then why, as the reader found it.
void unreadableFileMessage(const CDRNExcelReaderBase& reader)
{
    // The lookup below uses at(), which throws for a fault without an entry, so a new ReadFault
    // value that can reach this function needs its text added here.
    static const std::map<ReadFault, int> reasons { { ReadFault::Damaged, DamagedReasonText },
        { ReadFault::Unreadable, UnreadableReasonText }, { ReadFault::TooLarge, TooLargeReasonText },
        { ReadFault::NotText, NotTextReasonText }, { ReadFault::OutsideTheSheet, OutsideTheSheetReasonText } };
    MessageService::current().message(
        StringTable::text(UnreadableFileText) + QLatin1Char('\n') + StringTable::text(reasons.at(reader.fault())),
        MessageService::Icon::Stop);
}

} // namespace

// `defaults` may be null; when given, it receives the same separator settings as the project in
// SaveToModel(). The first role list is filled before the signals are connected, so that filling
// it does not run the change handlers.
CCablesPipesGroupsForm::CCablesPipesGroupsForm(CJBSProjectUIConfig* defaults)
    : m_defaults(defaults)
    , m_pathEdit(new QLineEdit(this))
    , m_sheetCombo(new QComboBox(this))
    , m_preview(new CExcelPreview(this))
    , m_cablesRadio(new QRadioButton(QStringLiteral("Кабели"), this))
    , m_marksRadio(new QRadioButton(QStringLiteral("Марки"), this))
    , m_roles(new CComboBoxListCtrl(this))
    , m_loadCables(new CCoolBtn(this))
    , m_loadMarks(new QPushButton(QStringLiteral("Загрузить"), this))
    , m_customSeparators(new QCheckBox(QStringLiteral("Сохранить для последующей загрузки"), this))
    , m_routeEdit(new QLineEdit(this))
    , m_fieldsEdit(new QLineEdit(this))
    , m_decimalEdit(new QLineEdit(this))
{
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    // These labels are kept as members because they are shown, hidden, enabled or disabled
    // together with the box they belong to; the other labels never change after construction.
    m_sheetLabel = FormControls::buddyLabel(QStringLiteral("&Выберите лист для загрузки:"), m_sheetCombo, this);
    m_routeLabel = FormControls::buddyLabel(QStringLiteral("Вводы в маршруте:"), m_routeEdit, this);
    m_fieldsLabel = FormControls::buddyLabel(QStringLiteral("Поля в записи:"), m_fieldsEdit, this);
    m_decimalLabel = FormControls::buddyLabel(QStringLiteral("Целая и дробная часть чисел:"), m_decimalEdit, this);
    const std::pair<QWidget*, int> identified[] = { { m_pathEdit, PathEdit }, { browse, BrowseButton },
        { m_sheetLabel, SheetLabel }, { m_sheetCombo, SheetCombo }, { m_preview, Preview },
        { m_cablesRadio, CablesRadio }, { m_marksRadio, MarksRadio }, { m_roles, RoleList },
        { m_loadCables, LoadCablesButton }, { m_loadMarks, LoadMarksButton },
        { m_customSeparators, CustomSeparatorsCheck }, { m_routeLabel, RouteSeparatorLabel },
        { m_routeEdit, RouteSeparatorEdit }, { m_fieldsLabel, FieldsSeparatorLabel },
        { m_fieldsEdit, FieldsSeparatorEdit }, { m_decimalLabel, DecimalSeparatorLabel },
        { m_decimalEdit, DecimalSeparatorEdit } };
    for (const auto& [control, id] : identified)
        FormControls::identify(control, id);
    StoredTextLimit::Apply(m_fieldsEdit, { u"Project", u"CfgCSVFieldsSeparator" });
    StoredTextLimit::Apply(m_decimalEdit, { u"Project", u"CfgScalePrecisionSeparator" });
    StoredTextLimit::Apply(m_routeEdit, { u"Project", u"CfgTransitsInRouteSeparator" });
    m_pathEdit->setReadOnly(true);
    m_loadCables->setText(QStringLiteral("Загрузить"));
    m_loadCables->AddMenuItem(FullReloadCommand, StringTable::text(FullReloadText));
    m_loadCables->AddMenuItem(NextPartCommand, StringTable::text(NextPartText));
    m_loadCables->SetDefaultMenuItem(FullReloadCommand, /*byPosition=*/false);
    m_roles->m_nDuplicateFormatId = DuplicateColumnText;
    m_roles->setHeaderLabels({ StringTable::text(SourceColumnHeading), StringTable::text(DataTypeHeading) });
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_cablesRadio);
    modes->addButton(m_marksRadio);
    m_cablesRadio->setChecked(true);
    // Called explicitly because setChecked() does not emit clicked(), the signal the radio buttons
    // are connected by.
    SwitchMode(Mode::Cables);

    connect(browse, &QPushButton::clicked, this, &CCablesPipesGroupsForm::ChooseFile);
    connect(m_sheetCombo, &QComboBox::activated, this, &CCablesPipesGroupsForm::ReadChosenSheet);
    // A plain click does the same as the default menu item, a full reload. From the menu,
    // FullReloadCommand gives true and NextPartCommand gives false; if the default item changes,
    // this connection has to change with it.
    connect(m_loadCables, &QToolButton::clicked, this, [this] { LoadCables(true); });
    connect(m_loadCables, &CCoolBtn::menuCommand, this, [this](int id) { LoadCables(id == FullReloadCommand); });
    connect(m_loadMarks, &QPushButton::clicked, this, &CCablesPipesGroupsForm::LoadMarks);
    connect(m_cablesRadio, &QRadioButton::clicked, this, [this] { SwitchMode(Mode::Cables); });
    connect(m_marksRadio, &QRadioButton::clicked, this, [this] { SwitchMode(Mode::Marks); });
    connect(m_customSeparators, &QCheckBox::clicked, this, &CCablesPipesGroupsForm::OnCustomSeparators);
    // textChanged also fires when the program sets the text, so OnSeparatorChanged() compares with
    // the last text seen. The `id = id` in the capture makes an ordinary variable of the
    // structured binding, which lambdas could not capture directly before C++20.
    for (const auto& [edit, id] : { std::pair { m_fieldsEdit, int(FieldsSeparatorEdit) },
             std::pair { m_decimalEdit, int(DecimalSeparatorEdit) },
             std::pair { m_routeEdit, int(RouteSeparatorEdit) } })
        connect(edit, &QLineEdit::textChanged, this, [this, id = id] { OnSeparatorChanged(id); });
    // A choice closed in a row sets its text, which decides whether a load can start.
    connect(m_roles, &QTreeWidget::itemChanged, this, &CCablesPipesGroupsForm::UpdateLoadButtons);
    connect(m_roles, &QTreeWidget::itemChanged, this, &CCablesPipesGroupsForm::FitRoleList);

    // The preview takes the room the page gains; the controls right of it move with its edge.
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Загрузка кабельного журнала/марок"), this));
    title->addWidget(FormControls::etchedLine(this, 11875), 1);
    auto* path = new QHBoxLayout;
    path->addWidget(m_pathEdit, 1);
    path->addWidget(browse);
    auto* left = new QVBoxLayout;
    left->addWidget(FormControls::buddyLabel(QStringLiteral("&Выберите файл для загрузки:"), browse, this));
    left->addLayout(path);
    left->addSpacing(MapDialogRect(QRect(0, 0, 0, 20)).height());
    left->addWidget(FormControls::buddyLabel(QStringLiteral("&Предварительный просмотр данных:"), m_preview, this));
    left->addWidget(m_preview, 1);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(m_cablesRadio);
    modeRow->addWidget(m_marksRadio);
    modeRow->addStretch(1);
    auto* loadRow = new QHBoxLayout;
    loadRow->addStretch(1);
    loadRow->addWidget(m_loadCables);
    loadRow->addWidget(m_loadMarks);
    auto* separatorsTitle = new QHBoxLayout;
    // The title's access key leads to the first separator, as a label's does to its buddy.
    separatorsTitle->addWidget(FormControls::buddyLabel(QStringLiteral("&Разделители"), m_routeEdit, this));
    separatorsTitle->addWidget(FormControls::etchedLine(this, 11881), 1);
    auto* separators = new QGridLayout;
    int row = 0;
    for (const auto& [label, edit] : { std::pair { m_routeLabel, m_routeEdit }, std::pair { m_fieldsLabel, m_fieldsEdit },
             std::pair { m_decimalLabel, m_decimalEdit } }) {
        edit->setFixedWidth(MapDialogRect(QRect(0, 0, 28, 0)).width());
        separators->addWidget(label, row, 0);
        separators->addWidget(edit, row++, 1);
    }
    auto* right = new QVBoxLayout;
    right->addWidget(m_sheetLabel);
    right->addWidget(m_sheetCombo);
    right->addLayout(modeRow);
    right->addWidget(FormControls::buddyLabel(QStringLiteral("&Выберите столбцы для загрузки:"), m_roles, this));
    right->addWidget(m_roles);
    right->addLayout(loadRow);
    right->addLayout(separatorsTitle);
    right->addWidget(m_customSeparators);
    right->addLayout(separators);
    right->addStretch(1);
    // Only the starting width: FitRoleList() replaces it whenever the list is refilled or one of
    // its items changes.
    m_roles->setFixedWidth(MapDialogRect(QRect(0, 0, roleListSize.width(), 0)).width());
    // A column chosen for a role shows its caption whole.
    connect(m_roles, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0)
            FitRoleList();
    });
    m_sheetCombo->setMinimumWidth(MapDialogRect(QRect(0, 0, 141, 0)).width());
    // The preview's width is what the controls beside it leave: on a narrow page it scrolls
    // its columns rather than pushing them out of sight.
    m_preview->setMinimumSize(MapDialogRect(QRect(0, 0, 120, 234)).size());

    auto* grid = new QGridLayout(this);
    grid->addLayout(title, 0, 0, 1, 2);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(0, 1);

    // No file is chosen yet, so the sheet controls start hidden; the separators stay disabled
    // until a project is loaded whose settings turn them on.
    ShowFileKindControls();
    EnableSeparators(false);
}

CCablesPipesGroupsForm::~CCablesPipesGroupsForm() = default;

void CCablesPipesGroupsForm::SaveToModel(int)
{
    if (!m_project)
        return;
    // The values go both to the project and to the settings given at construction, so the
    // separators last used can outlive this project. Without a project neither is written.
    for (CJBSProjectUIConfig* settings : { &m_project->GetUIConfig(), m_defaults }) {
        if (!settings)
            continue;
        settings->SetCsvFieldsSeparator(m_fieldsEdit->text());
        settings->SetScalePrecisionSeparator(m_decimalEdit->text());
        settings->SetTransitsInRouteSeparator(m_routeEdit->text());
        settings->SetUseCustomSeparators(m_customSeparators->isChecked());
    }
}

void CCablesPipesGroupsForm::LoadFromModel(CJBSObject* object)
{
    auto* project = dynamic_cast<CJBSProject*>(object);
    if (!project)
        return;
    m_project = project;
    const CJBSProjectUIConfig& settings = project->GetUIConfig();
    m_customSeparators->setChecked(settings.GetUseCustomSeparators());
    // setChecked() does not emit clicked(), so OnCustomSeparators() does not run here and the
    // boxes have to be enabled or disabled by hand.
    EnableSeparators(settings.GetUseCustomSeparators());
    // The last texts seen first, so that the boxes' change handlers find nothing changed.
    m_lastFieldsSeparator = settings.GetCsvFieldsSeparator();
    m_lastDecimalSeparator = settings.GetScalePrecisionSeparator();
    m_lastRouteSeparator = settings.GetTransitsInRouteSeparator();
    m_fieldsEdit->setText(m_lastFieldsSeparator);
    m_decimalEdit->setText(m_lastDecimalSeparator);
    m_routeEdit->setText(m_lastRouteSeparator);
    ShowFileKindControls();
}

// Only the project is dropped. The path, the rows read and the preview stay, which is why
// LoadFromModel() ends by showing the controls for the file still held.
void CCablesPipesGroupsForm::ResetForm()
{
    m_project = nullptr;
}

// Null when the form's document is of another type; LoadCables() and LoadMarks() then return
// without doing anything.
JournalImportDocument* CCablesPipesGroupsForm::importDocument() const
{
    return dynamic_cast<JournalImportDocument*>(GetDocument());
}

bool CCablesPipesGroupsForm::isCsv() const
{
    return excelFileKind(m_path) == ExcelFileKind::Csv;
}

void CCablesPipesGroupsForm::ChooseFile()
{
    MessageService::FileChoice choice;
    // The chooser reads the patterns in the parentheses as separated by blanks.
    choice.filter = StringTable::text(FileFilterText).replace(QStringLiteral("; "), QStringLiteral(" "));
    const QStringList files = MessageService::current().chooseOpenFiles(choice);
    if (files.isEmpty())
        return;
    ReadFile(files.first());
}

// Creates the reader for the kind of file at `path`. For CSV a given separator wins, then the
// project's if its custom separators are on; otherwise the reader is left to its own setting. With
// `givenSeparator` false and ";" stored in a project that uses custom separators, the reader gets
// ";". Readers of other kinds are returned as created.
std::unique_ptr<CDRNExcelReaderBase> CCablesPipesGroupsForm::NewReader(
    const QString& path, bool givenSeparator, const QString& fieldsSeparator) const
{
    std::unique_ptr<CDRNExcelReaderBase> reader = newExcelReader(excelFileKind(path));
    // A plain pointer to look at the CSV interface; `reader` keeps the ownership.
    auto* csv = dynamic_cast<CDRNExcelCSVReader*>(reader.get());
    if (!csv)
        return reader;
    const bool projectSeparator = !givenSeparator && m_project && m_project->GetUIConfig().GetUseCustomSeparators();
    if (givenSeparator || projectSeparator) {
        csv->setUseGivenSeparator(true);
        csv->setSeparator(projectSeparator ? m_project->GetUIConfig().GetCsvFieldsSeparator() : fieldsSeparator);
    }
    return reader;
}

void CCablesPipesGroupsForm::ReadFile(const QString& path)
{
    const fw::CWaitCursor wait;
    // A file that cannot be taken leaves the form with the file it had.
    if (path.contains(QLatin1Char(';'))) {
        stopMessage(SemicolonInPathText);
        return;
    }
    // The file is read into locals, and the members are replaced only after LoadFile() succeeds,
    // so a failure cannot leave a new path beside old rows.
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    if (const auto reader = NewReader(path, false, QString()); !reader->LoadFile(path, sheets, rows, sheetName)) {
        unreadableFileMessage(*reader);
        return;
    }
    // The path has to be set before ShowFileKindControls(), which derives the kind of the file
    // from it.
    m_path = path;
    m_pathEdit->setText(path);
    m_rows = std::move(rows);
    m_sheetName = sheetName;
    FillSheetList(sheets, sheetName);
    ShowRows();
    ShowFileKindControls();
}

void CCablesPipesGroupsForm::ReadChosenSheet()
{
    const QString name = m_sheetCombo->currentText();
    // The combo box reports a choice even when the user picks the sheet already shown; leaving
    // here spares a second read and keeps the columns already assigned to roles.
    if (m_path.isEmpty() || name.isEmpty() || name == m_sheetName)
        return;
    const fw::CWaitCursor wait;
    PreviewRows rows;
    if (const auto reader = NewReader(m_path, false, QString()); !reader->LoadSheet(m_path, name, rows)) {
        // The rows of the sheet shown stay, and so does its name in the list.
        const QSignalBlocker quiet(m_sheetCombo);
        m_sheetCombo->setCurrentIndex(m_sheetCombo->findText(m_sheetName));
        unreadableFileMessage(*reader);
        return;
    }
    m_rows = std::move(rows);
    m_sheetName = name;
    ShowRows();
}

// Reads the current file again after a separator was edited. The separator comes as an argument
// because the project still holds the older one until SaveToModel(). Path and sheet stay, but the
// role list is rebuilt, so chosen columns have to be chosen again; after a failed read the old
// rows remain.
void CCablesPipesGroupsForm::ReadCsvAgain(const QString& fieldsSeparator)
{
    const fw::CWaitCursor wait;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    if (const auto reader = NewReader(m_path, true, fieldsSeparator);
        !reader->LoadFile(m_path, sheets, rows, sheetName)) {
        unreadableFileMessage(*reader);
        return;
    }
    m_rows = std::move(rows);
    ShowRows();
}

void CCablesPipesGroupsForm::ShowRows()
{
    m_roles->ShowValidity();
    // Has to come before both fills: the preview shows the header row and the role list offers its
    // cells as captions, so both need the names given to empty header cells.
    ImportFormRules::NameEmptyHeaderCells(m_rows);
    FillPreview();
    FillRoleListOfRows();
}

void CCablesPipesGroupsForm::FillSheetList(const SheetList& sheets, const QString& sheetName)
{
    const QSignalBlocker quiet(m_sheetCombo);
    m_sheetCombo->clear();
    for (const auto& [key, name] : sheets)
        m_sheetCombo->addItem(name, key);
    // When the name the reader reported is not in the list, the first sheet is selected.
    const int found = m_sheetCombo->findText(sheetName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_sheetCombo->setCurrentIndex(found >= 0 ? found : 0);
}

void CCablesPipesGroupsForm::FillPreview()
{
    m_preview->Clear();
    if (!hasHeaderRow())
        return;
    // Row 1 is the header and sets the width for all rows: with three header cells, a row of five
    // shows its first three. Rows and cells are numbered from 1, while the preview's columns are
    // numbered from 0.
    const int columns = m_rows.at(1).GetCount();
    for (int column = 0; column < columns; ++column)
        m_preview->AddColumn(column);
    std::vector<QStringList> texts;
    texts.reserve(m_rows.size());
    for (const auto& [number, row] : m_rows) {
        QStringList cells;
        cells.reserve(columns);
        for (int column = 1; column <= columns; ++column)
            cells.append(row.GetAt(column));
        texts.push_back(std::move(cells));
    }
    m_preview->AppendRows(std::move(texts));
}

// Rebuilds the list, one row for each role, and so drops the columns chosen before. Without a
// header row the roles are still listed, but with no captions to choose from.
void CCablesPipesGroupsForm::FillRoleList(const std::vector<RoleRow>& rows)
{
    m_roles->ResetAll();
    const int captions = hasHeaderRow() ? m_rows.at(1).GetCount() : 0;
    for (const RoleRow& role : rows) {
        const int row = m_roles->AddComboRow(role.valid);
        m_roles->topLevelItem(row)->setText(1, StringTable::text(role.textId));
        // The cell's own number, counted from 1 as in m_rows, goes along with its caption, which
        // leaves 0 free to mean that no column is chosen.
        for (int column = 1; column <= captions; ++column)
            m_roles->InsertComboString(row, CExcelPreview::ShownText(m_rows.at(1).GetAt(column)), column);
    }
    FitRoleList();
    UpdateLoadButtons();
}

// Runs on item changes too, so it may alter sizes only; setting an item's text in here would call
// it again.
void CCablesPipesGroupsForm::FitRoleList()
{
    // Both columns in view: the source columns as wide as their header, their longest
    // caption and the drop-down offering the captions need, up to what the roles' names
    // leave; the names take the rest. The list grows past the template's width, up to twice
    // that, where captions and names need it.
    auto* list = static_cast<QAbstractItemView*>(m_roles);
    // Measured through the base class pointer because QTreeView declares sizeHintForColumn()
    // protected, while QAbstractItemView has it public.
    int source = std::max(m_roles->header()->sectionSizeHint(0), list->sizeHintForColumn(0));
    for (const QComboBox* choice : m_roles->findChildren<CComboBoxListCtrl::CListComboBox*>())
        source = std::max(source, choice->sizeHint().width());
    const int names = std::max(m_roles->header()->sectionSizeHint(1), list->sizeHintForColumn(1));
    const int frames = 2 * m_roles->frameWidth();
    const int least = MapDialogRect(QRect(0, 0, roleListSize.width(), 0)).width();
    // With a least width of 200, needs of 150 and 120 and 2 for the frames give 272; needs of 300
    // and 180 would give 482 and are held at 400.
    m_roles->setFixedWidth(std::clamp(source + names + frames, least, 2 * least));
    const int room = m_roles->width() - frames;
    // The source column gets what the names leave, but is not squeezed below half the room. In a
    // room of 398, a source of 300 beside names of 180 gets 218; beside names of 250 only 148
    // would be left, so it gets the half, 199.
    m_roles->setColumnWidth(0, std::min(source, std::max(room / 2, room - names)));
    // Every role in view without scrolling, never lower than the template.
    const int rows = m_roles->topLevelItemCount();
    // The row height hint is -1 for a list without rows, hence the lower bound of 0. A header of
    // 24, six rows of 20 and a frame of 1 on each side make 146.
    const int height = m_roles->header()->sizeHint().height() + rows * std::max(0, list->sizeHintForRow(0))
        + 2 * m_roles->frameWidth();
    m_roles->setFixedHeight(std::max(MapDialogRect(QRect(0, 0, 0, roleListSize.height())).height(), height));
}

// The order of the rows is a contract: ChosenColumns() copies them by position, and LoadCables()
// picks them out with the Journal...Role constants. A role moved or inserted here has to move
// there too. `afterRead` sets the flag of the route row for cables, and for marks it leaves out
// the cable type row.
std::vector<CCablesPipesGroupsForm::RoleRow> CCablesPipesGroupsForm::RoleRows(Mode mode, bool afterRead)
{
    if (mode == Mode::Cables)
        return { { IdRoleText, false }, { DiameterRoleText, false }, { MarkNameRoleText, false },
            { VeinsRoleText, false }, { CableTypeRoleText, true }, { RouteRoleText, afterRead } };
    std::vector<RoleRow> rows { { DiameterRoleText, false }, { MarkNameRoleText, false }, { VeinsRoleText, false } };
    if (!afterRead)
        rows.push_back({ CableTypeRoleText, false });
    return rows;
}

void CCablesPipesGroupsForm::FillRoleListOfRows()
{
    // Without a header row there is nothing to assign, so the list is emptied, and the buttons are
    // updated here because FillRoleList() is not reached.
    if (!hasHeaderRow()) {
        m_roles->ResetAll();
        UpdateLoadButtons();
        return;
    }
    FillRoleList(RoleRows(m_cablesRadio->isChecked() ? Mode::Cables : Mode::Marks, /*afterRead=*/true));
}

// Takes the mode as an argument so that the constructor and the radio buttons share one path. The
// list is built anew, so columns chosen in the other mode are not carried over, and only the load
// button of the new mode is visible.
void CCablesPipesGroupsForm::SwitchMode(Mode mode)
{
    FillRoleList(RoleRows(mode, /*afterRead=*/false));
    m_loadCables->setVisible(mode == Mode::Cables);
    m_loadMarks->setVisible(mode == Mode::Marks);
    UpdateLoadButtons();
}

void CCablesPipesGroupsForm::ShowFileKindControls()
{
    const bool csv = isCsv();
    // Three states: no file hides both groups, a CSV file shows the field and decimal separators,
    // any other file shows the sheet list. The route separator is in neither group and stays
    // visible throughout.
    const bool workbook = !m_path.isEmpty() && !csv;
    m_sheetLabel->setVisible(workbook);
    m_sheetCombo->setVisible(workbook);
    for (QWidget* control : std::initializer_list<QWidget*> { m_fieldsLabel, m_fieldsEdit, m_decimalLabel, m_decimalEdit })
        control->setVisible(csv);
}

// Independent of visibility: boxes hidden for the present file are switched too, so they are in
// the right state when a CSV file brings them into view.
void CCablesPipesGroupsForm::EnableSeparators(bool enable)
{
    for (QWidget* control : std::initializer_list<QWidget*> {
             m_routeLabel, m_routeEdit, m_fieldsLabel, m_fieldsEdit, m_decimalLabel, m_decimalEdit })
        control->setEnabled(enable);
}

void CCablesPipesGroupsForm::OnCustomSeparators()
{
    const bool use = m_customSeparators->isChecked();
    // Written at once rather than in SaveToModel(), because NewReader() looks at the project's
    // flag on the next read. The file already shown is not read again.
    if (m_project)
        m_project->GetUIConfig().SetUseCustomSeparators(use);
    EnableSeparators(use);
}

void CCablesPipesGroupsForm::OnSeparatorChanged(int id)
{
    if (id == RouteSeparatorEdit) {
        // The route separator matters to every kind of file, so its new text is remembered for a
        // workbook as well, but only a CSV file is read again.
        if (m_path.isEmpty() || m_routeEdit->text() == m_lastRouteSeparator)
            return;
        m_lastRouteSeparator = m_routeEdit->text();
        if (isCsv())
            ReadCsvAgain(QString());
        return;
    }
    if (!isCsv())
        return;
    if (id == FieldsSeparatorEdit && m_fieldsEdit->text() != m_lastFieldsSeparator) {
        // Remembered before the read, so that the same text reported again does not start another
        // one, even when this read fails.
        m_lastFieldsSeparator = m_fieldsEdit->text();
        ReadCsvAgain(m_lastFieldsSeparator);
    } else if (id == DecimalSeparatorEdit && m_decimalEdit->text() != m_lastDecimalSeparator) {
        m_lastDecimalSeparator = m_decimalEdit->text();
        ReadCsvAgain(QString());
    }
}

// Element i is the column chosen in row i of the role list; a value of 0 or less stands for a role
// without a column, as the tests in LoadCables() show.
ImportColumnRoles CCablesPipesGroupsForm::ChosenColumns(int count) const
{
    ImportColumnRoles columns;
    for (int row = 0; row < count; ++row)
        columns.push_back(m_roles->GetComboCurSel(row));
    return columns;
}

// Both buttons are judged on every change although one of them is hidden. The rows mean different
// roles in each mode, so the result counts only for the visible button, and the load methods check
// the radio button themselves.
void CCablesPipesGroupsForm::UpdateLoadButtons()
{
    m_loadCables->setEnabled(ImportFormRules::CanLoadCables(ChosenColumns(JournalRoleCount)));
    m_loadMarks->setEnabled(ImportFormRules::CanLoadMarks(ChosenColumns(MarkRoleCount)));
}

void CCablesPipesGroupsForm::LoadCables(bool fullReload)
{
    JournalImportDocument* document = importDocument();
    if (!document || !m_cablesRadio->isChecked())
        return;
    const ImportColumnRoles columns = ChosenColumns(JournalRoleCount);
    // A journal can be loaded without routes, but only after the user agrees; any answer other
    // than Yes leaves the project and the document untouched.
    if (columns[JournalRouteRole] <= 0
        && MessageService::current().message(NoRouteQuestion, MessageService::Icon::Exclamation,
               MessageService::Buttons::YesNo)
            != MessageService::Answer::Yes)
        return;
    CImportStorage::Source source;
    source.fileTitle = FileTitle(m_path);
    source.isCsv = isCsv();
    source.fullReload = fullReload;
    // Marks are taken along only when both the name and the veins have a column: name in column 3
    // and veins unassigned gives false.
    source.withMarks = columns[JournalMarkNameRole] > 0 && columns[JournalVeinsRole] > 0;
    source.withCableType = columns[JournalCableTypeRole] > 0;
    // The build reads the separators from the project: the ones on the page are in force.
    SaveToModel(0);
    document->SetImportSource(m_rows, columns, source);
    // When the import reports false, the preview keeps its present row states and no summary is
    // shown.
    if (!document->ImportCablesJournal())
        return;
    ShowOutcomes(*document);
}

void CCablesPipesGroupsForm::LoadMarks()
{
    JournalImportDocument* document = importDocument();
    if (!document || !m_marksRadio->isChecked())
        return;
    CImportStorage::Source source;
    source.fileTitle = FileTitle(m_path);
    source.isCsv = isCsv();
    // As for the journal, the separators on the page have to reach the project before the import
    // starts.
    SaveToModel(0);
    document->SetImportSource(m_rows, ChosenColumns(MarkRoleCount + 1), source);
    document->ImportMarks();
    ShowOutcomes(*document);
}

// Common end of both imports. The row states go to the preview first, so it already shows how each
// row fared when the summary appears.
void CCablesPipesGroupsForm::ShowOutcomes(JournalImportDocument& document)
{
    m_preview->SetRowStates(document.GetImportRowStates());
    document.ShowImportSummary();
}
