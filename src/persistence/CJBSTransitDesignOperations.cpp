// The design operations of the transit mapper: repairs against the products filter, module
// rebuilds and the choice of frame, draft, material, sleeve and modules.
#include "persistence/CJBSTransit_Serializator.h"

#include "catalogue/CAttributes.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CDRNDictionary.h"
#include "catalogue/CMaterials.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CTechnicalInfo.h"
#include "catalogue/TransitFrameRule.h"
#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSSealedModule_Serializator.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

constexpr double sizeEpsilon = 1e-6;
/// The string whose text is the number of the user-interface language.
constexpr int languageNumberString = 10000;

const CJBSProductsFilter& productsFilter(const CJBSTransit& transit)
{
    return transit.GetUIConfig().GetProductsFilter();
}

/// The sections a transit's modules need in the frame the walk of drafts came to last. The
/// estimate is made for the frame as it stood when the walk came to it, but only as far as
/// the openings of the draft it is compared with: a later draft of the same frame with more
/// openings has it made again, for the frame as it stood then.
class SectionsNeed {
public:
    explicit SectionsNeed(CJBSPackingPlan& plan) : m_plan(plan) {}

    /// The walk came to `frame`: estimates the sections up to `mostSections` (at least one).
    void Estimate(const CJBSSealedFrame& frame, long mostSections)
    {
        m_frame.CopyFrom(frame);
        estimate(mostSections, nullptr);
    }

    /// Whether the modules need more than `openings` sections.
    bool Exceeds(long openings)
    {
        if (m_need == m_mostSections + 1 && openings > m_mostSections)
            estimate(openings, &m_frame);
        return openings < m_need;
    }

private:
    void estimate(long mostSections, const CJBSSealedFrame* frame)
    {
        m_mostSections = static_cast<int>(std::clamp<long>(mostSections, 1, CJBSPackingPlan::AnySections));
        m_need = m_plan.EstimateSectionsNeeded(m_mostSections, frame);
    }

    CJBSPackingPlan& m_plan;
    CJBSSealedFrame m_frame{nullptr};
    int m_mostSections = 0;
    long m_need = 0;
};

/// The first row's material id of `set` once opened; the null id when it has no row.
CDatabaseId firstMaterialId(const CMaterials& set)
{
    return set.IsOpen() && !set.IsEOF() ? set.GetMaterialId() : CDatabaseId();
}

/// The cables that the modules of `transit` hold.
std::unordered_set<const CJBSProjectCablePipe*> cablesInModules(const CJBSTransit& transit)
{
    std::unordered_set<const CJBSProjectCablePipe*> cables;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedModule* module = objects.GetModuleAt(i);
        const int count = module ? module->GetCables().GetCount() : 0;
        for (int c = 0; c < count; ++c)
            cables.insert(module->GetCables().GetAt(c));
    }
    return cables;
}

} // namespace

bool CJBSTransit_Serializator::RepairInstallation()
{
    if (!m_transit)
        return false;
    CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    CJBSInstallation& installation = m_transit->GetInstallation();
    if (!frame.HasClassId()) {
        m_transit->RemoveAllSealedObjects(/*unplaceOnly=*/true);
        installation.Reset();
        return false;
    }
    const bool hadInstallation = installation.IsDefined();
    const FrameFit fit = DropRefusedFrame();
    if (fit == FrameFit::ClassRefused)
        return true;
    bool changed = fit == FrameFit::FrameRefused;
    CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    if (frame.GetMaterialId().IsValid() && !CDRNDictionary(m_database).HasMaterialArticle(*m_transit)) {
        frame.SetMaterialId(CDatabaseId());
        changed = true;
    }
    if (filter.IsChanged()) {
        RebuildSealedModules();
        filter.ClearChanged();
    }
    CJBSInstallation_Serializator installationMapper(m_database, &installation);
    if (installationMapper.CheckMainInstallationType(*m_transit))
        changed = true;
    // The page, the specification and a save show one installation: the one the page shows
    // for the filter as it is now (an Ex transit's tape comes with the kit, say). A transit
    // without installation keeps none, as the page shows its choices without giving them.
    if (hadInstallation)
        installationMapper.ResolveAsShown(*m_transit);
    return changed;
}

