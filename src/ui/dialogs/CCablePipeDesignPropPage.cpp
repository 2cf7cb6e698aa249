/*
 * Lets the user build the list of cables and pipes that go through the wizard's transit. The
 * transit holds the entries; the tree list mirrors them, and m_rows owns the objects its rows
 * point at. OnSetActive refreshes the fields and the list, while OnAdd, OnEdit and OnDelete change
 * the entries first and then the rows concerned. The entry fields hang together: the kind decides
 * the categories, the category the marks, the mark the diameter, and an index chosen from the
 * project fills and locks them. OnWizardNext lets the wizard go on only when the frame class takes
 * the entries.
 */
#include "ui/dialogs/CCablePipeDesignPropPage.h"

#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CDRNDictionary.h"
#include "catalogue/CMarksRecordset.h"
#include "catalogue/FrameClassOffer.h"
#include "catalogue/TransitFrameRule.h"
#include "db/CDRNStorage.h"
#include "fw/CommandIds.h"
#include "fw/DialogUnits.h"
#include "fw/FittedTexts.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CTransitCableUIItem.h"
#include "persistence/CJBSCable_Serializator.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/DiameterList.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/NewTransitCables.h"
#include "ui/dialogs/ReferenceLists.h"
#include "ui/dialogs/TransitCableRows.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

using AutoDesignControls::place;

namespace {

enum : int {
    NoDiameterText = 20103,
    JournalIdUsedText = 20111,
    SelectedRowsText = 20112,
    DeleteQuestionText = 20113,
    CableText = 20081,
    PipeText = 20082,
    PlasticText = 20136,
    NotPlasticText = 20137,
    SingleEntryText = 40217,
    TooManyItemsText = 40222,
    ClassNotKeptText = 40223
};

/// What the cables page says of a class for plastic pipes only whose frames take more than one.
constexpr int PlasticPipesText = 40221;

/// Columns of the list: heading, width in pixels.
const struct {
    int headingId;
    int width;
} columns[] = { { 20105, 100 }, { 20106, 100 }, { 20107, 80 }, { 20108, 50 },
                { 20048, 50 },  { 40192, 50 },  { 11914, 50 }, { 14095, 150 } };
// These numbers are positions in the array above and must move with it: 40192 heads column 5,
// 11914 column 6 and 14095 column 7.
enum : int { TypeColumnOfPipe = 6, TypeColumnOfCable = 7, KindColumn = 5 };

QString typeName(const CJBSCablesType* type)
{
    return type ? type->GetName() : QString();
}

} // namespace

CCablePipeDesignPropPage::CCablePipeDesignPropPage(CCreateTransitWizardPropSheet* sheet, CDRNStorage* storage)
    : fw::CPropertyPage(CCreateTransitWizardPropSheet::Title())
    , m_sheet(sheet)
    , m_storage(storage)
{
    buildControls();
}

CCablePipeDesignPropPage::~CCablePipeDesignPropPage() = default;

