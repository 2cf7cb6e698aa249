// Automatic placement of a transit's modules into the sections of its packing area.
#include "design/CJBSPackingPlan.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double placementEpsilon = 1e-6;
constexpr double edgeEpsilon = 1e-5;

double truncatedToHundredths(double value)
{
    return std::trunc(value * 100) / 100;
}

bool hasPlaceableArea(double width, double height)
{
    return width > placementEpsilon && height > placementEpsilon;
}

/// The object at (x, y) when it has a special position, else null.
const CJBSSealedObject* specialObjectAt(const CJBSSealedObjects& objects, int x, int y)
{
    const CJBSSealedObject* object = objects.FindObjectAtPoint(x, y, false, false);
    return object && object->HasSpecialPos() ? object : nullptr;
}

/// Whether a row of modules `wantedWidth` wide and `wantedHeight` high can go on with a
/// module `width` x `height`: the same height, and a width whose whole millimetres divide
/// those of the row. A module narrower than 1 mm divides nothing.
bool keepsRow(double wantedWidth, double wantedHeight, double width, double height)
{
    const int step = truncateToInt(width);
    return step > 0 && truncateToInt(wantedWidth) % step == 0
        && std::abs(wantedHeight - height) <= edgeEpsilon;
}

} // namespace

bool CJBSPackingPlan::preparePlacement(PlacementArea& area)
{
    if (!m_transit)
        return false;
    FindLargestModuleSize();
    // Sections without size would never move the fill on.
    return GetSectionSize(area.sectionWidth, area.sectionHeight) && area.sectionWidth >= edgeEpsilon
        && area.sectionHeight >= edgeEpsilon && GetTotalPacking(area.totalWidth, area.totalHeight);
}

bool CJBSPackingPlan::getOriginSection(CFrameSectionCoords& coords)
{
    coords = CFrameSectionCoords(0, 0);
    double width = 0.0;
    double height = 0.0;
    if (!GetSectionSize(width, height) || width < edgeEpsilon || height < edgeEpsilon)
        return false;
    coords = CFrameSectionCoords(
        truncateToInt(m_sectionOriginX / width), truncateToInt(m_sectionOriginY / height));
    return true;
}

bool CJBSPackingPlan::AutoPlaceModules(bool sequential, int solid, bool byType)
{
    const CatalogueRun run(*this);
    m_solid = solid;
    m_byType = byType;
    m_sequential = sequential;
    CollectModuleGroups();
    ClearSectionCableTypes();
    if (!sequential)
        return AutoPlaceParallel();
    PlacementArea area;
    if (!preparePlacement(area))
        return false;
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    // Only rows of sections whose full height fits are filled; a section of such a row
    // whenever its left edge lies inside.
    for (m_sectionOriginY = 0.0;
         m_sectionOriginY + area.sectionHeight <= area.totalHeight + edgeEpsilon;
         m_sectionOriginY += area.sectionHeight) {
        for (m_sectionOriginX = 0.0; m_sectionOriginX < area.totalWidth;
             m_sectionOriginX += area.sectionWidth) {
            m_fence.lastCableType = nullptr;
            const int floor = GetSectionFloor(objects);
            const int ceiling = GetSectionCeiling(objects);
            double top = 0.0;
            if (!FillSection(m_sectionOriginX, m_sectionOriginX + area.sectionWidth, floor, ceiling,
                    top, true))
                return false;
        }
    }
    return true;
}

bool CJBSPackingPlan::AutoPlaceParallel()
{
    PlacementArea area;
    if (!preparePlacement(area))
        return false;
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    // The fill height of each section column; a column is done once it reaches the total
    // height, or when the row of sections it would go on with does not fit in full.
    std::vector<double> fillHeights;
    for (double x = 0.0; x < area.totalWidth; x += area.sectionWidth)
        fillHeights.push_back(0.0);
    bool changed = true;
    while (changed) {
        changed = false;
        m_sectionOriginX = 0.0;
        for (double& fillHeight : fillHeights) {
            const double row = std::floor((fillHeight + edgeEpsilon) / area.sectionHeight);
            m_sectionOriginY = row * area.sectionHeight;
            const bool done = fillHeight >= area.totalHeight - edgeEpsilon
                || m_sectionOriginY + area.sectionHeight > area.totalHeight + edgeEpsilon;
            if (!done) {
                const bool newSection = std::abs(fillHeight - m_sectionOriginY) < edgeEpsilon;
                const double start = newSection ? GetSectionFloor(objects) : fillHeight;
                const int ceiling = GetSectionCeiling(objects);
                double top = start;
                if (!FillSection(m_sectionOriginX, m_sectionOriginX + area.sectionWidth, start,
                        ceiling, top, false))
                    return false;
                const double next
                    = top >= ceiling - edgeEpsilon ? m_sectionOriginY + area.sectionHeight : top;
                // A fill that does not rise would repeat for ever; it ends the column.
                fillHeight = next > fillHeight ? next : area.totalHeight;
                changed = true;
            }
            m_sectionOriginX += area.sectionWidth;
        }
    }
    return true;
}

