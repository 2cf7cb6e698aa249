/*
 * Shows the cables or the pipes of one transit as list rows and turns the user's commands into
 * changes of that transit. LoadFromModel() sets m_transit and builds for each row an object that
 * ties it to its cable and module; m_items owns these objects and the list holds plain pointers to
 * them. Commands take the selected row numbers, reach the cables through the row objects, change
 * the model, mark the document modified and then apply the frame rule, which can move modules and
 * so refreshes the rows. Row numbers hold just until the next sort or removal.
 */
#include "ui/dialogs/CTransitCablesPipes.h"

#include "fw/CCmdUI.h"
#include "fw/CommandIds.h"
#include "fw/ControlId.h"
#include "fw/FittedTexts.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "model/CTransitCableUIItem.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/CTransitCablesSelectDlg.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/FrameRuleAfterChange.h"
#include "ui/dialogs/TransitCableRows.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum : int {
    DeleteQuestionText = 20113,
    SelectedRowsText = 20112,
    UnfitCablesText = 20114,
    PlasticText = 20136,
    NotPlasticText = 20137
};

/// One column of the lists: its heading and width; cables and pipes differ in column 5.
struct ColumnEntry {
    int headingId;
    int width;
    bool forCables;
    bool forPipes;
};
// The order here gives the column numbers. Each kind skips one of the eight entries, so both lists
// get seven columns and the status stays in column 6 for cables and pipes alike.
const ColumnEntry columnEntries[] = {
    { 20105, 250, true, true },
    { 20106, 100, true, true },
    { 20107, 100, true, true },
    { 20108, 130, true, true },
    { 20048, 100, true, true },
    { 11914, 70, false, true },
    { 14095, 200, true, false },
    { 40148, 120, true, true },
};

QPushButton* button(const QString& text, int id, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    fw::setControlId(made, id);
    made->setObjectName(QString::number(id));
    // In a dialog Qt lets an auto-default button take the Enter key; with this off, Enter in
    // another control does not press one of these buttons.
    made->setAutoDefault(false);
    return made;
}

QLabel* caption(const QString& text, int id, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QString::number(id));
    return made;
}

QString typeName(const CJBSProjectCablePipe& cable)
{
    return cable.GetCablesType() ? cable.GetCablesType()->GetName() : QString();
}

} // namespace

CTransitCablesPipes::CTransitCablesPipes(bool cables, CDRNStorage* storage)
    : m_cables(cables)
    , m_storage(storage)
{
    // The controls have to exist before the other steps: the connections, the event filter and
    // eventFilter() itself use pointers such as m_list that are null until then.
    buildControls();
    connectControls();
    addCommands();
    // The form sees the clicks and keys of all its controls first.
    installEventFilter(this);
    // findChildren() goes down through all levels but finds just the widgets that exist now. A
    // control created after this point needs the filter installed separately.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Defined here and not in the header, because destroying m_items needs the full
// CTransitCableUIItem type, which the header merely declares.
CTransitCablesPipes::~CTransitCablesPipes() = default;

void CTransitCablesPipes::buildControls()
{
    m_pane = new CTransitCablesSelectDlg;
    m_pane->AttachToForm(this);
    m_pane->CreateInForm();
    m_list = new CColorList(this);
    fw::setControlId(m_list, List);
    m_list->setObjectName(QString::number(List));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    int column = 0;
    for (const ColumnEntry& entry : columnEntries) {
        if (!(m_cables ? entry.forCables : entry.forPipes))
            continue;
        // The column number counts the entries accepted so far and is not the table index: for
        // cables the entry with heading 14095 has index 6 but becomes column 5.
        m_list->InsertSortColumn(column, StringTable::text(entry.headingId), true, 0, entry.width);
        ++column;
    }
    // Both callbacks receive the row pointers stored by SetItemObject() as void* and cast them
    // back, so nothing but a CTransitCableUIItem may be stored in this list.
    m_list->m_pfnCompare = &CTransitCablesPipes::CompareRows;
    m_list->m_pfnTipText = [](void* object) {
        return object ? TransitCableRows::RowTip(*static_cast<CTransitCableUIItem*>(object))
                      : QString();
    };

    m_add = button(QStringLiteral("&Добавить"), AddButton, this);
    m_edit = button(QStringLiteral("&Изменить..."), EditButton, this);
    m_delete = button(QStringLiteral("&Удалить"), DeleteButton, this);
    m_next = button(QStringLiteral("Д&алее"), NextButton, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(m_cables ? QStringLiteral("Новые кабели или кабели журнала")
                                       : QStringLiteral("Новые трубы или трубы журнала"),
        EntryCaption, this));
    layout->addWidget(m_pane);
    auto* addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(m_add);
    layout->addLayout(addRow);
    layout->addWidget(
        caption(m_cables ? QStringLiteral("Кабели перехода") : QStringLiteral("Трубы перехода"),
            ListCaption, this));
    // The stretch factor gives the list the spare height when the form grows.
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* pushButton : { m_edit, m_delete, m_next })
        buttons->addWidget(pushButton);
    layout->addLayout(buttons);
}

