/*
 * Keeps one transit's cables, frame and sealed objects together and records in status bits which
 * checks its design fails. Validate runs the checks from the frame outwards and stops at the first
 * failure, while edits rerun just the checks they can affect. The cable list points at cables that
 * the transit does not delete; the sealed objects are its own, and leave through one disposal path
 * that an observer can take over. Before the cable list changes, the plastic answer for the
 * present design is pinned, so a design made for other cables can be recognised later. An import
 * takes cables in, removes those the source lacks, using the set returned by the first step, and
 * counts from records that must still be there.
 */
#include "model/CJBSTransit.h"

#include "model/CJBSEntitiesObserver.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSectionCablesTypes.h"
#include "model/CJBSTransitObserver.h"
#include "model/CStayplateLayout.h"
#include "model/CableDiameterRange_p.h"
#include "model/RemovedCableRecord_p.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double sizeTolerance = 1e-6;

/// The sizes of a frame: the packing area and one section.
struct FrameGeometry {
    // The sizes are read once, so an instance does not follow later changes to the frame; each
    // check builds a new one.
    explicit FrameGeometry(const CJBSSealedFrame& frame)
    {
        frame.GetSize(width, height);
        frame.GetSectionSize(sectionWidth, sectionHeight);
    }

    double width = 0.0;
    double height = 0.0;
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
};

/// The section index of `coordinate` along an axis of sections `size` long; a frame whose
/// sections have no size is one section.
int sectionIndex(double coordinate, double size)
{
    // The size is tested first so that a frame without sections never leads to a division by zero.
    // With sections 60 wide, a coordinate of 90 gives 1.5 and so index 1.
    return size > sizeTolerance ? truncateToInt(coordinate / size) : 0;
}

/// Whether `low` .. `high` spans more than one section along an axis of sections `size`
/// long. The section of `high` is taken one millimetre lower: always, or with
/// `onlyOnBoundary` only when `high` lies exactly on a section boundary. An axis whose
/// sections have no size has no boundary.
bool spansSections(int low, int high, double size, bool onlyOnBoundary)
{
    if (size <= sizeTolerance)
        return false;
    // With sections of 60, an object from 0 to 60 has its upper edge exactly on a boundary: 60 /
    // 60 gives section 1, but 59 / 60 gives 0, the same as the lower edge, so it counts as lying
    // within one section.
    double highSection = std::floor(high / size);
    const bool onBoundary = highSection * size == high;
    if (!onlyOnBoundary || onBoundary)
        highSection = std::floor((high - 1) / size);
    return std::floor(low / size) != highSection;
}

/// The area of an object that counts towards filling the frame: its external area less its
/// exclusion region.
double effectiveArea(const CJBSSealedObject& object)
{
    // A 60 by 60 object with a 60 by 20 exclusion counts 3600 - 1200 = 2400. The cast makes the
    // exclusion's product a double, so large sides cannot overflow an integer multiplication.
    double width = 0.0;
    double height = 0.0;
    object.GetExternalSize(width, height);
    const PlanRect excluded = object.GetRect();
    const double excludedArea
        = excluded.isNull() ? 0.0 : static_cast<double>(excluded.width()) * excluded.height();
    return width * height - excludedArea;
}

} // namespace

// Both members receive the transit while it is still being built, so their constructors may keep
// the pointer but must not rely on members initialised after them.
CJBSTransit::CJBSTransit()
    : m_frame(this)
    , m_uiConfig(this)
{
}

CJBSTransit::~CJBSTransit()
{
    ReleaseContents();
}

int CJBSTransit::GetKind() const
{
    return KindTransit;
}

void CJBSTransit::ReleaseContents()
{
    // Cables are just dropped from the list, which is what lets a trial clone share them with its
    // original. Sealed objects are deleted directly, without the observer that disposeSealedObject
    // would notify.
    m_cables.RemoveAll(/*bDelete=*/false);
    m_sealedObjects.RemoveAll(/*bDelete=*/true);
}

void CJBSTransit::ResetId()
{
    CPersistentObject::ResetId();
    // The sleeve and the installation have rows of their own that the transit row points
    // to: a transit stored anew (a project saved as a copy) needs rows of its own for them,
    // or it would point to none and edit the rows of the transit it was copied from.
    m_sleeve.ResetId();
    // Sealed objects are reset for the same reason as the two rows above; null entries can stand
    // in the list and are skipped.
    m_installation.ResetId();
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        if (CJBSSealedObject* object = m_sealedObjects.GetAt(i))
            object->ResetId();
    }
}

CJBSProjectCablePipe& CJBSTransit::GetTemplateCablePipe(bool cables)
{
    return cables ? m_cableTemplate : m_pipeTemplate;
}

int CJBSTransit::GetTemplateQuantity(bool cables) const
{
    return cables ? m_cableQuantity : m_pipeQuantity;
}

void CJBSTransit::SetTemplateQuantity(bool cables, int quantity)
{
    (cables ? m_cableQuantity : m_pipeQuantity) = quantity;
}

// Not the opposite of IsSpecialModulesType: 3, 6 and 9 belong to both groups, 4 and 5 are special
// only, and 7 or an unknown value belongs to neither. Test for the group you mean instead of
// negating the other.
bool CJBSTransit::IsStandardModulesType(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

// A special type shortens the checks: Validate ends after the frame check, and the frame passes
// without usable sizes. Type 0, which ClearDesign and DropFrame reset to, is not special.
bool CJBSTransit::IsSpecialModulesType(int type)
{
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
        return true;
    default:
        return false;
    }
}