int CJBSPackingPlan::GetSectionFloor(CJBSSealedObjects& objects)
{
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    GetSectionSize(sectionWidth, sectionHeight);
    const int base = truncateToInt(m_sectionOriginY);
    const int left = truncateToInt(m_sectionOriginX);
    const int right = truncateToInt(m_sectionOriginX + sectionWidth);
    const CJBSSealedObject* lowerLeft = specialObjectAt(objects, left + 5, base + 5);
    const CJBSSealedObject* lowerRight = specialObjectAt(objects, right - 5, base + 5);
    int floor = base;
    for (const CJBSSealedObject* corner : { lowerLeft, lowerRight }) {
        if (corner)
            floor = std::max(floor, corner->GetBoundingRect().top);
    }
    if (floor > base)
        fillBesideCorners(lowerLeft, lowerRight, base, floor, /*ceiling=*/false);
    return floor;
}

int CJBSPackingPlan::GetSectionCeiling(CJBSSealedObjects& objects)
{
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    GetSectionSize(sectionWidth, sectionHeight);
    const int top = truncateToInt(m_sectionOriginY + sectionHeight);
    const int left = truncateToInt(m_sectionOriginX);
    const int right = truncateToInt(m_sectionOriginX + sectionWidth);
    const CJBSSealedObject* upperLeft = specialObjectAt(objects, left + 5, top - 5);
    const CJBSSealedObject* upperRight = specialObjectAt(objects, right - 5, top - 5);
    int ceiling = top;
    for (const CJBSSealedObject* corner : { upperLeft, upperRight }) {
        if (corner)
            ceiling = std::min(ceiling, corner->GetBoundingRect().bottom);
    }
    if (ceiling < top)
        fillBesideCorners(upperLeft, upperRight, ceiling, top, /*ceiling=*/true);
    // Modules go up to the lower edge of the section's compression unit.
    const CJBSSealedObject* unit
        = objects.FindCompressionUnitInRange(left, right, truncateToInt(m_sectionOriginY), top);
    return unit ? unit->GetBoundingRect().bottom : ceiling;
}

void CJBSPackingPlan::fillBesideCorners(
    const CJBSSealedObject* left, const CJBSSealedObject* right, int low, int high, bool ceiling)
{
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    GetSectionSize(sectionWidth, sectionHeight);
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    auto fill = [&](int x0, int x1, int y0, int y1) {
        // The space beside the upper corners is asked for at every pass of the parallel
        // placement; it is filled only while nothing ordinary lies in it.
        if (ceiling && objects.FindObjectAtPoint((x0 + x1) / 2, (y0 + y1) / 2, true, false))
            return;
        double top = 0.0;
        FillSection(x0, x1, y0, y1, top, true);
    };
    // Between the corner objects, and, where a corner object has a cut-out others may
    // overlap, from the cut-out's edges across the height of the cut-out.
    const int narrowLeft = left ? left->GetBoundingRect().right : truncateToInt(m_sectionOriginX);
    const int narrowRight
        = right ? right->GetBoundingRect().left : truncateToInt(m_sectionOriginX + sectionWidth);
    const PlanRect leftCut = left ? left->GetRect() : PlanRect();
    const PlanRect rightCut = right ? right->GetRect() : PlanRect();
    if (leftCut.isNull() && rightCut.isNull()) {
        fill(narrowLeft, narrowRight, low, high);
        return;
    }
    const PlanRect& cut = leftCut.isNull() ? rightCut : leftCut;
    const int wideLeft = leftCut.isNull() ? narrowLeft : leftCut.left;
    const int wideRight = rightCut.isNull() ? narrowRight : rightCut.right;
    if (ceiling) {
        fill(wideLeft, wideRight, low, cut.top);
        fill(narrowLeft, narrowRight, cut.top, high);
    } else {
        fill(narrowLeft, narrowRight, low, cut.bottom);
        fill(wideLeft, wideRight, cut.bottom, high);
    }
}

bool CJBSPackingPlan::FillSection(
    double x0, double x1, double y0, double y1, double& y, bool recurse)
{
    // A rectangle without area, or turned inside out (a floor above the ceiling), holds
    // nothing to fill.
    if (x1 - x0 < edgeEpsilon || y1 - y0 < edgeEpsilon) {
        y = y1;
        return true;
    }
    return FillSectionRect(x0, x1, y0, y1, -1.0, -1.0, y, recurse);
}

