/*
 * Takes sealed modules through saving, loading and filling from the catalogue, and checks both the
 * objects and the rows. A mapper is bound to one module. Saving writes the module row first and
 * its cable rows after it. Loading goes through the row, the catalogue and then the cables, whose
 * ids are resolved in a transit that must already hold them. The fixture keeps one transit with
 * three cables and an open catalogue for the tests to share.
 */
#include "persistence/CJBSSealedModule_Serializator.h"

#include "TransitPartsFixture.h"

#include "catalogue/CSealingModules.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <deque>

namespace {

// The transit mapper's queries: the placed modules joined with their catalogue rows, the
// module rows alone for a save, and the cables of the transit's modules.
const QString moduleLoad = QStringLiteral(
    "select SealedModules.SealedPosId, SealedModules.TransitId, SealedModules.SealingModuleId as SealingEntryId, "
    "SealedModules.TopLeftX, SealedModules.TopLeftY, SealedModules.CablesDiameter, SealedModules.SpecialPos, "
    "%1 as RotatePos, SealingModules.ModuleName as Name, SealingModules.CablesPlacesNum, SealingModules.ExternalX, "
    "SealingModules.ExternalY, SealingModules.PackPlnImgSolid, SealingModules.PackPlnExImg, ExcludeRegions.LeftX as "
    "ExclLeftX, ExcludeRegions.BottomY as ExclBottomY, ExcludeRegions.ExternalX as ExclExternalX, "
    "ExcludeRegions.ExternalY as ExclExternalY, SealingModules.IsWOC, SealingModules.PackPlnImgSolid as PackPlanImg "
    "from SealedModules, SealingModules, ExcludeRegions where TransitId = 1 and SealedModules.SealingModuleId = "
    "SealingModules.SealingModuleId and SealingModules.ExcludeRegionId = ExcludeRegions.ExcludeRegionId");
const QString moduleSave = QStringLiteral(
    "select SealedModules.SealedPosId, SealedModules.TransitId, SealedModules.SealingModuleId as SealingEntryId, "
    "SealedModules.TopLeftX, SealedModules.TopLeftY, SealedModules.CablesDiameter, SealedModules.SpecialPos, "
    "SealedModules.RotatePos from SealedModules where TransitId = 1");
// The rows cover the modules of the whole transit, sorted by module and then by cable. The round
// trip relies on this order when it expects cable 11 at index 0 and cable 12 at index 1.
const QString moduleCables = QStringLiteral(
    "select ModulesCables.CableId, ModulesCables.SealedPosId, SealedModules.CablesDiameter from ModulesCables, "
    "SealedModules where ModulesCables.SealedPosId = SealedModules.SealedPosId and SealedModules.TransitId = 1 "
    "order by ModulesCables.SealedPosId, ModulesCables.CableId");

/// Catalogue module 301 of class RS: 30 x 40, three places for 10 to 25 mm, exclusion
/// region 2 (5, 5, 10 x 10); module 302 has no width.
constexpr long moduleId = 301;
constexpr long flatModuleId = 302;

class SealedModuleMapperTest : public TransitPartsFixture {
protected:
    void SetUp() override
    {
        TransitPartsFixture::SetUp();
        run({moduleRow(moduleId, QStringLiteral("M3"), 28, 1, 10, 25, 3, 30, 40),
             moduleRow(flatModuleId, QStringLiteral("M0"), 29, 1, 10, 25, 3, 0, 40),
             QStringLiteral("update SealingModules set ExcludeRegionId = 2 where SealingModuleId = %1").arg(moduleId)});
        addTransit(1);
        // A cable exists twice under the same id, as a database row and as an object in m_transit.
        // The diameters all differ, so the one stored with a module shows which cable it came
        // from.
        for (const auto& [cableId, diameter] : {std::pair{11L, 12.5}, {12L, 20.0}, {13L, 15.0}}) {
            addCable(cableId, diameter);
            m_transit.AddCablePipe(cable(cableId, diameter));
        }
        // The catalogue must be open before a test calls newModule(), which reads the module's
        // data from this set.
        ASSERT_TRUE(m_catalogue.OpenForCable(id(1), 0, 0, false, 0));
    }

    /// A project cable of the model, owned by the fixture.
    CJBSProjectCablePipe* cable(long cableId, double diameter)
    {
        CJBSProjectCablePipe& made = m_cables.emplace_back();
        made.SetId(id(cableId));
        made.SetDiameter(diameter);
        return &made;
    }

    /// A module of `componentId` in `transit`, filled from the catalogue.
    CJBSSealedModule* newModule(CJBSTransit& transit, long componentId = moduleId)
    {
        CJBSSealedModule* module = transit.NewSealedModule(id(componentId), true);
        // EXPECT is used because ASSERT returns without a value and so needs a void function. A
        // failed read is recorded, and the module is returned all the same.
        EXPECT_TRUE(CJBSSealedModule_Serializator(&m_db, module).ReadFromCatalogue(&m_catalogue, false));
        return module;
    }

