/*
 * Shows the cables or the pipes of a project, chosen once by the constructor's flag, as an input
 * panel over a sortable list, and adds to or deletes from the project directly. LoadFromModel sets
 * m_project and rebuilds rows, selection boxes and inputs. Each row keeps a pointer to its entry,
 * which sorting, tooltips and deletion read back. Choosing a category refills the marks, and
 * choosing a mark sets the diameter, so code that sets several of these boxes blocks their signals
 * and calls the steps itself in that order. m_transitsTexts caches each entry's transit names and
 * must be filled before the entry's row texts are made.
 */
#include "ui/views/CCablesPipesGroupForm.h"

#include "db/CDRNStorage.h"
#include "fw/CDocument.h"
#include "fw/FittedTexts.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCable_Serializator.h"
#include "platform/Cp1251Order.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/DiameterList.h"
#include "ui/controls/ElidingComboBox.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/CTransitForm.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ReferenceLists.h"
#include "ui/views/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Control ids of the labels and separator lines, which buildControls and buildInputPanel hand to
// FormControls.
enum : int {
    TypeLabel = 14096,
    CategoryLabel = 11869,
    MarkLabel = 14090,
    DiameterLabel = 11868,
    TopLine = 11875,
    ListLine = 11876
};

// Text ids for StringTable and MessageService: column headings, cell texts and the messages of
// adding and deleting.
enum : int {
    IndexHeading = 11904,
    MarkHeading = 11905,
    CategoryHeading = 11902,
    DiameterHeading = 11903,
    TransitsHeading = 11911,
    TypeHeading = 14095,
    PlasticHeading = 11914,
    PlasticText = 20136,
    NotPlasticText = 20137,
    DiameterNotPositive = 11912,
    DiameterTooLarge = 20103,
    IndexUsed = 11906,
    DeleteQuestion = 11907,
    SelectedObjects = 11913,
    HeldByTransits = 11908
};

/// The texts and sizes that differ between the cables form and the pipes form.
struct Design {
    // These texts are UTF-8 and must go through QString::fromUtf8 when shown; an ampersand marks
    // the access key of the control they label.
    const char* addTitle;
    const char* listTitle;
    const char* categoryLabel;
    const char* markLabel;
    const char* indexLabel;
    const char* diameterLabel;
    const char* addButton;
    /// The form's size in dialog units.
    QSize size;
    /// Least widths of the category and mark lists in dialog units.
    int categoryWidth;
    int markWidth;
    // Heading text id and width of the last column, which holds the cable type on one form and the
    // plastic flag on the other. The width goes to the list as it is, without the dialog unit
    // conversion the sizes above get.
    int kindHeading;
    int kindWidth;
};

// Both designs are built once and live until the program ends, so callers may keep the reference.
const Design& designOf(bool cables)
{
    static const Design cablesDesign { "&Добавление кабелей", "Кабели проекта:", "&Категория:", "&Марка:",
        "&Индекс:", "&Диаметр:", "Д&обавить", QSize(309, 232), 26, 26, TypeHeading, 230 };
    static const Design pipesDesign { "Добавление труб", "Трубы проекта:", "Категория:", "Марка:", "Индекс:",
        "Диаметр:", "&Добавить", QSize(295, 222), 100, 77, PlasticHeading, 100 };
    return cables ? cablesDesign : pipesDesign;
}

// The cast is unchecked: it holds only while every object stored in the list with SetItemObject is
// a CJBSProjectCablePipe.
const CJBSProjectCablePipe* entryOf(void* object)
{
    return static_cast<const CJBSProjectCablePipe*>(object);
}

/// The category a row shows: the mark's when the entry has a mark with a category, else its
/// own; null when neither.
const CJBSCategory* shownCategory(const CJBSProjectCablePipe* entry)
{
    if (const CJBSMark* mark = entry->GetMark(); mark && mark->GetCategory())
        return mark->GetCategory();
    return entry->GetCategory();
}

