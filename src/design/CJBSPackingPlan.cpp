/*
 * Picks the modules that close gaps in a transit's packing and answers questions about the frame's
 * geometry, such as its packing size, its sections and where an object lies in the frame. The
 * filler search relies on the groups gathered by CollectModuleGroups and on the size then taken by
 * FindLargestModuleSize, so these two come first, in that order. Catalogue sets, rows and choices
 * are kept in maps and reused while a CatalogueRun lives; outside one they are read afresh at each
 * call. Without a transit the queries answer with null, false, zero or an invalid id.
 */
#include "design/CJBSPackingPlan.h"

#include "catalogue/CSealingModules.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <cmath>

namespace {

// A side below this counts as no size, and two heights no further apart than this count as equal.
constexpr double sizeEpsilon = 1e-6;
constexpr double sectionEpsilon = 1e-5;
/// A gap a spare module would leave must be wider than this.
constexpr double narrowestStrip = 19.999999;

// Cuts to hundredths instead of rounding, so that a limit taken from a size does not come out
// larger than the size: 12.349 gives 12.34.
double truncatedSize(double value)
{
    return std::trunc(value * 100) / 100;
}

// A side that is not a number fails its comparison, so such a size has no area either.
bool hasArea(double width, double height)
{
    return width >= sizeEpsilon && height >= sizeEpsilon;
}

/// Whether `value` lies on a section boundary of step `step`: at 0, or within less than 1 of
/// a positive whole multiple of the step. A step below 1 has no boundary but 0.
bool isOnSectionBoundary(double value, double step)
{
    if (value == 0.0)
        return true;
    if (value < 0.0 || step < 1.0)
        return false;
    // Rounding finds the nearest boundary on either side: with a step of 60, 119.2 gives 2 and
    // lies 0.8 from 120, so it counts. The floor of 1 keeps small values from matching 0: 0.5 is
    // measured against 60 and does not count.
    const double multiple = std::max(1.0, std::round(value / step));
    return std::abs(value - multiple * step) < 1.0;
}

/// Whether `rect` reaches into the packing area of `width` x `height`.
bool reachesInto(const PlanRect& rect, double width, double height)
{
    // The comparisons are strict, so a rectangle that only touches an edge from outside does not
    // reach in. The top is the larger y.
    return rect.right > 0 && rect.top > 0 && rect.left < width && rect.bottom < height;
}

// Rebuilds the collection from the kept modules among `objects`. On false it holds only the
// modules added so far, unsorted, and must not be used as a full result.
template <class Less>
bool collectInto(const CJBSContainer<CJBSSealedObject>& objects,
    CJBSSealedModulesGroupsCollection<Less>& collection)
{
    if (!collection.IsEmpty())
        collection.Clear();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CJBSSealedObject* object = objects.GetAt(i);
        auto* module = dynamic_cast<CJBSSealedModule*>(object);
        // A null entry makes the cast give null, so it is passed over before GetKind is called on
        // it.
        if (!module || object->GetKind() != CJBSSealedObject::KindModule || !module->IsKept())
            continue;
        if (!CJBSPackingPlan::AddModuleToGroups(collection, module))
            return false;
    }
    collection.SortDescending();
    return true;
}

} // namespace

bool CollectModuleGroupsByDiameter(const CJBSContainer<CJBSSealedObject>& objects,
    CJBSSealedModulesGroupsCollection<lessSizeIdDiam>& collection)
{
    return collectInto(objects, collection);
}

CJBSPackingPlan::CJBSPackingPlan(CDRNStorage* database)
    : m_database(database)
{
}

CJBSPackingPlan::CJBSPackingPlan(CJBSTransit* transit, CDRNStorage* database)
    : m_database(database)
    , m_transit(transit)
{
}

CJBSPackingPlan::~CJBSPackingPlan()
{
    m_sectionCablesTypes.Clear();
    m_groupsBySize.Clear();
    m_groupsByType.Clear();
}

// No transit means no modules: the collection is emptied, so no groups of earlier modules stay
// behind, and that counts as success.
template <class Less>
bool CJBSPackingPlan::collectGroups(CJBSSealedModulesGroupsCollection<Less>& collection)
{
    if (!m_transit) {
        collection.Clear();
        return true;
    }
    return collectInto(m_transit->GetSealedObjects(), collection);
}