// Null stands for a transit without a sleeve, so callers test the pointer instead of asking the
// sleeve itself.
CJBSSealedSleeve* CJBSTransit::GetSleeveIfDefined()
{
    return m_sleeve.HasSleeve() ? &m_sleeve : nullptr;
}

const CJBSSealedSleeve* CJBSTransit::GetSleeveIfDefined() const
{
    return m_sleeve.HasSleeve() ? &m_sleeve : nullptr;
}

void CJBSTransit::SetOwner(CJBSProject* project, bool copyDefaults)
{
    // A null project just detaches the transit: its uid and its configuration stay as they were.
    // With copyDefaults false the configuration also survives the move to a new project.
    m_project = project;
    if (!project)
        return;
    SetUid(project->GetUid());
    if (copyDefaults)
        m_uiConfig.CopyFrom(project->GetNewTransitDefaults());
}

// Status and checks.

void CJBSTransit::SetStatusFlags(int mask)
{
    // The observer is told even if the bits were set already, so it must cope with repeated calls.
    m_status |= mask;
    if (m_statusObserver)
        m_statusObserver->OnTransitStatusChanged();
}

void CJBSTransit::ClearStatusFlags(int mask)
{
    m_status &= ~mask;
    if (m_statusObserver)
        m_statusObserver->OnTransitStatusChanged();
}

// A set bit means failure, hence the inversion. The result is handed back so that callers can
// chain checks with short-circuit operators.
bool CJBSTransit::applyCheck(int flag, bool passed)
{
    if (passed)
        ClearStatusFlags(flag);
    else
        SetStatusFlags(flag);
    return passed;
}

bool CJBSTransit::checkFrame()
{
    // The flag is raised first, so each early return leaves it set and just the full pass clears
    // it. An observer therefore hears two changes when the frame passes.
    SetStatusFlags(StatusFrameIncomplete);
    if (!m_frame.IsDefined() || !m_frame.HasMaterial())
        return false;
    const FrameGeometry frame(m_frame);
    // One minimum covers all four sizes: a single missing dimension fails the frame. Special
    // module types are exempt.
    if (!IsSpecialModulesType()
        && std::min({ frame.width, frame.height, frame.sectionWidth, frame.sectionHeight })
            <= sizeTolerance)
        return false;
    ClearStatusFlags(StatusFrameIncomplete);
    return true;
}

bool CJBSTransit::checkCables()
{
    return applyCheck(StatusCablesOutsideModules, AreAllCablesInModules());
}

bool CJBSTransit::checkPlacement()
{
    return applyCheck(StatusModulesUnplaced, areModulesPlacedInFrame());
}

bool CJBSTransit::checkFill()
{
    return applyCheck(StatusFrameNotFilled, IsFrameFilled());
}

bool CJBSTransit::checkSections()
{
    return applyCheck(StatusIncompatibleSections, AreSectionCableTypesCompatible());
}

bool CJBSTransit::checkStayplates()
{
    const FrameGeometry frame(m_frame);
    // The layout is built anew from the current frame and objects, so nothing has to be kept in
    // step between calls.
    CStayplateLayout layout(truncateToInt(frame.width), truncateToInt(frame.height),
        truncateToInt(frame.sectionWidth), truncateToInt(frame.sectionHeight));
    layout.AddSealedObjects(&m_sealedObjects);
    return applyCheck(StatusExStayplates, !layout.HasPartlyFilledLine());
}

void CJBSTransit::checkCablesFillSections()
{
    // Short-circuiting matters here: if cables lie outside modules, fill and sections are not
    // examined and their bits keep their former values, unlike in Validate, which starts from
    // zero.
    if (checkCables() && checkFill())
        checkSections();
}

bool CJBSTransit::Validate()
{
    // All bits are wiped directly, without notifying; the frame check that follows notifies at
    // once. Since the chain stops at the first failure, a clear bit of a later check means not
    // examined, not passed. Use the returned value to know that the design passed as a whole.
    m_status = 0;
    if (!checkFrame())
        return false;
    if (IsSpecialModulesType())
        return true;
    if (!checkCables() || !checkPlacement() || !checkFill() || !checkSections())
        return false;
    // The stayplate check applies to Ex transits alone; the others are done once their sections
    // are compatible.
    if (!m_uiConfig.GetProductsFilter().IsEx())
        return true;
    return checkStayplates();
}

bool CJBSTransit::IsFrameComplete() const
{
    return m_frame.IsDefined() && m_frame.HasMaterial();
}

bool CJBSTransit::AreAllCablesInModules() const
{
    // Compares totals, not identities: five listed cables pass with modules holding 3 and 2, and
    // fail with 3 and 1. This relies on a cable sitting in at most one module and on modules
    // holding just cables from this list. With no cables and no filled modules, 0 equals 0 and the
    // check passes.
    int carried = 0;
    for (const CJBSSealedModule* module : modules())
        carried += module->GetCables().GetCount();
    return carried == m_cables.GetCount();
}

bool CJBSTransit::areModulesPlacedInFrame() const
{
    const FrameGeometry frame(m_frame);
    // Without modules all_of is true, so an empty design passes here and is left for the fill
    // check to reject.
    const std::vector<CJBSSealedModule*> all = modules();
    return std::all_of(all.begin(), all.end(), [&](const CJBSSealedModule* module) {
        return module->IsPlaced() && module->IntersectsArea(frame.width, frame.height);
    });
}