void CTransitCablesPipes::connectControls()
{
    connect(m_add, &QPushButton::clicked, this, &CTransitCablesPipes::OnAdd);
    connect(m_edit, &QPushButton::clicked, this, &CTransitCablesPipes::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CTransitCablesPipes::OnDelete);
    connect(m_next, &QPushButton::clicked, this, &CTransitCablesPipes::OnNext);
    connect(m_list, &QTreeWidget::itemActivated, this, &CTransitCablesPipes::OnEdit);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CTransitCablesPipes::updateButtons);
}

void CTransitCablesPipes::addCommands()
{
    // Copy, cut and paste reach the text field of the focused combo box; the cables are not
    // copied.
    const auto toCombo = [this](auto action) {
        // The focus is looked up when the command runs, not when it is registered. A combo box
        // that is not editable has no line edit, and the command then does nothing.
        return [this, action] {
            if (auto* combo = qobject_cast<QComboBox*>(focusedCombo()); combo && combo->lineEdit())
                (combo->lineEdit()->*action)();
        };
    };
    addCommand(fw::IdEditCopy, toCombo(&QLineEdit::copy));
    addCommand(fw::IdEditCut, toCombo(&QLineEdit::cut));
    addCommand(fw::IdEditPaste, toCombo(&QLineEdit::paste));
    const auto enableInCombo = [this](fw::CCmdUI* ui) { ui->Enable(focusedCombo() != nullptr); };
    for (int id : { fw::IdEditCopy, fw::IdEditCut, fw::IdEditPaste })
        addUpdate(id, enableInCombo);
}

QWidget* CTransitCablesPipes::focusedCombo() const
{
    QWidget* focus = QApplication::focusWidget();
    // Focus outside this form counts as none, so the edit commands do not touch the text of
    // another form.
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    return qobject_cast<QComboBox*>(focus->parentWidget());
}

void CTransitCablesPipes::SaveToModel(int)
{
    if (!m_transit)
        return;
    // The entry is stored on a template cable of the transit, one for cables and one for pipes,
    // which LoadFromModel() shows again. It is not added to the transit's list.
    const CTransitCablesSelectDlg::Entry entry = m_pane->ReadEntry();
    CJBSProjectCablePipe& remembered = m_transit->GetTemplateCablePipe(m_cables);
    remembered.SetCable(m_cables);
    // A diameter too large for any cable is remembered as none.
    const double typed = DiameterList::ParseFieldDiameter(entry.diameterText);
    // The entry brings no plastic flag, so the template's own flag is handed back unchanged.
    ApplyEntryToCable(&remembered, entry.journalIdText, entry.markId, entry.categoryId,
        entry.cablesTypeId, typed <= DiameterList::LargestDiameter ? typed : 0.0,
        remembered.IsPlastic());
    m_transit->SetTemplateQuantity(m_cables, entry.count);
}

