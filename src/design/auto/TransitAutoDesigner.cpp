/*
 * Redesigns one transit in memory from the dialog's choices and the operations of the design word.
 * ResolveTransitIds gathers the facts into a TransitDesignIds, and decide judges from them whether
 * there is work to do. DesignTransit then removes the old plan, sets the product filter, and runs
 * the steps for frame, sleeve, modules and placement in a fixed order, ending with Validate.
 * ExplainProblems uses the same facts and checks to tell why a transit still has a nonzero status.
 * Nothing here takes the model lock; ProjectAutoDesigner holds it around DesignTransit.
 */
#include "design/auto/TransitAutoDesigner.h"

#include "design/auto/AutoDesignChoice.h"
#include "design/auto/TransitDesignSteps.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitCablesPipes.h"
#include "model/CJBSTransitUIConfig.h"

namespace {

/// How many of the transit's cables and pipes lie in no module.
int countUnhoused(const CJBSTransit& transit)
{
    const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
    int unhoused = 0;
    for (int i = 0; i < cables.GetCount(); ++i) {
        // Null entries are skipped, so the result may be compared before and after a step without
        // counting gaps in the list.
        if (cables.GetAt(i) && !transit.IsCableInModules(cables.GetAt(i)))
            ++unhoused;
    }
    return unhoused;
}

} // namespace

AutoDesignOperations AutoDesignOperations::FromDesignWord(int designWord)
{
    AutoDesignOperations operations;
    // The three bits are read independently, and other bits of the word are ignored.
    operations.selectModules = (designWord & SelectModulesBit) != 0;
    operations.selectFrame = (designWord & SelectFrameBit) != 0;
    operations.placeModules = (designWord & PlaceModulesBit) != 0;
    return operations;
}

TransitAutoDesigner::TransitAutoDesigner(const AutoDesignChoice& choice, TransitDesignSteps& steps)
    : m_choice(choice), m_steps(steps)
{
}

bool TransitAutoDesigner::ResolveTransitIds(const CJBSTransit& transit, const AutoDesignOperations& operations,
                                            TransitDesignIds& ids)
{
    const bool single = transit.HasSingleCable();
    ids.defaultClassId = single ? m_choice.singleCableFrameClass : m_choice.multiCableFrameClass;
    ids.defaultSleeveId = single ? m_choice.singleCableSleeve : m_choice.multiCableSleeve;
    const CDatabaseId ownClassId = transit.GetSealedFrame().GetClassId();
    ids.classRefusal = m_steps.RefusalOfClass(transit, ownClassId);
    // A refused class counts as no class, which opens the way for the default one below.
    ids.hasClass = ownClassId.IsValid() && ids.classRefusal.isEmpty();
    ids.someNotHoused = !transit.AreAllCablesInModules();
    // Without a class of its own the transit is given the default of its kind.
    if (!ids.hasClass && operations.selectFrame)
        ids.classRefusal = m_steps.RefusalOfClass(transit, ids.defaultClassId);
    // ExplainProblems ignores this result by way of skipReason and uses the filled ids, so they
    // must be complete whatever the verdict is.
    return decide(transit, operations, ids) && ids.classRefusal.isEmpty();
}

bool TransitAutoDesigner::decide(const CJBSTransit& transit, const AutoDesignOperations& operations,
                                 const TransitDesignIds& ids)
{
    // A class that places no modules leaves nothing to design once its frame is complete.
    if (ids.hasClass && transit.IsSpecialModulesType() && transit.IsFrameComplete())
        return false;

    // The operations are tested by rank: module selection decides alone when it is set, then frame
    // selection, and placement counts when neither of them is set.
    if (operations.selectModules) {
        if (!ids.hasClass && !operations.selectFrame)
            return false;
        // Cables outside modules are reason enough to design, so a filled frame stops the run just
        // when all cables are housed.
        return ids.someNotHoused ? passesRequirementCheck(transit, ids) : passesFullnessCheck(transit, ids);
    }
    if (operations.selectFrame) {
        if (!ids.someNotHoused)
            return passesFullnessCheck(transit, ids);
        // Frame selection alone cannot house cables. With some still outside modules it goes on
        // for a single cable whose default class has no standard modules type.
        return isCouplingCase(transit, ids) && passesRequirementCheck(transit, ids);
    }
    // Placement alone brings neither a class nor modules, so both must already be there.
    if (operations.placeModules)
        return ids.hasClass && !ids.someNotHoused && passesFullnessCheck(transit, ids);
    return false;
}

bool TransitAutoDesigner::passesFullnessCheck(const CJBSTransit& transit, const TransitDesignIds& ids)
{
    // The count is tested too, so a frame without sealed objects is never taken for a finished
    // one.
    if (transit.GetSealedObjects().GetCount() > 0 && transit.IsFrameFilled())
        return false;
    return passesRequirementCheck(transit, ids);
}