bool CJBSTransit::IsFrameFilled() const
{
    const FrameGeometry frame(m_frame);
    const double area = frame.width * frame.height;
    // Adds up areas instead of testing positions, so it relies on the removal methods to keep
    // objects from overlapping. A 120 by 60 frame needs 7200: two 60 by 60 objects fill it, one
    // leaves 3600 open. The difference must stay below 0.5. Special positions and all object kinds
    // count, provided the object is placed and meets the frame.
    double covered = 0.0;
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        const CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (object && object->IsPlaced() && object->IntersectsArea(frame.width, frame.height))
            covered += effectiveArea(*object);
    }
    return std::abs(area) > sizeTolerance && std::abs(covered) > sizeTolerance
        && std::abs(area - covered) < 0.5;
}

bool CJBSTransit::AreSectionCableTypesCompatible() const
{
    const FrameGeometry frame(m_frame);
    CJBSSectionCablesTypes sections;
    for (const CJBSSealedModule* module : modules()) {
        if (!module->IsPlaced())
            continue;
        double x = 0.0;
        double y = 0.0;
        // The centre decides the section, so each placed module contributes its cable types to
        // exactly one section even if its edges touch a neighbour.
        module->GetCenter(x, y);
        sections.AddModule(CFrameSectionCoords(sectionIndex(x, frame.sectionWidth),
                               sectionIndex(y, frame.sectionHeight)),
            module);
    }
    return std::all_of(sections.begin(), sections.end(),
        [](const auto& section) { return section.second->AreMutuallyCompatible(); });
}

void CJBSTransit::GetCableDiameterRange(double& minimum, double& maximum) const
{
    CableDiameterRange range;
    range.add(m_cables);
    range.get(minimum, maximum, /*none=*/-1.0);
}

// The first cable speaks for the whole list when plastic is decided. A null result means there is
// nothing to judge by, either because the list is empty or because its first entry is null.
const CJBSProjectCablePipe* CJBSTransit::judgingCable() const
{
    return m_cables.GetCount() > 0 ? m_cables.GetAt(0) : nullptr;
}

// The five ids are compared as a whole, so changing any one of them makes a recorded plastic
// answer out of date. A new kind of design choice belongs here too, or IsPlastic would not notice
// it changing.
CJBSTransit::DesignChoices CJBSTransit::designChoices() const
{
    return { m_frame.GetFrameId(), m_frame.GetDraftInfoId(), m_frame.GetMaterialId(), m_configId,
             m_sleeve.GetSleeveId() };
}

bool CJBSTransit::IsPlastic() const
{
    const CJBSProjectCablePipe* judging = judgingCable();
    // The stored answer holds only while the design is the one it was recorded for. After a change
    // of frame, draft, material, configuration or sleeve, or with no record at all, the first
    // cable decides. Without cables the stored value is returned.
    if (judging && m_plasticDesign != designChoices())
        return judging->IsPlastic();
    return m_plastic;
}

void CJBSTransit::SetPlastic(bool plastic)
{
    m_plastic = plastic;
    // The record is dropped before it is renewed, so without cables it stays empty and the first
    // cable to arrive will decide.
    m_plasticDesign.reset();
    if (judgingCable())
        m_plasticDesign = designChoices();
}

void CJBSTransit::NoteDesignMadeForItsCables()
{
    if (const CJBSProjectCablePipe* judging = judgingCable())
        SetPlastic(judging->IsPlastic());
}

// Must run before the list is touched, because the first cable may change. Say a plastic pipe
// leads the list and is removed, leaving a metal cable first: the pinned answer stays plastic for
// the unchanged design, and IsDesignMadeForOtherCables can then see the mismatch.
void CJBSTransit::NoteDesignBeforeCablesChange()
{
    // Without cables the design waits for the first ones.
    if (judgingCable())
        SetPlastic(IsPlastic());
}

bool CJBSTransit::IsDesignMadeForOtherCables() const
{
    const CJBSProjectCablePipe* judging = judgingCable();
    if (!judging || IsPlastic() == judging->IsPlastic())
        return false;
    // A mismatch alone is not enough: unless at least one choice has been made, there is no design
    // that could be wrong for the cables.
    const DesignChoices choices = designChoices();
    return choices.frameId.IsValid() || choices.draftId.IsValid() || choices.materialId.IsValid()
           || choices.configId.IsValid() || choices.sleeveId.IsValid();
}

bool CJBSTransit::DropDesignMadeForOtherCables()
{
    const CJBSProjectCablePipe* judging = judgingCable();
    if (!judging || IsPlastic() == judging->IsPlastic())
        return false;
    // Must be read before the clearing below, which wipes the ids it looks at.
    const bool designed = IsDesignMadeForOtherCables();
    if (designed) {
        m_sleeve.Clear();
        m_configId.SetNull();
        m_frame.ClearFrame();
        Validate();
    }
    // Comes after the clearing so that the record is tied to the ids as they now stand. It also
    // runs when nothing was designed, so the stored answer follows the new first cable in that
    // case too.
    NoteDesignMadeForItsCables();
    return designed;
}

// An empty list is not a plastic route, and one cable, one metal pipe or one null entry is enough
// to say no.
bool CJBSTransit::RoutesPlasticPipesOnly() const
{
    if (m_cables.GetCount() == 0)
        return false;
    for (int i = 0; i < m_cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* item = m_cables.GetAt(i);
        if (!item || item->IsCable() || !item->IsPlastic())
            return false;
    }
    return true;
}

// Cables.

std::vector<CJBSSealedModule*> CJBSTransit::modules() const
{
    // The result is a copy of the pointers, so callers can loop over it while modules leave the
    // transit. A module removed on the way must not be used again through this vector.
    std::vector<CJBSSealedModule*> result;
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        if (CJBSSealedModule* module = m_sealedObjects.GetModuleAt(i))
            result.push_back(module);
    }
    return result;
}