void CTransitCablesPipes::LoadFromModel(CJBSObject* object)
{
    // An object that is not a transit leaves m_transit null and the old rows in place; the
    // commands that change the model test m_transit for that reason.
    m_transit = dynamic_cast<CJBSTransit*>(object);
    if (!m_transit)
        return;
    // The rows go before their objects, since each row holds a plain pointer into m_items.
    m_list->clear();
    m_items.clear();
    const CJBSTransitCablesPipes& cables = m_transit->GetCablesPipes();
    for (int index = 0; index < cables.GetCount(); ++index) {
        CJBSProjectCablePipe* cable = cables.GetAt(index);
        // The transit keeps cables and pipes in one collection, so the other kind is skipped here,
        // as are null entries.
        if (cable && cable->IsCable() == m_cables)
            appendRow(cable, /*loaded=*/true);
    }
    m_list->SetSortState(0, 0);
    sortRows();
    // Names and marks read in full; a narrow page scrolls the columns within the list.
    fw::FitColumnWidths(m_list, fw::ColumnFit::ExactScrolling);
    // The choices are filled for this transit first, and the remembered cable is then shown among
    // them.
    m_pane->FillLists(m_transit);
    m_pane->ShowCable(
        m_transit->GetTemplateCablePipe(m_cables), m_transit->GetTemplateQuantity(m_cables));
    m_add->setEnabled(true);
    // When nothing was selected before the load, no selection signal comes to set the buttons, so
    // they are set here.
    updateButtons();
}

void CTransitCablesPipes::ResetForm()
{
    m_transit = nullptr;
}

void CTransitCablesPipes::appendRow(CJBSProjectCablePipe* cable, bool loaded)
{
    // The module is null when none in the transit holds the cable; the row then shows an empty
    // module name.
    CJBSSealedModule* module = m_transit->FindModuleWithCable(cable);
    // The count before the insertion is the index of the new row: with three rows present the new
    // one is row 3. The callers sort after the last row is appended, so this index stays right
    // throughout the method.
    const int row = m_list->topLevelItemCount();
    m_list->addTopLevelItem(new QTreeWidgetItem);
    SetRowTexts(row, cable->GetJournalId(), TransitCableRows::MarkText(*cable),
        TransitCableRows::CategoryText(*cable), typeName(*cable),
        TransitCableRows::DiameterText(cable->GetDiameter(), loaded), cable->IsPlastic(),
        loaded ? TransitCableRows::StatusTextId(*cable) : 0,
        module ? module->GetName() : QString());
    // The objects are held by unique_ptr, so their addresses stay the same when the vector grows
    // and the pointers kept by the list remain valid.
    m_items.push_back(std::make_unique<CTransitCableUIItem>(m_transit, module, cable));
    m_list->SetItemObject(row, m_items.back().get());
    // The colour is worked out from the row object, so it comes after the object has its cable and
    // module.
    m_list->SetItemBkColor(row, TransitCableRows::RowColour(*m_items.back()));
}

void CTransitCablesPipes::SetRowTexts(int row, const QString& journalId, const QString& mark,
    const QString& category, const QString& type, const QString& diameter, bool plastic,
    int statusTextId, const QString& module)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    using namespace TransitCableRows;
    item->setText(JournalIdColumn, journalId);
    item->setText(MarkColumn, mark);
    item->setText(CategoryColumn, category);
    item->setText(DiameterColumn, diameter);
    item->setText(ModuleColumn, module);
    // Column 5 has two meanings: the cable type in a list of cables, the plastic flag as text in a
    // list of pipes.
    item->setText(TypeOrPlasticColumn,
        m_cables ? type : StringTable::text(plastic ? PlasticText : NotPlasticText));
    // Id 0 stands for no status and clears the cell.
    item->setText(StatusColumn, statusTextId != 0 ? StringTable::text(statusTextId) : QString());
}

void CTransitCablesPipes::refreshRowModule(int row)
{
    CTransitCableUIItem* object = rowObject(row);
    if (!object || !object->cable)
        return;
    // The module is looked up anew because a change may have moved the cable or taken it out of
    // its module. The callers make sure that m_transit is set.
    object->module = m_transit->FindModuleWithCable(object->cable);
    m_list->SetItemBkColor(row, TransitCableRows::RowColour(*object));
    m_list->topLevelItem(row)->setText(
        TransitCableRows::ModuleColumn, object->module ? object->module->GetName() : QString());
}

// Static, so that its address can be given to the list as a callback.
int CTransitCablesPipes::CompareRows(void* first, void* second, int sortParam)
{
    return TransitCableRows::CompareRows(static_cast<const CTransitCableUIItem*>(first),
        static_cast<const CTransitCableUIItem*>(second), sortParam);
}

