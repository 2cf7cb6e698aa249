/*
 * Exercises the design steps that the transit mapper performs on a transit in memory with the help
 * of the catalogue tables. The first fixture works on a small catalogue with known sizes, where a
 * test can add or change single rows and predict the chosen frame, draft or module. The second
 * works on a copy of the built-in catalogue and follows the design through: cables are added, a
 * frame is chosen, modules are laid by a packing plan, and the leftovers or the validation are
 * checked. Transits refer to cables by raw pointer, so the fixture that makes the cables has to
 * keep them alive.
 */
#include "persistence/CJBSTransit_Serializator.h"

#include "CreatedDatabase.h"
#include "DesignFixture.h"
#include "catalogue/CSleeves.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace DesignCatalogue;

namespace {

class TransitDesignOperations : public DesignFixture {
protected:
    /// A transit of the design catalogue whose frame is not chosen yet.
    CJBSTransit& undesignedTransit()
    {
        CJBSTransit& transit = newTransit();
        // A frame that is already defined is kept by ChooseFrame, as DefinedFrameIsKept shows, so
        // the choice can be tested only after a reset.
        transit.GetSealedFrame().Reset();
        return transit;
    }
    /// Adds draft `id`, `across` x 1 apertures of 120 x 120, to frame 2 in material 1.
    void addDraftToFrameTwo(long id, int across, double externalX)
    {
        // A draft becomes a candidate through three rows: its own, its link to the frame and its
        // weight in the material. The number of openings fills both the name and ApertureNumX, so
        // 2 gives "D1 2x1" with two openings side by side.
        run({ QStringLiteral("insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, "
                             "ApertureNumY, ExternalX, ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, "
                             "ApertureY, ApertureDiamMin, ApertureDiamMax, InterSectionX, InterSectionY, "
                             "PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) values (%1, 'D1 %2x1', "
                             "'d1.dxf', %2, 1, %3, 170, 0, 0, 120, 120, 0, 0, 0, 0, 120, 120, 60, false)")
                  .arg(id)
                  .arg(across)
                  .arg(externalX),
            QStringLiteral("insert into FramesDraftsInfo(DraftInfoId, FrameId) values (%1, %2)")
                .arg(id)
                .arg(FrameOneAperture),
            QStringLiteral("insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (1, %1, 4.5)")
                .arg(id) });
    }
};

TEST_F(TransitDesignOperations, FrameChoiceSkipsDraftsWithTooFewOpenings)
{
    // Candidates by openings, then outer area: "D1 1x1" (frame 2), "D1 2x1" (frame 2, 270 wide)
    // and "D2 2x1" (frame 1, 290 wide). Frame 2 takes four 60 x 60 modules in a section.
    const long wideDraft = 3;
    addDraftToFrameTwo(wideDraft, 2, 270);
    struct Case {
        const char* name;
        int modules;
        bool accepted;
        long frameId;
        long draftId;
    };
    // Four 60 x 60 modules fill one 120 x 120 section, so 4 modules need one opening, 5 need two
    // and 9 need three. For 5, the single opening is too small and the 270 wide draft comes before
    // the 290 wide one. For 9, none of the three candidates has enough openings.
    const Case cases[] = {
        { "one section", 4, true, FrameOneAperture, DraftOneAperture },
        { "two sections", 5, true, FrameOneAperture, wideDraft },
        // The frame of the last candidate stays, without a draft.
        { "three sections", 9, false, FrameTwoApertures, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own transit, because a frame chosen by the case before would be kept
        // instead of chosen again.
        CJBSTransit& transit = undesignedTransit();
        for (int i = 0; i < c.modules; ++i)
            addModule(transit, Module60x60, { 10 });
        CJBSTransit_Serializator mapper(&m_db, &transit);

        // The modules were added by hand above, so fill is off and the estimate counts exactly
        // these.
        EXPECT_EQ(mapper.ChooseFrame(CDatabaseId(ClassId), /*sequential=*/true, /*solid=*/false, /*fill=*/false),
                  c.accepted);
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        EXPECT_EQ(frame.GetClassId().GetValue(), ClassId);
        EXPECT_EQ(frame.GetFrameId().GetValue(), c.frameId);
        EXPECT_EQ(frame.GetDraftInfoId().GetValue(), c.draftId);
        // Class and material are set even when the choice fails, so IsDefined and not these ids
        // tells whether a usable frame was found.
        EXPECT_EQ(frame.GetMaterialId().GetValue(), MaterialId);
        EXPECT_EQ(frame.IsDefined(), c.accepted);
        // The modules themselves stay where they were: the estimate works on a copy.
        for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i)
            EXPECT_FALSE(transit.GetSealedObjects().GetAt(i)->IsPlaced());
        if (!c.accepted)
            continue;
        double width = 0.0;
        double height = 0.0;
        // The section is one opening, not the whole frame: the draft with two openings also
        // answers 120 x 120.
        frame.GetSectionSize(width, height);
        EXPECT_DOUBLE_EQ(width, 120);
        EXPECT_DOUBLE_EQ(height, 120);
        EXPECT_GT(frame.GetWeight(), 0);
    }
}

TEST_F(TransitDesignOperations, DefinedFrameIsKept)
{
    CJBSTransit& transit = newTransit();
    CJBSTransit_Serializator mapper(&m_db, &transit);
    // The class matches the frame's own, and the answer is true although nothing is chosen: a
    // defined frame counts as success.
    EXPECT_TRUE(mapper.ChooseFrame(CDatabaseId(ClassId), true, false, false));
    EXPECT_EQ(transit.GetSealedFrame().GetFrameId().GetValue(), FrameTwoApertures);
    EXPECT_EQ(transit.GetSealedFrame().GetDraftInfoId().GetValue(), DraftTwoApertures);
}

TEST_F(TransitDesignOperations, FrameEmcTest)
{
    // Without EMC a frame passes with bit 1 or with no bits; with EMC it passes with a bit other
    // than 1 or with no bits. So 127, which has both kinds, passes twice, 2 passes with EMC alone,
    // 1 passes without it alone, and 0 fits either way.
    struct Case {
        long frameEmcType;
        bool emc;
        bool compatible;
    };
    // The frame's EMC type is a set of variant bits; 1 is the plain variant.
    const Case cases[] = {
        { 0, false, true }, { 1, false, true }, { 2, false, false }, { 127, false, true },
        { 0, true, true }, { 1, true, false }, { 2, true, true }, { 127, true, true },
    };
    CJBSTransit& transit = undesignedTransit();
    CJBSTransit_Serializator mapper(&m_db, &transit);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameEmcType << (c.emc ? " with EMC" : " without EMC"));
        // The literal 1 has to be the id behind FrameTwoApertures, which the check below asks
        // about. The mapper stays the same over the loop, so the answer must come from the changed
        // row and filter and not from an earlier result.
        run({ QStringLiteral("update Frames set EMCType = %1 where FrameId = 1").arg(c.frameEmcType) });
        transit.GetUIConfig().GetProductsFilter().SetEmc(c.emc);
        EXPECT_EQ(mapper.IsFrameEmcCompatible(CDatabaseId(FrameTwoApertures)), c.compatible);
    }
    EXPECT_FALSE(mapper.IsFrameEmcCompatible(CDatabaseId(99)));
}