void CCablePipeDesignPropPage::buildControls()
{
    setMinimumSize(fw::DialogUnits::of(this).MapDialogRect(QRect(0, 0, 413, 350)).size());
    const auto label = [this](const char* text, int id, const QRect& rect) {
        return place(new QLabel(QString::fromUtf8(text), this), id, rect);
    };
    const auto line = [this](int id, const QRect& rect) {
        auto* frame = place(new QFrame(this), id, rect);
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
    };
    const auto bookButton = [this](int id, const QRect& rect) {
        auto* button = place(new QPushButton(QStringLiteral("..."), this), id, rect);
        // Push buttons inside a dialog are auto-default in Qt, so Enter pressed in a field could
        // otherwise open a reference book.
        button->setAutoDefault(false);
        return button;
    };
    label("Кабели/трубы ввода", 0, QRect(5, 5, 100, 10));
    line(15012, QRect(82, 10, 349, 1));
    label("&Тип:", 20180, QRect(5, 25, 16, 10))->setBuddy(
        m_cablesType = place(new CCableTypesCB(this), CablesTypeCombo, QRect(49, 25, 133, 13)));
    QPushButton* typesBook = bookButton(CablesTypesButton, QRect(186, 26, 12, 12));
    label("Категория:", 40179, QRect(205, 25, 40, 10));
    m_category = place(new QComboBox(this), CategoryCombo, QRect(248, 25, 133, 13));
    QPushButton* categoriesBook = bookButton(CategoriesButton, QRect(386, 25, 12, 12));
    label("Коли&чество:", 40182, QRect(5, 45, 44, 10))->setBuddy(
        m_quantity = place(new QSpinBox(this), QuantitySpin, QRect(52, 45, 52, 13)));
    // The lower bound keeps the count that OnAdd passes on at 1 or more.
    m_quantity->setRange(1, 9999);
    m_quantity->setValue(1);
    label("&Диаметр:", 40177, QRect(109, 44, 36, 10))->setBuddy(
        m_diameter = place(new QComboBox(this), DiameterCombo, QRect(146, 45, 53, 13)));
    m_diameter->setEditable(true);
    // A typed diameter stays in the edit field; Enter does not add it to the list as a new item.
    m_diameter->setInsertPolicy(QComboBox::NoInsert);
    label("Марка:", 40185, QRect(204, 45, 40, 10));
    m_mark = place(new QComboBox(this), MarkCombo, QRect(248, 45, 133, 13));
    QPushButton* marksBook = bookButton(MarksButton, QRect(386, 45, 12, 12));
    m_cableKind = place(new QRadioButton(QStringLiteral("Кабель"), this), CableRadio, QRect(5, 63, 45, 13));
    m_pipeKind = place(new QRadioButton(QStringLiteral("Труба"), this), PipeRadio, QRect(50, 63, 50, 13));
    label("&Индекс:", 40188, QRect(204, 65, 30, 10))->setBuddy(
        m_index = place(new CComboCompletion(this), IndexCombo, QRect(248, 64, 133, 13)));
    // Must come before the uses of lineEdit below, since a combo box has no line edit until it is
    // editable.
    m_index->setEditable(true);
    m_index->setInsertPolicy(QComboBox::NoInsert);
    StoredTextLimit::Apply(m_index->lineEdit(), StoredTextLimit::JournalId);
    auto* add = place(new QPushButton(QStringLiteral("&Добавить"), this), AddButton, QRect(348, 85, 50, 14));
    label("Уплотняемые кабели/трубы", 0, QRect(5, 105, 120, 10));
    line(0, QRect(107, 110, 319, 1));
    m_list = place(new CColorList(this), List, QRect(5, 120, 394, 170));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    auto* edit = place(new QPushButton(QStringLiteral("И&зменить..."), this), EditButton, QRect(292, 298, 50, 14));
    auto* remove = place(new QPushButton(QStringLiteral("&Удалить"), this), DeleteButton, QRect(346, 298, 50, 14));
    // One note or the other, in one place.
    m_singleEntryNote = AutoDesignControls::addWarning(this, SingleEntryNote, QRect(80, 330, 284, 24));
    m_plasticPipeNote = AutoDesignControls::addWarning(this, SinglePlasticPipeNote, QRect(80, 330, 284, 24));
    for (QPushButton* button : { add, edit, remove })
        button->setAutoDefault(false);

    // The signals are connected last because the slots reach across controls: OnQuantityChanged,
    // for one, uses m_index, which does not exist yet when the quantity gets its first value.
    connect(add, &QPushButton::clicked, this, &CCablePipeDesignPropPage::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CCablePipeDesignPropPage::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CCablePipeDesignPropPage::OnDelete);
    connect(marksBook, &QPushButton::clicked, this, &CCablePipeDesignPropPage::OnMarksBook);
    connect(categoriesBook, &QPushButton::clicked, this, &CCablePipeDesignPropPage::OnCategoriesBook);
    connect(typesBook, &QPushButton::clicked, this, &CCablePipeDesignPropPage::OnCableTypesBook);
    connect(m_cableKind, &QRadioButton::clicked, this, &CCablePipeDesignPropPage::OnKindChanged);
    connect(m_pipeKind, &QRadioButton::clicked, this, &CCablePipeDesignPropPage::OnKindChanged);
    // QComboBox emits activated for a user's choice, not for an index set by code. Code that
    // selects a category or a mark must therefore refresh the dependent fields itself, as
    // ResetFields and OnIndexSelected do.
    connect(m_category, &QComboBox::activated, this, &CCablePipeDesignPropPage::OnCategoryChanged);
    connect(m_mark, &QComboBox::activated, this, &CCablePipeDesignPropPage::OnMarkChanged);
    // Unlike activated, valueChanged and currentTextChanged also report changes made by code, so
    // quantity and index stay in step when another slot sets one of them.
    connect(m_quantity, &QSpinBox::valueChanged, this, &CCablePipeDesignPropPage::OnQuantityChanged);
    connect(m_index, &QComboBox::activated, this, &CCablePipeDesignPropPage::OnIndexSelected);
    connect(m_index, &CComboCompletion::entryAccepted, this, &CCablePipeDesignPropPage::OnIndexSelected);
    connect(m_index->lineEdit(), &QLineEdit::textEdited, this, &CCablePipeDesignPropPage::OnIndexEditChange);
    connect(m_index, &QComboBox::currentTextChanged, this, &CCablePipeDesignPropPage::OnIndexTextChanged);
}

