/*
 * Creates the entry controls for cables or pipes and keeps them consistent while the person works.
 * The category decides which marks are listed, and a chosen mark is handed on to the diameter
 * field. A picked journal cable fills the value fields and locks them. After
 * ConnectJournalAndCount, a journal id and a count above 1 exclude each other. The project must be
 * set before the lists are filled, since journal ids and cable types come from it.
 */
#include "ui/dialogs/CableEntryFields.h"

#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "fw/CDialog.h"
#include "model/CJBSCategory.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/DiameterList.h"
#include "ui/controls/ElidingComboBox.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ReferenceLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using DialogControls::Identified;

namespace {

const int largestCount = 9999;
const int impossibleDiameterText = 20103;
const int nothingGivenText = 61761;
const int countRefusedText = 61762;

// Null when the control is not wanted or its id is 0, so a dialog can leave a control out by its
// id. The journal id and the diameter are used without a null check and need ids.
template <class Widget> Widget* made(bool wanted, int id, QWidget* parent)
{
    return wanted && id != 0 ? Identified(new Widget(parent), id) : nullptr;
}

/// A list of a reference book's rows: as wide as its longest row where there is room, else
/// cut short with «…», whole as its tooltip and in its open list.
QComboBox* referenceList(int id, QWidget* parent)
{
    return Identified(new ElidingComboBox(DialogControls::ReferenceListCharacters, parent), id);
}

QPushButton* bookButton(bool wanted, int id, QWidget* parent)
{
    QPushButton* button = made<QPushButton>(wanted, id, parent);
    if (button) {
        button->setText(QStringLiteral("..."));
        // An auto-default button of a dialog can be pressed by Enter in another field, which would
        // open the book.
        button->setAutoDefault(false);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    }
    return button;
}

/// An editable combo box whose typed text never joins its list.
template <class Combo> Combo* editable(Combo* combo)
{
    if (combo) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    return combo;
}

/// The category a cable shows: its mark's when the mark has one, else its own.
const CJBSCategory* shownCategory(const CJBSProjectCablePipe& cable)
{
    if (cable.GetMark() && cable.GetMark()->GetCategory())
        return cable.GetMark()->GetCategory();
    return cable.GetCategory();
}

CDatabaseId idOf(const CPersistentObject* object)
{
    return object ? object->GetId() : CDatabaseId();
}

} // namespace

// The values go in by position, so their order has to follow the members of Ids.
const CableEntryFields::Ids CableEntryFields::entryIds
    = { 20096, 20095, 20090, 20181, 20097, 20099, 15044, 20117, 20118, 20183 };

CableEntryFields::CableEntryFields(
    bool cables, CDRNStorage* storage, const Ids& ids, QWidget* parent)
    : QObject(parent)
    , journalId(editable(made<CComboCompletion>(true, ids.journalId, parent)))
    , category(referenceList(ids.category, parent))
    , mark(referenceList(ids.mark, parent))
    , cablesType(made<CCableTypesCB>(cables, ids.cablesType, parent))
    , diameter(editable(made<QComboBox>(true, ids.diameter, parent)))
    , count(made<QSpinBox>(true, ids.count, parent))
    , plastic(made<QCheckBox>(!cables, ids.plastic, parent))
    , categoriesButton(bookButton(true, ids.categoriesButton, parent))
    , marksButton(bookButton(true, ids.marksButton, parent))
    , cablesTypesButton(bookButton(cables, ids.cablesTypesButton, parent))
    , m_cables(cables)
    , m_storage(storage)
{
    StoredTextLimit::Apply(journalId->lineEdit(), StoredTextLimit::JournalId);
    if (count) {
        count->setRange(1, largestCount);
        count->setValue(1);
    }
    if (plastic)
        plastic->setText(QStringLiteral("Пластиковая"));
    // activated and textEdited come from the person's actions; selections set by code do not raise
    // them. So ShowValues and ClearEntry call FillMarks themselves, and m_diameterChosen stays
    // false when code fills the diameter.
    connect(category, &QComboBox::activated, this, &CableEntryFields::FillMarks);
    connect(mark, &QComboBox::activated, this, &CableEntryFields::OnMarkChanged);
    connect(diameter, &QComboBox::activated, this, [this] { m_diameterChosen = true; });
    connect(diameter->lineEdit(), &QLineEdit::textEdited, this, [this] { m_diameterChosen = true; });
}

