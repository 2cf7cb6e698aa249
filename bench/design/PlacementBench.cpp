// Automatic placement of a transit of 200 modules into the frame of the built-in catalogue
// with the largest packing area, sequential and parallel, in the four smallest
// whole-millimetre sizes of its modules. The counter "placed" says how many of the 200
// modules found a place, "objects" how many sealed objects the transit ends with, the spare
// and solid fillers included.
#include "BuiltinCatalogueDatabase.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int moduleCount = 200;

/// A size of whole millimetres, at least one: modules of such sizes leave no gaps thinner
/// than the smallest filler.
bool isWhole(double size)
{
    return size >= 1 && size == std::trunc(size);
}

struct ModuleType {
    CDatabaseId id;
    double width = 0;
    double height = 0;
};

/// A new database holding the built-in catalogue, with the frame to place into: the active
/// frame, draft and material whose packing area is the largest among those whose class has
/// cable modules, and a few of those modules that fit one section.
class Catalogue {
public:
    Catalogue()
    {
        m_ready = m_database.isCreated() && chooseFrame();
    }

    bool isReady() const { return m_ready; }

    /// A new transit on the chosen frame with `moduleCount` kept modules of the chosen types,
    /// none placed.
    std::unique_ptr<CJBSTransit> newTransit() const
    {
        auto transit = std::make_unique<CJBSTransit>();
        CJBSSealedFrame& frame = transit->GetSealedFrame();
        frame.SetClassId(m_classId);
        frame.SetFrameId(m_frameId);
        frame.SetDraftInfoId(m_draftId);
        frame.SetMaterialId(m_materialId);
        for (int i = 0; i < moduleCount; ++i) {
            const ModuleType& type = m_types[static_cast<std::size_t>(i) % m_types.size()];
            CJBSSealedModule* module = transit->NewSealedModule(type.id, /*add=*/true);
            module->SetExternalSize(type.width, type.height);
            module->SetSelected(true);
        }
        return transit;
    }

    CDRNStorage* database() { return m_database.storage(); }

private:
    bool chooseFrame()
    {
        CMFCDaoRecordset frames(m_database.storage());
        if (!frames.Open(CMFCDaoRecordset::dbOpenSnapshot,
                QStringLiteral(
                    "select Frames.FrameId, Frames.ClassId, DraftsInfo.DraftInfoId, "
                    "DraftMaterials.MaterialId, Frames.PackingX, Frames.PackingY from Frames, "
                    "FramesDraftsInfo, DraftsInfo, DraftMaterials where Frames.FrameId = "
                    "FramesDraftsInfo.FrameId and FramesDraftsInfo.DraftInfoId = "
                    "DraftsInfo.DraftInfoId and DraftMaterials.DraftInfoId = "
                    "DraftsInfo.DraftInfoId and Frames.IsActive <> 0 and Frames.PackingX > 0 "
                    "and Frames.PackingY > 0 order by DraftsInfo.ApertureNumX * "
                    "DraftsInfo.ApertureNumY * Frames.PackingX * Frames.PackingY desc")))
            return false;
        auto id = [&frames](const char* column) {
            long value = 0;
            frames.GetLong(QString::fromLatin1(column), value);
            return CDatabaseId(value);
        };
        for (; !frames.IsEOF(); frames.MoveNext()) {
            double sectionWidth = 0;
            double sectionHeight = 0;
            frames.GetDouble(QStringLiteral("PackingX"), sectionWidth);
            frames.GetDouble(QStringLiteral("PackingY"), sectionHeight);
            if (chooseModules(id("ClassId"), sectionWidth, sectionHeight)) {
                m_frameId = id("FrameId");
                m_classId = id("ClassId");
                m_draftId = id("DraftInfoId");
                m_materialId = id("MaterialId");
                return true;
            }
        }
        return false;
    }

    /// The four smallest module types of the class that fit one section, one of each size.
    bool chooseModules(const CDatabaseId& classId, double sectionWidth, double sectionHeight)
    {
        m_types.clear();
        CSealingModules modules(m_database.storage());
        if (!modules.OpenForCable(classId, 0, 0, /*plainOnly=*/true, /*emcType=*/1))
            return false;
        for (; !modules.IsEOF(); modules.MoveNext()) {
            ModuleType type { modules.GetSealingModuleId() };
            if (!modules.GetExternalXY(type.width, type.height, CDatabaseId())
                || !isWhole(type.width) || !isWhole(type.height) || type.width > sectionWidth
                || type.height > sectionHeight)
                continue;
            const bool known
                = std::any_of(m_types.begin(), m_types.end(), [&](const ModuleType& t) {
                      return t.width == type.width && t.height == type.height;
                  });
            if (!known)
                m_types.push_back(type);
        }
        std::sort(m_types.begin(), m_types.end(), [](const ModuleType& a, const ModuleType& b) {
            return a.width * a.height < b.width * b.height;
        });
        if (m_types.size() > 4)
            m_types.resize(4);
        return !m_types.empty();
    }

    BuiltinCatalogueDatabase m_database;
    bool m_ready = false;
    CDatabaseId m_frameId;
    CDatabaseId m_classId;
    CDatabaseId m_draftId;
    CDatabaseId m_materialId;
    std::vector<ModuleType> m_types;
};

Catalogue& catalogue()
{
    static Catalogue instance;
    return instance;
}

void AutoPlaceModules(benchmark::State& state)
{
    const bool sequential = state.range(0) != 0;
    Catalogue& data = catalogue();
    if (!data.isReady()) {
        state.SkipWithError("the catalogue has no frame to place into");
        return;
    }
    int placed = 0;
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CJBSTransit> transit = data.newTransit();
        CJBSPackingPlan plan(transit.get(), data.database());
        state.ResumeTiming();

        if (!plan.AutoPlaceModules(sequential, 0, false)) {
            state.SkipWithError("the placement failed");
            break;
        }

        state.PauseTiming();
        placed = moduleCount - transit->GetSealedObjects().CountUnplacedModules();
        objects = transit->GetSealedObjects().GetCount();
        transit.reset();
        state.ResumeTiming();
    }
    state.counters["placed"] = placed;
    state.counters["objects"] = objects;
}
BENCHMARK(AutoPlaceModules)->ArgName("sequential")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