void CTransitCablesPipes::sortRows()
{
    m_list->SortItems(0);
}

void CTransitCablesPipes::updateButtons()
{
    const std::size_t selected = selectedRows().size();
    m_delete->setEnabled(selected >= 1);
    // The edit dialog opened by this button works on one cable, so two or more selected rows
    // disable it while Delete stays enabled.
    m_edit->setEnabled(selected == 1);
}

void CTransitCablesPipes::markModified()
{
    if (ProjectDocument* document = GetProjectDocument())
        document->SetModifiedAndRefresh(true, m_transit);
}

std::vector<int> CTransitCablesPipes::selectedRows() const
{
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        rows.push_back(m_list->indexOfTopLevelItem(item));
    // Qt does not promise selectedItems() in row order. OnDelete() walks the result backwards and
    // OnEdit() takes its front, so both need it ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

CTransitCableUIItem* CTransitCablesPipes::rowObject(int row) const
{
    return static_cast<CTransitCableUIItem*>(m_list->GetItemObject(row));
}

void CTransitCablesPipes::OnAdd()
{
    if (!m_transit)
        return;
    // The pane creates the cables and adds them to the transit; an empty result means that there
    // is nothing to list or to mark as modified.
    const std::vector<CJBSProjectCablePipe*> added = m_pane->AddToTransit(m_transit);
    if (added.empty())
        return;
    for (CJBSProjectCablePipe* cable : added)
        appendRow(cable, /*loaded=*/false);
    markModified();
    m_pane->ClearEntry();
    sortRows();
    // The rule runs after the new rows exist, so that its refresh shows their modules too.
    ApplyFrameRule();
    // The count takes in cables and pipes together. The first one added gives false, and the frame
    // choice stays; a second, even a pipe beside a cable, gives true, and ResetFrameChoice()
    // clears class, modules type, frame, draft and material.
    if (m_transit->IsSpecialModulesType())
        ResetFrameChoice(m_transit->GetCablesPipes().GetCount() > 1, /*plasticChanged=*/false);
}

void CTransitCablesPipes::OnDelete()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !m_transit)
        return;
    const QString question
        = StringTable::text(DeleteQuestionText).arg(StringTable::text(SelectedRowsText));
    if (MessageService::current().message(
            question, MessageService::Icon::Exclamation, MessageService::Buttons::OkCancel)
        != MessageService::Answer::Ok)
        return;
    // Bottom up, so that the rows still to go keep their indexes.
    int removed = 0;
    // With rows 1 and 3 selected, row 3 goes first and row 1 is still row 1; the other way round,
    // row 3 would have become row 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        CTransitCableUIItem* object = rowObject(*row);
        if (!object || !object->cable)
            continue;
        // A cable without journal id leaves the project with the transit: its row object goes
        // too, so that nothing points to it.
        m_transit->RemoveCablePipe(object->cable);
        // The row is deleted before the object it points to. Taking an item out of the tree hands
        // it to the caller, hence the delete.
        delete m_list->takeTopLevelItem(*row);
        std::erase_if(m_items, [object](const auto& item) { return item.get() == object; });
        ++removed;
    }
    // The list keeps the keys: an Enter then edits a row, it never adds to the transit.
    m_list->setFocus();
    // Rows without a cable are skipped, so the loop may have changed nothing, and then the
    // document is not marked.
    if (removed == 0)
        return;
    markModified();
    const int count = m_list->topLevelItemCount();
    // The selection moves to the row that took the first removed place, or to the last row.
    // Removing rows 1 and 3 of five leaves three, and min(1, 2) selects row 1; removing row 4 of
    // five gives min(4, 3), row 3.
    if (count > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(rows.front(), count - 1)));
    ApplyFrameRule();
}

void CTransitCablesPipes::OnNext()
{
    SelectNextTreeNode();
}