// currentTextChanged and valueChanged also fire for changes made by code, so setting one of the
// two fields can change the other. Call this once: a second call would connect the slots twice.
void CableEntryFields::ConnectJournalAndCount()
{
    connect(journalId, &QComboBox::activated, this, &CableEntryFields::OnJournalIdSelected);
    connect(
        journalId, &CComboCompletion::entryAccepted, this, &CableEntryFields::OnJournalIdSelected);
    connect(
        journalId->lineEdit(), &QLineEdit::textEdited, this, &CableEntryFields::OnJournalIdEdited);
    connect(journalId, &QComboBox::currentTextChanged, this, &CableEntryFields::UpdateCountState);
    if (count)
        connect(count, &QSpinBox::valueChanged, this, &CableEntryFields::OnCountChanged);
}

void CableEntryFields::FillCategories(const QString& text)
{
    ReferenceLists::FillCategories(category, m_storage, m_cables);
    SelectText(category, text);
}

// Reads the selected category, so that has to be set first. For pipes without one the diameter
// list is replaced as well, so a diameter is to be selected afterwards.
void CableEntryFields::FillMarks()
{
    const CDatabaseId categoryId = GetCategoryId();
    ReferenceLists::FillActiveMarks(mark, m_storage, m_cables, categoryId);
    // Pipes without category have no marks: every diameter is open to them.
    if (!m_cables && !categoryId.IsValid())
        DiameterList::FillDefaultDiameters(diameter);
}

void CableEntryFields::OnMarkChanged()
{
    ReferenceLists::ShowMarkDiameter(diameter, m_storage, m_cables, GetMarkId(),
                                     m_project ? &m_project->GetCategories(m_cables) : nullptr);
}

void CableEntryFields::FillCablesTypes()
{
    if (cablesType && m_project)
        ReferenceLists::FillCablesTypes(cablesType, m_storage, m_project->GetCablesTypes());
}

void CableEntryFields::FillJournalIds()
{
    journalId->clear();
    journalId->addItem(QString(), QVariant::fromValue(quintptr(0)));
    if (!m_project)
        return;
    // The index covers cables and pipes alike, hence the check of the kind. The row data is the
    // object's address, which GetJournalCable turns back into a pointer, so the list has to be
    // filled again when cables leave the project.
    for (const auto& [text, cable] : m_project->GetCablesPipes().RebuildJournalIdIndex()) {
        if (cable && cable->IsCable() == m_cables)
            journalId->addItem(text, QVariant::fromValue(reinterpret_cast<quintptr>(cable)));
    }
    journalId->setCurrentIndex(0);
}

void CableEntryFields::FillLists()
{
    FillCategories(QString());
    mark->clear();
    mark->addItem(QString(), 0);
    mark->setCurrentIndex(0);
    FillCablesTypes();
    DiameterList::FillDefaultDiameters(diameter);
    m_diameterChosen = false;
    FillJournalIds();
}

void CableEntryFields::ShowValues(const CJBSProjectCablePipe& cable)
{
    SelectComboItemById(category, idOf(shownCategory(cable)));
    // The marks of that category first, so that the cable's mark is among them.
    FillMarks();
    SelectComboItemById(mark, idOf(cable.GetMark()));
    if (cablesType)
        cablesType->SelectCablesType(cable.GetCablesType());
    DiameterList::SelectDiameter(diameter, cable.GetDiameter());
    // With a stored mark the diameter is locked; a mark without a valid id leaves it open.
    diameter->setEnabled(!cable.GetMark() || !cable.GetMark()->GetId().IsValid());
    if (plastic)
        plastic->setChecked(cable.IsPlastic());
}

void CableEntryFields::OnJournalIdSelected()
{
    const CJBSProjectCablePipe* cable = GetJournalCable();
    if (!cable) {
        EnableValueFields(true);
        ClearEntry();
        return;
    }
    if (count)
        count->setValue(1);
    ShowValues(*cable);
    // Comes after ShowValues, which enables the diameter for a cable without a mark.
    EnableValueFields(false);
}