// The radio buttons decide the kind for the whole page. When the transit takes one kind only, they
// are disabled but still checked to match, so the answer holds in that case too.
bool CCablePipeDesignPropPage::isCableKind() const
{
    return m_cableKind->isChecked();
}

bool CCablePipeDesignPropPage::OnSetActive()
{
    m_sheet->SetWizardButtons(fw::CPropertySheet::WizBack | fw::CPropertySheet::WizNext);
    const CCreateTransitWizardPropSheet::RoutedObjects routed = m_sheet->GetRoutedObjects();
    const bool both = routed == CCreateTransitWizardPropSheet::CablesAndPipes;
    const bool pipes = routed == CCreateTransitWizardPropSheet::PipesOnly;
    m_cableKind->setEnabled(both);
    m_pipeKind->setEnabled(both);
    // The kind has to be set before the lists are filled below, because FillCategories and
    // FillMarks ask isCableKind which records to read.
    m_cableKind->setChecked(!pipes);
    m_pipeKind->setChecked(pipes);
    m_cablesType->setEnabled(!pipes);
    const int note = classNote();
    // One label serves two texts, so its text is chosen anew at each activation. Since classNote
    // returns a single value, the two overlapping labels are not shown together.
    if (note == SinglePlasticPipeNote || note == PlasticPipesText)
        m_plasticPipeNote->setText(StringTable::text(note));
    m_plasticPipeNote->setVisible(note == SinglePlasticPipeNote || note == PlasticPipesText);
    m_singleEntryNote->setVisible(note == SingleEntryNote);
    InitList();
    FillDiameters();
    FillCategories();
    FillMarks();
    if (!pipes)
        FillCableTypes();
    FillIndexes();
    return true;
}

// Puts two questions to the frame rule about the transit's frame class under its product filter
// and joins the answers into one number. Plastic pipes only with one item gives
// SinglePlasticPipeNote, plastic pipes only without that limit gives PlasticPipesText, one item
// alone gives SingleEntryNote, and neither gives 0. The callers use the number to pick the label
// and as a string id.
int CCablePipeDesignPropPage::classNote() const
{
    const CJBSTransit& transit = *m_sheet->GetTransit();
    const CDatabaseId classId = transit.GetSealedFrame().GetClassId();
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    TransitFrameRule rule(m_storage);
    const bool oneItem = rule.IsForOneItem(filter, classId);
    if (rule.IsForPlasticPipesOnly(filter, classId))
        return oneItem ? int(SinglePlasticPipeNote) : PlasticPipesText;
    return oneItem ? int(SingleEntryNote) : 0;
}

