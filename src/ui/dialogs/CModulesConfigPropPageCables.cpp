// The cables chooser of the modules page: free cables and pipes checked and put into modules
// of a chosen type, and new cables and pipes added to the transit.

#include "ui/dialogs/CModulesConfigPropPage.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "fw/CWaitCursor.h"
#include "fw/CommandIds.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "platform/Cp1251Order.h"
#include "platform/StringTable.h"
#include "ui/controls/CCheckComboBox.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/CAddTransitCablePipe.h"
#include "ui/dialogs/CTransitForm.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/NewTransitCables.h"

#include <QPushButton>

#include <cmath>
#include <map>

namespace {

// Fills a checkable chooser with the transit's cables and pipes that sit in no module, lists the
// module types for the checked diameters, and puts the checked items into modules of the selected
// type. A change of the checks leads through the diameter range to a types list taken from the
// catalogue or, with a standard configuration, from the transit's own modules. Chooser rows carry
// untyped pointers: a group while the transit's grouping flag is set, else a single cable, so the
// flag and the last fill must agree. Assigning and adding both end by refilling the chooser and
// signalling the change.
const int cableText = 20081;
const int pipeText = 20082;
const int unitText = 20083;
const int piecesText = 20144;
const int unknownDiameterText = 40121;
const int journalIdUsedText = 20111;

QString kindWord(const CJBSProjectCablePipe& cable)
{
    return StringTable::text(cable.IsCable() ? cableText : pipeText);
}

// Two decimals, so 12.5 gives "12.50 " followed by the unit.
QString diameterWithUnit(double diameter)
{
    return QString::asprintf("%.2f ", diameter) + StringTable::text(unitText);
}

} // namespace

// Without a transit the chooser keeps what it shows. Otherwise its rows are rebuilt and the checks
// are lost, so callers read what they need from the rows first.
void CModulesConfigPropPage::FillCablesChooser(bool grouping)
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    // The rows go before BuildCableGroups() clears the groups they point to.
    m_cables->clear();
    m_cables->ResetContent();
    int freeCables = 0;
    if (grouping) {
        BuildCableGroups();
        const QString pieces = QLatin1Char(' ') + StringTable::text(piecesText);
        for (int i = 0; i < m_cableGroups.GetCount(); ++i) {
            CJBSTransitCablesPipes* group = m_cableGroups.GetAt(i);
            double diameter = 0.0;
            bool isCable = true;
            group->GetFirstCableInfo(diameter, isCable);
            const QString text = StringTable::text(isCable ? cableText : pipeText) + QStringLiteral(" - ")
                + diameterWithUnit(diameter) + QStringLiteral(" - ") + QString::number(group->GetCount()) + pieces;
            m_cables->InsertItem(m_cables->count(), text, group);
            // Counts cables, not rows: groups of 3 and 2 make two rows, but the placeholder says
            // 5.
            freeCables += group->GetCount();
        }
    } else {
        // Cables with a journal id by it, then the others by diameter (right-aligned, so that
        // the text order is the numeric one) and list index; a later equal key replaces.
        std::map<QString, CJBSProjectCablePipe*, Cp1251Less> byJournalId;
        std::map<QString, CJBSProjectCablePipe*, Cp1251Less> byDiameter;
        const CJBSTransitCablesPipes& cables = shown->GetCablesPipes();
        for (int i = 0; i < cables.GetCount(); ++i) {
            CJBSProjectCablePipe* cable = cables.GetAt(i);
            if (!cable || shown->IsCableInModules(cable))
                continue;
            const QString word = kindWord(*cable);
            // The padding puts 9.50 before 12.00, where plain text would put 12.00 first. The list
            // index keeps two cables of equal diameter apart; without it they would share one key
            // and show as one row.
            if (!cable->GetJournalId().isEmpty())
                byJournalId[word + cable->GetJournalId()] = cable;
            else
                byDiameter[word + QString::asprintf("%10.2f_%d", cable->GetDiameter(), i)] = cable;
        }
        for (const auto* map : { &byJournalId, &byDiameter }) {
            for (const auto& entry : *map)
                AddCableItem(entry.second);
        }
        freeCables = m_cables->count();
    }
    m_cables->SetCheckAll(false);
    m_cables->setPlaceholderText(QStringLiteral("Отметьте в списке (свободных: %1)").arg(freeCables));
}

// Needs a transit, which the caller has checked. Chooser rows point into m_cableGroups, so new
// rows have to follow each call.
void CModulesConfigPropPage::BuildCableGroups()
{
    m_cableGroups.Clear();
    const CJBSTransit* shown = transit();
    const CJBSTransitCablesPipes& cables = shown->GetCablesPipes();
    for (int i = 0; i < cables.GetCount(); ++i) {
        CJBSProjectCablePipe* cable = cables.GetAt(i);
        if (cable && !shown->IsCableInModules(cable))
            m_cableGroups.Add(cable);
    }
    m_cableGroups.SortDescending();
}