void CJBSTransit::AddCablePipe(CJBSProjectCablePipe* cable)
{
    NoteDesignBeforeCablesChange();
    m_cables.Add(cable);
    // The cable has just been listed and not yet put in a module here, so the flag is raised
    // without recounting. MoveCables to a module comes later.
    if (!IsSpecialModulesType())
        SetStatusFlags(StatusCablesOutsideModules);
}

void CJBSTransit::RemoveCablePipe(CJBSProjectCablePipe* cable)
{
    // A null or unlisted cable gives -1 and nothing happens, so no removal record is made for it.
    const int index = cable ? m_cables.IndexOf(cable) : -1;
    if (index < 0)
        return;
    NoteDesignBeforeCablesChange();
    m_cables.RemoveRange(index, index + 1, /*bDelete=*/false);
    // The record is taken while the cable is certain to exist; CountImportResults later counts
    // these records as removals.
    m_removedCables.push_back(removedCableRecord(*cable));
    const CCablesPipes moved(cable);
    // Modules are handled after the list entry is gone. A module that is not kept leaves the
    // transit together with the cable, which is why the fill is checked afterwards.
    for (CJBSSealedModule* module : modules()) {
        if (module->ContainsCable(cable))
            MoveCables(nullptr, module, moved);
    }
    checkFill();
    // The project may delete the cable: it is not touched afterwards.
    if (m_project && cable->GetJournalId().isEmpty())
        m_project->DeleteCablePipe(cable);
}

bool CJBSTransit::ContainsCable(const CJBSProjectCablePipe* cable) const
{
    return cable && m_cables.IndexOf(cable) >= 0;
}

// An empty id never matches, otherwise cables without a journal entry would all look like the same
// one.
bool CJBSTransit::ContainsJournalId(const QString& journalId) const
{
    return !journalId.isEmpty() && FindCableByJournalId(journalId);
}

CJBSProjectCablePipe* CJBSTransit::FindCableById(const CDatabaseId& id) const
{
    for (int i = 0; i < m_cables.GetCount(); ++i) {
        CJBSProjectCablePipe* cable = m_cables.GetAt(i);
        if (cable && cable->HasId() && cable->GetId().IsEqual(id))
            return cable;
    }
    return nullptr;
}

CJBSProjectCablePipe* CJBSTransit::FindCableByJournalId(const QString& journalId) const
{
    if (journalId.isEmpty())
        return nullptr;
    return m_cables.FindByJournalId(journalId);
}

CJBSProjectCablePipe* CJBSTransit::FindSimilarFreeCable(const CJBSProjectCablePipe* cable) const
{
    if (!cable)
        return nullptr;
    for (int i = 0; i < m_cables.GetCount(); ++i) {
        CJBSProjectCablePipe* candidate = m_cables.GetAt(i);
        // Candidates without a database id or a journal id have no identity, so they are matched
        // by content, diameter compared exactly. The module search stands last and therefore runs
        // only for a candidate that matches in everything else.
        if (candidate && !candidate->HasId() && candidate->GetJournalId().isEmpty()
            && candidate->GetCablesType() == cable->GetCablesType()
            && candidate->GetCategory() == cable->GetCategory()
            && candidate->GetMark() == cable->GetMark()
            && candidate->GetDiameter() == cable->GetDiameter() && !IsCableInModules(candidate))
            return candidate;
    }
    return nullptr;
}

CJBSProjectCablePipe* CJBSTransit::FindCableNotInModules(const CJBSProjectCablePipe* cable) const
{
    if (!cable)
        return nullptr;
    CJBSProjectCablePipe* found = nullptr;
    // The strongest identity the cable has decides, with no falling back: a cable with a journal
    // id that is not found yields null even if its database id or its content would match.
    if (!cable->GetJournalId().isEmpty())
        found = FindCableByJournalId(cable->GetJournalId());
    else if (cable->HasId())
        found = FindCableById(cable->GetId());
    else
        found = FindSimilarFreeCable(cable);
    return found && !IsCableInModules(found) ? found : nullptr;
}

CJBSProjectCablePipe* CJBSTransit::ImportCablePipe(
    const CJBSProjectCablePipe* cable, CJBSSealedModule* module)
{
    // A free cable already listed is reused first; failing that, the project supplies one by
    // journal id or copies the given cable, and it is added to the list. Without a project only
    // the reuse is possible, and null may be returned.
    CJBSProjectCablePipe* own = FindCableNotInModules(cable);
    if (!own && cable && m_project) {
        if (!cable->GetJournalId().isEmpty())
            own = m_project->FindCablePipeByJournalId(cable->GetJournalId());
        if (!own)
            own = m_project->CopyNewCablePipe(cable);
        if (own)
            AddCablePipe(own);
    }
    // With a null module both ends of the move are null and MoveCables returns at once, so the
    // cable is listed but stays outside modules.
    if (own)
        MoveCables(module, nullptr, CCablesPipes(own));
    return own;
}

bool CJBSTransit::IsCableInModules(const CJBSProjectCablePipe* cable) const
{
    return FindModuleWithCable(cable) != nullptr;
}

CJBSSealedModule* CJBSTransit::FindModuleWithCable(const CJBSProjectCablePipe* cable) const
{
    for (CJBSSealedModule* module : modules()) {
        if (module->ContainsCable(cable))
            return module;
    }
    return nullptr;
}

bool CJBSTransit::IsUndesignedWithUnsupportedFilter(bool emcSupported, bool exSupported, bool fireSupported) const
{
    // Applies only while the frame has no class. For example, an EMC filter with emcSupported
    // false gives true, whatever the other two flags say.
    if (m_frame.HasClassId())
        return false;
    const CJBSProductsFilter& filter = m_uiConfig.GetProductsFilter();
    return (filter.IsEmc() && !emcSupported) || (filter.IsEx() && !exSupported)
           || (filter.IsFireResistant() && !fireSupported);
}