// Returns 0 to let the wizard go on and 1 to stay on this page; each way of staying shows a
// message first.
int CCablePipeDesignPropPage::OnWizardNext()
{
    CJBSTransit& transit = *m_sheet->GetTransit();
    const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
    // The rule of the frames a transit may take; its refusal says what the page's red note says.
    const int note = classNote();
    // A note by itself does not stop the wizard: JudgeClass must also object to the transit as it
    // stands now. SingleEntryNote is swapped for a string of its own, while the other two notes
    // serve as string ids directly.
    if (note != 0 && TransitFrameRule(m_storage).JudgeClass(transit, transit.GetSealedFrame().GetClassId())) {
        MessageService::current().message(note == SingleEntryNote ? int(SingleEntryText) : note,
                                          MessageService::Icon::Stop);
        return 1;
    }
    // The modules holding these entries are emptied before the offer is worked out. An entry that
    // is in no module is passed over, and the refusal above returns before any module is touched.
    for (int i = 0; i < cables.GetCount(); ++i) {
        if (CJBSSealedModule* module = transit.FindModuleWithCable(cables.GetAt(i)))
            module->ClearCables();
    }
    // The transit's components list the classes that take these cables and pipes; a class
    // they do not list would be dropped there, so the wizard stops here and says why.
    const FrameClassOffer::Offer offer = FrameClassOffer::OfferFor(m_storage, transit);
    if (offer == FrameClassOffer::Offer::Offered)
        return 0;
    const QString className = CDRNDictionary(m_storage).GetClassName(transit.GetSealedFrame().GetClassId(), false);
    // The text for too many items takes the class name and the number of entries, in that order;
    // the other text takes the name alone.
    MessageService::current().message(offer == FrameClassOffer::Offer::TooManyItems
                                          ? StringTable::text(TooManyItemsText).arg(className).arg(cables.GetCount())
                                          : StringTable::text(ClassNotKeptText).arg(className),
                                      MessageService::Icon::Stop);
    return 1;
}

void CCablePipeDesignPropPage::InitList()
{
    // This runs at each activation, so the columns are built only while they are missing: fewer
    // than the 8 of the array, or a blank first heading. The count is reset to 0 so that the
    // inserted columns start from an empty header.
    if (m_list->columnCount() < int(std::size(columns)) || m_list->headerItem()->text(0).isEmpty()) {
        m_list->setColumnCount(0);
        for (int column = 0; column < int(std::size(columns)); ++column) {
            m_list->InsertSortColumn(column, StringTable::text(columns[column].headingId), false, 0,
                                     columns[column].width);
        }
        // The cast relies on AppendRows, the one place here that attaches objects to rows, and it
        // attaches CTransitCableUIItem.
        m_list->m_pfnTipText = [](void* object) {
            return TransitCableRows::RowTip(*static_cast<const CTransitCableUIItem*>(object));
        };
    }
    // The list is emptied before m_rows, because its rows hold plain pointers to objects that
    // m_rows frees.
    m_list->clear();
    m_rows.clear();
    const CJBSTransitCablesPipes& cables = m_sheet->GetTransit()->GetCablesPipes();
    std::vector<CJBSProjectCablePipe*> listed;
    for (int i = 0; i < cables.GetCount(); ++i)
        listed.push_back(cables.GetAt(i));
    AppendRows(listed);
}

// Adds rows at the end of the list: InitList passes all entries of the transit, OnAdd just the new
// ones. The count taken before a row is added is that row's index, so with 3 rows present the next
// one is row 3.
void CCablePipeDesignPropPage::AppendRows(const std::vector<CJBSProjectCablePipe*>& cables)
{
    CJBSTransit* transit = m_sheet->GetTransit();
    for (CJBSProjectCablePipe* cable : cables) {
        const int row = m_list->topLevelItemCount();
        m_list->addTopLevelItem(new QTreeWidgetItem);
        CJBSSealedModule* module = transit->FindModuleWithCable(cable);
        SetRowTexts(row, *cable, module ? module->GetName() : QString());
        // m_rows owns the object through a unique_ptr, so its address stays the same when the
        // vector grows and the pointer given to the list remains valid.
        m_rows.push_back(std::make_unique<CTransitCableUIItem>(transit, module, cable));
        m_list->SetItemObject(row, m_rows.back().get());
    }
    fitColumns();
}

void CCablePipeDesignPropPage::fitColumns()
{
    // Marks and types read in full; the list scrolls the columns its width does not hold.
    fw::FitColumnWidths(m_list, fw::ColumnFit::ExactScrolling);
}