// A missing journal id or mark is left out together with its dash. A diameter below 1e-6 counts as
// unknown and gets a text instead of 0.00.
void CModulesConfigPropPage::AddCableItem(CJBSProjectCablePipe* cable)
{
    const double diameter = cable->GetDiameter();
    QString text = kindWord(*cable) + QStringLiteral(" - ");
    if (!cable->GetJournalId().isEmpty())
        text += cable->GetJournalId() + QStringLiteral(" - ");
    if (const CJBSMark* mark = cable->GetMark())
        text += mark->GetFullName() + QStringLiteral(" - ");
    text += std::abs(diameter) < 1e-6 ? StringTable::text(unknownDiameterText) : diameterWithUnit(diameter);
    m_cables->InsertItem(m_cables->count(), text, cable);
}

// The caller sets both values to 0 first, as they are written only when a checked item has a known
// diameter. Checked items of 0, 12.5 and 8 mm give 8 to 12.5: the first is passed over, the second
// sets both ends, the third lowers the minimum.
void CModulesConfigPropPage::GetCheckedDiameterRange(double& minimum, double& maximum) const
{
    const bool grouping = transit()->IsGrouping();
    bool nonZero = false;
    for (int i = 0; i < m_cables->count(); ++i) {
        if (!m_cables->IsItemChecked(i))
            continue;
        void* object = m_cables->GetItemObject(i);
        // The first cable stands for its whole group, since the members share one diameter.
        const CJBSProjectCablePipe* cable = grouping
            ? static_cast<const CJBSTransitCablesPipes*>(object)->GetAt(0)
            : static_cast<const CJBSProjectCablePipe*>(object);
        const double diameter = cable ? cable->GetDiameter() : 0.0;
        // A cable of unknown diameter leaves the range of the others alone.
        if (std::abs(diameter) < 1e-6)
            continue;
        if (!nonZero || minimum > diameter + 1e-6)
            minimum = diameter;
        if (!nonZero || maximum < diameter - 1e-6)
            maximum = diameter;
        nonZero = true;
    }
}

void CModulesConfigPropPage::OnCablesSelChange()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    double minimum = 0.0;
    double maximum = 0.0;
    GetCheckedDiameterRange(minimum, maximum);
    // OnAssignCables() makes the same test: new modules are allowed only without a standard
    // configuration, so with one the types come from the modules already there.
    if (shown->GetConfigId().IsValid())
        FillConfigurationModuleTypes(minimum, maximum);
    else
        FillCatalogueModuleTypes(minimum, maximum);
}

// A minimum of 0 means that no checked item has a known diameter, or that nothing is checked; the
// list then stays empty, as it does for a frame without class.
void CModulesConfigPropPage::FillCatalogueModuleTypes(double minimum, double maximum)
{
    m_moduleTypes->clear();
    const CDatabaseId classId = transit()->GetSealedFrame().GetClassId();
    if (minimum <= 0.0 || !classId.IsValid())
        return;
    // Comes before the filter is read, so that the query uses the EMC variant set on the page.
    StoreEmcType();
    CSealingModules set(m_storage);
    if (!set.OpenForCable(classId, minimum, maximum, /*plainOnly=*/false, filter().GetEmcType()))
        return;
    const bool ex = filter().IsEx();
    for (; !set.IsEOF(); set.MoveNext()) {
        AddModuleTypeRow(set.GetDisplayName(CDatabaseId(), ex), set.GetCablesPlacesNum(CDatabaseId()), 1,
            set.GetSealingModuleId());
    }
}

// Groups the kept modules of the range by type; a row shows the cable places and the number of
// modules of the whole group. Without a valid frame id the list stays empty.
void CModulesConfigPropPage::FillConfigurationModuleTypes(double minimum, double maximum)
{
    CJBSTransit* shown = transit();
    CJBSContainer<CJBSSealedModule> modules;
    shown->GetSealedObjects().CollectModulesForRange(modules, minimum, maximum);
    m_moduleTypes->clear();
    if (shown->GetSealedFrame().GetFrameId().IsValid()) {
        CJBSSealedModulesGroupsCollection<lessId> byType;
        for (int i = 0; i < modules.GetCount(); ++i) {
            if (CJBSSealedModule* module = modules.GetAt(i); module->IsKept())
                CJBSPackingPlan::AddModuleToGroups(byType, module);
        }
        byType.SortDescending();
        // Sorted descending and walked from the end, so the rows come out ascending.
        for (int i = byType.GetCount() - 1; i >= 0; --i) {
            const CJBSSealedModulesGroup* group = byType.GetAt(i);
            if (group->GetCount() == 0)
                continue;
            AddModuleTypeRow(group->GetAt(0)->GetName(), group->TotalCablePlaces(), group->GetCount(),
                group->GetModuleTypeId());
        }
    }
    // The container only borrows the transit's modules, so it is emptied without deleting them,
    // also when no frame is set.
    modules.RemoveAll(/*bDelete=*/false);
}