bool CJBSPackingPlan::FillSectionRect(double x0, double x1, double y0, double y1,
    double wantedWidth, double wantedHeight, double& y, bool recurse)
{
    y = y0;
    const double freeWidth = truncatedToHundredths(x1 - x0);
    const double freeHeight = truncatedToHundredths(y1 - y0);
    CJBSSealedModule* module = nullptr;
    if (freeWidth - wantedWidth > -placementEpsilon && freeHeight - wantedHeight > -placementEpsilon
        && hasPlaceableArea(wantedWidth, wantedHeight)) {
        // Only the first group of the wanted size is asked.
        CJBSSealedModulesGroup* wanted = nullptr;
        forEachActiveGroup([&](CJBSSealedModulesGroup& group, const auto& key) {
            if (!wanted && std::abs(key.width - wantedWidth) <= placementEpsilon
                && std::abs(key.height - wantedHeight) <= placementEpsilon)
                wanted = &group;
        });
        if (wanted)
            module = TakeModuleFromGroup(x0, y0, *wanted);
    }
    // A row starts afresh at the section's left edge.
    if (std::abs(x0 - m_sectionOriginX) <= placementEpsilon)
        wantedWidth = wantedHeight = 0.0;
    if (!module)
        module = ChooseModule(x0, y0, freeWidth, freeHeight, wantedWidth, wantedHeight);
    if (!module) {
        // The widest filler of a section is made of two halves where the height is short of
        // a full section.
        const bool halves = freeWidth == 120.0 && freeHeight >= 90.0 && freeHeight < 120.0;
        module = CreateFillerModule(halves ? 60.0 : freeWidth, freeHeight, false, true);
        if (!module)
            return false;
    }
    double width = 0.0;
    double height = 0.0;
    module->GetExternalSize(width, height);
    module->SetPosition(x0, y0 + height);
    const double right = x0 + width;
    const double top = y0 + height;
    if (CJBSCablesType* type = module->GetFirstCableType()) {
        m_fence.lastCableType = type;
        if (std::abs(top - m_fence.lastTop) > edgeEpsilon)
            m_fence.lastTop = top;
        if (right - m_fence.rightEdge > edgeEpsilon)
            m_fence.rightEdge = right;
        CFrameSectionCoords section;
        if (getOriginSection(section))
            m_sectionCablesTypes.AddModule(section, module);
    }
    // The strip to the right is always filled completely.
    if (right <= x1 - placementEpsilon) {
        double stripTop = 0.0;
        if (!FillSectionRect(right, x1, y0, top, wantedWidth, wantedHeight, stripTop, true))
            return false;
    }
    y = top;
    if (recurse && top <= y1 - placementEpsilon)
        return FillSectionRect(x0, x1, top, y1, wantedWidth, wantedHeight, y, true);
    return true;
}

CJBSSealedModule* CJBSPackingPlan::ChooseModule(double x0, double y0, double freeWidth,
    double freeHeight, double& wantedWidth, double& wantedHeight)
{
    CJBSSealedModule* module = nullptr;
    forEachActiveGroup([&](CJBSSealedModulesGroup& group, const auto& key) {
        if (module)
            return;
        // A module without area would fill nothing, and the fill beside it would not end.
        if (!hasPlaceableArea(key.width, key.height) || key.width - freeWidth > placementEpsilon
            || key.height - freeHeight > placementEpsilon)
            return;
        module = TakeModuleFromGroup(x0, y0, group);
    });
    if (!module)
        return nullptr;
    double width = 0.0;
    double height = 0.0;
    module->GetExternalSize(width, height);
    if (!hasPlaceableArea(wantedWidth, wantedHeight)
        || keepsRow(wantedWidth, wantedHeight, width, height)) {
        wantedWidth = truncatedToHundredths(freeWidth);
        wantedHeight = truncatedToHundredths(height);
        return module;
    }
    // The module breaks the row: a filler of the row's height that divides it goes first.
    CJBSSealedModule* filler = CreateFillerModule(freeWidth, freeHeight, true, false);
    if (!filler)
        return module;
    double fillerWidth = 0.0;
    double fillerHeight = 0.0;
    filler->GetExternalSize(fillerWidth, fillerHeight);
    if (!keepsRow(wantedWidth, wantedHeight, fillerWidth, fillerHeight)) {
        delete filler;
        return module;
    }
    m_transit->AddSealedObjectIfMissing(filler);
    return filler;
}

CJBSSealedModule* CJBSPackingPlan::TakeModuleFromGroup(
    double x, double y, CJBSSealedModulesGroup& group)
{
    CFrameSectionCoords section;
    getOriginSection(section);
    CJBSSealedModule* module = group.FindUnplacedModule(&m_sectionCablesTypes.GetOrCreate(section));
    if (!module)
        return nullptr;
    // A cable type that does not go with the last one placed keeps clear of its modules: to
    // their right in sequential placement, above them in parallel placement.
    const CJBSCablesType* type = module->GetFirstCableType();
    if (!type || type->IsCompatibleWith(m_fence.lastCableType))
        return module;
    const double overlap = m_sequential ? m_fence.rightEdge - x : m_fence.lastTop - y;
    return overlap > edgeEpsilon ? nullptr : module;
}