void CCablePipeDesignPropPage::SetRowTexts(int row, const CJBSProjectCablePipe& cable, const QString& moduleName)
{
    using namespace TransitCableRows;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    item->setText(JournalIdColumn, cable.GetJournalId());
    item->setText(MarkColumn, MarkText(cable));
    item->setText(CategoryColumn, CategoryText(cable));
    item->setText(DiameterColumn, DiameterList::FormatDiameter(cable.GetDiameter()));
    item->setText(ModuleColumn, moduleName);
    item->setText(KindColumn, StringTable::text(cable.IsCable() ? CableText : PipeText));
    // A row fills one of the two type columns and blanks the other: a pipe tells whether it is
    // plastic, a cable names its type, or shows nothing when it has none.
    item->setText(TypeColumnOfPipe, cable.IsCable() ? QString() : StringTable::text(cable.IsPlastic() ? PlasticText : NotPlasticText));
    item->setText(TypeColumnOfCable, cable.IsCable() ? typeName(cable.GetCablesType()) : QString());
}

// Covers the fields that a chosen journal entry dictates. The index stays out so that another
// entry can be picked, and the quantity is governed by OnIndexTextChanged.
void CCablePipeDesignPropPage::EnableFields(bool enable)
{
    for (QWidget* field : { static_cast<QWidget*>(m_diameter), static_cast<QWidget*>(m_mark),
                            static_cast<QWidget*>(m_category), static_cast<QWidget*>(m_cablesType) })
        field->setEnabled(enable);
}

void CCablePipeDesignPropPage::ResetFields()
{
    // An empty combo box has no item 0, so it gets -1, which means no selection.
    for (QComboBox* combo : { m_mark, m_category, static_cast<QComboBox*>(m_cablesType) })
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    m_index->setEditText(QString());
    m_quantity->setValue(1);
    // Called outright because setEditText reports nothing when the index was already empty, and
    // the quantity must be enabled in that case too.
    OnIndexTextChanged();
    FillDiameters();
    // The category was reset by code, which does not emit activated, so the marks are refilled
    // here to match it.
    OnCategoryChanged();
}

void CCablePipeDesignPropPage::FillDiameters()
{
    DiameterList::FillDefaultDiameters(m_diameter);
}

void CCablePipeDesignPropPage::FillCategories()
{
    // The selection is remembered by id because refilling replaces the items and a category may
    // come back at another position.
    const CDatabaseId selected = GetComboSelectedId(m_category);
    ReferenceLists::FillCategories(m_category, m_storage, isCableKind());
    if (selected.IsValid())
        SelectComboItemById(m_category, selected);
}

void CCablePipeDesignPropPage::FillMarks()
{
    const CDatabaseId selected = GetComboSelectedId(m_mark);
    const bool cables = isCableKind();
    m_mark->clear();
    m_mark->addItem(QString(), 0);
    m_mark->setCurrentIndex(-1);
    CMarksRecordset marks(m_storage, cables);
    const CDatabaseId row;
    // The loop is entered only if the records opened; after that more stays true and IsEOF alone
    // ends it.
    for (bool more = marks.OpenAll() && marks.IsOpen(); more && !marks.IsEOF(); marks.MoveNext()) {
        const QString veins = m_sheet->IsCablesFlag() ? marks.GetVeins(cables, row) : QString();
        m_mark->addItem(marks.GetName(row) + QLatin1Char(' ') + veins, qlonglong(marks.GetMarkId().GetValue()));
    }
    if (selected.IsValid())
        SelectComboItemById(m_mark, selected);
}

void CCablePipeDesignPropPage::FillCableTypes()
{
    if (CJBSProject* project = m_sheet->GetProject())
        ReferenceLists::FillCablesTypes(m_cablesType, m_storage, project->GetCablesTypes());
}

