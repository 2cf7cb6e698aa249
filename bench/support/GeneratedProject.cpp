/*
 * Picks a frame class with usable cable modules from the catalogue and generates projects whose
 * cables fit those modules' diameter ranges. chooseGeneratedFrameClass() comes first, because the
 * ranges it collects are what addGeneratedTransits() draws from. generateProject() wraps the
 * latter around a new project.
 */
#include "GeneratedProject.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <cmath>
#include <random>

namespace {

/// The diameter range of each plain cable module of the class.
std::vector<DiameterRange> moduleDiameters(CDRNStorage* storage, const CDatabaseId& classId)
{
    std::vector<DiameterRange> diameters;
    CSealingModules set(storage);
    // An empty result makes the caller go on to its next row, so a class whose modules cannot be
    // opened is passed over like one that has none.
    if (!set.OpenForCable(classId, 0, 0, /*plainOnly=*/true, /*emcType=*/1))
        return diameters;
    for (; !set.IsEOF(); set.MoveNext()) {
        const CDatabaseId id = set.GetSealingModuleId();
        // Modules without a cable place are left out, since no cable could be drawn for them.
        if (set.GetCablesPlacesNum(id) > 0)
            diameters.push_back({set.GetMinValue(id), set.GetMaxValue(id)});
    }
    return diameters;
}

} // namespace

bool chooseGeneratedFrameClass(CDRNStorage* storage, GeneratedFrameClass& frameClass)
{
    CMFCDaoRecordset rows(storage);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   QStringLiteral("select Classes.ClassId, DraftMaterials.MaterialId from Classes, Frames, "
                                  "FramesDraftsInfo, DraftMaterials where Classes.IsActive <> 0 and "
                                  "Classes.SealingModulesType in (0, 1, 2) and Frames.ClassId = Classes.ClassId "
                                  "and FramesDraftsInfo.FrameId = Frames.FrameId and DraftMaterials.DraftInfoId "
                                  "= FramesDraftsInfo.DraftInfoId order by Classes.ClassId")))
        return false;
    AutoDesignChoice& choice = frameClass.choice;
    // One row per class and draft material, in class order; the loop ends once a row's class
    // yields ranges. `frameClass` must come in with empty diameters, or no row is looked at. When
    // no class fits, the choice still holds the last one tried, so it counts only if the result is
    // true.
    for (; !rows.IsEOF() && frameClass.diameters.empty(); rows.MoveNext()) {
        rows.GetId(QStringLiteral("ClassId"), choice.multiCableFrameClass);
        rows.GetId(QStringLiteral("MaterialId"), choice.multiCableFrameMaterial);
        choice.singleCableFrameClass = choice.multiCableFrameClass;
        choice.singleCableFrameMaterial = choice.multiCableFrameMaterial;
        frameClass.diameters = moduleDiameters(storage, choice.multiCableFrameClass);
    }
    choice.solid = true;
    return !frameClass.diameters.empty();
}

void addGeneratedTransits(CJBSProject& project, const std::vector<DiameterRange>& diameters, int transitCount,
                          int fewestCables, int mostCables)
{
    // Seeded on each call, so equal arguments draw the same counts and diameters; cable counts and
    // diameters share the one sequence.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> cableCount(fewestCables, mostCables);
    // Needs at least one range: with none, size() - 1 would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pickRange(0, diameters.size() - 1);
    const auto drawDiameter = [&] {
        const DiameterRange range = diameters[pickRange(random)];
        // Rounded to a hundredth: 12.3456 becomes 12.35.
        return std::round(std::uniform_real_distribution<double>(range.min, range.max)(random) * 100) / 100;
    };
    for (int t = 0; t < transitCount; ++t) {
        CJBSTransit& transit = *project.NewTransit();
        transit.SetName(QStringLiteral("T%1").arg(t + 1));
        // The count is drawn once, when the loop starts, with both bounds included.
        for (int c = cableCount(random); c > 0; --c) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetDiameter(drawDiameter());
            transit.AddCablePipe(cable);
        }
    }
}

std::unique_ptr<CJBSProject> generateProject(const std::vector<DiameterRange>& diameters, int transitCount,
                                             int fewestCables, int mostCables)
{
    auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
    project->GetUIConfig().SetMassOperationType(7);
    addGeneratedTransits(*project, diameters, transitCount, fewestCables, mostCables);
    return project;
}