// Fills only the collection that m_byType selects. After a change of m_byType the groups have to
// be collected again, since FindFillerModuleId looks at the other collection from then on.
bool CJBSPackingPlan::CollectModuleGroups()
{
    return m_byType ? collectGroups(m_groupsByType) : collectGroups(m_groupsBySize);
}

// Takes width and height together from one group, the last one that exceeds the size held so far
// on either side. It is therefore not the maximum of each side: 60 x 30 followed by 30 x 60 leaves
// 30 x 60. With no groups both are 0.
void CJBSPackingPlan::FindLargestModuleSize()
{
    m_largestModuleWidth = 0.0;
    m_largestModuleHeight = 0.0;
    forEachActiveGroup([this](const CJBSSealedModulesGroup&, const auto& key) {
        if (key.width > m_largestModuleWidth || key.height > m_largestModuleHeight) {
            m_largestModuleWidth = truncatedSize(key.width);
            m_largestModuleHeight = truncatedSize(key.height);
        }
    });
}

void CJBSPackingPlan::GetLargestModuleSize(double& width, double& height) const
{
    width = m_largestModuleWidth;
    height = m_largestModuleHeight;
}

// Filler and spare modules.

long CJBSPackingPlan::emcType() const
{
    return m_transit ? m_transit->GetUIConfig().GetProductsFilter().GetEmcType() : 0;
}

bool CJBSPackingPlan::isEx() const
{
    return m_transit && m_transit->GetUIConfig().GetProductsFilter().IsEx();
}

// Tries three sources in turn: a type already among the groups, a row of the spare set, and last a
// solid filler. A nonzero m_solid goes straight to the fillers. Null means nothing fitted or a set
// could not be opened; if that is the spare set, the fillers are not tried. With `add` false the
// module is not left among the transit's objects.
CJBSSealedModule* CJBSPackingPlan::CreateFillerModule(
    double width, double height, bool exactHeight, bool add)
{
    if (!m_transit)
        return nullptr;
    bool rotated = false;
    if (m_solid == 0) {
        CDatabaseId id = FindSpareModuleType(width, height, exactHeight);
        CSealingModules* spares = spareModules();
        if (!spares)
            return nullptr;
        // The group search does not touch `rotated`, so a module is turned only when the catalogue
        // search matched it with its sides swapped.
        if (!id.IsValid())
            id = FindFillerModuleId(width, height, *spares, /*solid=*/false, rotated);
        if (id.IsValid()) {
            if (CJBSSealedModule* module = makeModule(id, *spares, add)) {
                if (rotated)
                    module->Rotate();
                return module;
            }
        }
    }
    // Also reached when a spare type was found but makeModule could not make a usable module of
    // it.
    CSealingModules* fillers = fillerModules(/*noSpecial=*/true);
    if (!fillers)
        return nullptr;
    const CDatabaseId id = FindFillerModuleId(width, height, *fillers, /*solid=*/true, rotated);
    return id.IsValid() ? makeModule(id, *fillers, add) : nullptr;
}

// Needs a transit, which CreateFillerModule has checked. The module is created first and then
// filled from its catalogue row, so one that turns out unusable has to be taken back, out of the
// transit's objects too if it was added.
CJBSSealedModule* CJBSPackingPlan::makeModule(const CDatabaseId& id, CSealingModules& set, bool add)
{
    CJBSSealedModule* module = m_transit->NewSealedModule(id, add);
    if (!module)
        return nullptr;
    double width = 0.0;
    double height = 0.0;
    const CatalogueModule* row = catalogueModule(id, set);
    const bool read = row && applyCatalogueModule(*module, *row);
    module->GetExternalSize(width, height);
    // A module without area would never close a gap, and a fill asking again and again for
    // one could not end.
    if (read && hasArea(width, height))
        return module;
    discardModule(module, add);
    return nullptr;
}

// Keeps rows by set, id and isEx, because the same id is read differently with another isEx.
// Outside a run the map is emptied at each call, so the returned pointer holds only until the next
// one.
const CatalogueModule* CJBSPackingPlan::catalogueModule(const CDatabaseId& id, CSealingModules& set)
{
    const std::tuple<const CSealingModules*, int, bool> key(&set, id.GetValue(), isEx());
    if (m_catalogueRuns == 0)
        m_catalogueModules.clear();
    auto kept = m_catalogueModules.find(key);
    // A failed read is kept as well, as an empty entry, so a row that cannot be read is not asked
    // for again during the run.
    if (kept == m_catalogueModules.end())
        kept = m_catalogueModules.emplace(key, readCatalogueModule(set, id, isEx())).first;
    return kept->second ? &*kept->second : nullptr;
}