void CCablePipeDesignPropPage::FillIndexes()
{
    // Clearing and filling would otherwise emit currentTextChanged, and OnIndexTextChanged would
    // change the quantity for texts the user never chose.
    const QSignalBlocker quiet(m_index);
    m_index->clear();
    m_index->addItem(QString(), QVariant::fromValue(quintptr(0)));
    CJBSProject* project = m_sheet->GetProject();
    if (!project)
        return;
    const bool both = m_sheet->GetRoutedObjects() == CCreateTransitWizardPropSheet::CablesAndPipes;
    for (const auto& [journalId, cable] : project->GetCablesPipes().RebuildJournalIdIndex()) {
        // When the transit takes both kinds, this test lets cables and pipes through and only the
        // next one still applies. With the plastic flag off, for instance, the cables stay listed
        // and a plastic pipe is left out.
        if (!both && cable->IsCable() != m_sheet->IsCablesFlag())
            continue;
        if (!cable->IsCable() && cable->IsPlastic() != m_sheet->IsPlasticFlag())
            continue;
        // The item carries the address of the project's entry, which indexedCable turns back into
        // a pointer. The combo box owns nothing, so the address is good only as long as the
        // project keeps that entry.
        m_index->addItem(journalId, QVariant::fromValue(reinterpret_cast<quintptr>(cable)));
    }
    m_index->setCurrentIndex(-1);
    m_index->setEditText(QString());
}

CJBSProjectCablePipe* CCablePipeDesignPropPage::indexedCable() const
{
    // The current index can lag behind the typed text, so the text has to match as well. If item
    // A-12 was picked and the field now reads A-1, the result is null. The blank first item
    // carries address 0 and gives null too.
    const int index = m_index->currentIndex();
    if (index < 0 || m_index->itemText(index) != m_index->currentText())
        return nullptr;
    return reinterpret_cast<CJBSProjectCablePipe*>(m_index->itemData(index).value<quintptr>());
}

// Categories and marks differ between cables and pipes. Both lists are emptied first, so that
// FillCategories finds no selection of the other kind to carry over. The marks stay empty until a
// category is chosen.
void CCablePipeDesignPropPage::OnKindChanged()
{
    m_category->clear();
    m_mark->clear();
    m_diameter->setEnabled(true);
    FillCategories();
}

void CCablePipeDesignPropPage::OnCategoryChanged()
{
    const CDatabaseId categoryId = GetComboSelectedId(m_category);
    ReferenceLists::FillActiveMarks(m_mark, m_storage, isCableKind(), categoryId);
    m_mark->setCurrentIndex(0);
    // A pipe with no category has nothing to narrow the diameters, so the default ones are offered
    // again; for a cable the diameter list is left alone.
    if (!categoryId.IsValid() && !isCableKind())
        FillDiameters();
}

void CCablePipeDesignPropPage::OnMarkChanged()
{
    CJBSProject* project = m_sheet->GetProject();
    ReferenceLists::ShowMarkDiameter(m_diameter, m_storage, isCableKind(), GetComboSelectedId(m_mark),
                                     project ? &project->GetCategories(isCableKind()) : nullptr);
}

// Quantity and journal index exclude each other, since an index names a single entry: a quantity
// of 3 clears and disables the index field. Clearing it triggers OnIndexTextChanged, which finds
// the text empty and leaves the quantity alone, so the two slots do not go on calling each other.
void CCablePipeDesignPropPage::OnQuantityChanged()
{
    const bool one = m_quantity->value() <= 1;
    m_index->setEnabled(one);
    if (!one)
        m_index->setEditText(QString());
}

void CCablePipeDesignPropPage::OnIndexTextChanged()
{
    const bool empty = m_index->currentText().isEmpty();
    m_quantity->setEnabled(empty);
    if (!empty)
        m_quantity->setValue(1);
}

// Runs while the user types, not when code sets the text. The fields are freed as soon as the text
// names no entry of the project; when it does name one, they keep their state until
// OnIndexSelected fills and locks them.
void CCablePipeDesignPropPage::OnIndexEditChange()
{
    const CJBSProject* project = m_sheet->GetProject();
    if (!project)
        return;
    const QString text = m_index->currentText();
    if (text.isEmpty() || !project->FindCablePipeByJournalId(text))
        EnableFields(true);
    OnIndexTextChanged();
}