TEST_F(TransitDesignOperations, CablesGoIntoModulesOfTheirDiameter)
{
    CJBSTransit& transit = newTransit();
    std::vector<CJBSProjectCablePipe*> cables;
    for (double diameter : { 10.0, 20.0, 30.0 }) {
        cables.push_back(newCable(diameter));
        transit.GetCablesPipes().Add(cables.back());
    }
    CJBSTransit_Serializator mapper(&m_db, &transit);

    // With this modules type the call succeeds but adds no modules, so a true result alone does
    // not mean that the cables have been housed.
    transit.SetModulesType(4);
    EXPECT_TRUE(mapper.PutCablesIntoModules(nullptr));
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 0);

    // The same mapper is used again after the change, so the modules type must be read at the time
    // of the call.
    transit.SetModulesType(2);
    ASSERT_TRUE(mapper.PutCablesIntoModules(nullptr));
    EXPECT_TRUE(transit.AreAllCablesInModules());
    for (CJBSProjectCablePipe* cable : cables)
        EXPECT_NE(transit.FindModuleWithCable(cable), nullptr);
}

TEST_F(TransitDesignOperations, ModulesOfOneTypeAreRemovedThroughTheJournal)
{
    CJBSTransit& transit = newTransit();
    // The journal takes over removed objects and keeps them in order. That is why the pointers to
    // removed modules can still be compared after the removal.
    RemovedObjectsJournal journal;
    transit.SetObserver(&journal);
    CJBSSealedModule* carrying = addModule(transit, Module60x60, { 10 });
    CJBSSealedModule* selected = addModule(transit, Module60x60);
    // This module shares the type being removed but is empty and selected; it must outlast both
    // removals below.
    selected->SetSelected(true);
    CJBSSealedModule* other = addModule(transit, Module40x40, { 10 });
    CJBSTransit_Serializator mapper(&m_db, &transit);

    EXPECT_TRUE(mapper.RemoveModulesOfType(CDatabaseId(Module60x60)));
    ASSERT_EQ(journal.removed.size(), 1u);
    EXPECT_EQ(journal.removed[0].get(), carrying);
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 2);
    EXPECT_EQ(transit.GetSealedObjects().GetAt(0), selected);
    EXPECT_EQ(transit.GetSealedObjects().GetAt(1), other);

    // An id that is not valid stands for any type. The 40 x 40 module goes this time, which makes
    // two journal entries, and the selected empty module is again left alone.
    EXPECT_TRUE(mapper.RemoveModulesOfType(CDatabaseId()));
    EXPECT_EQ(journal.removed.size(), 2u);
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_TRUE(static_cast<CJBSSealedModule*>(transit.GetSealedObjects().GetAt(0))->IsEmpty());
}

