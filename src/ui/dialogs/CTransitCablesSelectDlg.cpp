/*
 * Turns what the person enters in the pane into cables or pipes of a transit. AttachToForm comes
 * first: it creates the field set the other methods work on, and CreateInForm refuses to show the
 * pane without it. FillLists then binds the fields to the transit's project. ShowCable writes
 * values into the fields, ReadEntry takes them back unchecked, and AddToTransit checks them before
 * it adds a picked cable or makes new ones. An event filter on the child widgets passes Enter to
 * the form.
 */
#include "ui/dialogs/CTransitCablesSelectDlg.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/CTransitCablesPipes.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/NewTransitCables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Text ids for refusals in AddToTransit; after one of these messages nothing is added to the
// transit.
enum : int { PickedTwiceText = 20189, NoDiameterText = 20103, JournalIdUsedText = 20111 };

/// A label whose access key moves to `buddy`; `id` 0 for a label without control id.
QLabel* label(const QString& text, int id, QWidget* buddy, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    if (id != 0)
        made->setObjectName(QString::number(id));
    made->setBuddy(buddy);
    return made;
}

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid because other event types have returned already. Key_Enter is the key on
    // the numeric keypad.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CTransitCablesSelectDlg::CTransitCablesSelectDlg() = default;

void CTransitCablesSelectDlg::AttachToForm(CTransitCablesPipes* form)
{
    m_form = form;
    // The form's kind decides which controls exist: cables get a type list, pipes a plastic box.
    // As a child of this dialog, the field set is deleted with it.
    m_fields = new CableEntryFields(
        form->IsCables(), form->GetStorage(), CableEntryFields::entryIds, this);
    m_fields->ConnectJournalAndCount();
    // Pipes have no cable types button, so a null button is passed over. The inner lambda copies
    // `book`, because the parameter is gone by the time of a click.
    const auto runBook = [this](QPushButton* button, const auto& book) {
        if (!button)
            return;
        connect(button, &QPushButton::clicked, this, [this, book] {
            // The book may change what the project's cables refer to: the entry goes into the
            // transit first. The lists are refreshed by the message that follows a change.
            m_form->SaveToModel(0);
            book(*m_fields);
        });
    };
    runBook(m_fields->categoriesButton, [](CableEntryFields& fields) { fields.RunCategoriesBook(); });
    runBook(m_fields->marksButton, [](CableEntryFields& fields) { fields.RunMarksBook(); });
    runBook(m_fields->cablesTypesButton, [](CableEntryFields& fields) { fields.RunCablesTypesBook(); });
    buildLayout();
}