void CCablePipeDesignPropPage::OnIndexSelected()
{
    const CJBSProjectCablePipe* cable = indexedCable();
    // Reached for the blank item and for an accepted text that matches no item. ResetFields
    // empties the index as well.
    if (!cable) {
        EnableFields(true);
        ResetFields();
        return;
    }
    m_quantity->setValue(1);
    // The mark's own category comes before the one stored with the entry, because the list of
    // marks is filled by category just below.
    const CJBSCategory* category =
        cable->GetMark() && cable->GetMark()->GetCategory() ? cable->GetMark()->GetCategory() : cable->GetCategory();
    SelectComboItemById(m_category, category ? category->GetId() : CDatabaseId());
    // The marks of that category first, so that the entry's mark is among them.
    ReferenceLists::FillActiveMarks(m_mark, m_storage, isCableKind(), GetComboSelectedId(m_category));
    SelectComboItemById(m_mark, cable->GetMark() ? cable->GetMark()->GetId() : CDatabaseId());
    m_cablesType->SelectCablesType(cable->GetCablesType());
    DiameterList::SelectDiameter(m_diameter, cable->GetDiameter());
    EnableFields(false);
}

void CCablePipeDesignPropPage::OnAdd()
{
    CJBSTransit* transit = m_sheet->GetTransit();
    NewTransitCables::Entry entry;
    entry.count = m_quantity->value();
    entry.diameter = DiameterList::ParseFieldDiameter(m_diameter->currentText());
    entry.markId = GetComboSelectedId(m_mark);
    // This refusal and the one for a used index come before anything is added, so after a message
    // the transit, the list and the fields are as they were.
    if (!DiameterList::IsAcceptedDiameter(entry.diameter, entry.markId.IsValid())) {
        MessageService::current().message(NoDiameterText, MessageService::Icon::Stop);
        return;
    }
    entry.categoryId = GetComboSelectedId(m_category);
    entry.cablesType = m_cablesType->GetSelectedCablesType();
    entry.journalId = m_index->currentText();
    // Only this transit is searched. An index that the project already knows is allowed, since the
    // index list itself is filled from the project's entries.
    if (!entry.journalId.isEmpty() && transit->ContainsJournalId(entry.journalId)) {
        MessageService::current().message(JournalIdUsedText, MessageService::Icon::Stop);
        return;
    }
    entry.cables = isCableKind();
    // The plastic flag of the sheet applies to pipes; a cable is entered as not plastic whatever
    // the flag says.
    entry.plastic = !entry.cables && m_sheet->IsPlasticFlag();
    // Add returns the entries concerned, and only these get new rows; the rows already listed are
    // not rebuilt.
    AppendRows(NewTransitCables::Add(m_storage, transit, entry));
    ResetFields();
}

void CCablePipeDesignPropPage::OnEdit()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The list allows several selected rows, but one entry is edited: the first of the selection.
    const int row = m_list->indexOfTopLevelItem(selected.front());
    auto* item = static_cast<CTransitCableUIItem*>(m_list->GetItemObject(row));
    if (!item || !item->cable)
        return;
    CJBSProjectCablePipe& cable = *item->cable;
    CJBSTransit* transit = m_sheet->GetTransit();
    using namespace TransitCableRows;
    CEditTransitCablePipe::Values start;
    start.markText = selected.front()->text(MarkColumn);
    start.categoryText = selected.front()->text(CategoryColumn);
    start.diameterText = selected.front()->text(DiameterColumn);
    start.journalIdText = selected.front()->text(JournalIdColumn);
    start.plastic = cable.IsPlastic();
    start.cablesType = cable.GetCablesType();
    // Each entry is edited as what it is, a cable or a pipe.
    CEditTransitCablePipe dialog(
        m_storage, transit, cable.IsCable(), start, /*severalRows=*/false, this);
    // This is a reference, so the check below and the code after DoModal read the dialog's current
    // values and not those it started with.
    const CEditTransitCablePipe::Values& chosen = dialog.GetValues();
    // A refused value keeps the dialog open with what was typed.
    dialog.SetOkCheck([&] {
        const CableEntryFields& fields = *dialog.GetFields();
        if (!fields.DiameterPasses())
            return false;
        const CJBSProject* project = m_sheet->GetProject();
        // An unchanged index is not looked up, because the project would find this very entry
        // using it and refuse a harmless OK.
        if (chosen.journalIdText != cable.GetJournalId() && project
            && project->IsJournalIdUsed(chosen.journalIdText, nullptr))
            return CableEntryFields::RefuseField(fields.journalId, JournalIdUsedText);
        return true;
    });
    if (dialog.DoModal() != fw::IdOk)
        return;
    const double diameter = DiameterList::ParseFieldDiameter(chosen.diameterText);
    cable.SetJournalId(chosen.journalIdText);
    // Through the project, which notes the designs of the transits the cable leads.
    m_sheet->GetProject()->SetCablePlastic(cable, chosen.plastic.value_or(cable.IsPlastic()));
    CJBSCable_Serializator references(m_storage, m_sheet->GetProject(), &cable);
    const bool cables = cable.IsCable();
    // A chosen mark takes precedence: the category and diameter from the dialog are written only
    // when there is no mark. Without a mark the old one is removed first, and a category left
    // blank removes the old category too.
    if (chosen.markId.IsValid()) {
        references.LoadMarkById(&m_sheet->GetProject()->GetCategories(cables), &m_sheet->GetProject()->GetMarks(cables),
                                chosen.markId);
    } else {
        cable.SetMark(nullptr);
        if (chosen.categoryId.IsValid())
            references.LoadCategoryById(&m_sheet->GetProject()->GetCategories(cables), chosen.categoryId);
        else
            cable.SetCategory(nullptr);
        cable.SetDiameter(diameter);
    }
    cable.SetCablesType(chosen.cablesType);
    // The module column is blanked because the module that holds this entry, if there is one, is
    // emptied right after.
    SetRowTexts(row, cable, QString());
    fitColumns();
    if (CJBSSealedModule* module = transit->FindModuleWithCable(&cable))
        module->ClearCables();
}