bool TransitAutoDesigner::passesRequirementCheck(const CJBSTransit& transit, const TransitDesignIds& ids)
{
    // A transit's own class passes here even if it misses a requirement; DesignTransit later
    // switches such requirements off. The default class is held to the transit's filter as it
    // stands at this moment, before the dialog's values are written to it.
    if (ids.hasClass)
        return true;
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    if (filter.IsEx() && !m_steps.IsClassEx(ids.defaultClassId))
        return false;
    return !filter.IsEmc() || m_steps.IsClassEMC(ids.defaultClassId);
}

bool TransitAutoDesigner::isCouplingCase(const CJBSTransit& transit, const TransitDesignIds& ids)
{
    if (!transit.HasSingleCable())
        return false;
    // Without a valid default class the dictionary is not asked, and the type counts as 0.
    const long modulesType = ids.defaultClassId.IsValid() ? m_steps.GetClassSealingModulesType(ids.defaultClassId) : 0;
    return !CJBSTransit::IsStandardModulesType(static_cast<int>(modulesType));
}

bool TransitAutoDesigner::DropRefusedClass(CJBSTransit& transit)
{
    const CDatabaseId classId = transit.GetSealedFrame().GetClassId();
    if (!classId.IsValid() || m_steps.RefusalOfClass(transit, classId).isEmpty())
        return false;
    // The class goes together with the frame. Otherwise the refused class would be found again at
    // the next look at the transit.
    transit.DropFrame(/*withClass=*/true);
    return true;
}

bool TransitAutoDesigner::DesignTransit(CJBSTransit& transit, const AutoDesignOperations& operations)
{
    TransitDesignIds ids;
    // The decision is made before the transit is changed, so a transit with nothing to design
    // keeps its plan.
    if (!ResolveTransitIds(transit, operations, ids))
        return false;

    CJBSSealedFrame& frame = transit.GetSealedFrame();
    // The ids already treat a refused class as absent, so dropping it now does not contradict
    // them. It does nothing if the caller has dropped it before.
    DropRefusedClass(transit);
    // The frame choice keeps a defined frame as it is, so only here do its cables without a
    // module get modules. When no module of the class takes any of them, a design would only
    // lay the plan out anew around them: the transit is left as it is.
    if (operations.selectModules && ids.someNotHoused && frame.IsDefined() && !transit.IsSpecialModulesType()) {
        const int unhoused = countUnhoused(transit);
        if (!m_steps.PutCablesIntoModules(transit))
            return false;
        // Going from 3 unhoused cables to 2 continues the design; 3 before and 3 after ends it
        // here, with the existing plan still in place.
        if (countUnhoused(transit) == unhoused)
            return false;
    }
    CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    // The ids are copied now because the steps below may change the frame and the sleeve; both
    // materials are written back from these copies near the end.
    CDatabaseId classId = frame.GetClassId();
    CDatabaseId frameMaterialId = frame.GetMaterialId();
    CDatabaseId sleeveId = sleeve.GetSleeveId();
    CDatabaseId sleeveMaterialId = sleeve.GetMaterialId();
    if (operations.selectFrame) {
        const bool single = transit.HasSingleCable();
        // Class and material are replaced as a pair, so a default material is not put on a class
        // the transit chose itself. The sleeve below follows the same rule on its own, whatever
        // happened to the class.
        if (!ids.hasClass) {
            classId = ids.defaultClassId;
            frameMaterialId = single ? m_choice.singleCableFrameMaterial : m_choice.multiCableFrameMaterial;
        }
        if (!sleeveId.IsValid()) {
            sleeveId = ids.defaultSleeveId;
            sleeveMaterialId = single ? m_choice.singleCableSleeveMaterial : m_choice.multiCableSleeveMaterial;
        }
    }

    transit.RemoveAllSealedObjects(true);

    CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    // The old flags are kept because the comparisons below need to know what really changed, after
    // the setters and dropUnmetRequirements have both run.
    const bool wasEmc = filter.IsEmc();
    const bool wasEx = filter.IsEx();
    filter.SetEmc(m_choice.emc);
    filter.SetEx(m_choice.ex);
    filter.SetFireResistant(m_choice.fireResistant);
    // For a transit with its own class the class wins over the dialog: a requirement it does not
    // meet is switched off again.
    if (ids.hasClass)
        dropUnmetRequirements(transit);
    filter.SetEmcLevel(m_choice.emcLevel);

    // A requirement may take the frame away; Ex, on or off, changes the installation's tape.
    if (filter.IsEx() || filter.IsEmc() || filter.IsFireResistant() || filter.IsEx() != wasEx)
        m_steps.RepairInstallation(transit);
    // Suppose EMC was off, the dialog asks for it and the transit's own class is not EMC: the flag
    // goes on, is dropped again and equals wasEmc, so nothing is rebuilt.
    if (filter.IsEmc() != wasEmc)
        m_steps.RebuildSealedModules(transit);

    // By now classId holds the default where one was taken. Module selection without frame
    // selection needs a class that the transit already had.
    if (operations.selectFrame || (operations.selectModules && classId.IsValid())) {
        if (!m_steps.ChooseFrameAndSleeve(transit, classId, m_choice.sequential, m_choice.solid,
                                          operations.selectModules, sleeveId))
            return false;
    }

    // The modules type is asked again here, because the frame choice above may have given the
    // transit another class.
    if (operations.placeModules && !transit.IsSpecialModulesType()) {
        // Orientation is normalised ahead of the placement, which works with the modules as it
        // finds them.
        m_steps.NormalizeModuleOrientation(transit);
        transit.GetInstallation().Reset();
        // This empties the sleeve when the transit had none and no default was supplied.
        if (!sleeveId.IsValid())
            sleeve.Clear();
        // The design chooses the installation it resets, so that the transit's bill, drawing
        // and installation page agree from the start.
        m_steps.ChooseDefaultInstallation(transit);
        m_steps.PlaceModules(transit, m_choice.sequential, m_choice.solid);
    }

    frame.SetMaterialId(frameMaterialId);
    // The default material may be one the chosen frame does not come in (an EMC frame comes
    // in fewer): the frame takes the one its components page would show.
    m_steps.CompleteFrameMaterial(transit);
    sleeve.SetMaterialId(sleeveMaterialId);
    // The note is made after the last design step, and Validate follows it so that the status
    // describes the finished design, which ExplainProblems then reads.
    transit.NoteDesignMadeForItsCables();
    transit.Validate();
    return true;
}