bool CJBSTransit::HasCableWithType() const
{
    for (int i = 0; i < m_cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = m_cables.GetAt(i);
        if (!cable)
            return false;
        if (cable->GetCablesType())
            return true;
    }
    return false;
}

// The list passed in must not be the source module's own, since that one shrinks during the loop.
// A source that is not kept leaves the transit as a whole, losing any cables not named in the
// move, so callers must not use it afterwards. Either end may be null.
void CJBSTransit::MoveCables(
    CJBSSealedModule* to, CJBSSealedModule* from, const CJBSContainer<CJBSProjectCablePipe>& cables)
{
    if (to == from)
        return;
    if (from) {
        for (int i = 0; i < cables.GetCount(); ++i)
            from->RemoveCable(cables.GetAt(i));
        if (!from->IsKept())
            RemoveSealedObject(from, /*unplaceOnly=*/true);
    }
    if (to) {
        for (int i = 0; i < cables.GetCount(); ++i)
            to->AddCable(cables.GetAt(i));
    }
}

bool CJBSTransit::RemoveUnfitCablesFromModules()
{
    bool moved = false;
    for (CJBSSealedModule* module : modules()) {
        CCablesPipes unfit;
        // Collected into a separate container first, because the move takes cables out of the
        // module and may dispose of it.
        module->CollectUnfitCables(unfit);
        if (unfit.GetCount() == 0)
            continue;
        MoveCables(nullptr, module, unfit);
        Validate();
        moved = true;
    }
    return moved;
}

CJBSTransit::CableSet CJBSTransit::ImportCablesFrom(
    const CJBSTransit& source, const MergedCables& projectCables)
{
    NoteDesignBeforeCablesChange();
    // The project has one cable per journal id for the source's cables, so a cable met for
    // the first time is listed only when it was listed before the merge, or when a cable
    // listed before shares its journal id; only then are journal ids compared.
    const CJBSTransitCablesPipes& sourceCables = source.GetCablesPipes();
    // Fixed before the loop: additions go to the end, so the first listedBefore entries remain the
    // old ones even when the set is built later, in the middle of the merge.
    const int listedBefore = m_cables.GetCount();
    std::optional<CableSet> cablesListedBefore;
    // The list's journal ids, read when first needed: those listed before the merge and those
    // of cables added since. An added cable's journal id leads every later source cable to
    // that very cable, already held, so it is never looked for here.
    std::optional<QSet<QString>> listedIds;
    const auto wasListed = [&](const CJBSProjectCablePipe* cable) {
        if (listedBefore == 0)
            return false;
        if (!cablesListedBefore) {
            cablesListedBefore.emplace();
            for (int i = 0; i < listedBefore; ++i)
                cablesListedBefore->insert(m_cables.GetAt(i));
        }
        if (cablesListedBefore->contains(cable))
            return true;
        if (!listedIds)
            listedIds = m_cables.GetJournalIds();
        return listedIds->contains(cable->GetJournalId());
    };
    CableSet held;
    held.reserve(sourceCables.GetCount());
    for (int i = 0; i < sourceCables.GetCount(); ++i) {
        const CJBSProjectCablePipe* sourceCable = sourceCables.GetAt(i);
        CJBSProjectCablePipe* cable = sourceCable ? projectCables.OwnOf(*sourceCable) : nullptr;
        if (!cable)
            continue;
        // Growth of the set shows a first meeting. If two source cables lead to the same project
        // cable, the second insert leaves the size unchanged and the cable is not listed twice.
        const qsizetype heldBefore = held.size();
        held.insert(cable);
        if (held.size() > heldBefore && !wasListed(cable)) {
            m_cables.Add(cable);
            m_takenInByImport.insert(cable->GetJournalId());
            // A cable the project held before comes from another transit, or onto a route.
            if (!cable->IsNew())
                cable->SetImportFlags(CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportMoved);
        }
        // A transit created by the import is never also marked as changed. An existing one is
        // marked when its list has outgrown the count before the import, or when a cable is
        // pending or changed.
        const bool created = m_importConfig.IsCreatedByImport();
        if (created || m_cables.GetCount() > m_importConfig.GetCablesBeforeImport()
            || cable->IsPending() || cable->IsChanged())
            m_importConfig.SetChangedByImport(!created);
        // Cleared only now, because the test above still needs the pending state.
        cable->ClearImportFlags(CJBSProjectCablePipe::ImportPending);
    }
    return held;
}

void CJBSTransit::CountImportResults(int listedBefore, int removedBefore)
{
    int changed = 0;
    int incomplete = 0;
    for (int i = 0; i < m_cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = m_cables.GetAt(i);
        if (!cable)
            continue;
        // Cables taken in by this import already count as added, so they are left out of the
        // changed ones.
        if (cable->IsChanged() && !WasTakenInByImport(cable->GetJournalId()))
            ++changed;
        // Only cables touched by the import are judged; a diameter of practically zero means it is
        // still to be filled in.
        if ((cable->GetImportFlags() & CJBSProjectCablePipe::ImportTouched)
            && std::abs(cable->GetDiameter()) < 1e-6)
            ++incomplete;
    }
    const int removed = static_cast<int>(m_removedCables.size());
    auto& counters = m_importConfig.GetCounters();
    // Cables before plus added minus removed equals cables after. Say 10 are listed with 1 removed
    // earlier, then 3 arrive and 2 more go: before is 11, removed 3, after 11, and added is 11 + 3
    // - 10 - 1 = 3.
    counters[CJBSImportTransitConfig::CablesBefore] = listedBefore + removedBefore;
    counters[CJBSImportTransitConfig::CablesAdded]
        = m_cables.GetCount() + removed - listedBefore - removedBefore;
    counters[CJBSImportTransitConfig::CablesRemoved] = removed;
    counters[CJBSImportTransitConfig::CablesChanged] = changed;
    counters[CJBSImportTransitConfig::CablesIncomplete] = incomplete;
    counters[CJBSImportTransitConfig::CablesAfter] = m_cables.GetCount();
}