// A module in the transit's list must go through RemoveRange, which takes it out and deletes it; a
// plain delete would leave a dangling pointer in the list. One that is not in the list is deleted
// here.
void CJBSPackingPlan::discardModule(CJBSSealedModule* module, bool added)
{
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    const int index = added ? objects.IndexOf(module) : -1;
    if (index >= 0)
        objects.RemoveRange(index, index + 1, /*bDelete=*/true);
    else
        delete module;
}

// Looks for a type already in use that fits the gap, preferring the tallest. With `exactHeight`
// the group has to be as high as the gap.
CDatabaseId CJBSPackingPlan::FindSpareModuleType(double width, double height, bool exactHeight)
{
    if (!m_transit)
        return CDatabaseId();
    double bestWidth = 0.0;
    double bestHeight = 0.0;
    CDatabaseId bestId;
    forEachActiveGroup([&](const CJBSSealedModulesGroup& group, const auto& key) {
        const double groupWidth = key.width;
        const double groupHeight = key.height;
        if (!hasArea(groupWidth, groupHeight))
            return;
        // What remains beside or above the module must be nothing or wider than narrowestStrip. In
        // a gap 60 high, a module of 40 leaves 20 and passes, while one of 45 leaves 15 and is
        // refused. A negative remainder means the module is too large.
        const double dh = height - groupHeight;
        const double dw = width - groupWidth;
        if (dh <= -sizeEpsilon || dw <= -sizeEpsilon)
            return;
        if ((dh > 0 && dh <= narrowestStrip) || (dw > 0 && dw <= narrowestStrip))
            return;
        if (exactHeight && std::abs(dh) > sizeEpsilon)
            return;
        // Once a size is taken, only a greater height replaces it; at equal height the group
        // visited first stays, whatever its width.
        const bool nothingTaken = bestWidth <= sizeEpsilon || bestHeight <= sizeEpsilon;
        if (!nothingTaken && groupHeight - bestHeight <= sizeEpsilon)
            return;
        bestWidth = truncatedSize(groupWidth);
        bestHeight = truncatedSize(groupHeight);
        const CJBSSealedModule* first = group.GetAt(0);
        if (first && !first->IsWoc())
            bestId = key.typeId;
    });
    return bestId;
}

// Looks up the filler choice for a size, searching the set only when this size has not been asked
// for before in the run. `rotated` is kept with the id, since a choice reused without it would be
// placed unturned.
CDatabaseId CJBSPackingPlan::FindFillerModuleId(
    double width, double height, CSealingModules& set, bool solid, bool& rotated)
{
    double searchWidth = width;
    double searchHeight = height;
    const bool hasGroups = m_byType ? !m_groupsByType.IsEmpty() : !m_groupsBySize.IsEmpty();
    // Spare modules are searched no larger than the largest module in use. With a largest module
    // of 60 x 60, a gap of 100 x 40 is searched as 60 x 40. Solid fillers are searched at the full
    // size of the gap.
    if (m_transit && !solid && hasGroups
        && (width > m_largestModuleWidth || height > m_largestModuleHeight)) {
        searchWidth = truncatedSize(std::min(width, m_largestModuleWidth));
        searchHeight = truncatedSize(std::min(height, m_largestModuleHeight));
    }
    // A size that is not a number orders with nothing and is never kept.
    if (std::isnan(searchWidth) || std::isnan(searchHeight))
        return findFillerRow(searchWidth, searchHeight, set, solid, rotated);
    const std::tuple<const CSealingModules*, double, double, bool> key(&set, searchWidth, searchHeight, solid);
    if (m_catalogueRuns == 0)
        m_fillerChoices.clear();
    auto kept = m_fillerChoices.find(key);
    if (kept == m_fillerChoices.end()) {
        FillerChoice choice;
        // An invalid id is kept too, so a size that has no filler is searched only once in a run.
        choice.id = findFillerRow(searchWidth, searchHeight, set, solid, choice.rotated);
        kept = m_fillerChoices.emplace(key, choice).first;
    }
    rotated = kept->second.rotated;
    return kept->second.id;
}