void CTransitCablesPipes::ApplyEntryToCable(CJBSProjectCablePipe* cable, const QString& journalId,
    const CDatabaseId& markId, const CDatabaseId& categoryId, const CDatabaseId& cablesTypeId,
    double diameter, bool plastic)
{
    // The project is reached through the transit, so without a transit the cable stays as it was.
    CJBSProject* project = m_transit ? m_transit->GetProject() : nullptr;
    if (!cable || !project)
        return;
    CJBSCablesType* type = nullptr;
    if (cablesTypeId.IsValid())
        type = CJBSCablesType_Serializator(m_storage, &project->GetCablesTypes())
                   .GetCablesType(cablesTypeId);
    CJBSCable_Serializator(m_storage, project, cable)
        .ApplyValues(cable, journalId, markId, categoryId, type, diameter, plastic);
}

void CTransitCablesPipes::ResetFrameChoice(bool diameterChanged, bool plasticChanged)
{
    if (!m_transit)
        return;
    CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // The two tests are independent. One cable with a new diameter loses the frame but keeps its
    // class; two cables with nothing changed lose the class but keep the frame; a changed plastic
    // flag clears both groups.
    if (m_transit->GetCablesPipes().GetCount() > 1 || plasticChanged) {
        frame.SetClassId(CDatabaseId());
        m_transit->SetModulesType(0);
    }
    if (diameterChanged || plasticChanged) {
        frame.SetFrameId(CDatabaseId());
        frame.SetDraftInfoId(CDatabaseId());
        frame.SetMaterialId(CDatabaseId());
    }
    // The check comes after the clearing, so it sees the choices that are left. The modules type
    // is also read again below, since it may just have become 0.
    m_transit->Validate();
    if (ProjectDocument* document = GetProjectDocument())
        document->ShowPackingPlanNode(m_transit->HasStandardModulesType());
}

void CTransitCablesPipes::ApplyFrameRule()
{
    // On a false result the rows and the tree are left as they are.
    if (!m_transit || !ApplyFrameRuleAfterChange(GetProjectDocument(), m_storage))
        return;
    // Every row is refreshed, not just the changed ones, because the rule can affect modules that
    // hold other cables.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        refreshRowModule(row);
    if (ProjectDocument* document = GetProjectDocument())
        document->ShowPackingPlanNode(m_transit->HasStandardModulesType());
}

void CTransitCablesPipes::ReportUnfitCables()
{
    CJBSProject* project = m_transit ? m_transit->GetProject() : nullptr;
    if (!project)
        return;
    // The project fills this with the transits that lost cables. They may include transits other
    // than the one shown, so each is marked modified by itself below.
    CJBSTransits changed;
    project->RemoveUnfitCablesFromModules(changed);
    if (changed.GetCount() == 0)
        return;
    QString text = StringTable::text(UnfitCablesText);
    ProjectDocument* document = GetProjectDocument();
    for (int index = 0; index < changed.GetCount(); ++index) {
        text += changed.GetAt(index)->GetName() + QLatin1Char('\n');
        // The modules the cables left are to save with each transit.
        if (document)
            document->SetModifiedAndRefresh(true, changed.GetAt(index));
    }
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        refreshRowModule(row);
    // The message comes last, so the rows already show the new modules while the user reads it.
    MessageService::current().message(text, MessageService::Icon::Stop);
}

bool CTransitCablesPipes::eventFilter(QObject* watched, QEvent* event)
{
    // This runs for the form and for each child that existed at construction, so a right click on
    // a button or a field also starts the group edit. The press is consumed even when no row is
    // selected.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A row clicked that is not selected becomes the selection, as in any list.
        if (watched == m_list->viewport()) {
            // The list's mouse events arrive at its viewport, which is why the viewport is
            // compared here while the keys below are compared with the list itself.
            QTreeWidgetItem* row = m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (row && !row->isSelected())
                m_list->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        OnGroupEdit();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return CTransitForm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
        m_list->selectAll();
        // The key goes on to the focused control, so a text field also selects its own text.
        return false;
    }
    // Keys reach the list only while it has the focus.
    const bool onList = watched == m_list;
    // The key is consumed because the list may emit itemActivated for Enter, which is connected to
    // OnEdit() as well; the dialog could otherwise open twice.
    if (onList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && selectedRows().size() == 1) {
        OnEdit();
        return true;
    }
    // Limited to the list, so that Delete in a text field still removes characters.
    if (onList && key->key() == Qt::Key_Delete) {
        OnDelete();
        return true;
    }
    return CTransitForm::eventFilter(watched, event);
}
