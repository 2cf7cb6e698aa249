// The module groups list of the modules page: groups of equal modules carrying cables, their
// release and their change of module type.

#include "ui/dialogs/CModulesConfigPropPage.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "fw/CWaitCursor.h"
#include "fw/FittedTexts.h"
#include "fw/CommandIds.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/CChangeModuleDlg.h"
#include "ui/dialogs/CIRefreshNotificationManager.h"
#include "ui/dialogs/CTransitForm.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Lists the transit's kept modules that carry cables as groups of equal modules, and releases a
// group or changes its module type. FillGroups() collects the modules into m_moduleGroups and
// gives each row a pointer to its group, so the rows are good only until the groups are next
// cleared. Releasing and changing start from the selected row and, where modules are removed or
// exchanged, hand the packing plan a copied key instead of the group. Both then have the open
// projects refreshed and signal the change to the transit and its modules.
const int diameterUnitText = 20083;
const int unplacedText = 20157;
const int packingPlanLostText = 20076;

const QColor placedColour(255, 255, 255);
const QColor unplacedColour(255, 149, 149);

// An empty group counts as placed, and null entries are passed over.
bool areAllModulesPlaced(const CJBSSealedModulesGroup& group)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        if (const CJBSSealedModule* module = group.GetAt(i); module && !module->IsPlaced())
            return false;
    }
    return true;
}

/// The distinct diameters of the group's first module, each with its unit, joined by ", ".
QString diametersText(const CJBSSealedModulesGroup& group)
{
    std::vector<double> diameters;
    group.GetCableDiameters(diameters);
    const QString unit = StringTable::text(diameterUnitText);
    QStringList texts;
    for (const double diameter : diameters)
        texts.append(QString::asprintf("%.2f ", diameter) + unit);
    return texts.join(QStringLiteral(", "));
}

// Does nothing while there is no current main frame.
void recheckCablesInModules()
{
    if (CIRefreshNotificationManager* mainFrame = CIRefreshNotificationManager::Current())
        mainFrame->RefreshOpenProjects();
}

} // namespace

void CModulesConfigPropPage::FillGroups()
{
    // The rows go before m_moduleGroups is cleared, since they point into it. The buttons are
    // disabled here too, ahead of the transit check, so a page without a transit is left with
    // empty lists and nothing to press.
    m_moduleTypes->clear();
    m_groups->clear();
    m_assign->setEnabled(false);
    OnGroupsItemChanged();
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    CJBSContainer<CJBSSealedModule> modules;
    shown->GetSealedObjects().CollectModulesWithCables(modules);
    m_moduleGroups.Clear();
    for (int i = 0; i < modules.GetCount(); ++i) {
        if (CJBSSealedModule* module = modules.GetAt(i); module->IsKept())
            CJBSPackingPlan::AddModuleToGroups(m_moduleGroups, module);
    }
    // Empties the borrowed list without deleting the modules, which the groups go on using.
    modules.RemoveAll(/*bDelete=*/false);
    m_moduleGroups.SortDescending();
    // Walking the descending order from its end gives ascending rows.
    for (int i = m_moduleGroups.GetCount() - 1; i >= 0; --i) {
        if (CJBSSealedModulesGroup* group = m_moduleGroups.GetAt(i); group->GetCount() > 0)
            AddGroupRow(group);
    }
    // Every column in view in the page's narrow list: as wide as its heading and texts.
    fw::FitColumnWidths(m_groups, fw::ColumnFit::Exact);
}

void CModulesConfigPropPage::AddGroupRow(CJBSSealedModulesGroup* group)
{
    if (!group)
        return;
    const CJBSSealedModule* first = group->GetAt(0);
    auto* item = new QTreeWidgetItem(m_groups);
    item->setText(0, first ? first->GetName() : QString());
    item->setText(1, diametersText(*group));
    item->setText(2, QString::number(group->GetCount()));
    // The new item is appended, so the last row is its own; the object and the colour are set by
    // row number.
    const int row = m_groups->topLevelItemCount() - 1;
    m_groups->SetItemObject(row, group);
    m_groups->SetItemBkColor(row, areAllModulesPlaced(*group) ? placedColour : unplacedColour);
}

// The pointer is the row's object as AddGroupRow() stored it; a null one gives no tip, like a
// group whose modules are all placed.
QString CModulesConfigPropPage::GroupTipText(void* group) const
{
    const auto* modules = static_cast<const CJBSSealedModulesGroup*>(group);
    return !modules || areAllModulesPlaced(*modules) ? QString() : StringTable::text(unplacedText);
}

void CModulesConfigPropPage::OnGroupsItemChanged()
{
    const bool selected = !m_groups->selectedItems().isEmpty();
    m_change->setEnabled(selected);
    m_release->setEnabled(selected);
}

void CModulesConfigPropPage::OnGroupsRightClick(const QPoint& position)
{
    if (m_groups->selectedItems().isEmpty())
        return;
    m_groupsMenu->popup(m_groups->viewport()->mapToGlobal(position));
}

// `row` is written only when a group is returned, so the caller's start value survives a null
// result.
CJBSSealedModulesGroup* CModulesConfigPropPage::selectedGroup(int* row) const
{
    const QList<QTreeWidgetItem*> selected = m_groups->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int index = m_groups->indexOfTopLevelItem(selected.first());
    auto* group = static_cast<CJBSSealedModulesGroup*>(m_groups->GetItemObject(index));
    if (!group || group->GetCount() == 0)
        return nullptr;
    if (row)
        *row = index;
    return group;
}