CJBSTransit_Serializator::FrameFit CJBSTransit_Serializator::DropRefusedFrame()
{
    if (!m_transit)
        return FrameFit::Offered;
    CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!frame.HasClassId())
        return FrameFit::Offered;
    // The filter's wishes, whatever the transit routes; what it routes is the rule's.
    const CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    CDRNDictionary dictionary(m_database);
    const bool frameOffered = frame.HasClassAndFrame()
        && dictionary.IsFrameInFilter(frame.GetClassId(), frame.GetFrameId(), filter, 0, /*plasticOnlyClasses=*/true);
    if (!frameOffered && !dictionary.IsClassInFilter(frame.GetClassId(), filter, 0, /*plasticOnlyClasses=*/true)) {
        m_transit->DropFrame(/*withClass=*/true);
        return FrameFit::ClassRefused;
    }
    if (const std::optional<FrameRefusal> refusal = TransitFrameRule(m_database).Apply(*m_transit))
        return refusal->classGoes ? FrameFit::ClassRefused : FrameFit::FrameRefused;
    if (frameOffered)
        return FrameFit::Offered;
    m_transit->DropFrame(/*withClass=*/false);
    return FrameFit::FrameRefused;
}

bool CJBSTransit_Serializator::RebuildSealedModules()
{
    if (!m_transit)
        return false;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!frame.HasClassAndFrame())
        return RemoveModulesOfType(CDatabaseId());
    CSealingModules set(m_database);
    if (!set.OpenForCable(frame.GetClassId(), 0, 0, /*plainOnly=*/false, /*emcType=*/0))
        return false;
    const CJBSProductsFilter& filter = productsFilter(*m_transit);
    const long target = filter.GetEmcType();
    const CDatabaseId current;
    std::vector<CDatabaseId> removed;
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        auto* module = dynamic_cast<CJBSSealedModule*>(objects.GetAt(i));
        if (!module)
            continue;
        const CDatabaseId id = module->GetComponentId();
        if (!set.FindBySealingModuleId(id)) {
            removed.push_back(id);
            continue;
        }
        if (set.GetEMCType(current) == target)
            continue;
        CDatabaseId replacement;
        if (!set.FindByDetailedTypeAndEMCType(set.GetDetailedType(current), target, replacement)) {
            removed.push_back(id);
            continue;
        }
        module->SetComponentId(replacement);
        CJBSSealedModule_Serializator(m_database, module).ReadFromCatalogue(&set, filter.IsEx());
    }
    for (const CDatabaseId& id : removed)
        RemoveModulesOfType(id);
    return true;
}

bool CJBSTransit_Serializator::RemoveModulesOfType(const CDatabaseId& componentId)
{
    if (!m_transit)
        return false;
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (int i = objects.GetCount() - 1; i >= 0; --i) {
        auto* module = dynamic_cast<CJBSSealedModule*>(objects.GetAt(i));
        if (!module || (componentId.IsValid() && module->GetComponentId() != componentId))
            continue;
        module->ClearCables();
        m_transit->RemoveSealedObject(module, /*unplaceOnly=*/true);
    }
    return true;
}

bool CJBSTransit_Serializator::NormalizeModuleOrientation()
{
    if (!m_transit)
        return false;
    CDRNDictionary dictionary(m_database);
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (int i = 0; i < objects.GetCount() && objects.GetAt(i); ++i) {
        auto* module = dynamic_cast<CJBSSealedModule*>(objects.GetAt(i));
        if (!module)
            continue;
        double width = 0.0;
        double height = 0.0;
        module->GetExternalSize(width, height);
        if (std::abs(width - height) < sizeEpsilon)
            continue;
        double catalogueWidth = 0.0;
        double catalogueHeight = 0.0;
        // A module whose catalogue size is unknown is left as it is.
        if (!dictionary.GetModuleExternalXY(catalogueWidth, catalogueHeight, module->GetComponentId()))
            continue;
        if (std::abs(catalogueWidth - width) > sizeEpsilon || std::abs(catalogueHeight - height) > sizeEpsilon) {
            module->Rotate();
            module->SetRotation(CJBSSealedModule::RotationNone, /*apply=*/true);
        }
    }
    return true;
}

bool CJBSTransit_Serializator::ChooseFrameAndSleeve(const CDatabaseId& classId, bool sequential, bool solid,
                                                    bool fill, const CDatabaseId& sleeveId)
{
    if (!m_transit)
        return false;
    ChooseFrame(classId, sequential, solid, fill);
    ChooseSleeve(classId, sleeveId);
    return true;
}