std::optional<UndesignedTransit> TransitAutoDesigner::ExplainProblems(const CJBSTransit& transit,
                                                                     const AutoDesignOperations& operations,
                                                                     bool designed)
{
    // A status of 0 means no problems, so a transit that was skipped because nothing was left to
    // do is not listed.
    if (transit.GetStatus() == 0)
        return std::nullopt;
    UndesignedTransit undesigned;
    undesigned.name = transit.GetName();
    undesigned.status = transit.GetStatus();
    TransitDesignIds ids;
    // A designed transit was not skipped, so its reason comes from the status bits alone.
    // skipReason also fills ids, from which the refusal text is taken below.
    if (const auto skipped = designed ? std::nullopt : skipReason(transit, operations, ids)) {
        undesigned.reason = *skipped;
        if (undesigned.reason == UndesignedTransit::FrameRefused)
            undesigned.why = ids.classRefusal;
    } else if (undesigned.status & CJBSTransit::StatusCablesOutsideModules) {
        undesigned.reason = UndesignedTransit::CablesFitNoModule;
        const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
        for (int i = 0; i < cables.GetCount(); ++i) {
            const CJBSProjectCablePipe* cable = cables.GetAt(i);
            if (cable && !transit.IsCableInModules(cable))
                undesigned.cables.emplace_back(cable->GetJournalId(), cable->GetDiameter());
        }
    } else if (undesigned.status & CJBSTransit::StatusModulesUnplaced) {
        undesigned.reason = UndesignedTransit::ModulesDoNotFit;
    }
    return undesigned;
}

std::optional<UndesignedTransit::Reason> TransitAutoDesigner::skipReason(const CJBSTransit& transit,
                                                                         const AutoDesignOperations& operations,
                                                                         TransitDesignIds& ids)
{
    // This returns before ids is filled; the caller reads the ids for a refused frame only.
    if (operations.IsEmpty())
        return UndesignedTransit::NoOperation;
    // The result is ignored because it is also false for a frame that is already filled, which is
    // no reason to report.
    ResolveTransitIds(transit, operations, ids);
    // The refusal must be tested before the missing class: a refused class leaves hasClass false
    // too and would be reported as a frame not chosen.
    if (!ids.classRefusal.isEmpty())
        return UndesignedTransit::FrameRefused;
    if (!ids.hasClass && !operations.selectFrame)
        return UndesignedTransit::FrameNotChosen;
    // This mirrors decide: unhoused cables need module selection, unless frame selection meets the
    // single-cable case.
    if (ids.someNotHoused && !operations.selectModules && !(operations.selectFrame && isCouplingCase(transit, ids)))
        return UndesignedTransit::ModulesNotChosen;
    if (!passesRequirementCheck(transit, ids))
        return UndesignedTransit::RequirementsUnmet;
    return std::nullopt;
}

void TransitAutoDesigner::dropUnmetRequirements(CJBSTransit& transit)
{
    CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    const CDatabaseId classId = transit.GetSealedFrame().GetClassId();
    // The toggles flip the flag, so each is called only when the flag is on; otherwise it would
    // turn a requirement on.
    if (filter.IsEx() && !m_steps.IsClassEx(classId))
        filter.ToggleEx();
    if (filter.IsEmc() && !m_steps.IsClassEMC(classId))
        filter.ToggleEmc();
    if (filter.IsFireResistant() && !m_steps.IsClassFireResistant(classId))
        filter.ToggleFireResistant();
}

bool TransitAutoDesigner::ApplyDrawingOptions(CJBSTransit& transit) const
{
    CJBSTransitUIConfig& options = transit.GetUIConfig();
    // The comparison has to come before the setters, which would make both sides equal. The caller
    // uses the result to mark the transit modified even when it was not designed.
    const bool changed = options.GetFrameBorder() != m_choice.frameBorder
                         || options.GetShowTransitName() != m_choice.showTransitName;
    options.SetFrameBorder(m_choice.frameBorder);
    options.SetShowTransitName(m_choice.showTransitName);
    return changed;
}