// Goes from the closest match to the loosest: the exact size, the exact size with sides swapped,
// the same height, then anything that fits. Solid fillers are not tried with sides swapped. The id
// is read from the row the last successful search left current, so no other search on the set may
// come between.
CDatabaseId CJBSPackingPlan::findFillerRow(double width, double height, CSealingModules& set, bool solid, bool& rotated)
{
    rotated = false;
    const QString anyName;
    bool found = set.FindLastExactSize(width, height, anyName, /*rotated=*/false);
    if (!found && !solid) {
        found = set.FindLastExactSize(width, height, anyName, /*rotated=*/true);
        rotated = found;
    }
    if (!found)
        found = set.FindLastSameHeight(width, height, anyName);
    double fittingWidth = width;
    double fittingHeight = height;
    if (!found)
        found = set.FindLastFitting(fittingWidth, fittingHeight, anyName);
    double rowWidth = 0.0;
    double rowHeight = 0.0;
    if (!found || !set.GetExternalXY(rowWidth, rowHeight, CDatabaseId())
        || !hasArea(rowWidth, rowHeight)) {
        // The swapped search may already have set this, and a refused row must not leave it true.
        rotated = false;
        return CDatabaseId();
    }
    return set.GetSealingModuleId();
}

// Differs from OpenModulesForClass only in asking for plain modules alone. Both need the frame's
// class id.
bool CJBSPackingPlan::OpenSpareModules(CSealingModules& set)
{
    if (!m_transit || !m_transit->GetSealedFrame().HasClassId())
        return false;
    return set.OpenForCable(
        m_transit->GetSealedFrame().GetClassId(), 0, 0, /*plainOnly=*/true, emcType());
}

bool CJBSPackingPlan::OpenModulesForClass(CSealingModules& set)
{
    if (!m_transit || !m_transit->GetSealedFrame().HasClassId())
        return false;
    return set.OpenForCable(
        m_transit->GetSealedFrame().GetClassId(), 0, 0, /*plainOnly=*/false, emcType());
}

bool CJBSPackingPlan::OpenFillerModules(CSealingModules& set, bool noSpecial)
{
    if (!m_transit)
        return false;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // Either id is enough to look fillers up; with neither there is nothing to select by.
    if (!frame.GetFrameId().IsValid() && !frame.HasClassId())
        return false;
    return set.OpenFillersForFrame(frame.GetFrameId(), frame.GetClassId(), emcType(), noSpecial);
}

// Runs may nest, so they are counted. The run holds a reference to the plan and has to end before
// it.
CJBSPackingPlan::CatalogueRun::CatalogueRun(CJBSPackingPlan& plan)
    : m_plan(plan)
{
    ++m_plan.m_catalogueRuns;
}

// Only the end of the outermost run empties the maps, and set pointers handed out during it die
// here. Modules and filler choices are keyed by a set's address, so they must go along with the
// sets: a later set at the same address would otherwise be given their entries.
CJBSPackingPlan::CatalogueRun::~CatalogueRun()
{
    if (--m_plan.m_catalogueRuns > 0)
        return;
    m_plan.m_frameGeometries.clear();
    m_plan.m_spareSets.clear();
    m_plan.m_classSets.clear();
    m_plan.m_fillerSets.clear();
    m_plan.m_draftSets.clear();
    m_plan.m_catalogueModules.clear();
    m_plan.m_fillerChoices.clear();
}

// Gives the set kept under `key`, opening one when there is none or no run is active. A set is
// stored only once it has opened, so a failed open is tried again at the next call. Outside a run
// a successful call replaces the kept set, which ends pointers from earlier calls with that key.
template <class Set, class Key, class Open>
Set* CJBSPackingPlan::keptSet(std::map<Key, std::unique_ptr<Set>>& sets, const Key& key, Open open)
{
    std::unique_ptr<Set>& kept = sets[key];
    if (!kept || m_catalogueRuns == 0) {
        auto set = std::make_unique<Set>(m_database);
        if (!open(*set))
            return nullptr;
        kept = std::move(set);
    }
    return kept.get();
}

CSealingModules* CJBSPackingPlan::spareModules()
{
    if (!m_transit)
        return nullptr;
    const std::tuple<int, long> key(m_transit->GetSealedFrame().GetClassId().GetValue(), emcType());
    return keptSet(
        m_spareSets, key, [this](CSealingModules& set) { return OpenSpareModules(set); });
}