TEST_F(TransitDesignOperations, RebuildTakesTheFilterEmcVariantOrRemovesTheModuleType)
{
    // Only the 60 x 60 module comes in an EMC variant.
    const long emcModule60x60 = 111;
    run({ moduleRow(emcModule60x60, QStringLiteral("M60E"), 39, 2, 0, 100, 4, 60, 60) });
    CJBSTransit& transit = newTransit();
    RemovedObjectsJournal journal;
    transit.SetObserver(&journal);
    CJBSSealedModule* sixty = addModule(transit, Module60x60, { 10 });
    CJBSSealedModule* forty = addModule(transit, Module40x60, { 10 });
    CJBSSealedModule* secondForty = addModule(transit, Module40x60, { 12 });
    CJBSTransit_Serializator mapper(&m_db, &transit);

    // The filter's EMC type is every module's: nothing changes.
    EXPECT_TRUE(mapper.RebuildSealedModules());
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 3);
    EXPECT_EQ(sixty->GetComponentId().GetValue(), Module60x60);

    transit.GetUIConfig().GetProductsFilter().SetEmc(true);
    // Stops the test early if the filter does not ask for type 2, since the expectations below
    // would then say nothing about the exchange of variants.
    ASSERT_EQ(transit.GetUIConfig().GetProductsFilter().GetEmcType(), 2);
    EXPECT_TRUE(mapper.RebuildSealedModules());
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    // The module is refilled in place: the object and its cable stay, while its catalogue id
    // changes from Module60x60 to 111. The two 40 x 60 modules have no variant to change to and
    // are removed.
    EXPECT_EQ(transit.GetSealedObjects().GetAt(0), sixty);
    EXPECT_EQ(sixty->GetComponentId().GetValue(), emcModule60x60);
    EXPECT_TRUE(sixty->GetName().startsWith(QStringLiteral("M60E")));
    ASSERT_EQ(journal.removed.size(), 2u);
    // The later module is journalled first, so the removal runs from the back of the list. Walking
    // backwards keeps the positions still to be visited unchanged.
    EXPECT_EQ(journal.removed[0].get(), secondForty);
    EXPECT_EQ(journal.removed[1].get(), forty);
}