// The type id goes into the first column's user data, from where OnAssignCables() reads it back.
void CModulesConfigPropPage::AddModuleTypeRow(
    const QString& name, long places, long modules, const CDatabaseId& typeId)
{
    auto* item = new QTreeWidgetItem(m_moduleTypes);
    item->setText(0, name);
    item->setText(1, QString::number(places));
    if (m_moduleTypes->columnCount() > 2)
        item->setText(2, QString::number(modules));
    item->setData(0, Qt::UserRole, qlonglong(typeId.GetValue()));
}

void CModulesConfigPropPage::OnModuleTypesItemChanged()
{
    m_assign->setEnabled(!m_moduleTypes->selectedItems().isEmpty());
}

// Takes the checked items from the top until one can't be assigned or a group is empty. Nothing is
// undone: if the second of three cables is refused, the first stays assigned and the third isn't
// tried. The refills and signals therefore follow in either case.
void CModulesConfigPropPage::OnAssignCables()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    const QList<QTreeWidgetItem*> selected = m_moduleTypes->selectedItems();
    if (selected.isEmpty())
        return;
    const CDatabaseId typeId(long(selected.first()->data(0, Qt::UserRole).toLongLong()));
    const bool grouping = shown->IsGrouping();
    {
        const fw::CWaitCursor wait;
        m_packingPlan.SetTransit(shown);
        const bool allowNew = !shown->GetConfigId().IsValid();
        const auto assign = [&](CJBSProjectCablePipe* cable) {
            return m_packingPlan.AssignCableToModule(cable, typeId, allowNew);
        };
        bool going = true;
        for (int i = 0; going && i < m_cables->count(); ++i) {
            if (!m_cables->IsItemChecked(i))
                continue;
            if (!grouping) {
                going = assign(static_cast<CJBSProjectCablePipe*>(m_cables->GetItemObject(i)));
                continue;
            }
            const auto* group = static_cast<const CJBSTransitCablesPipes*>(m_cables->GetItemObject(i));
            going = group->GetCount() > 0;
            for (int j = 0; going && j < group->GetCount(); ++j)
                going = assign(group->GetAt(j));
        }
    }
    // Waits until the loop is done, because the loop reads its pointers from the rows, and a
    // grouped refill clears the groups behind them.
    FillCablesChooser(grouping);
    FillGroups();
    emit transitChanged();
    emit modulesChanged();
}

void CModulesConfigPropPage::OnAddCablePipe(bool cables)
{
    CJBSTransit* shown = transit();
    if (!shown || !shown->GetProject())
        return;
    // Read before the dialog, so that the signal below goes by the type the transit had before the
    // addition.
    const bool special = shown->IsSpecialModulesType();
    CAddTransitCablePipe dialog(m_storage, shown, cables, nullptr, this);
    const CAddTransitCablePipe::Results& results = dialog.GetResults();
    // A refused value keeps the dialog open with what was typed.
    dialog.SetOkCheck([&] {
        const CableEntryFields& fields = *dialog.GetFields();
        // An empty journal id passes, so several cables may go without one. A filled one must be
        // new to this transit but may exist elsewhere in the project; that case is handled after
        // the dialog.
        if (!results.journalIdText.isEmpty() && shown->ContainsJournalId(results.journalIdText))
            return CableEntryFields::RefuseField(fields.journalId, journalIdUsedText);
        return fields.DiameterPasses();
    });
    if (dialog.DoModal() != fw::IdOk)
        return;
    NewTransitCables::Entry entry;
    entry.cables = cables;
    entry.journalId = results.journalIdText;
    entry.diameter = DiameterList::ParseFieldDiameter(results.diameterText);
    entry.plastic = cables ? false : results.plastic;
    entry.markId = results.markId;
    entry.categoryId = results.categoryId;
    entry.cablesType = results.cablesType;
    entry.count = results.count;
    // A cable of the journal picked by its journal id joins the transit itself: a second
    // project cable under the same journal id would stand for the same cable twice.
    if (CJBSProjectCablePipe* picked = shown->GetProject()->FindCablePipeByJournalId(entry.journalId);
        picked && !entry.journalId.isEmpty())
        shown->AddCablePipe(picked);
    else
        NewTransitCables::Add(m_storage, shown, entry);
    emit transitChanged();
    if (special)
        emit specialCablesAdded();
    FillCablesChooser(shown->IsGrouping());
}