CSealingModules* CJBSPackingPlan::classModules()
{
    if (!m_transit)
        return nullptr;
    const std::tuple<int, long> key(m_transit->GetSealedFrame().GetClassId().GetValue(), emcType());
    return keptSet(
        m_classSets, key, [this](CSealingModules& set) { return OpenModulesForClass(set); });
}

CSealingModules* CJBSPackingPlan::fillerModules(bool noSpecial)
{
    if (!m_transit)
        return nullptr;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // The key holds everything OpenFillerModules selects by. A new condition there needs a place
    // here, or a set opened under another condition would be returned.
    const std::tuple<int, int, long, bool> key(
        frame.GetFrameId().GetValue(), frame.GetClassId().GetValue(), emcType(), noSpecial);
    return keptSet(m_fillerSets, key,
        [this, noSpecial](CSealingModules& set) { return OpenFillerModules(set, noSpecial); });
}

// Frame geometry.

bool CJBSPackingPlan::hasDefinedFrame() const
{
    return m_transit && m_transit->GetSealedFrame().IsDefined();
}

bool CJBSPackingPlan::OpenTechnicalInfo(CTechnicalInfo& set)
{
    if (!m_transit)
        return false;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (set.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId()))
        return true;
    set.Close();
    return false;
}

CTechnicalInfo* CJBSPackingPlan::draftRows()
{
    if (!m_transit)
        return nullptr;
    return keptSet(m_draftSets, frameGeometryKey(m_transit->GetSealedFrame()),
        [this](CTechnicalInfo& set) { return OpenTechnicalInfo(set); });
}

// The draft queries below come through here, so an undefined frame gives them null before the
// database is asked.
CTechnicalInfo* CJBSPackingPlan::openDraft()
{
    return hasDefinedFrame() ? draftRows() : nullptr;
}

// Fills in an incomplete frame first, which changes the transit's own frame and not just the
// result. True says that the frame has its ids, not that the size is above 0; GetSectionOfRect
// tests that itself.
bool CJBSPackingPlan::GetSectionSize(double& width, double& height)
{
    width = height = 0.0;
    if (!m_transit || !m_transit->GetSealedFrame().HasClassAndFrame())
        return false;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!frame.IsComplete()) {
        std::unique_ptr<FrameGeometry>& geometry = m_frameGeometries[frameGeometryKey(frame)];
        if (!geometry || m_catalogueRuns == 0)
            geometry = std::make_unique<FrameGeometry>(readFrameGeometry(frame, m_database));
        applyFrameGeometry(*m_transit, *geometry);
    }
    m_transit->GetSealedFrame().GetSectionSize(width, height);
    return true;
}

// Sets both results to 0 before the draft is opened, so they are 0 when there is none. `read`
// writes to the same two variables through its captures.
template <class Read> bool CJBSPackingPlan::readDraft(double& x, double& y, Read read)
{
    x = y = 0.0;
    CTechnicalInfo* set = openDraft();
    return set && read(*set);
}

bool CJBSPackingPlan::GetTotalPacking(double& width, double& height)
{
    return readDraft(width, height,
        [&](CTechnicalInfo& set) { return set.GetTotalPackingXY(width, height, {}); });
}

bool CJBSPackingPlan::GetApertureCounts(int& countX, int& countY)
{
    // Both counts stay 0 unless the draft gave the pair.
    countX = countY = 0;
    CTechnicalInfo* set = openDraft();
    long x = 0;
    long y = 0;
    if (!set || !set->GetApertureNumXY(x, y, CDatabaseId()))
        return false;
    countX = static_cast<int>(x);
    countY = static_cast<int>(y);
    return true;
}

bool CJBSPackingPlan::GetPackingSpace(double& x, double& y)
{
    return readDraft(x, y, [&](CTechnicalInfo& set) {
        return set.GetPackingSpaceXY(x, y, /*withComprUnit=*/true, {});
    });
}

bool CJBSPackingPlan::GetInterSection(double& x, double& y)
{
    return readDraft(x, y, [&](CTechnicalInfo& set) { return set.GetInterSectionXY(x, y, {}); });
}

bool CJBSPackingPlan::GetAperturesExtent(double& width, double& height)
{
    width = height = 0.0;
    int countX = 0;
    int countY = 0;
    double spaceX = 0.0;
    double spaceY = 0.0;
    double barX = 0.0;
    double barY = 0.0;
    if (!GetApertureCounts(countX, countY) || !GetPackingSpace(spaceX, spaceY)
        || !GetInterSection(barX, barY))
        return false;
    // Each opening but the last is followed by a bar. Three openings of 120 with bars of 10 give
    // (10 + 120) * 2 + 120 = 380.
    width = (barX + spaceX) * (countX - 1) + spaceX;
    height = (barY + spaceY) * (countY - 1) + spaceY;
    return true;
}