void CCablePipeDesignPropPage::OnDelete()
{
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        rows.push_back(m_list->indexOfTopLevelItem(item));
    if (rows.empty())
        return;
    const QString question = StringTable::text(DeleteQuestionText).arg(StringTable::text(SelectedRowsText));
    if (MessageService::current().message(question, MessageService::Icon::Exclamation, MessageService::Buttons::OkCancel) !=
        MessageService::Answer::Ok)
        return;
    // The selection need not come in list order. Sorting makes the backward pass below start at
    // the last row and rows.front() the topmost one.
    std::sort(rows.begin(), rows.end());
    CJBSTransit* transit = m_sheet->GetTransit();
    // From the last row, so that the rows before keep their indexes.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        auto* item = static_cast<CTransitCableUIItem*>(m_list->GetItemObject(*row));
        if (!item || !item->cable)
            continue;
        transit->RemoveCablePipe(item->cable);
        // The row's object stays in m_rows until InitList clears it, so its pointer is set to null
        // instead of pointing at an entry the transit has given up.
        item->cable = nullptr;
        // takeTopLevelItem hands the item over to the caller, who has to delete it.
        delete m_list->takeTopLevelItem(*row);
    }
    const int count = m_list->topLevelItemCount();
    // Selects the row that moved into the topmost gap, or the last row if the gap was at the end.
    // Of 5 rows, deleting 1 and 3 selects row 1; deleting 3 and 4 leaves 3 rows, and min(3, 2)
    // selects row 2.
    if (count > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(rows.front(), count - 1)));
}

void CCablePipeDesignPropPage::OnMarksBook()
{
    CMarksRecordset marks(m_storage, isCableKind());
    CMarksDlg book(&marks, isCableKind(), m_storage, window());
    book.DoModal();
    // The book may have changed the marks, so they are read again within the chosen category; the
    // selection returns to the first item.
    OnCategoryChanged();
}

void CCablePipeDesignPropPage::OnCategoriesBook()
{
    CCategoriesRecordset categories(m_storage, isCableKind());
    CCategoriesDlg book(&categories, isCableKind(), m_storage, window());
    book.DoModal();
    // Reads the categories again after the book closes and selects the former one by its id.
    FillCategories();
}

void CCablePipeDesignPropPage::OnCableTypesBook()
{
    CJBSProject* project = m_sheet->GetProject();
    // The book edits the project's own collection of types, so without a project there is nothing
    // to open.
    if (!project)
        return;
    CCablesTypesDlg book(m_storage, &project->GetCablesTypes(), window());
    book.DoModal();
}
