#include "design/CJBSPackingPlan.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "model/CCablesPipes.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

namespace {

/// The modules of the first group of `transit`'s kept modules, grouped by size, type and
/// cable diameters, that matches `key`; empty when none does. The modules are copied out so
/// that the caller may remove them from the transit.
std::vector<CJBSSealedModule*> matchingGroupModules(
    const CJBSTransit& transit, const CJBSPackingPlan::ModuleGroupKey& key, bool& matched)
{
    matched = false;
    std::vector<CJBSSealedModule*> modules;
    CJBSSealedModulesGroupsCollection<lessSizeIdDiam> groups;
    CollectModuleGroupsByDiameter(transit.GetSealedObjects(), groups);
    for (int i = 0; i < groups.GetCount(); ++i) {
        const CJBSSealedModulesGroup* group = groups.GetAt(i);
        if (!group->Matches(key.width, key.height, key.typeId, key.diameters))
            continue;
        matched = true;
        for (int j = 0; j < group->GetCount(); ++j)
            modules.push_back(group->GetAt(j));
        break;
    }
    return modules;
}

/// The first module of `transit` of catalogue module `id` that is not kept; null when none.
CJBSSealedModule* findUnkeptModule(const CJBSTransit& transit, const CDatabaseId& id)
{
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        auto* module = dynamic_cast<CJBSSealedModule*>(objects.GetAt(i));
        if (module && !module->IsKept() && module->GetComponentId() == id)
            return module;
    }
    return nullptr;
}

} // namespace

bool CJBSPackingPlan::AssignCableToModule(
    CJBSProjectCablePipe* cable, const CDatabaseId& typeId, bool allowNew)
{
    if (!m_transit || !cable)
        return false;
    CJBSSealedModule* target = nullptr;
    {
        CJBSSealedModulesGroupsCollection<lessSizeIdDiam> groups;
        CollectModuleGroupsByDiameter(m_transit->GetSealedObjects(), groups);
        for (int i = 0; i < groups.GetCount() && !target; ++i) {
            const CJBSSealedModulesGroup* group = groups.GetAt(i);
            if (group->GetModuleTypeId() == typeId)
                target = group->FindModuleWithFreePlace(cable->GetCablesType());
        }
    }
    if (!target) {
        if (!allowNew)
            return false;
        CSealingModules* set = classModules();
        if (!set)
            return false;
        // A module the class's modules cannot fill is not made at all.
        target = makeModule(typeId, *set, /*add=*/true);
        if (!target)
            return false;
    }
    m_transit->MoveCables(target, nullptr, CCablesPipes(cable));
    return true;
}

void CJBSPackingPlan::ChangeModuleGroupType(
    const ModuleGroupKey& key, const CDatabaseId& newTypeId, CSealingModules& set)
{
    if (!m_transit || !set.FindBySealingModuleId(newTypeId))
        return;
    bool matched = false;
    const std::vector<CJBSSealedModule*> modules = matchingGroupModules(*m_transit, key, matched);
    // The group's modules give up their cables and their selection first, so that none of
    // them takes a cable back, and all of them can then leave the transit.
    CCablesPipes cables;
    for (auto module = modules.rbegin(); module != modules.rend(); ++module) {
        const CJBSTransitCablesPipes& own = (*module)->GetCables();
        for (int i = own.GetCount() - 1; i >= 0; --i)
            cables.Add(own.GetAt(i));
        (*module)->ClearCables();
        (*module)->SetSelected(false);
    }
    for (int i = 0; i < cables.GetCount(); ++i)
        AssignCableToModule(cables.GetAt(i), newTypeId, /*allowNew=*/true);
    // Through the transit, so that the journal of removed objects gets them and their stored
    // rows are deleted by the next save.
    for (CJBSSealedModule* module : modules)
        m_transit->RemoveSealedObject(module, /*unplaceOnly=*/false);
}

bool CJBSPackingPlan::RemoveMatchingModuleGroup(const ModuleGroupKey& key)
{
    if (!m_transit)
        return false;
    bool matched = false;
    const std::vector<CJBSSealedModule*> modules = matchingGroupModules(*m_transit, key, matched);
    for (CJBSSealedModule* module : modules) {
        module->ClearCables();
        m_transit->RemoveSealedObject(module, /*unplaceOnly=*/true);
    }
    return matched;
}

void CJBSPackingPlan::AddModulesFromConfiguration(CJBSTransit* transit, CSealingModules& rows)
{
    if (!transit)
        return;
    const CDatabaseId current;
    if (rows.IsOpen())
        rows.MoveFirst();
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        const CDatabaseId id = rows.GetSealingModuleId();
        const long count = rows.GetModulesNum(current);
        for (long i = 0; i < count; ++i) {
            // Only a module stands for a module: other sealed objects have ids of other
            // catalogue tables.
            CJBSSealedModule* module = findUnkeptModule(*transit, id);
            if (!module) {
                module = transit->NewSealedModule(id, /*add=*/true);
                double width = 0.0;
                double height = 0.0;
                rows.GetExternalXY(width, height, current);
                module->SetCablesPlacesNum(static_cast<int>(rows.GetCablesPlacesNum(current)));
                module->SetExternalSize(width, height);
                module->SetDiameterRange(rows.GetMinValue(current), rows.GetMaxValue(current));
                module->SetName(rows.GetDisplayName(current, /*ex=*/false));
                module->SetWeight(rows.GetMaxWeight(current));
            }
            module->SetSelected(true);
        }
    }
    rows.Close();
}