void CTransitCablesSelectDlg::buildLayout()
{
    CableEntryFields& f = *m_fields;
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QStringLiteral("&Индекс:"), 20161, f.journalId, this), 0, 0);
    grid->addWidget(f.journalId, 0, 1);
    grid->addWidget(label(QStringLiteral("К&оличество:"), 20098, f.count, this), 0, 2);
    grid->addWidget(f.count, 0, 3, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("&Категория:"), 20160, f.category, this), 1, 0);
    grid->addWidget(CableEntryFields::WithButton(f.category, f.categoriesButton, this), 1, 1);
    grid->addWidget(label(QStringLiteral("&Марка:"), 20020, f.mark, this), 1, 2);
    grid->addWidget(CableEntryFields::WithButton(f.mark, f.marksButton, this), 1, 3);
    grid->addWidget(label(QStringLiteral("&Диаметр, мм:"), 0, f.diameter, this), 2, 0);
    grid->addWidget(f.diameter, 2, 1);
    if (f.cablesType) {
        grid->addWidget(label(QStringLiteral("&Тип:"), 20180, f.cablesType, this), 2, 2);
        grid->addWidget(
            CableEntryFields::WithButton(f.cablesType, f.cablesTypesButton, this), 2, 3);
    } else {
        grid->addWidget(f.plastic, 2, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Runs after the grid is filled, so that the cells made by WithButton and the inner editors of
    // combo and spin boxes are found too. A widget added later would not be watched.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool CTransitCablesSelectDlg::CreateInForm()
{
    if (!m_form || !m_fields)
        return false;
    CreateChild(m_form);
    return true;
}

void CTransitCablesSelectDlg::FillLists(CJBSTransit* transit)
{
    if (!transit)
        return;
    m_transit = transit;
    // The project has to be set before the lists are filled: without it no cable types are loaded
    // and the journal id list holds just its blank row.
    m_fields->SetProject(transit->GetProject());
    m_fields->FillLists();
    m_fields->count->show();
}

// The order matters, since the fields react to each other. A journal id set after the count would
// put the count back to 1. With count 3, OnCountChanged empties the journal id and enables the
// value fields. ShowValues comes last because it disables the diameter of a cable with a stored
// mark, which that enabling would undo.
void CTransitCablesSelectDlg::ShowCable(const CJBSProjectCablePipe& cable, int count)
{
    m_fields->journalId->setEditText(cable.GetJournalId());
    m_fields->count->setValue(count);
    m_fields->ShowValues(cable);
}

CTransitCablesSelectDlg::Entry CTransitCablesSelectDlg::ReadEntry() const
{
    Entry entry;
    entry.markId = m_fields->GetMarkId();
    entry.categoryId = m_fields->GetCategoryId();
    if (const CJBSCablesType* type = m_fields->GetCablesType())
        entry.cablesTypeId = type->GetId();
    entry.diameterText = m_fields->GetDiameterText();
    entry.journalIdText = m_fields->GetJournalIdText();
    entry.count = m_fields->GetCount();
    return entry;
}

std::vector<CJBSProjectCablePipe*> CTransitCablesSelectDlg::AddToTransit(CJBSTransit* transit)
{
    CJBSProject* project = transit ? transit->GetProject() : nullptr;
    if (!project)
        return {};
    // A picked journal cable leaves these fields disabled; they are open again whether the add
    // succeeds or is refused below.
    m_fields->EnableValueFields(true);
    if (CJBSProjectCablePipe* picked = m_fields->GetJournalCable()) {
        if (transit->ContainsCable(picked)) {
            MessageService::current().message(PickedTwiceText, MessageService::Icon::Stop);
            return {};
        }
        transit->AddCablePipe(picked);
        return { picked };
    }
    // A new cable is made of what the person gave, as many as the count field shows.
    if (!m_fields->EntryGiven())
        return {};
    const QString journalId = m_fields->GetJournalIdText();
    // A journal id names a single cable, so the count field is read only when there is none.
    // ShownCount shows its own message for a bad number.
    const std::optional<int> count = journalId.isEmpty() ? m_fields->ShownCount() : 1;
    if (!count)
        return {};
    const double diameter = DiameterList::ParseFieldDiameter(m_fields->GetDiameterText());
    const CDatabaseId markId = m_fields->GetMarkId();
    if (!DiameterList::IsAcceptedDiameter(diameter, markId.IsValid())) {
        MessageService::current().message(NoDiameterText, MessageService::Icon::Stop);
        return {};
    }
    // Typed text that equals a used journal id, but is not the selected list entry, ends here
    // rather than as a pick.
    if (!journalId.isEmpty() && project->IsJournalIdUsed(journalId, nullptr)) {
        MessageService::current().message(JournalIdUsedText, MessageService::Icon::Stop);
        return {};
    }
    NewTransitCables::Entry entry;
    entry.cables = m_fields->IsCables();
    entry.journalId = journalId;
    entry.diameter = diameter;
    entry.plastic = m_fields->IsPlastic();
    entry.markId = markId;
    entry.categoryId = m_fields->GetCategoryId();
    entry.cablesType = m_fields->GetCablesType();
    entry.count = *count;
    const std::vector<CJBSProjectCablePipe*> added = NewTransitCables::Add(m_form->GetStorage(), transit, entry);
    m_fields->FillJournalIds();
    return added;
}

void CTransitCablesSelectDlg::ClearEntry()
{
    m_fields->ClearEntry();
}

bool CTransitCablesSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter adds what the pane holds, and then does what it does in the field.
    // Seen once, in the field that has the focus, before it passes the key on to its parent.
    if (isEnter(event) && m_form && watched == QApplication::focusWidget())
        m_form->OnAdd();
    return fw::CDialog::eventFilter(watched, event);
}