    // Cables are looked up in the fixture's m_transit, whichever transit the module belongs to.
    // Repeated ids are passed on as they are, which one test uses to add a cable twice.
    void moveIn(CJBSSealedModule* module, std::initializer_list<long> cableIds)
    {
        for (long cableId : cableIds)
            module->AddCable(m_transit.FindCableById(id(cableId)));
    }

    // In DAO a dynaset can be updated while a snapshot cannot, so rows meant for a save are opened
    // this way.
    std::unique_ptr<CMFCDaoRecordset> dynaset(const QString& sql)
    {
        auto rows = std::make_unique<CMFCDaoRecordset>(&m_db);
        EXPECT_TRUE(rows->Open(CMFCDaoRecordset::dbOpenDynaset, sql));
        return rows;
    }

    // The module row has to come first, because Save gives a new module the id that its cable rows
    // refer to. If it fails, && skips the cables. The temporary recordset lives until the whole
    // expression ends, so it still exists while SaveModuleCables runs.
    bool save(CJBSSealedModule* module)
    {
        CJBSSealedModule_Serializator mapper(&m_db, module);
        return mapper.Save(id(1), *dynaset(moduleSave)) && mapper.SaveModuleCables();
    }

    // Transits keep the pointers that cable() returns, and emplace_back on a deque leaves existing
    // elements where they are; a vector could move them. Being declared before m_transit, the
    // cables are also destroyed after it.
    std::deque<CJBSProjectCablePipe> m_cables;
    CJBSTransit m_transit;
    CSealingModules m_catalogue{&m_db};
};

TEST_F(SealedModuleMapperTest, RoundTripRestoresPlacementRotationCatalogueDataAndCables)
{
    CJBSSealedModule* module = newModule(m_transit);
    moveIn(module, {11, 12});
    // The position is read back below as 5, which shows that the fraction is cut off and not
    // rounded to 6.
    module->SetPosition(5.9, 100);
    module->SetRotation(CJBSSealedModule::RotationQuarter, /*apply=*/true);
    ASSERT_TRUE(save(module));
    EXPECT_EQ(text(moduleSave, QStringLiteral("CablesDiameter")).toDouble(), 12.5) << "the first cable's";
    EXPECT_EQ(text(moduleSave, QStringLiteral("RotatePos")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ModulesCables")), 2);

    // Loaded as the transit mapper does: the row, the catalogue, the cables.
    CJBSTransit transit;
    // LoadModuleCables looks for cables in the transit it is given, so the second transit needs
    // them beforehand. Cable 13 is in the transit but not in the module, and the count of 2 below
    // shows that it is left out.
    for (long cableId : {11L, 12L, 13L})
        transit.AddCablePipe(m_transit.FindCableById(id(cableId)));
    CJBSSealedModule* loaded = transit.NewSealedModule(CDatabaseId(), true);
    CJBSSealedModule_Serializator mapper(&m_db, loaded);
    ASSERT_TRUE(mapper.Load(*open(moduleLoad.arg(QStringLiteral("SealedModules.RotatePos")))));
    ASSERT_TRUE(mapper.ReadFromCatalogue(&m_catalogue, false));
    ASSERT_TRUE(mapper.LoadModuleCables(*open(moduleCables), &transit));

    EXPECT_EQ(loaded->GetId(), module->GetId());
    EXPECT_EQ(loaded->GetComponentId(), id(moduleId));
    EXPECT_EQ(loaded->GetRotation(), CJBSSealedModule::RotationQuarter);
    double x = 0;
    double y = 0;
    loaded->GetPosition(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 100);
    // The catalogue size is 30 x 40, and the quarter turn from the row makes it 40 x 30. A size
    // turned twice on the way in, or not at all, would come out as 30 x 40.
    loaded->GetExternalSize(x, y);
    EXPECT_EQ(x, 40) << "turned a quarter";
    EXPECT_EQ(y, 30);
    EXPECT_EQ(loaded->GetBoundingRect(), module->GetBoundingRect());
    EXPECT_EQ(loaded->GetCablesPlacesNum(), 3);
    EXPECT_EQ(loaded->GetName(), QStringLiteral("M3"));
    EXPECT_EQ(loaded->GetImage(), QStringLiteral("solid.jpg"));
    EXPECT_DOUBLE_EQ(loaded->GetWeight(), 0.2);
    ASSERT_EQ(loaded->GetCables().GetCount(), 2);
    EXPECT_EQ(loaded->GetCables().GetAt(0)->GetId(), id(11));
    EXPECT_EQ(loaded->GetCables().GetAt(1)->GetId(), id(12));

    // A second save rewrites the same row.
    run({"delete from ModulesCables"});
    // The loaded module already has its id, so this save must update the row; an insert would
    // raise the module count to 2. The cable rows were deleted just before, so finding 2 of them
    // proves that they were written again.
    ASSERT_TRUE(save(loaded));
    EXPECT_EQ(count(QStringLiteral("SealedModules")), 1);
    EXPECT_EQ(count(QStringLiteral("ModulesCables")), 2);
}

TEST_F(SealedModuleMapperTest, NoMoreCablesThanPlaces)
{
    struct Case {
        int places;
        std::initializer_list<long> cables;
        bool valid;
    };
    // The cable count may not exceed the number of places: 3 cables in 2 places fail, 0 cables in
    // 0 places pass. With -1 places even an empty module fails, since 0 is more than -1.
    const Case cases[] = {
        {2, {11, 12, 13}, false}, {0, {11}, false}, {-1, {}, false},
        {0, {}, true},            {2, {11, 12}, true}, {3, {11}, true},
    };
    for (const Case& c : cases) {
        CJBSSealedModule* module = newModule(m_transit);
        module->SetCablesPlacesNum(c.places);
        moveIn(module, c.cables);
        CJBSSealedModule_Serializator mapper(&m_db, module);
        EXPECT_EQ(mapper.IsValid(), c.valid) << c.places << " places, " << c.cables.size() << " cables";
        // Save refuses an invalid module by itself, without the caller asking IsValid first, and
        // such a module gets no id. Three of the six cases are valid, hence the three rows counted
        // after the loop.
        EXPECT_EQ(mapper.Save(id(1), *dynaset(moduleSave)), c.valid);
        EXPECT_EQ(module->HasId(), c.valid);
    }
    EXPECT_EQ(count(QStringLiteral("SealedModules")), 3);
}

TEST_F(SealedModuleMapperTest, AModuleWithoutCablesStoresDiameterZeroAndANullRotationLoadsAsNone)
{
    CJBSSealedModule* module = newModule(m_transit);
    module->SetPosition(0, 40);
    ASSERT_TRUE(save(module));
    EXPECT_EQ(text(moduleSave, QStringLiteral("CablesDiameter")).toDouble(), 0);

    // Files upgraded from older builds may hold Null rotations.
    CJBSSealedModule loaded;
    // Starting from a half turn shows that loading a Null rotation resets the value; an object
    // left alone would still report RotationHalf.
    loaded.SetRotation(CJBSSealedModule::RotationHalf, /*apply=*/false);
    ASSERT_TRUE(CJBSSealedModule_Serializator(&m_db, &loaded).Load(*open(moduleLoad.arg("Null"))));
    EXPECT_EQ(loaded.GetRotation(), CJBSSealedModule::RotationNone);
    // ReadFromCatalogue was not called for this object, so its exclusion rectangle can only come
    // from the Excl columns joined into the load query.
    EXPECT_EQ(loaded.GetRect(), module->GetRect()) << "the exclusion region of the catalogue row";
}

TEST_F(SealedModuleMapperTest, RowsThatCannotBeLoadedAsModules)
{
    CJBSSealedModule* module = newModule(m_transit);
    moveIn(module, {11});
    ASSERT_TRUE(save(module));
    const QString load = moduleLoad.arg(QStringLiteral("SealedModules.RotatePos"));

    CJBSSealedObject plate(CJBSSealedObject::KindCoverPlate);
    EXPECT_FALSE(CJBSSealedModule_Serializator(&m_db, &plate).Load(*open(load))) << "another kind";

    CJBSTransit transit; // without cable 11
    CJBSSealedModule* loaded = transit.NewSealedModule(CDatabaseId(), true);
    CJBSSealedModule_Serializator mapper(&m_db, loaded);
    // The row itself loads without the cables. Only the later cable step needs a transit that
    // knows cable 11.
    ASSERT_TRUE(mapper.Load(*open(load)));
    EXPECT_FALSE(mapper.LoadModuleCables(*open(moduleCables), &transit)) << "a cable the transit lacks";

    CJBSSealedModule unsaved;
    // Here the transit does know cable 11, but the module was neither saved nor loaded and so has
    // no id to match the cable rows with.
    EXPECT_FALSE(CJBSSealedModule_Serializator(&m_db, &unsaved).LoadModuleCables(*open(moduleCables), &m_transit));

    // The stored row now points to module 302, whose width is 0.
    run({QStringLiteral("update SealedModules set SealingModuleId = %1").arg(flatModuleId)});
    CJBSSealedModule flat;
    EXPECT_FALSE(CJBSSealedModule_Serializator(&m_db, &flat).Load(*open(load))) << "a catalogue row without width";
}

TEST_F(SealedModuleMapperTest, CablesThatCannotBeStoredFailTheCableRows)
{
    CJBSSealedModule* twice = newModule(m_transit);
    // Two cables fit into the three places, so the module row is valid and it is the repeated
    // cable that makes the save fail.
    moveIn(twice, {11, 11});
    EXPECT_FALSE(save(twice));

    CJBSSealedModule* unsaved = newModule(m_transit);
    // This cable was not inserted with addCable() and has id 0, so a row in ModulesCables would
    // have no cable to refer to.
    CJBSProjectCablePipe* newCable = cable(0, 9);
    m_transit.AddCablePipe(newCable);
    unsaved->AddCable(newCable);
    EXPECT_FALSE(save(unsaved)) << "a cable without row";
}

TEST_F(SealedModuleMapperTest, ReadFromCatalogueFillsTheModuleOrLeavesItUnchanged)
{
    CJBSSealedModule module;
    // The component id has to be set first, as it selects the row to read from the open catalogue
    // set.
    module.SetComponentId(id(moduleId));
    CJBSSealedModule_Serializator mapper(&m_db, &module);
    ASSERT_TRUE(mapper.ReadFromCatalogue(&m_catalogue, /*ex=*/true));
    EXPECT_EQ(module.GetName(), QStringLiteral("M3 Ex"));
    EXPECT_EQ(module.GetImage(), QStringLiteral("ex.jpg"));
    double minimum = 0;
    double maximum = 0;
    module.GetDiameterRange(minimum, maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 25);
    // Region 2 starts at left 5 and bottom 5 and measures 10 x 10, so its top and right edges both
    // lie at 5 + 10 = 15.
    EXPECT_EQ(module.GetRect(), (PlanRect{5, 15, 15, 5}));

    // A module at a special position keeps its exclusion rectangle.
    module.SetRect(1, 2, 3, 4);
    const PlanRect ownRect = module.GetRect();
    module.SetSpecialPos(CJBSSealedObject::SpecialPosLowerRight);
    const PlanRect turnedRect = module.GetRect();
    // The special position must really have changed the rectangle. Otherwise the comparison after
    // the next catalogue read would not show that the turned one is kept.
    ASSERT_NE(turnedRect, ownRect);
    ASSERT_TRUE(mapper.ReadFromCatalogue(&m_catalogue, false));
    EXPECT_EQ(module.GetRect(), turnedRect);

    // Failures change nothing.
    const auto expectUnchanged = [&](const char* what) {
        // The target starts with values unlike the catalogue's, 7 x 8 against 30 x 40 and 0 places
        // against 3, so a read that fails halfway would show up as a partly filled module.
        CJBSSealedModule target;
        target.SetComponentId(id(moduleId));
        target.SetName(QStringLiteral("kept"));
        target.SetExternalSize(7, 8);
        EXPECT_FALSE(CJBSSealedModule_Serializator(&m_db, &target).ReadFromCatalogue(&m_catalogue, false)) << what;
        EXPECT_EQ(target.GetName(), QStringLiteral("kept")) << what;
        double width = 0;
        double height = 0;
        target.GetExternalSize(width, height);
        EXPECT_EQ(width, 7) << what;
        EXPECT_EQ(target.GetCablesPlacesNum(), 0) << what;
    };
    // This replaces the open set with the fillers of a frame. Module 301 still has its catalogue
    // row but is not in this set, so the read must fail.
    ASSERT_TRUE(m_catalogue.OpenFillersForFrame(id(1), id(1), 0, false));
    expectUnchanged("a module the set lacks");
    run({QStringLiteral("update SealingModules set PackPlnImgSolid = '' where SealingModuleId = %1").arg(moduleId)});
    ASSERT_TRUE(m_catalogue.OpenForCable(id(1), 0, 0, false, 0));
    expectUnchanged("a catalogue row without picture");
    run({QStringLiteral("update SealingModules set PackPlnImgSolid = 'solid', PackPlnExImg = '' where SealingModuleId = %1")
             .arg(moduleId)});
    ASSERT_TRUE(m_catalogue.OpenForCable(id(1), 0, 0, false, 0));
    // Only the picture that is asked for is required: the empty Ex picture does no harm to a plain
    // read, but the same row fails once ex is true.
    EXPECT_TRUE(mapper.ReadFromCatalogue(&m_catalogue, /*ex=*/false));
    EXPECT_FALSE(mapper.ReadFromCatalogue(&m_catalogue, /*ex=*/true)) << "a catalogue row without Ex picture";
    EXPECT_FALSE(mapper.ReadFromCatalogue(nullptr, false));
}

} // namespace