int CJBSPackingPlan::GetComprUnitType()
{
    CTechnicalInfo* set = openDraft();
    return set ? static_cast<int>(set->GetComprUnitType(CDatabaseId())) : 0;
}

void CJBSPackingPlan::GetComprUnitSize(double& width, double& height)
{
    const bool read = readDraft(width, height, [&](CTechnicalInfo& set) {
        return set.GetComprUnitType({}) != 0
            && set.GetExternalXY(width, height, /*withComprUnit=*/true, {});
    });
    // A failed read may have written one of the values already, so both are set back.
    if (!read)
        width = height = 0.0;
}

CDatabaseId CJBSPackingPlan::GetCoverPlateId()
{
    CTechnicalInfo* set = openDraft();
    return set ? set->GetCoverPlateId(CDatabaseId()) : CDatabaseId();
}

bool CJBSPackingPlan::HasSpecialComprUnit()
{
    CTechnicalInfo* set = openDraft();
    return set && set->GetSpecialComprUnitId(CDatabaseId()).IsValid();
}

// An Ex selection rules cover plates out before the draft is looked at.
bool CJBSPackingPlan::CanInstallCoverPlates()
{
    return !isEx() && GetCoverPlateId().IsValid();
}

bool CJBSPackingPlan::IsStayplateSupport()
{
    CTechnicalInfo* set = openDraft();
    return set && set->GetIsStayplateSupport(CDatabaseId()) != 0;
}

bool CJBSPackingPlan::IsInsidePackingArea(double x, double y)
{
    double width = 0.0;
    double height = 0.0;
    GetTotalPacking(width, height);
    return IsInsidePackingArea(x, y, width, height);
}

// The left and top edges belong to the area, the right and bottom ones do not, as suits the top
// left corner of an object with y growing upwards. In 120 x 60, (0, 60) is inside, while (120, 60)
// and (0, 0) are not.
bool CJBSPackingPlan::IsInsidePackingArea(double x, double y, double width, double height)
{
    return x >= 0 && x < width && y > 0 && y <= height;
}

// An object counts as outside only when no part of it reaches into the area; one lying across an
// edge does not. Objects not yet placed are ignored.
bool CJBSPackingPlan::HasObjectOutsidePacking()
{
    if (!m_transit)
        return false;
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    double width = 0.0;
    double height = 0.0;
    GetTotalPacking(width, height);
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (object && object->IsPlaced() && !reachesInto(object->GetBoundingRect(), width, height))
            return true;
    }
    return false;
}

// Compares areas, not positions, so it takes for granted that placed objects do not overlap. An
// object that reaches in counts with its full size.
bool CJBSPackingPlan::IsPackingFilled()
{
    if (!hasDefinedFrame())
        return false;
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    if (objects.GetCount() == 0)
        return false;
    double width = 0.0;
    double height = 0.0;
    GetTotalPacking(width, height);
    double occupied = 0.0;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (!object || !object->IsPlaced()
            || !reachesInto(object->GetBoundingRect(), width, height))
            continue;
        double objectWidth = 0.0;
        double objectHeight = 0.0;
        object->GetExternalSize(objectWidth, objectHeight);
        const PlanRect cutOut = object->GetRect();
        // The cut-out is taken off each object's outer size. Two modules of 60 x 60 without
        // cut-outs make 7200, which fills a packing of 120 x 60. The cast makes the product a
        // double, so large sides do not overflow an int.
        occupied
            += objectWidth * objectHeight - static_cast<double>(cutOut.width()) * cutOut.height();
    }
    return std::abs(width * height - occupied) < 0.5;
}

bool CJBSPackingPlan::GetSectionOfRect(
    int left, int top, int right, int bottom, CFrameSectionCoords& coords)
{
    coords = CFrameSectionCoords();
    double width = 0.0;
    double height = 0.0;
    if (!GetSectionSize(width, height) || width < sectionEpsilon || height < sectionEpsilon)
        return false;
    // The division is by whole millimetres; a section narrower than 1 mm has none.
    const int stepX = static_cast<int>(width);
    const int stepY = static_cast<int>(height);
    if (stepX < 1 || stepY < 1)
        return false;
    // The centre decides, so an object that touches a boundary falls in the section holding most
    // of it. With a step of 60, a rectangle from 60 to 120 has its centre at 90 and lies in column
    // 1.
    const int centreX = (left + right) / 2;
    const int centreY = (top + bottom) / 2;
    coords = CFrameSectionCoords(centreX / stepX, centreY / stepY);
    return true;
}