bool CJBSTransit_Serializator::ChooseFrame(const CDatabaseId& classId, bool sequential, bool solid, bool fill)
{
    if (!m_transit)
        return false;
    CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (frame.IsDefined())
        return true;
    frame.SetClassId(classId);
    const double diameter = m_transit->HasSingleCable() ? m_transit->GetCablesPipes().GetAt(0)->GetDiameter() : 0.0;

    // The trial placement fills its own filler modules whatever the solid choice. The trials
    // of all frames read the catalogue through one run.
    CJBSPackingPlan plan(m_transit, m_database);
    const CJBSPackingPlan::CatalogueRun run(plan);
    SectionsNeed need(plan);
    CDatabaseId previousFrame = frame.GetFrameId();
    if (previousFrame.IsValid()) {
        if (fill)
            PutCablesIntoModules();
        need.Estimate(frame, CJBSPackingPlan::AnySections);
    }

    // The estimate lays the modules one section after another with spare fillers, beside
    // no corner modules or compression units, so a draft it accepts may still leave modules
    // over when the design places them its own way. Such a draft is passed over for the next
    // one; when no draft houses every module, the first one the estimate accepted is taken.
    CJBSSealedFrame withoutDraft(nullptr);
    withoutDraft.CopyFrom(frame);
    CJBSSealedFrame firstAccepted(nullptr);
    int firstAcceptedModulesType = 0;
    bool result = false;
    const CDatabaseId current;
    CTechnicalInfo drafts(m_database);
    if (drafts.OpenForClass(classId, previousFrame, diameter)) {
        for (; !drafts.IsEOF(); drafts.MoveNext()) {
            const int modulesType = static_cast<int>(drafts.GetSealingModulesType(current));
            if (modulesType != m_transit->GetModulesType())
                m_transit->SetModulesType(modulesType);
            const CDatabaseId frameId = drafts.GetFrameId();
            if (!frameId.IsValid())
                break;
            if (!IsFrameEmcCompatible(frameId))
                continue;
            frame.SetFrameId(frameId);
            // A draft of a standard modules type is taken only when its openings house the
            // modules; the estimate goes no further than it must to tell.
            const bool standard = CJBSTransit::IsStandardModulesType(modulesType);
            long openings = 0;
            const bool hasOpenings = standard && drafts.GetFrameOpenings(openings, current);
            if (frameId != previousFrame) {
                previousFrame = frameId;
                if (fill)
                    PutCablesIntoModules();
                need.Estimate(frame, hasOpenings ? openings : CJBSPackingPlan::AnySections);
            }
            CMaterials materials(m_database);
            CDRNCustomCfgs frames(m_database);
            frames.OpenFrameMaterials(frameId, productsFilter(*m_transit).IsEmc(), materials);
            frame.SetMaterialId(firstMaterialId(materials));
            const CDatabaseId draftId = drafts.GetDraftInfoId();
            if (!draftId.IsValid())
                break;
            if (standard && (!hasOpenings || need.Exceeds(openings)))
                continue;
            double totalWidth = 0.0;
            double totalHeight = 0.0;
            double sectionWidth = 0.0;
            double sectionHeight = 0.0;
            // The draft is taken only with its sizes, so that a frame is never defined
            // without them.
            if (!drafts.GetTotalPackingXY(totalWidth, totalHeight, current)
                || !drafts.GetPackingXY(sectionWidth, sectionHeight, /*withComprUnit=*/true, current))
                break;
            frame.SetDraftInfoId(draftId);
            frame.SetSize(totalWidth, totalHeight);
            frame.SetSectionSize(sectionWidth, sectionHeight);
            result = true;
            if (!standard || plan.PlacesEveryModule(sequential, solid ? 1 : 0))
                break;
            if (!firstAccepted.IsDefined()) {
                firstAccepted.CopyFrom(frame);
                firstAcceptedModulesType = modulesType;
            }
            const CDatabaseId material = frame.GetMaterialId();
            frame.CopyFrom(withoutDraft);
            frame.SetFrameId(frameId);
            frame.SetMaterialId(material);
            result = false;
        }
    }
    if (!result && firstAccepted.IsDefined()) {
        frame.CopyFrom(firstAccepted);
        m_transit->SetModulesType(firstAcceptedModulesType);
        result = true;
    }
    CTechnicalInfo info(m_database);
    if (info.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId()) && !info.IsEOF())
        frame.SetWeight(info.GetWeight(current));
    return result;
}

bool CJBSTransit_Serializator::IsFrameEmcCompatible(const CDatabaseId& frameId)
{
    if (!m_transit)
        return false;
    CAttributes attributes(m_database);
    CDRNCustomCfgs frames(m_database);
    if (!frames.OpenFrame(frameId, attributes) || attributes.IsEOF())
        return false;
    const long emcType = attributes.GetEMCType(CDatabaseId());
    if (productsFilter(*m_transit).IsEmc())
        return emcType != 1;
    // The frame's EMC type is a set of variant bits, 1 the plain variant: a frame that comes
    // plain among other variants suits a transit without EMC as well.
    return emcType == 0 || (emcType & 1) != 0;
}