// The key holds its own values and stays usable after the group's modules are gone. The single
// first diameter is dropped, because `diameters` takes the full set.
CJBSPackingPlan::ModuleGroupKey CModulesConfigPropPage::groupKey(const CJBSSealedModulesGroup& group) const
{
    CJBSPackingPlan::ModuleGroupKey key;
    double firstDiameter = 0.0;
    group.GetKey(key.width, key.height, key.typeId, firstDiameter);
    group.GetCableDiameters(key.diameters);
    return key;
}

void CModulesConfigPropPage::OnRemoveGroup()
{
    CJBSTransit* shown = transit();
    int row = -1;
    if (!shown || !selectedGroup(&row))
        return;
    {
        const fw::CWaitCursor wait;
        ReleaseGroupRow(row, shown->GetConfigId());
        const int rows = m_groups->topLevelItemCount();
        if (rows > 0) {
            // The next group has moved up to the released row's number. Of four rows, releasing
            // row 1 selects row 1 of the remaining three; releasing row 3, the last, finds no row
            // there and goes to row 0.
            QTreeWidgetItem* next = m_groups->topLevelItem(row < rows ? row : 0);
            m_groups->setCurrentItem(next);
            next->setSelected(true);
            m_groups->setFocus();
        }
        // The released cables are free again and have to appear in the chooser.
        FillCablesChooser(shown->IsGrouping());
    }
    recheckCablesInModules();
    emit transitChanged();
    emit modulesChanged();
}

void CModulesConfigPropPage::ReleaseAllGroups(const CDatabaseId& configId)
{
    // Goes from the last row up, so that a deleted row doesn't shift the numbers of those still to
    // come.
    for (int row = m_groups->topLevelItemCount() - 1; row >= 0; --row)
        ReleaseGroupRow(row, configId);
}

void CModulesConfigPropPage::ReleaseGroupRow(int row, const CDatabaseId& configId)
{
    auto* group = static_cast<CJBSSealedModulesGroup*>(m_groups->GetItemObject(row));
    // A row without a group, or with an empty one, is left as it is.
    if (!group || group->GetCount() == 0)
        return;
    if (configId.IsValid()) {
        // The modules belong to the configuration: they stay, empty.
        for (int i = 0; i < group->GetCount(); ++i) {
            if (CJBSSealedModule* module = group->GetAt(i))
                module->ClearCables();
        }
    } else {
        // The key is taken while the group still has its modules, as the plan looks the group up
        // by it.
        const CJBSPackingPlan::ModuleGroupKey key = groupKey(*group);
        m_packingPlan.SetTransit(transit());
        m_packingPlan.RemoveMatchingModuleGroup(key);
    }
    // The group's modules may be gone: the row's object goes with the row.
    delete m_groups->takeTopLevelItem(row);
}

void CModulesConfigPropPage::OnChangeModule()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    CJBSSealedModulesGroup* group = selectedGroup();
    if (!group)
        return;
    // The placed state, the key and the diameter range are read before the change, after which the
    // group may no longer hold these modules. The placed state is needed at the end, to decide
    // whether to tell the user that the packing plan is lost.
    const bool placed = group->HasPlacedModule();
    const CJBSPackingPlan::ModuleGroupKey key = groupKey(*group);
    double minimum = 0.0;
    double maximum = 0.0;
    group->GetCableDiameterRange(minimum, maximum);
    const CJBSSealedFrame& frame = shown->GetSealedFrame();
    // Either a class or a frame is enough for the dialog; with neither, nothing happens.
    if (!frame.GetClassId().IsValid() && !frame.GetFrameId().IsValid())
        return;
    StoreEmcType();
    const CJBSProductsFilter& products = filter();
    CChangeModuleDlg dialog(frame.GetClassId(), frame.GetFrameId(), products.GetEmcType(), products.IsEmc(),
        products.IsEx(), key.typeId, minimum, maximum, m_storage, this);
    // Choosing the type the group already has counts as no change, so modules, lists and signals
    // are left alone.
    if (dialog.DoModal() != fw::IdOk || dialog.GetModuleId().IsEqual(key.typeId))
        return;
    {
        const fw::CWaitCursor wait;
        CSealingModules set(m_storage);
        set.OpenForCable(frame.GetClassId(), minimum, minimum, /*plainOnly=*/false, products.GetEmcType());
        m_packingPlan.SetTransit(shown);
        m_packingPlan.ChangeModuleGroupType(key, dialog.GetModuleId(), set);
    }
    if (placed)
        MessageService::current().message(packingPlanLostText, MessageService::Icon::Exclamation);
    FillGroups();
    recheckCablesInModules();
    emit transitChanged();
    emit modulesChanged();
}

// The name is set on the first module of each group, the one AddGroupRow() takes the row's text
// from. Pictures are set on all modules among the sealed objects, with or without cables.
// FillGroups() then rebuilds the rows, which also drops the selection and empties the module types
// list.
void CModulesConfigPropPage::ApplyExToModules()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    const bool ex = filter().IsEx();
    for (int row = 0; row < m_groups->topLevelItemCount(); ++row) {
        auto* group = static_cast<CJBSSealedModulesGroup*>(m_groups->GetItemObject(row));
        CJBSSealedModule* first = group ? group->GetAt(0) : nullptr;
        if (!first)
            continue;
        const CDatabaseId typeId = group->GetModuleTypeId();
        first->SetName(m_dictionary.GetModuleDisplayName(typeId, ex));
        m_groups->topLevelItem(row)->setText(0, first->GetName());
    }
    const CJBSSealedObjects& objects = shown->GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (CJBSSealedModule* module = objects.GetModuleAt(i))
            module->SetImage(m_dictionary.GetModulePackPlanImages(module->GetComponentId(), ex));
    }
    FillGroups();
}