// Gives an object's outline and cut-out in frame coordinates. If no section can be found, both
// stay in packing coordinates and `flags` is 0.
void CJBSPackingPlan::GetObjectFrameRects(
    const CJBSSealedObject* object, FrameRect& rect, FrameRect& cutOut, int& flags)
{
    rect = FrameRect();
    cutOut = FrameRect();
    flags = 0;
    if (!object)
        return;
    const PlanRect outline = object->GetBoundingRect();
    const PlanRect region = object->GetRect();
    rect = FrameRect { double(outline.top), double(outline.bottom), double(outline.left),
        double(outline.right) };
    cutOut = FrameRect { double(region.top), double(region.bottom), double(region.left),
        double(region.right) };
    CFrameSectionCoords coords;
    if (GetSectionOfRect(outline.left, outline.top, outline.right, outline.bottom, coords))
        AdjustToFrame(coords, rect, cutOut, flags);
}

// Moves rectangles from packing coordinates, where sections adjoin, to frame coordinates, where
// bars and clearance lie between them. If a size cannot be read, everything is left as it came.
void CJBSPackingPlan::AdjustToFrame(
    const CFrameSectionCoords& coords, FrameRect& rect, FrameRect& cutOut, int& flags)
{
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    double spaceX = 0.0;
    double spaceY = 0.0;
    double barX = 0.0;
    double barY = 0.0;
    if (!GetSectionSize(sectionWidth, sectionHeight) || !GetPackingSpace(spaceX, spaceY)
        || !GetInterSection(barX, barY))
        return;
    // Cut to whole millimetres as in GetSectionOfRect, so that boundaries fall where the section
    // was counted; the fraction goes into dX and dY.
    sectionWidth = std::trunc(sectionWidth);
    sectionHeight = std::trunc(sectionHeight);
    spaceX = truncatedSize(spaceX);
    spaceY = truncatedSize(spaceY);
    barX = truncatedSize(barX);
    barY = truncatedSize(barY);
    const double dX = spaceX - sectionWidth;
    const double dY = spaceY - sectionHeight;
    // The edges are tested before the shift below, because boundaries are multiples of the section
    // size only in packing coordinates. An edge on a boundary is moved out by half the clearance
    // to meet the opening's side. Only the outline is stretched, not the cut-out.
    if (isOnSectionBoundary(rect.top, sectionHeight)) {
        rect.top += dY / 2;
        flags |= EdgeTop;
    }
    if (isOnSectionBoundary(rect.bottom, sectionHeight)) {
        rect.bottom -= dY / 2;
        flags |= EdgeBottom;
    }
    if (isOnSectionBoundary(rect.right, sectionWidth)) {
        rect.right += dX / 2;
        flags |= EdgeRight;
    }
    if (isOnSectionBoundary(rect.left, sectionWidth)) {
        rect.left -= dX / 2;
        flags |= EdgeLeft;
    }
    // With sections of 120, openings of 124 and bars of 10, dX is 4 and column 1 shifts by 14 + 2
    // = 16. A left edge at 120 was first moved to 118 and ends at 134, just where the second
    // opening starts, after 124 + 10.
    const double shiftX = (barX + dX) * coords.column + dX / 2;
    const double shiftY = (barY + dY) * coords.row + dY / 2;
    for (FrameRect* moved : { &rect, &cutOut }) {
        moved->left += shiftX;
        moved->right += shiftX;
        moved->top += shiftY;
        moved->bottom += shiftY;
    }
}

// The share of the usable area that modules leave free: 1500 used of 6000 gives 75. Without a
// transit, or with next to no usable area to divide by, it is -1.
double CJBSPackingPlan::GetPackingReservePercent(CTechnicalInfo& set)
{
    const double usable = set.GetPackingAreaExclUnit();
    if (!m_transit || usable < sectionEpsilon)
        return -1.0;
    return (1.0 - m_transit->GetUsedModuleArea() / usable) * 100.0;
}