bool CJBSTransit_Serializator::ChooseSleeve(const CDatabaseId& classId, const CDatabaseId& sleeveId)
{
    if (!m_transit || !sleeveId.IsValid())
        return false;
    const CJBSProductsFilter& filter = productsFilter(*m_transit);
    CSleeves types(m_database);
    if (!types.OpenForClass(classId, m_transit->GetSealedFrame().GetDraftInfoId(), sleeveId, filter.IsEmc(),
                            filter.IsEx())
        || types.IsEOF())
        return false;
    QString criterion;
    FormatSql(criterion, QStringLiteral("Name = {*}"), types.GetSleeveName(sleeveId));
    const CDatabaseId typeId = types.FindFirst(criterion) ? types.GetTypeId() : CDatabaseId();
    const bool sealKit = !types.GetSpecification(typeId).isEmpty();
    const CDatabaseId sleeveDraftId = types.GetDraftInfoId(typeId);

    CMaterials materials(m_database);
    materials.OpenForDraft(sleeveDraftId, StringTable::text(languageNumberString).toLong());
    const CDatabaseId materialId = firstMaterialId(materials);
    CSleeves weights(m_database);
    const double weight = weights.OpenDraftMaterialWeight(sleeveDraftId, materialId) && !weights.IsEOF()
                              ? weights.GetWeight()
                              : 0.0;

    CJBSSealedSleeve& sleeve = m_transit->GetSealedSleeve();
    sleeve.SetSleeveId(sleeveId);
    sleeve.SetTypeId(typeId);
    sleeve.SetMaterialId(materialId);
    sleeve.SetSealKit(sealKit);
    sleeve.SetWeight(weight);
    return true;
}

bool CJBSTransit_Serializator::CompleteFrameMaterial()
{
    if (!m_transit)
        return false;
    CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    const CDatabaseId frameId = frame.GetFrameId();
    if (!frameId.IsValid())
        return true;
    CMaterials materials(m_database);
    CDRNCustomCfgs frames(m_database);
    frames.OpenFrameMaterials(frameId, productsFilter(*m_transit).IsEmc(), materials);
    const CDatabaseId first = firstMaterialId(materials);
    if (!first.IsValid() || (frame.GetMaterialId().IsValid() && materials.FindByMaterialId(frame.GetMaterialId())))
        return frame.GetMaterialId().IsValid();
    frame.SetMaterialId(first);
    return true;
}

bool CJBSTransit_Serializator::PutCablesIntoModules(const CJBSProject* project)
{
    if (!m_transit)
        return false;
    if (m_transit->IsSpecialModulesType())
        return true;
    const long tolerance = project ? project->GetUIConfig().GetTopVariationDiam() : 0;
    const CDatabaseId classId = m_transit->GetSealedFrame().GetClassId();
    const long emcType = productsFilter(*m_transit).GetEmcType();
    // The catalogue stays as it is while the cables are put in: the class's modules are
    // opened once, by the first cable that needs a module, and the module for a diameter is
    // chosen once.
    CSealingModules set(m_database);
    std::optional<bool> classModulesOpen;
    std::map<double, CDatabaseId> moduleForDiameter;
    CJBSPackingPlan plan(m_transit, m_database);
    const CJBSPackingPlan::CatalogueRun run(plan);
    // Only this walk puts cables into modules, one cable at a time: a cable met for the first
    // time is in a module exactly when it was before the walk.
    const std::unordered_set<const CJBSProjectCablePipe*> inModules = cablesInModules(*m_transit);
    std::unordered_set<const CJBSProjectCablePipe*> met;
    const CJBSTransitCablesPipes& cables = m_transit->GetCablesPipes();
    for (int i = 0; i < cables.GetCount(); ++i) {
        CJBSProjectCablePipe* cable = cables.GetAt(i);
        if (!cable)
            continue;
        const bool placed = met.insert(cable).second ? inModules.count(cable) > 0 : m_transit->IsCableInModules(cable);
        if (placed)
            continue;
        const double diameter = cable->GetDiameter();
        const auto known = moduleForDiameter.find(diameter);
        CDatabaseId moduleId;
        if (known != moduleForDiameter.end())
            moduleId = known->second;
        else {
            if (!classModulesOpen)
                classModulesOpen = set.OpenForCable(classId, 0, 0, /*plainOnly=*/true, emcType);
            if (*classModulesOpen)
                moduleId = set.ChooseOpenModuleForDiameter(diameter, tolerance);
            // A diameter that is not a number orders with nothing and is never kept.
            if (!std::isnan(diameter))
                moduleForDiameter.emplace(diameter, moduleId);
        }
        if (!moduleId.IsValid())
            continue;
        if (!plan.AssignCableToModule(cable, moduleId, /*allowNew=*/true))
            return false;
    }
    return true;
}

bool CJBSTransit_Serializator::PutCablesIntoModules()
{
    return m_transit && PutCablesIntoModules(m_transit->GetProject());
}

QString CJBSTransit_Serializator::GetFrameDxfPath()
{
    if (!m_transit)
        return QString();
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    CTechnicalInfo info(m_database);
    if (!info.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId()))
        return QString();
    return info.GetDxfPath(frame.GetDraftInfoId());
}