TEST_F(TransitDesignOperations, RepairWithoutClassClearsTheDesign)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* carrying = addModule(transit, Module60x60, { 10 });
    // The position makes the module placed beforehand; otherwise the check that the repair
    // unplaces it would hold without any work being done.
    carrying->SetPosition(0, 60);
    addModule(transit, Module40x60);
    transit.GetInstallation().SetMainInstallationTypeId(CDatabaseId(1));
    // Resetting the frame also takes away its class, which is the condition this test needs. The
    // false answer below reports that no design is left, not that the clearing failed.
    transit.GetSealedFrame().Reset();
    CJBSTransit_Serializator mapper(&m_db, &transit);

    EXPECT_FALSE(mapper.RepairInstallation());
    // The module that carries a cable stays, unplaced; the free one goes.
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_EQ(transit.GetSealedObjects().GetAt(0), carrying);
    EXPECT_FALSE(carrying->IsPlaced());
    EXPECT_FALSE(transit.GetInstallation().GetMainInstallationTypeId().IsValid());
}

TEST_F(TransitDesignOperations, OblongModulesTurnToTheirCatalogueSize)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* turned = addModule(transit, Module40x60);
    // The catalogue size is 40 x 60, so 60 x 40 is the same module lying on its side. Normalizing
    // swaps the two back, while the upright and the square module must come out as they went in.
    turned->SetExternalSize(60, 40);
    CJBSSealedModule* upright = addModule(transit, Module40x60);
    CJBSSealedModule* square = addModule(transit, Module60x60);
    CJBSTransit_Serializator mapper(&m_db, &transit);

    EXPECT_TRUE(mapper.NormalizeModuleOrientation());
    for (const CJBSSealedModule* module : { turned, upright, square }) {
        double width = 0.0;
        double height = 0.0;
        module->GetExternalSize(width, height);
        EXPECT_DOUBLE_EQ(width, module == square ? 60 : 40);
        EXPECT_DOUBLE_EQ(height, 60);
        EXPECT_EQ(module->GetRotation(), CJBSSealedModule::RotationNone);
    }
}

TEST_F(TransitDesignOperations, NullSleeveIsNoChoice)
{
    CJBSTransit& transit = newTransit();
    CJBSTransit_Serializator mapper(&m_db, &transit);
    EXPECT_FALSE(mapper.ChooseSleeve(CDatabaseId(ClassId), CDatabaseId()));
    EXPECT_FALSE(transit.GetSealedSleeve().GetTypeId().IsValid());
    // A mapper may be built without a transit. Its design operations then answer false instead of
    // reaching for a transit that is not there.
    CJBSTransit_Serializator withoutTransit(&m_db);
    EXPECT_FALSE(withoutTransit.ChooseFrame(CDatabaseId(ClassId), true, false, true));
    EXPECT_FALSE(withoutTransit.PutCablesIntoModules());
}