void CJBSTransit::RemoveCablesNotIn(const CJBSTransit& other, const CableSet& held)
{
    std::optional<QSet<QString>> kept;
    // Runs from the end because RemoveCablePipe shortens the list. Cables in the held set are
    // settled at once; the other transit's journal ids are read only when a cable outside the set
    // turns up.
    for (int i = m_cables.GetCount() - 1; i >= 0; --i) {
        CJBSProjectCablePipe* cable = m_cables.GetAt(i);
        if (!cable || held.contains(cable))
            continue;
        if (!kept)
            kept = other.GetCablesPipes().GetJournalIds();
        if (!kept->contains(cable->GetJournalId())) {
            // The journal keeps the cable, on another route.
            cable->SetImportFlags(CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportMoved);
            // Must come after the flags are set, since the project may delete the cable during
            // this call.
            RemoveCablePipe(cable);
        }
    }
}

// Call it once the results are counted: the removal records and the taken-in journal ids both feed
// CountImportResults.
void CJBSTransit::ClearImportRecords()
{
    m_removedCables.clear();
    m_takenInByImport.clear();
}

// Sealed objects.

CJBSSealedModule* CJBSTransit::NewSealedModule(CDatabaseId componentId, bool add)
{
    auto* module = new CJBSSealedModule(this);
    module->SetComponentId(componentId);
    // Without adding, the caller owns the module until it is listed, for example through
    // AddSealedObjectIfMissing.
    if (add)
        m_sealedObjects.Add(module);
    return module;
}

void CJBSTransit::disposeSealedObjectAt(int index)
{
    CJBSSealedObject* object = m_sealedObjects.GetAt(index);
    // The object leaves the list before it is disposed of, so neither a deleted object nor one
    // handed to the observer can be reached through the transit.
    m_sealedObjects.RemoveRange(index, index + 1, /*bDelete=*/false);
    disposeSealedObject(object);
}

void CJBSTransit::disposeSealedObject(CJBSSealedObject* object)
{
    // With an observer the object is handed over and not deleted here. A transit in a project uses
    // the project's observer alone: if the project has none, the object is deleted even if the
    // transit has its own.
    if (CJBSEntitiesObserver* observer = m_project ? m_project->GetObserver() : GetObserver())
        observer->OnSealedObjectRemoved(object);
    else
        delete object;
}

int CJBSTransit::RemoveSealedObject(CJBSSealedObject* object, bool unplaceOnly)
{
    // An object the transit does not hold is not its to hand over or delete.
    const int index = object ? m_sealedObjects.IndexOf(object) : -1;
    if (index < 0)
        return 0;
    auto* module = dynamic_cast<CJBSSealedModule*>(object);
    // A kept module is never taken off the list; it can just lose its position, and it holds on to
    // its cables.
    if (module && module->IsKept()) {
        if (unplaceOnly)
            module->ClearPosition();
        if (!IsSpecialModulesType())
            SetStatusFlags(StatusModulesUnplaced);
        return 1;
    }
    // Emptied before it is disposed of, so a module that an observer goes on holding no longer
    // refers to the cables.
    if (module)
        module->ClearCables();
    disposeSealedObjectAt(index);
    if (!IsSpecialModulesType())
        checkCablesFillSections();
    return 1;
}

void CJBSTransit::RemoveAllSealedObjects(bool unplaceOnly)
{
    // Going backwards keeps the remaining indexes valid as entries go. Kept modules and null
    // entries are still in the list afterwards.
    for (int i = m_sealedObjects.GetCount() - 1; i >= 0; --i)
        RemoveSealedObject(m_sealedObjects.GetAt(i), unplaceOnly);
}

bool CJBSTransit::RemoveObjectIfFree(CJBSSealedObject* object)
{
    if (!object)
        return false;
    // Cover plates and modules that are not kept qualify; compression units never do.
    const bool free = object->GetKind() == CJBSSealedObject::KindCoverPlate
        || (object->GetKind() == CJBSSealedObject::KindModule && !object->IsKept());
    if (!free || RemoveSealedObject(object, /*unplaceOnly=*/true) != 1)
        return false;
    // Repeated on purpose: the checks inside RemoveSealedObject stop before the fill when cables
    // lie outside modules, and are skipped for special types.
    checkFill();
    return true;
}

CJBSSealedObject* CJBSTransit::AddCompressionUnit(CDatabaseId componentId, double width,
    double height, double x, double y, double weight, const QString& image, int specialPos)
{
    auto* unit = new CJBSSealedObject(CJBSSealedObject::KindCompressionUnit);
    unit->SetSpecialPos(specialPos);
    unit->SetComponentId(componentId);
    unit->SetExternalSize(width, height);
    unit->SetImage(image);
    unit->SetWeight(weight);
    unit->SetPosition(x, y);
    // From here the transit owns the unit, and the returned pointer is just for further setup. No
    // check runs, so the fill status is not refreshed by this call.
    m_sealedObjects.Add(unit);
    return unit;
}

void CJBSTransit::SetupSealedObject(
    bool add, const QString& image, double width, double height, CJBSSealedObject* object)
{
    if (!object)
        return;
    // Pass add only for an object not yet listed. A second entry would count its area twice and
    // have it deleted twice when the contents are released.
    if (add)
        m_sealedObjects.Add(object);
    object->SetImage(image);
    object->SetExternalSize(width, height);
}