QString categoryText(const CJBSProjectCablePipe* entry)
{
    const CJBSCategory* category = shownCategory(entry);
    return category ? category->GetName() : QString();
}

/// The transit names of every entry that some transit of `project` holds, in the project's
/// order of transits; one pass over the transits' cable lists.
QHash<const CJBSProjectCablePipe*, QStringList> transitNamesOfEntries(const CJBSProject& project)
{
    // Entries that no transit holds get no key here; the caller's value() then yields an empty
    // list, which joins to an empty text.
    QHash<const CJBSProjectCablePipe*, QStringList> names;
    const CJBSTransits& transits = project.GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        const CJBSTransit* transit = transits.GetAt(t);
        if (!transit)
            continue;
        // A transit can list the same cable more than once, but its name should appear once. A
        // transit A listing c1, c1, c2 adds A once to c1 and once to c2.
        QSet<const CJBSProjectCablePipe*> seen;
        const CJBSTransitCablesPipes& cables = transit->GetCablesPipes();
        for (int c = 0; c < cables.GetCount(); ++c) {
            const CJBSProjectCablePipe* cable = cables.GetAt(c);
            if (cable && !seen.contains(cable)) {
                seen.insert(cable);
                names[cable].append(transit->GetName());
            }
        }
    }
    return names;
}

// Shared by LoadFromModel and GetTransitsText so that the cached cell text and the text in the
// delete message are joined alike.
const QString& transitSeparator()
{
    static const QString separator = QStringLiteral(", ");
    return separator;
}

int compareNumbers(double first, double second)
{
    return (first > second) - (first < second);
}

} // namespace

// The controls must exist before anything fills them. m_project is not set yet, so what runs from
// here has to manage without a project, as OnMarkChanged does by passing null categories.
CCablesPipesGroupForm::CCablesPipesGroupForm(CDRNStorage* storage, bool cables)
    : m_storage(storage)
    , m_cables(cables)
{
    buildControls();
    FillCategories();
    // buildControls has already connected both boxes, so without the blockers the index changes
    // below would run FillMarks and OnMarkChanged.
    const QSignalBlocker quietCategories(m_category);
    const QSignalBlocker quietMarks(m_mark);
    m_category->setCurrentIndex(0);
    FillDefaultDiameters();
    // FillCategories has just emptied the mark list; this blank entry gives the next line
    // something to select.
    m_mark->addItem(QString(), 0);
    m_mark->setCurrentIndex(0);
}

CCablesPipesGroupForm::~CCablesPipesGroupForm() = default;