void CableEntryFields::OnJournalIdEdited()
{
    if (!m_project)
        return;
    const QString text = GetJournalIdText();
    // Text that no longer names a cable describes a new one: the values of the earlier pick stay
    // and become editable. Text that does name one leaves the lock as it is.
    if (text.isEmpty() || !m_project->FindCablePipeByJournalId(text))
        EnableValueFields(true);
    UpdateCountState();
}

void CableEntryFields::UpdateCountState()
{
    if (!count)
        return;
    const bool noJournalId = GetJournalIdText().isEmpty();
    count->setEnabled(noJournalId);
    // Cannot loop with OnCountChanged: a count of 1 enables the journal id there and leaves its
    // text alone.
    if (!noJournalId)
        count->setValue(1);
}

// On a change to 3 the journal id is disabled and emptied; UpdateCountState then sees an empty id
// and keeps the 3. The value fields are enabled because a picked cable may have locked them.
void CableEntryFields::OnCountChanged()
{
    const bool single = GetCount() <= 1;
    journalId->setEnabled(single);
    if (single)
        return;
    journalId->setCurrentIndex(-1);
    journalId->setEditText(QString());
    EnableValueFields(true);
}

// Does not unlock the value fields; OnJournalIdSelected enables them before it calls this.
void CableEntryFields::ClearEntry()
{
    for (QComboBox* combo : { static_cast<QComboBox*>(cablesType), mark, category }) {
        if (combo)
            SelectText(combo, QString());
    }
    journalId->setCurrentIndex(-1);
    journalId->setEditText(QString());
    if (count)
        count->setValue(1);
    // Called directly, because a journal id that was empty already raises no text change.
    UpdateCountState();
    DiameterList::FillDefaultDiameters(diameter);
    m_diameterChosen = false;
    // Comes after the category is reset, because it lists the marks of the selected category.
    FillMarks();
}

// The journal id and the count are left out, as they are enabled by rules of their own. Controls
// this kind does not have are null and skipped.
void CableEntryFields::EnableValueFields(bool enable)
{
    for (QWidget* field : std::initializer_list<QWidget*> { diameter, mark, category, cablesType,
             plastic, categoriesButton, marksButton, cablesTypesButton }) {
        if (field)
            field->setEnabled(enable);
    }
}

CDatabaseId CableEntryFields::GetMarkId() const
{
    return GetComboSelectedId(mark);
}

CDatabaseId CableEntryFields::GetCategoryId() const
{
    return GetComboSelectedId(category);
}

CJBSCablesType* CableEntryFields::GetCablesType() const
{
    return cablesType ? cablesType->GetSelectedCablesType() : nullptr;
}

CJBSProjectCablePipe* CableEntryFields::GetJournalCable() const
{
    // Typing leaves the entry chosen before selected: it counts only while its text shows.
    const int index = journalId->currentIndex();
    // Example: "A-7" is picked and its text edited to "A-71". The index still points to "A-7", the
    // texts differ, and no cable is returned.
    if (index < 0 || journalId->itemText(index) != journalId->currentText())
        return nullptr;
    return reinterpret_cast<CJBSProjectCablePipe*>(journalId->currentData().value<quintptr>());
}

QString CableEntryFields::GetJournalIdText() const
{
    return journalId->currentText();
}

QString CableEntryFields::GetDiameterText() const
{
    return diameter->currentText();
}

int CableEntryFields::GetCount() const
{
    return count ? count->value() : 1;
}

// Reads the visible text, whereas value() keeps the last accepted number during editing. An
// emptied field fails toInt and is refused with a message; "25" gives 25.
std::optional<int> CableEntryFields::ShownCount() const
{
    if (!count)
        return 1;
    bool number = false;
    const int shown = count->cleanText().toInt(&number);
    if (number && shown >= 1 && shown <= largestCount)
        return shown;
    MessageService::current().message(
        StringTable::text(countRefusedText).arg(largestCount), MessageService::Icon::Stop);
    return std::nullopt;
}