/// A copy of the database the real code creates with the whole built-in catalogue (made once
/// per test program).
class BuiltinCatalogueDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // open catalogue.
        ASSERT_TRUE(m_dir.isValid());
        installCatalogueServices(m_db);
        ASSERT_TRUE(openCreatedCatalogueCopy(m_db, m_dir.filePath(QStringLiteral("data.mdb"))));
    }

    // A class that is not found leaves the id not valid, which the callers assert before they use
    // it.
    CDatabaseId classIdByName(const QString& name)
    {
        CMFCDaoRecordset rows(&m_db);
        CDatabaseId id;
        const bool open = rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                                    QStringLiteral("select ClassId from Classes where Name = '%1'").arg(name));
        // The check for a successful open comes first, so a recordset that did not open is not
        // asked for its end.
        if (open && !rows.IsEOF())
            rows.GetId(QStringLiteral("ClassId"), id);
        return id;
    }

    QString frameType(const CDatabaseId& frameId)
    {
        CMFCDaoRecordset rows(&m_db);
        QString type;
        if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                      QStringLiteral("select FrameType from Frames where FrameId = %1").arg(frameId.GetValue()))
            && !rows.IsEOF())
            rows.GetString(QStringLiteral("FrameType"), type);
        return type;
    }

    /// Lays the transit's modules as auto-design does and answers how many are left over.
    int placeAsTheDesign(CJBSTransit& transit, bool sequential, bool solid)
    {
        // The order matters: modules with special positions and compression units take their
        // places first, and the automatic placement has to work with what remains. Its result is
        // not used here, because the caller wants the number left over and not a yes or no.
        CJBSPackingPlan plan(&transit, &m_db);
        plan.PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
        plan.PlaceCompressionUnits();
        plan.AutoPlaceModules(sequential, solid ? 1 : 0, /*byType=*/false);
        return transit.GetSealedObjects().CountUnplacedModules();
    }

    // Declared before the storage and therefore destroyed after it, so the directory is still
    // there while the database object is torn down.
    QTemporaryDir m_dir;
    CDRNStorage m_db;
    // Owns the cables, to which the transits hold plain pointers. The transits are locals of the
    // test bodies and go first, so none outlives its cables.
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> m_cables;
};

TEST_F(BuiltinCatalogueDesign, FrameChoicePassesOverConfigurationsWhosePlacementLeavesModulesOver)
{
    // Cables of the 120 mm module and a thin one. The section estimate lays them without the
    // corner modules and accepts VR 5; with the corner modules in place only the sections of
    // VR 7 and 9 hold the large module. VL's only frame has corner modules in its outer two
    // of three openings, so only its middle one holds a large module; the estimate accepts
    // it for three, and the frame is kept all the same: the modules left over show in the
    // transit's status.
    struct Case {
        const char* className;
        std::vector<double> diameters;
        bool sequential;
        bool solid;
        const char* frameType;
        int leftOver;
    };
    // In the last row 84.3, 79.6 and 91.2 each need a large module, but a single opening can hold
    // one: 3 - 1 = 2 are left over. The third row has one such cable in the same frame type and
    // leaves none.
    const Case cases[] = {
        { "VR", { 84.3, 12.7 }, true, false, "7", 0 },
        { "VR", { 84.3, 12.7 }, false, true, "7", 0 },
        { "VL", { 84.3, 12.7 }, true, false, "4", 0 },
        { "VL", { 84.3, 79.6, 91.2, 12.7 }, true, false, "4", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.sequential ? " sequential" : " parallel"));
        const CDatabaseId classId = classIdByName(QString::fromLatin1(c.className));
        ASSERT_TRUE(classId.IsValid());
        CJBSTransit transit;
        for (double diameter : c.diameters) {
            m_cables.push_back(std::make_unique<CJBSProjectCablePipe>());
            m_cables.back()->SetDiameter(diameter);
            transit.GetCablesPipes().Add(m_cables.back().get());
        }
        CJBSTransit_Serializator mapper(&m_db, &transit);

        // The transit has cables but no modules yet, so fill is on here, unlike in the tests that
        // add their modules by hand.
        EXPECT_TRUE(mapper.ChooseFrame(classId, c.sequential, c.solid, /*fill=*/true));
        EXPECT_TRUE(transit.GetSealedFrame().IsDefined());
        EXPECT_EQ(frameType(transit.GetSealedFrame().GetFrameId()), QString::fromLatin1(c.frameType));
        // The plan is run after the choice because it lays modules into the chosen frame. For VL
        // it may leave modules over even though ChooseFrame answered true.
        EXPECT_EQ(placeAsTheDesign(transit, c.sequential, c.solid), c.leftOver);
    }
}