void CJBSTransit::AddSealedObjectIfMissing(CJBSSealedObject* object)
{
    if (object && m_sealedObjects.IndexOf(object) < 0)
        m_sealedObjects.Add(object);
}

bool CJBSTransit::HasModuleLargerThan(double width, double height) const
{
    if (IsSpecialModulesType())
        return false;
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        const CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (!object)
            return false;
        const auto* module = dynamic_cast<const CJBSSealedModule*>(object);
        if (!module || module->IsEmpty())
            continue;
        double moduleWidth = 0.0;
        double moduleHeight = 0.0;
        module->GetExternalSize(moduleWidth, moduleHeight);
        // Either side is enough, and the sides are not swapped: a 60 by 30 module counts as larger
        // than 40 by 40 because of its width. Empty modules have been skipped already.
        if (moduleWidth - width > sizeTolerance || moduleHeight - height > sizeTolerance)
            return true;
    }
    return false;
}

double CJBSTransit::GetUsedModuleArea() const
{
    double area = 0.0;
    for (const CJBSSealedModule* module : modules()) {
        // Skipping modules without places also prevents a division by zero below.
        if (!module->IsKept() || module->GetCablesPlacesNum() == 0)
            continue;
        double width = 0.0;
        double height = 0.0;
        module->GetExternalSize(width, height);
        // A 60 by 60 module with 3 of its 4 places taken counts 3600 * 3 / 4 = 2700. The product
        // starts with doubles, so the share is not cut off by integer division.
        area += width * height * module->GetCables().GetCount() / module->GetCablesPlacesNum();
    }
    return area;
}

int CJBSTransit::CountPlacedCoverPlates() const
{
    int count = 0;
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        const CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (object && object->GetKind() == CJBSSealedObject::KindCoverPlate && object->IsPlaced())
            ++count;
    }
    return count;
}

void CJBSTransit::DeselectAll()
{
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        if (CJBSSealedObject* object = m_sealedObjects.GetAt(i))
            object->SetSelected(false);
    }
}

void CJBSTransit::RemoveObjectsInRect(const PlanRect& rect)
{
    for (int i = m_sealedObjects.GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (!object || !object->IsPlaced() || object->HasSpecialPos()
            || !PlanRectIntersect(object->GetBoundingRect(), rect))
            continue;
        // Everything hit loses its position, but only what is not a kept module is also disposed
        // of. Objects with a special position are passed over above.
        object->ClearPosition();
        if (object->GetKind() != CJBSSealedObject::KindModule || !object->IsKept())
            disposeSealedObjectAt(i);
    }
    checkCablesFillSections();
}

// A unit has to lie wholly inside the rectangle; one that merely overlaps stays. The returned
// value tells whether the frame is filled afterwards, not whether anything was removed.
bool CJBSTransit::RemoveCompressionUnitsInside(const PlanRect& rect)
{
    for (int i = m_sealedObjects.GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (!object || object->GetKind() != CJBSSealedObject::KindCompressionUnit
            || !object->IsPlaced() || !rect.contains(object->GetBoundingRect()))
            continue;
        object->ClearPosition();
        disposeSealedObjectAt(i);
    }
    return checkFill();
}

void CJBSTransit::removeIntersecting(const PlanRect& rect, bool modules)
{
    for (int i = m_sealedObjects.GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        // Comparing the two truth values lets one loop serve both groups. Inside this method the
        // name modules means the parameter, not the method that lists modules.
        if (object && (object->GetKind() == CJBSSealedObject::KindModule) == modules
            && !object->HasSpecialPos() && PlanRectIntersect(object->GetBoundingRect(), rect))
            RemoveSealedObject(object, /*unplaceOnly=*/true);
    }
}

// An object is removed if it covers part of the module outside its exclusion. With 400 of overlap
// on the bounds and 400 on the exclusion it stays; with 400 and 300, a part of 100 lies on the
// module's body and it goes. When modules are the target, a module already listed and placed is
// compared with itself as well.
void CJBSTransit::removeOverlapping(const CJBSSealedModule* module, bool modules)
{
    if (!module)
        return;
    const PlanRect moduleBounds = module->GetBoundingRect();
    const PlanRect moduleExclusion = module->GetRect();
    for (int i = m_sealedObjects.GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (!object || (object->GetKind() == CJBSSealedObject::KindModule) != modules
            || object->HasSpecialPos())
            continue;
        const PlanRect bounds = object->GetBoundingRect();
        if (PlanRectOverlapArea(bounds, moduleBounds)
            != PlanRectOverlapArea(bounds, moduleExclusion))
            RemoveSealedObject(object, /*unplaceOnly=*/true);
    }
}

void CJBSTransit::RemoveNonModulesIntersecting(const PlanRect& rect)
{
    removeIntersecting(rect, /*modules=*/false);
}

void CJBSTransit::RemoveNonModulesOverlapping(const CJBSSealedModule* module)
{
    removeOverlapping(module, /*modules=*/false);
}

void CJBSTransit::RemoveModulesInRect(const PlanRect& rect)
{
    removeIntersecting(rect, /*modules=*/true);
}

void CJBSTransit::RemoveModulesOverlapping(const CJBSSealedModule* module)
{
    removeOverlapping(module, /*modules=*/true);
}