// One given value is enough, but the count is not among them: a count of 5 alone is refused. The
// default diameter counts when the person chose or typed it; another diameter counts even if code
// put it there.
bool CableEntryFields::EntryGiven() const
{
    const bool given = !GetJournalIdText().isEmpty() || GetCategoryId().IsValid() || GetMarkId().IsValid()
        || GetCablesType() || IsPlastic() || m_diameterChosen
        || GetDiameterText() != DiameterList::DefaultDiameterText();
    if (!given)
        MessageService::current().message(nothingGivenText, MessageService::Icon::Stop);
    return given;
}

bool CableEntryFields::IsPlastic() const
{
    return plastic && plastic->isChecked();
}

QFormLayout* CableEntryFields::MakeFormLayout(QWidget* parent)
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Индекс:"), journalId);
    if (count)
        form->addRow(QStringLiteral("К&оличество:"), count);
    form->addRow(QStringLiteral("&Категория:"), WithButton(category, categoriesButton, parent));
    form->addRow(QStringLiteral("&Марка:"), WithButton(mark, marksButton, parent));
    if (cablesType)
        form->addRow(QStringLiteral("&Тип:"), WithButton(cablesType, cablesTypesButton, parent));
    form->addRow(QStringLiteral("&Диаметр, мм:"), diameter);
    if (plastic)
        form->addRow(QString(), plastic);
    return form;
}

// The pointers are read at click time, so the caller may change the texts but must keep the
// strings alive as long as the buttons can be clicked.
void CableEntryFields::RefillAfterBooks(const QString* categoryText, const QString* markText)
{
    connect(categoriesButton, &QPushButton::clicked, this, [this, categoryText] {
        RunCategoriesBook();
        FillCategories(*categoryText);
    });
    connect(marksButton, &QPushButton::clicked, this, [this, markText] {
        RunMarksBook();
        FillMarks();
        SelectText(mark, *markText);
    });
    if (cablesTypesButton)
        connect(cablesTypesButton, &QPushButton::clicked, this, [this] {
            RunCablesTypesBook();
            FillCablesTypes();
        });
}

bool CableEntryFields::RefuseField(QComboBox* field, int textId)
{
    MessageService::current().message(textId, MessageService::Icon::Stop);
    return fw::CDialog::FocusRefused(field);
}

// The conditions run from left to right, so RefuseField shows its message only for an enabled
// field whose diameter is not possible.
bool CableEntryFields::DiameterPasses() const
{
    // A disabled field shows the diameter of the chosen mark or journal entry, which is not
    // the user's to type: one that is unknown is not refused.
    return !diameter->isEnabled()
        || DiameterList::IsPossibleDiameter(DiameterList::ParseFieldDiameter(GetDiameterText()))
        || RefuseField(diameter, impossibleDiameterText);
}

// Falls back to the first row: in a list of 6 rows a missing text gives index 0, while an empty
// list gives -1.
void CableEntryFields::SelectText(QComboBox* combo, const QString& text)
{
    const int found = combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
}

// The layout makes the cell the new parent of the combo box and the button, so both are hidden or
// deleted with it. Zero margins keep the cell in line with fields that have no button.
QWidget* CableEntryFields::WithButton(QWidget* combo, QWidget* button, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(combo, 1);
    if (button)
        row->addWidget(button);
    return cell;
}

// The recordset is declared first, so it outlives the dialog that points to it. The lists are not
// refilled here; RefillAfterBooks does that after the book closes.
void CableEntryFields::RunCategoriesBook()
{
    CCategoriesRecordset categories(m_storage, m_cables);
    CCategoriesDlg book(&categories, m_cables, m_storage, category->window());
    book.DoModal();
}

void CableEntryFields::RunMarksBook()
{
    CMarksRecordset marks(m_storage, m_cables);
    CMarksDlg book(&marks, m_cables, m_storage, mark->window());
    book.DoModal();
}

void CableEntryFields::RunCablesTypesBook()
{
    // The book is given the project's own type list, so there is none to open without a project.
    if (!m_project)
        return;
    CCablesTypesDlg book(m_storage, &m_project->GetCablesTypes(), category->window());
    book.DoModal();
}