// Creates the controls, lays them out, connects them and installs the event filter, in that order,
// since each step needs the widgets of the one before.
void CCablesPipesGroupForm::buildControls()
{
    using FormControls::identify;
    const Design& design = designOf(m_cables);
    setMinimumSize(MapDialogRect(QRect(QPoint(), design.size)).size());

    // The access key of the cables title goes to the first input, as a label's does.
    const auto titled = [this](const char* title, int lineId) {
        auto* row = new QHBoxLayout;
        row->addWidget(FormControls::buddyLabel(QString::fromUtf8(title), m_category, this));
        row->addWidget(FormControls::etchedLine(this, lineId), 1);
        return row;
    };
    auto* grid = new QGridLayout;
    // Has to run before titled() is called below, because the title labels take m_category as
    // their buddy and the lambda reads the member at the time of the call.
    buildInputPanel(grid);
    buildList();

    m_add = new QPushButton(QString::fromUtf8(design.addButton), this);
    identify(m_add, AddButton);
    m_edit = new QPushButton(QStringLiteral("&Изменить..."), this);
    identify(m_edit, EditButton);
    m_delete = new QPushButton(QStringLiteral("&Удалить"), this);
    identify(m_delete, DeleteButton);
    for (QPushButton* button : { m_add, m_edit, m_delete }) {
        // Keeps Enter from pressing a button by itself if the form sits in a dialog; Enter is
        // handled by returnPressed and filterKey instead.
        button->setAutoDefault(false);
        button->setMinimumWidth(MapDialogRect(QRect(0, 0, 50, 14)).width());
        // Add is enabled by text in the index field, Edit and Delete by the selection in the list.
        button->setEnabled(false);
    }

    auto* addRow = new QHBoxLayout;
    if (m_plastic) {
        addRow->addWidget(FormControls::buddyLabel(QStringLiteral("Пластиковая:"), m_plastic, this));
        addRow->addWidget(m_plastic);
    }
    addRow->addStretch(1);
    addRow->addWidget(m_add);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_edit);
    buttonRow->addWidget(m_delete);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titled(design.addTitle, TopLine));
    layout->addLayout(grid);
    layout->addLayout(addRow);
    layout->addLayout(titled(design.listTitle, ListLine));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttonRow);

    connect(m_category, &QComboBox::currentIndexChanged, this, [this] { FillMarks(); });
    connect(m_mark, &QComboBox::currentIndexChanged, this, [this] { OnMarkChanged(); });
    connect(m_index, &QLineEdit::textChanged, this, [this] { OnIndexChanged(); });
    // Enter in the index field adds the entry under the same condition as the button, so an empty
    // index adds nothing. filterKey sees the key first and takes it for editing when exactly one
    // row is selected.
    connect(m_index, &QLineEdit::returnPressed, this, [this] {
        if (m_add->isEnabled())
            OnAdd();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { OnEdit(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    // The form's keys reach it before its controls (see eventFilter()).
    installEventFilter(this);
    // The search is recursive, so inner widgets such as the list's viewport, where its mouse
    // events arrive, are filtered too. A control created after this loop would not be.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void CCablesPipesGroupForm::buildInputPanel(QGridLayout* grid)
{
    using FormControls::identify;
    const Design& design = designOf(m_cables);
    // Turns a width in dialog units into pixels of the form's font and sets it as the control's
    // minimum.
    const auto least = [this](QWidget* control, int width) {
        control->setMinimumWidth(MapDialogRect(QRect(0, 0, width, 0)).width());
    };
    const auto label = [this](const char* text, QWidget* buddy, int id) {
        QLabel* shown = FormControls::buddyLabel(QString::fromUtf8(text), buddy, this);
        // An id of 0 leaves the label without one, as the index label is.
        if (id != 0)
            identify(shown, id);
        return shown;
    };

    // Names too long for the room the panel gives show cut short, whole as the tooltip.
    m_category = new ElidingComboBox(DialogControls::ReferenceListCharacters, this);
    identify(m_category, CategoryList);
    m_mark = new ElidingComboBox(DialogControls::ReferenceListCharacters, this);
    identify(m_mark, MarkList);
    m_index = new QLineEdit(this);
    identify(m_index, IndexEdit);
    StoredTextLimit::Apply(m_index, StoredTextLimit::JournalId);
    m_diameter = FormControls::editableCombo(this, DiameterCombo);
    least(m_category, design.categoryWidth);
    least(m_mark, design.markWidth);
    least(m_index, m_cables ? 108 : 100);
    least(m_diameter, m_cables ? 90 : 77);

    // Category and mark in the first row, whose names are the longest and take half of its
    // width each; index and diameter in the second, a cable's type in the third.
    grid->addWidget(label(design.categoryLabel, m_category, CategoryLabel), 0, 0);
    grid->addWidget(m_category, 0, 1);
    grid->addWidget(label(design.markLabel, m_mark, MarkLabel), 0, 2);
    grid->addWidget(m_mark, 0, 3);
    grid->addWidget(label(design.indexLabel, m_index, 0), 1, 0);
    grid->addWidget(m_index, 1, 1);
    grid->addWidget(label(design.diameterLabel, m_diameter, DiameterLabel), 1, 2);
    grid->addWidget(m_diameter, 1, 3);
    // m_type exists only on the cables form and m_plastic only on the pipes form; OnAdd,
    // ClearInputs and buildControls test these pointers for null to tell whether the control is
    // there.
    if (m_cables) {
        m_type = new CCableTypesCB(this);
        identify(m_type, TypeList);
        least(m_type, 108);
        grid->addWidget(label("&Тип:", m_type, TypeLabel), 2, 0);
        grid->addWidget(m_type, 2, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    if (!m_cables) {
        m_plastic = new QCheckBox(this);
        identify(m_plastic, PlasticCheck);
    }
}

// The order of the columns here must match the order of texts in rowTexts and the column constants
// that CompareCablesPipes switches on; a change to one needs the same change in the others.
void CCablesPipesGroupForm::buildList()
{
    const Design& design = designOf(m_cables);
    m_list = new CColorList(this);
    FormControls::identify(m_list, List);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsMovable(false);
    m_list->setMinimumHeight(MapDialogRect(QRect(0, 0, 0, 100)).height());
    struct ColumnDesign {
        int heading;
        int width;
    };
    const ColumnDesign columns[] = { { IndexHeading, 300 }, { MarkHeading, 100 }, { CategoryHeading, 100 },
        { DiameterHeading, 130 }, { TransitsHeading, 150 }, { design.kindHeading, design.kindWidth } };
    int column = 0;
    for (const ColumnDesign& shown : columns)
        m_list->InsertSortColumn(column++, StringTable::text(shown.heading), true, 0, shown.width);
    // The list hands back the two stored objects and a packed column and direction, which
    // CompareCablesPipes unpacks.
    m_list->m_pfnCompare = [this](void* first, void* second, int sortParam) {
        return CompareCablesPipes(entryOf(first), entryOf(second), sortParam);
    };
    m_list->m_pfnTipText = [](void* object) {
        return object ? DiameterList::DiameterTip(entryOf(object)->GetDiameter()) : QString();
    };
}

// Nothing is left to save here, since OnAdd and OnDelete change the project as they run.
void CCablesPipesGroupForm::SaveToModel(int) {}

// Rebuilds the page from the project; event() also calls it to refresh the project already shown.
// An object that is not a project, or null, leaves m_project null, and OnAdd and OnDelete then do
// nothing.
void CCablesPipesGroupForm::LoadFromModel(CJBSObject* object)
{
    m_project = dynamic_cast<CJBSProject*>(object);
    if (!m_project)
        return;
    // The tree leaves the status line to this page: the previous page's text goes.
    if (auto* mainFrame = qobject_cast<QMainWindow*>(window()))
        mainFrame->statusBar()->clearMessage();
    m_list->clear();
    // The cache is keyed by entry pointers, so it is emptied together with the rows and filled
    // afresh below.
    m_transitsTexts.clear();
    // Collected for all entries at once; calling GetTransitsText for each row would walk every
    // transit again per entry.
    const QHash<const CJBSProjectCablePipe*, QStringList> transitNames = transitNamesOfEntries(*m_project);
    QList<QTreeWidgetItem*> rows;
    std::vector<CJBSProjectCablePipe*> entries;
    const CJBSProjectCablesPipes& cables = m_project->GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it) {
        CJBSProjectCablePipe* entry = it->second;
        // Entries without an index and entries of the other kind get no row: the cables form skips
        // pipes and the pipes form skips cables.
        if (!entry || entry->GetJournalId().isEmpty() || entry->IsCable() != m_cables)
            continue;
        // Must come before rowTexts, which reads the transits column from this cache.
        m_transitsTexts.insert(entry, transitNames.value(entry).join(transitSeparator()));
        rows.append(new QTreeWidgetItem(rowTexts(entry)));
        entries.push_back(entry);
    }
    // One insertion of every row: appending them one by one costs a model update each.
    m_list->addTopLevelItems(rows);
    // Row n belongs to entries[n] only because the list was emptied above and is not sorted yet.
    // The objects must be in place before sortByIndex, whose comparison works on them and not on
    // the cell texts.
    for (int row = 0; row < int(entries.size()); ++row) {
        m_list->SetItemObject(row, entries[row]);
        if (DiameterList::IsSuspectDiameter(entries[row]->GetDiameter()))
            m_list->SetItemBkColor(row, DiameterList::SuspectRowColour());
    }
    // Clearing the list dropped the selection, so Edit and Delete go off. Add comes back in
    // prefillFromTemplate if the template has an index.
    for (QPushButton* button : { m_delete, m_edit, m_add })
        button->setEnabled(false);
    FillDefaultDiameters();
    if (m_cables)
        FillCablesTypes();
    FillCategories();
    m_list->SetSortState(IndexColumn, 0);
    sortByIndex();
    // Names and marks read in full; a narrow page scrolls the columns within the list.
    fw::FitColumnWidths(m_list, fw::ColumnFit::ExactScrolling);
    // Comes last because it selects values in the boxes filled above.
    prefillFromTemplate();
}

// Only the project pointer is dropped; adding, deleting and the refresh event do nothing until the
// next LoadFromModel.
void CCablesPipesGroupForm::ResetForm()
{
    m_project = nullptr;
}

// Puts the project's template entry into the inputs, needing m_project. The signals are blocked
// and the dependent steps called by hand, so each runs once and in a fixed order: category, its
// marks, the mark, the diameter.
void CCablesPipesGroupForm::prefillFromTemplate()
{
    const CJBSProjectCablePipe& entry = m_project->GetTemplateCablePipe();
    m_index->setText(entry.GetJournalId());
    // Called directly because setText emits textChanged only when the text differs, while
    // LoadFromModel has just disabled Add in any case.
    OnIndexChanged();
    const CJBSCategory* category = shownCategory(&entry);
    {
        const QSignalBlocker quiet(m_category);
        SelectComboItemById(m_category, category ? category->GetId() : CDatabaseId());
    }
    // The mark list depends on the category just selected, so it is refilled before a mark is
    // looked up in it.
    FillMarks();
    const CJBSMark* mark = entry.GetMark();
    {
        const QSignalBlocker quiet(m_mark);
        SelectComboItemById(m_mark, mark ? mark->GetId() : CDatabaseId());
    }
    OnMarkChanged();
    // Follows OnMarkChanged so that the template's own diameter is the one left showing.
    DiameterList::SelectDiameter(m_diameter, entry.GetDiameter());
    // With a mark chosen the diameter comes from the mark, so the field is open to the user only
    // without a valid one.
    m_diameter->setEnabled(!(mark && mark->GetId().IsValid()));
}

void CCablesPipesGroupForm::FillCategories()
{
    ReferenceLists::FillCategories(m_category, m_storage, m_cables);
    // The marks belong to the category selected before, so they are dropped, quietly, to keep
    // OnMarkChanged from running on an emptied list.
    const QSignalBlocker quiet(m_mark);
    m_mark->clear();
}

void CCablesPipesGroupForm::FillMarks()
{
    ReferenceLists::FillActiveMarks(m_mark, m_storage, m_cables, GetComboSelectedId(m_category));
    // No mark is selected now, so the diameter is the user's again.
    m_diameter->setEnabled(true);
    // On the pipes form, having no category also brings back the default choice of diameters.
    if (!m_cables && !GetComboSelectedId(m_category).IsValid())
        FillDefaultDiameters();
}

void CCablesPipesGroupForm::OnMarkChanged()
{
    ReferenceLists::ShowMarkDiameter(m_diameter, m_storage, m_cables, GetComboSelectedId(m_mark),
                                     m_project ? &m_project->GetCategories(m_cables) : nullptr);
}

// Needs both a project and m_type, so LoadFromModel calls it only on the cables form and after
// m_project is set.
void CCablesPipesGroupForm::FillCablesTypes()
{
    ReferenceLists::FillCablesTypes(m_type, m_storage, m_project->GetCablesTypes());
}

void CCablesPipesGroupForm::FillDefaultDiameters()
{
    DiameterList::FillDefaultDiameters(m_diameter);
}

// Tests only for an empty text; whether the index is already used is checked in OnAdd, which can
// tell the user.
void CCablesPipesGroupForm::OnIndexChanged()
{
    m_add->setEnabled(!m_index->text().isEmpty());
}

// Deleting works on any number of rows, editing on exactly one.
void CCablesPipesGroupForm::OnSelectionChanged()
{
    const int selected = m_list->selectedItems().size();
    m_delete->setEnabled(selected > 0);
    m_edit->setEnabled(selected == 1);
}

// Every check comes before NewCablePipe, so refused input leaves the project unchanged and the
// typed values in place for correction.
void CCablesPipesGroupForm::OnAdd()
{
    if (!m_project)
        return;
    const CDatabaseId markId = GetComboSelectedId(m_mark);
    const CDatabaseId categoryId = GetComboSelectedId(m_category);
    CJBSCablesType* type = m_type ? m_type->GetSelectedCablesType() : nullptr;
    const std::optional<double> diameter = acceptedDiameter(m_diameter);
    if (!diameter)
        return;
    const QString index = m_index->text();
    if (isIndexTaken(index))
        return;
    CJBSProjectCablePipe* entry = m_project->NewCablePipe();
    // The kind decides which of the two forms lists the entry when LoadFromModel next filters by
    // IsCable.
    entry->SetCable(m_cables);
    CJBSCable_Serializator(m_storage, m_project, entry)
        .ApplyValues(entry, index, markId, categoryId, type, *diameter, m_plastic && m_plastic->isChecked());
    // No transit holds a new entry yet, so its text is empty; appendRow reads it when it builds
    // the row.
    m_transitsTexts.insert(entry, QString());
    appendRow(entry);
    ClearInputs();
    sortByIndex();
    markDocumentModified(m_project);
    if (m_plastic)
        m_plastic->setChecked(false);
}

// Both boxes are reset with their signals blocked, and FillMarks is then called once by hand; it
// also enables the diameter field again if a mark had locked it.
void CCablesPipesGroupForm::ClearInputs()
{
    {
        const QSignalBlocker quietCategories(m_category);
        const QSignalBlocker quietMarks(m_mark);
        m_mark->setCurrentIndex(0);
        m_category->setCurrentIndex(0);
    }
    if (m_type)
        m_type->setCurrentIndex(0);
    // Emptying the field emits textChanged, which disables Add through OnIndexChanged.
    m_index->clear();
    FillDefaultDiameters();
    FillMarks();
}

void CCablesPipesGroupForm::OnDelete()
{
    const QList<int> rows = selectedRows();
    if (!m_project || rows.isEmpty())
        return;
    const QString question = StringTable::text(DeleteQuestion).arg(StringTable::text(SelectedObjects));
    if (MessageService::current().message(question, MessageService::Icon::Exclamation,
            MessageService::Buttons::OkCancel)
        != MessageService::Answer::Ok)
        return;
    // Items are collected instead of row numbers because each deletion shifts the rows below: with
    // rows 2 and 3 selected, deleting row 2 turns row 3 into row 2. The loop looks up each item's
    // current row when it needs it.
    QList<QTreeWidgetItem*> items;
    for (const int row : rows)
        items.append(m_list->topLevelItem(row));
    for (QTreeWidgetItem* item : items) {
        auto* entry = static_cast<CJBSProjectCablePipe*>(m_list->GetItemObject(m_list->indexOfTopLevelItem(item)));
        // Asks the transits themselves, not the cache, which dates from the last load. An entry
        // still held by a transit is reported and kept, and the loop goes on with the others.
        const QString transits = GetTransitsText(entry);
        if (!transits.isEmpty()) {
            MessageService::current().message(
                entry->GetJournalId() + StringTable::text(HeldByTransits) + transits, MessageService::Icon::Stop);
            continue;
        }
        // The cache key goes before the entry it points to is deleted; deleting the item then
        // takes its row out of the list.
        m_transitsTexts.remove(entry);
        m_project->DeleteCablePipe(entry);
        delete item;
    }
    markDocumentModified(nullptr);
    const int count = m_list->topLevelItemCount();
    if (count > 0) {
        // Selects the row that moved into the place of the topmost deleted one, or the last row.
        // With 5 rows and rows 3 and 4 deleted, 3 remain and min(3, 2) picks row 2.
        QTreeWidgetItem* next = m_list->topLevelItem(std::min(rows.first(), count - 1));
        m_list->setCurrentItem(next);
    }
    m_list->setFocus();
    sortByIndex();
}

// Returns the diameter to store, or nothing after telling the user why it was refused. A locked
// field is not the user's to correct, so an unusable value there gives 0.0 without a message.
std::optional<double> CCablesPipesGroupForm::acceptedDiameter(const QComboBox* box) const
{
    const double diameter = DiameterList::ParseFieldDiameter(box->currentText());
    if (DiameterList::IsPossibleDiameter(diameter))
        return diameter;
    if (!box->isEnabled())
        return 0.0;
    // Too large a diameter is told with the bound, as the marks book tells it.
    const bool tooLarge = diameter > DiameterList::LargestDiameter;
    MessageService::current().message(tooLarge ? DiameterTooLarge : DiameterNotPositive, MessageService::Icon::Stop);
    return std::nullopt;
}

// Shows the message itself, so the caller only has to stop. The project must be set.
bool CCablesPipesGroupForm::isIndexTaken(const QString& index) const
{
    if (!m_project->IsJournalIdUsed(index, nullptr))
        return false;
    MessageService::current().message(IndexUsed, MessageService::Icon::Stop);
    return true;
}

QList<int> CCablesPipesGroupForm::selectedRows() const
{
    QList<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        rows.append(m_list->indexOfTopLevelItem(item));
    // The selection does not come in row order, and OnDelete relies on the first number being the
    // topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CCablesPipesGroupForm::sortByIndex()
{
    // The column sits in the second byte and the zero low byte means ascending, the form
    // CompareCablesPipes unpacks.
    m_list->SortItems(IndexColumn << 8);
}

void CCablesPipesGroupForm::markDocumentModified(CJBSObject* object)
{
    if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument()))
        document->SetModifiedAndRefresh(true, object);
}

// The empty item goes in first because SetRowTexts finds it by row number. The row lands at the
// end, and the caller sorts afterwards.
void CCablesPipesGroupForm::appendRow(CJBSProjectCablePipe* entry)
{
    m_list->addTopLevelItem(new QTreeWidgetItem);
    SetRowTexts(m_list->topLevelItemCount() - 1, entry);
}

void CCablesPipesGroupForm::SetRowTexts(int row, const CJBSProjectCablePipe* entry)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const QStringList texts = rowTexts(entry);
    for (int column = 0; column < texts.size(); ++column)
        item->setText(column, texts[column]);
    // The list keeps a pointer that is not const because OnDelete passes it on to DeleteCablePipe.
    m_list->SetItemObject(row, const_cast<CJBSProjectCablePipe*>(entry));
    // White is set explicitly so that a row marked earlier loses its colour once its diameter is
    // no longer suspect.
    m_list->SetItemBkColor(row,
        DiameterList::IsSuspectDiameter(entry->GetDiameter()) ? DiameterList::SuspectRowColour() : QColor(Qt::white));
}

QStringList CCablesPipesGroupForm::rowTexts(const CJBSProjectCablePipe* entry) const
{
    return { entry->GetJournalId(), markText(entry), categoryText(entry),
        DiameterList::DiameterCellText(entry->GetDiameter()), m_transitsTexts.value(entry), kindText(entry) };
}

QString CCablesPipesGroupForm::markText(const CJBSProjectCablePipe* entry) const
{
    const CJBSMark* mark = entry->GetMark();
    if (!mark)
        return QString();
    return m_cables ? mark->GetFullName() : mark->GetName();
}

QString CCablesPipesGroupForm::kindText(const CJBSProjectCablePipe* entry) const
{
    if (!m_cables)
        return StringTable::text(entry->IsPlastic() ? PlasticText : NotPlasticText);
    const CJBSCablesType* type = entry->GetCablesType();
    return type ? type->GetName() : QString();
}

// Walks all transits on each call, which suits a single entry at deletion; the list cells and
// sorting use m_transitsTexts instead.
QString CCablesPipesGroupForm::GetTransitsText(const CJBSProjectCablePipe* entry) const
{
    QStringList names;
    const CJBSTransits& transits = m_project->GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        const CJBSTransit* transit = transits.GetAt(t);
        if (transit && transit->ContainsCable(entry))
            names.append(transit->GetName());
    }
    return names.join(transitSeparator());
}

// Bits 8 to 15 of sortParam hold the column and the low byte the direction, where 1 means
// descending. For 769, which is 3 * 256 + 1, the column is 3 and the result is negated. An unknown
// column compares as equal.
int CCablesPipesGroupForm::CompareCablesPipes(
    const CJBSProjectCablePipe* first, const CJBSProjectCablePipe* second, int sortParam) const
{
    int result = 0;
    switch ((sortParam >> 8) & 0xFF) {
    case IndexColumn:
        result = Cp1251Compare(first->GetJournalId(), second->GetJournalId());
        break;
    case MarkColumn:
        result = Cp1251Compare(markText(first), markText(second));
        break;
    case CategoryColumn:
        result = Cp1251Compare(categoryText(first), categoryText(second));
        break;
    case DiameterColumn:
        result = compareNumbers(first->GetDiameter(), second->GetDiameter());
        break;
    case TransitsColumn:
        // Uses the cached texts, since a sort makes many comparisons and each would otherwise walk
        // all transits twice.
        result = Cp1251Compare(m_transitsTexts.value(first), m_transitsTexts.value(second));
        break;
    case KindColumn:
        // Plastic pipes come first in ascending order: a plastic first against a non-plastic
        // second gives 0 - 1 = -1.
        result = m_cables ? Cp1251Compare(kindText(first), kindText(second))
                          : int(second->IsPlastic()) - int(first->IsPlastic());
        break;
    default:
        break;
    }
    return (sortParam & 0xFF) == 1 ? -result : result;
}

// Returning true stops the event before the watched control sees it. Right clicks are swallowed
// whole, release and double click included, so the list cannot change its selection before the
// group edit reads it.
bool CCablesPipesGroupForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // The right button belongs to the form: a press edits the selected rows as a group.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            OnGroupEdit();
        return true;
    }
    case QEvent::ContextMenu:
        return true;
    case QEvent::KeyPress:
        return filterKey(watched, *static_cast<QKeyEvent*>(event));
    default:
        return fw::CFormView::eventFilter(watched, event);
    }
}

bool CCablesPipesGroupForm::filterKey(QObject* watched, const QKeyEvent& key)
{
    if (key.matches(QKeySequence::SelectAll)) {
        // Every row, wherever the focus is; the keys then go on to the focused control.
        m_list->selectAll();
        return false;
    }
    // Applies wherever the focus is within the form, input fields included. With no row or several
    // rows selected, Enter goes on to the focused control.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && m_list->selectedItems().size() == 1) {
        OnEdit();
        return true;
    }
    // Limited to the list, so that Delete in an input field still erases text there.
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier && watched == m_list) {
        OnDelete();
        return true;
    }
    return false;
}

bool CCablesPipesGroupForm::event(QEvent* event)
{
    // The message number comes from a function call, so it is compared here and cannot be a case
    // label. A refresh reloads the whole page, which replaces typed input with the template's
    // values; without a project the message still counts as handled.
    if (event->type() != CTransitForm::CablesPipesDiamsRefreshMessage())
        return fw::CFormView::event(event);
    if (m_project)
        LoadFromModel(m_project);
    return true;
}
