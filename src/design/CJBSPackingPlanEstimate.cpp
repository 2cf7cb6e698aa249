// The trial placement that estimates how many sections a transit's modules fill.
#include "design/CJBSPackingPlan.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "model/CJBSTransit.h"

#include <memory>
#include <utility>

namespace {

/// The estimate of a trial in which a section took none of the modules left.
constexpr int noProgress = 1000;
constexpr double sectionSizeEpsilon = 1e-5;

} // namespace

template <class Trial> auto CJBSPackingPlan::onTrialCopy(Trial trial)
{
    const CatalogueRun run(*this);
    CJBSTransit* const transit = m_transit;
    const std::unique_ptr<CJBSTransit> copy = transit->CloneForTrial();
    m_transit = copy.get();
    // Each trial lays its copy out from an empty plan: the fence left by an earlier trial,
    // of another frame, would keep its modules from places they may take.
    const TypedFence fence = std::exchange(m_fence, TypedFence());
    const auto result = trial();
    m_fence = fence;
    // The groups hold the copy's modules, which go with it.
    m_groupsBySize.Clear();
    m_groupsByType.Clear();
    m_transit = transit;
    return result;
}

int CJBSPackingPlan::EstimateSectionsNeeded(int mostSections, const CJBSSealedFrame* frame)
{
    if (!m_transit)
        return 0;
    return onTrialCopy([this, mostSections, frame] {
        if (frame)
            m_transit->GetSealedFrame().CopyFrom(*frame);
        m_sequential = true;
        m_byType = false;
        ClearSectionCableTypes();
        CollectModuleGroups();
        return EstimateSectionsNeededCore(mostSections);
    });
}

bool CJBSPackingPlan::PlacesEveryModule(bool sequential, int solid)
{
    if (!m_transit)
        return false;
    return onTrialCopy([&] {
        PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
        PlaceCompressionUnits();
        return AutoPlaceModules(sequential, solid, /*byType=*/false)
               && m_transit->GetSealedObjects().CountUnplacedModules() == 0 && IsPackingFilled();
    });
}

int CJBSPackingPlan::EstimateSectionsNeededCore(int mostSections)
{
    m_solid = 0;
    if (!m_transit)
        return 0;
    FindLargestModuleSize();
    PlaceSpecialPositionModules(/*withoutComprUnit=*/true);
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    // A section without size would never move the trial on.
    if (!GetSectionSize(sectionWidth, sectionHeight) || sectionWidth < sectionSizeEpsilon
        || sectionHeight < sectionSizeEpsilon)
        return 0;
    m_sectionOriginY = 0.0;
    double columnHeight = sectionHeight;
    CSealingModules* fillers = fillerModules(/*noSpecial=*/true);
    if (!fillers)
        return 0;
    CDatabaseId cornerId;
    double cornerWidth = 0.0;
    double cornerHeight = 0.0;
    if (fillers->FindFirstAtSpecialPos(cornerId)
        && fillers->GetExternalXY(cornerWidth, cornerHeight, CDatabaseId()))
        columnHeight = sectionHeight - cornerHeight;

    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    // A compression unit is no module: adding one leaves the count of unplaced modules as
    // the last section's fill left it.
    int unplaced = objects.CountUnplacedModules();
    for (int sections = 1;; ++sections) {
        m_sectionOriginX = (sections - 1) * sectionWidth;
        AddCompressionUnitAt(m_sectionOriginX, columnHeight, 0);
        const int before = unplaced;
        const int floor = GetSectionFloor(objects);
        const int ceiling = GetSectionCeiling(objects);
        // A fill that stops part-way still counts its section.
        double top = 0.0;
        FillSection(m_sectionOriginX, m_sectionOriginX + sectionWidth, floor, ceiling, top,
            /*recurse=*/true);
        unplaced = objects.CountUnplacedModules();
        if (unplaced == 0)
            return sections;
        if (unplaced == before)
            return noProgress;
        if (sections >= mostSections)
            return sections + 1;
    }
}