void CJBSTransit::RemoveInvalidPlacements()
{
    const FrameGeometry frame(m_frame);
    for (int i = m_sealedObjects.GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        if (!object)
            continue;
        // What survives is a module without a special position that stays within one section and
        // meets the frame; other kinds of object go regardless of where they lie. Kept modules
        // just lose their position.
        if (object->HasSpecialPos() || object->GetKind() != CJBSSealedObject::KindModule
            || CrossesSectionBoundary(object->GetBoundingRect())
            || !object->IntersectsArea(frame.width, frame.height))
            RemoveSealedObject(object, /*unplaceOnly=*/true);
    }
}

bool CJBSTransit::CrossesSectionBoundary(const PlanRect& rect) const
{
    const FrameGeometry frame(m_frame);
    const int xLow = std::min(rect.left, rect.right);
    const int xHigh = std::max(rect.left, rect.right);
    const int yLow = std::min(rect.top, rect.bottom);
    const int yHigh = std::max(rect.top, rect.bottom);
    // A rectangle wholly outside the frame, or merely touching its edge, crosses nothing.
    // RemoveInvalidPlacements therefore needs its separate test against the frame area.
    if (xHigh <= 0 || yHigh <= 0 || xLow >= frame.width || yLow >= frame.height)
        return false;
    // The axes treat the upper edge differently. With a section size of 59.5, an object from 0 to
    // 60 stays in one section across, as 59 / 59.5 is below 1, but spans two in height, as 60 /
    // 59.5 is above 1 and not on a boundary.
    return spansSections(xLow, xHigh, frame.sectionWidth, /*onlyOnBoundary=*/false)
        || spansSections(yLow, yHigh, frame.sectionHeight, /*onlyOnBoundary=*/true);
}

void CJBSTransit::ClearDesign()
{
    // Every object in one pass and the transit checked once after it: removed one by one, each
    // removal would look the object up and check the whole transit again.
    const bool wasSpecial = IsSpecialModulesType();
    bool unplaced = false;
    std::vector<CJBSSealedObject*> kept;
    std::vector<CJBSSealedObject*> removed;
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        CJBSSealedObject* object = m_sealedObjects.GetAt(i);
        auto* module = dynamic_cast<CJBSSealedModule*>(object);
        if (module)
            module->ClearCables();
        // Null entries stay where they are; a selected module stays, empty and unplaced. Its
        // position is cleared without checking the transit, which is checked once below: a
        // module's own ClearPosition checks the whole transit, and did so for every module
        // that held cables, each one removed right after.
        const bool selected = module && module->IsKept();
        if (selected) {
            module->CJBSSealedObject::ClearPosition();
            unplaced = true;
        }
        if (!object || selected)
            kept.push_back(object);
        else
            removed.push_back(object);
    }
    // The list is rebuilt from the survivors in their old order before anything is disposed of, so
    // an observer called below no longer finds the removed objects in it.
    m_sealedObjects.RemoveAll(/*bDelete=*/false);
    for (CJBSSealedObject* object : kept)
        m_sealedObjects.Add(object);
    for (auto object = removed.rbegin(); object != removed.rend(); ++object)
        disposeSealedObject(*object);
    // The resets come before the final checks, which read the frame and the module type. Unplaced
    // modules are judged by the type held before the reset, the remaining checks by the type after
    // it.
    m_frame.Reset();
    m_installation.Reset();
    m_modulesType = 0;
    if (unplaced && !wasSpecial)
        SetStatusFlags(StatusModulesUnplaced);
    if (!removed.empty() && !IsSpecialModulesType())
        checkCablesFillSections();
}

void CJBSTransit::DropFrame(bool withClass)
{
    // Runs while the old module type still applies. Unlike ClearDesign it leaves kept modules
    // their cables.
    RemoveAllSealedObjects(/*unplaceOnly=*/true);
    m_configId.SetNull();
    if (withClass) {
        m_frame.Reset();
        m_installation.Reset();
        m_modulesType = 0;
    } else {
        // Without the class flag, the installation and the module type stay as they are, ready for
        // another frame.
        m_frame.ClearFrame();
    }
    // Recomputes the status from zero, replacing the bits that the removals above left behind.
    Validate();
}

// The modules stay in the transit and the cables stay in its list; only the link between them is
// cut.
void CJBSTransit::EmptyUnkeptModules()
{
    for (int i = 0; i < m_sealedObjects.GetCount(); ++i) {
        auto* module = dynamic_cast<CJBSSealedModule*>(m_sealedObjects.GetAt(i));
        if (module && !module->IsKept() && !module->IsEmpty())
            module->ClearCables();
    }
}

std::unique_ptr<CJBSTransit> CJBSTransit::CloneForTrial() const
{
    // The clone has no project, so removing a cable from it cannot lead to the project deleting a
    // cable the original still uses.
    auto clone = std::make_unique<CJBSTransit>();
    clone->m_uiConfig.CopyFrom(m_uiConfig);
    clone->m_frame.CopyFrom(m_frame);
    for (const CJBSSealedModule* module : modules()) {
        // Modules alone are copied, without position or kept state; cover plates and compression
        // units are left out, so the trial starts from an unplaced layout.
        CJBSSealedModule* copy = clone->NewSealedModule(module->GetComponentId(), /*add=*/true);
        double width = 0.0;
        double height = 0.0;
        module->GetExternalSize(width, height);
        copy->SetExternalSize(width, height);
        copy->SetName(module->GetName());
        copy->SetWoc(module->IsWoc());
        const CJBSTransitCablesPipes& cables = module->GetCables();
        for (int i = 0; i < cables.GetCount(); ++i) {
            copy->AddCable(cables.GetAt(i));
            // The same cable objects are listed, not copies, so they must outlive the clone.
            // Cables outside modules are not taken over, which makes the clone's list match what
            // its modules carry from the start.
            clone->m_cables.Add(cables.GetAt(i));
        }
    }
    return clone;
}