TEST_F(BuiltinCatalogueDesign, TransitGetsFrameSleeveAndModulesAndValidates)
{
    struct Case {
        const char* className;
        bool withSleeve;
    };
    // A class of framed modules, and a class of round seals that comes with sleeves.
    const Case cases[] = { { "VA", false }, { "YA", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const CDatabaseId classId = classIdByName(QString::fromLatin1(c.className));
        ASSERT_TRUE(classId.IsValid());
        CJBSTransit transit;
        for (double diameter : { 8.0, 14.5, 22.0, 31.0, 40.0 }) {
            m_cables.push_back(std::make_unique<CJBSProjectCablePipe>());
            m_cables.back()->SetDiameter(diameter);
            transit.GetCablesPipes().Add(m_cables.back().get());
        }
        // Stays not valid for a class without sleeves, and the call below then has to succeed
        // without choosing one.
        CDatabaseId sleeveId;
        if (c.withSleeve) {
            CSleeves sleeves(&m_db);
            // The first sleeve offered for the class is enough; an empty list would make the
            // sleeve case meaningless and so ends the test.
            ASSERT_TRUE(sleeves.OpenNamesForClass(classId, /*emc=*/false, /*ex=*/false));
            ASSERT_FALSE(sleeves.IsEOF());
            sleeveId = sleeves.GetSleeveId();
        }
        CJBSTransit_Serializator mapper(&m_db, &transit);

        EXPECT_TRUE(mapper.ChooseFrameAndSleeve(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true,
                                                sleeveId));
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        EXPECT_TRUE(frame.IsDefined());
        EXPECT_TRUE(frame.GetMaterialId().IsValid());
        EXPECT_FALSE(mapper.GetFrameDxfPath().isEmpty());
        EXPECT_EQ(transit.GetSealedSleeve().GetTypeId().IsValid(), c.withSleeve);
        // Packing into openings applies to framed modules of the standard type. A class outside
        // this condition goes straight to the validation.
        if (transit.HasStandardModulesType() && !transit.IsSpecialModulesType()) {
            EXPECT_TRUE(transit.AreAllCablesInModules());
            CJBSPackingPlan plan(&transit, &m_db);
            plan.PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
            plan.PlaceCompressionUnits();
            EXPECT_TRUE(plan.AutoPlaceModules(/*sequential=*/true, /*solid=*/0, /*byType=*/false));
        }
        // Comes after the placement, because modules left over show in the transit's status. That
        // status is printed when the validation fails.
        EXPECT_TRUE(transit.Validate()) << transit.GetStatus();
    }
}

} // namespace

TEST_F(TransitDesignOperations, NewFillerModulesAreFilledFromTheSparesOrTheFrameFillers)
{
    struct Case {
        long moduleId;
        bool found;
        double width;
        double height;
    };
    const Case cases[] = {
        { Module40x60, true, 40, 60 }, // a spare cable module of the class
        { Filler20x60, true, 20, 60 }, // a filler of the frame only
        { ModuleWoc120x120, false, 0, 0 }, // a WOC module is no spare and no filler
        { 987, false, 0, 0 }, // no such row
    };
    CJBSTransit& transit = newTransit();
    CJBSTransit_Serializator mapper(&m_db, &transit);
    for (const Case& c : cases) {
        // With add false the transit does not take the module, so the test owns it and the
        // transit's list must still be empty at the end.
        std::unique_ptr<CJBSSealedModule> module(transit.NewSealedModule(CDatabaseId(c.moduleId), /*add=*/false));
        EXPECT_EQ(mapper.FillModuleFromCatalogue(module.get()), c.found) << c.moduleId;
        // A module that was not found keeps its zero size and empty image, so a failed fill must
        // not leave it partly filled.
        double width = 0.0;
        double height = 0.0;
        module->GetExternalSize(width, height);
        EXPECT_DOUBLE_EQ(width, c.width) << c.moduleId;
        EXPECT_DOUBLE_EQ(height, c.height) << c.moduleId;
        EXPECT_EQ(module->GetImage().isEmpty(), !c.found) << c.moduleId;
    }
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 0);
    EXPECT_FALSE(mapper.FillModuleFromCatalogue(nullptr));
}
