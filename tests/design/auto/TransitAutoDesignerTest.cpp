/*
 * Checks how a single transit is judged, designed and, if left with problems, explained. A test
 * describes a transit by a few flags, newTransit builds it, and a design word turned into
 * operations goes to the designer together with it. ResolveTransitIds decides whether to design
 * and which defaults apply, DesignTransit also carries the design out through the recording steps,
 * and ExplainProblems names why a transit stayed faulty. The steps change nothing themselves, so
 * whatever a test finds on a transit comes from the designer or from a hook the test has set.
 */
#include "RecordingDesignSteps.h"

#include "design/auto/AutoDesignChoice.h"
#include "design/auto/TransitAutoDesigner.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitCablesPipes.h"
#include "model/CJBSTransitUIConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// All values differ, so an id found on a transit tells where it came from: below 10 it was there
// before the design, from 11 on it is a default for one cable or for several. The underlying type
// is long, to compare directly with the value of a database id.
enum : long {
    ExistingClass = 7,
    ExistingFrameMaterial = 5,
    ExistingSleeve = 8,
    ExistingSleeveMaterial = 9,
    MultiClass = 11,
    SingleClass = 12,
    MultiFrameMaterial = 21,
    SingleFrameMaterial = 22,
    MultiSleeve = 31,
    SingleSleeve = 32,
    MultiSleeveMaterial = 41,
    SingleSleeveMaterial = 42,
};

/// Modules types of the default classes: standard and not.
constexpr long StandardType = 2;
// One of the types for which modules are not placed. With such a default class, a frame may also
// be chosen for a single cable that is in no module yet.
constexpr long CouplingType = 4;

// The bits of a design word, joined with |: M | F is 3 and all three together are 7.
enum Operation : int { M = 1, F = 2, P = 4 };
enum Requirement : unsigned { NoRequirement = 0, RequireEx = 1, RequireEmc = 2, RequireFire = 4 };

/// A transit as the decision sees it.
struct TransitShape {
    // The tests fill this struct by position, so the order of the fields must stay. { true, false,
    // true, false } is a transit with a class and two cables, both in the module, whose frame is
    // not full.
    bool hasClass = false;
    bool single = false;
    bool housed = false;
    bool filled = false;
    unsigned requirements = NoRequirement;
    /// The default classes take a non-standard modules type.
    bool couplingClasses = false;
};

class TransitAutoDesignerTest : public ::testing::Test {
protected:
    // Gives every default a different value for one cable and for several, so a test sees at once
    // when the wrong kind was taken. Both default classes start with the standard modules type;
    // without an entry the steps would answer 0.
    TransitAutoDesignerTest()
    {
        choice.multiCableFrameClass = CDatabaseId(MultiClass);
        choice.singleCableFrameClass = CDatabaseId(SingleClass);
        choice.multiCableFrameMaterial = CDatabaseId(MultiFrameMaterial);
        choice.singleCableFrameMaterial = CDatabaseId(SingleFrameMaterial);
        choice.multiCableSleeve = CDatabaseId(MultiSleeve);
        choice.singleCableSleeve = CDatabaseId(SingleSleeve);
        choice.multiCableSleeveMaterial = CDatabaseId(MultiSleeveMaterial);
        choice.singleCableSleeveMaterial = CDatabaseId(SingleSleeveMaterial);
        steps.modulesTypes = { { MultiClass, StandardType }, { SingleClass, StandardType } };
    }

    /// A transit of 120 x 120 with one or two cables, all in a module or none, whose one
    /// module covers the frame or a quarter of it.
    CJBSTransit& newTransit(const TransitShape& shape)
    {
        // Held by pointer, so the reference returned stays valid when a later call makes the
        // vector grow.
        transits.push_back(std::make_unique<CJBSTransit>());
        CJBSTransit& transit = *transits.back();
        CJBSSealedFrame& frame = transit.GetSealedFrame();
        frame.SetSize(120.0, 120.0);
        frame.SetSectionSize(120.0, 120.0);
        if (shape.hasClass) {
            frame.SetClassId(CDatabaseId(ExistingClass));
            frame.SetMaterialId(CDatabaseId(ExistingFrameMaterial));
        }
        // 60 x 60 is 3600 of the frame's 14400, a quarter; 120 x 120 covers it fully.
        const double side = shape.filled ? 120.0 : 60.0;
        CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(100), /*add=*/true);
        module->SetExternalSize(side, side);
        // Up to 100 in diameter and two places: both cables of diameter 10 fit, so a hook can put
        // them in later as well.
        module->SetDiameterRange(0.0, 100.0);
        module->SetCablesPlacesNum(2);
        module->SetSelected(true);
        module->SetPosition(0.0, side);
        for (int i = 0; i < (shape.single ? 1 : 2); ++i) {
            cables.push_back(std::make_unique<CJBSProjectCablePipe>());
            cables.back()->SetDiameter(10.0);
            transit.GetCablesPipes().Add(cables.back().get());
            // Without this the cable belongs to the transit but to no module, which is what makes
            // a transit unhoused. The module is there either way.
            if (shape.housed)
                module->AddCable(cables.back().get());
        }
        CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
        filter.SetEx((shape.requirements & RequireEx) != 0);
        filter.SetEmc((shape.requirements & RequireEmc) != 0);
        filter.SetFireResistant((shape.requirements & RequireFire) != 0);
        return transit;
    }

    AutoDesignChoice choice;
    RecordingDesignSteps steps;
    // The transits and modules are given plain pointers to these cables, so the fixture keeps them
    // alive. Declared before the transits, they are destroyed after them.
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> cables;
    std::vector<std::unique_ptr<CJBSTransit>> transits;
};

struct DecisionCase {
    const char* name;
    int designWord;
    TransitShape transit;
    bool designed;
};

// GoogleTest prints the parameter with this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& out, const DecisionCase& c)
{
    return out << c.name;
}

class DecisionTableTest : public TransitAutoDesignerTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(DecisionTableTest, DecidesWhichTransitsAreDesigned)
{
    const DecisionCase& c = GetParam();
    const long defaultType = c.transit.couplingClasses ? CouplingType : StandardType;
    // Replaces the table of the constructor, since the modules type of the default classes is part
    // of the case.
    steps.modulesTypes = { { MultiClass, defaultType }, { SingleClass, defaultType } };
    CJBSTransit& transit = newTransit(c.transit);
    TransitAutoDesigner designer(choice, steps);
    TransitDesignIds ids;
    EXPECT_EQ(designer.ResolveTransitIds(transit, AutoDesignOperations::FromDesignWord(c.designWord), ids),
              c.designed);
    // The ids are checked for skipped transits too: ResolveTransitIds fills them in whatever it
    // decides, and the defaults follow the number of cables alone.
    EXPECT_EQ(ids.hasClass, c.transit.hasClass);
    EXPECT_EQ(ids.someNotHoused, !c.transit.housed);
    EXPECT_EQ(ids.defaultClassId.GetValue(), c.transit.single ? SingleClass : MultiClass);
    EXPECT_EQ(ids.defaultSleeveId.GetValue(), c.transit.single ? SingleSleeve : MultiSleeve);
}

// Modules alone need a class and something to do: cables outside a module or a frame that is not
// full. A frame alone needs housed cables and room left, or a single cable with a non-standard
// default class. Placement alone needs a class, housed cables and room left. An Ex or EMC
// requirement stops the design only where the default class would be taken and lacks it; a transit
// with its own class passes. The case names become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AutoDesign, DecisionTableTest, ::testing::Values(
    // name, design word, {has class, single, housed, filled, requirements, coupling}, designed
    DecisionCase { "modules_without_class_or_frame", M, { false, false, false, false }, false },
    DecisionCase { "modules_and_frame_without_class", M | F, { false, false, false, false }, true },
    DecisionCase { "modules_with_class_unhoused", M, { true, false, false, false }, true },
    DecisionCase { "modules_with_class_housed_not_full", M, { true, false, true, false }, true },
    DecisionCase { "modules_with_class_housed_full", M, { true, false, true, true }, false },
    DecisionCase { "modules_housed_no_class_with_frame", M | F, { false, false, true, false }, true },
    DecisionCase { "frame_housed_not_full", F, { false, false, true, false }, true },
    DecisionCase { "frame_housed_full", F, { true, false, true, true }, false },
    DecisionCase { "frame_unhoused_single_coupling", F, { false, true, false, false, NoRequirement, true }, true },
    DecisionCase { "frame_unhoused_single_standard", F, { false, true, false, false }, false },
    DecisionCase { "frame_unhoused_multi_coupling", F, { false, false, false, false, NoRequirement, true }, false },
    DecisionCase { "place_with_class_housed_not_full", P, { true, false, true, false }, true },
    DecisionCase { "place_with_class_housed_full", P, { true, false, true, true }, false },
    DecisionCase { "place_without_class", P, { false, false, true, false }, false },
    DecisionCase { "place_unhoused", P, { true, false, false, false }, false },
    DecisionCase { "place_and_frame_unhoused_multi", P | F, { true, false, false, false }, false },
    DecisionCase { "nothing_chosen", 0, { true, false, false, false }, false },
    DecisionCase { "ex_required_default_class_not_ex", M | F, { false, false, false, false, RequireEx }, false },
    DecisionCase { "emc_required_default_class_not_emc", M | F, { false, false, false, false, RequireEmc }, false },
    DecisionCase { "fire_required_is_no_reason_to_skip", M | F, { false, false, false, false, RequireFire }, true },
    DecisionCase { "ex_required_but_class_chosen", M, { true, false, false, false, RequireEx }, true },
    DecisionCase { "ex_required_full_frame_without_class", F, { false, false, true, false, RequireEx }, false }),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });

// The counterpart of the two refused rows of the decision table: with the default class listed as
// both Ex and EMC, the same transit and design word are accepted.
TEST_F(TransitAutoDesignerTest, AnExOrEmcDefaultClassMeetsTheRequirement)
{
    steps.exClasses = { MultiClass };
    steps.emcClasses = { MultiClass };
    TransitAutoDesigner designer(choice, steps);
    TransitDesignIds ids;
    const auto operations = AutoDesignOperations::FromDesignWord(M | F);
    EXPECT_TRUE(designer.ResolveTransitIds(newTransit({ false, false, false, false, RequireEx | RequireEmc }),
                                           operations, ids));
}

TEST_F(TransitAutoDesignerTest, ASkippedTransitIsLeftUnchanged)
{
    // Has a class, housed cables and a full frame, so modules alone find nothing to do and the
    // design is refused.
    CJBSTransit& transit = newTransit({ true, false, true, true, RequireEx });
    TransitAutoDesigner designer(choice, steps);
    choice.emc = true;
    EXPECT_FALSE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M)));
    EXPECT_TRUE(steps.calls.empty());
    // The filter must not have taken the run's requirements: it keeps its own Ex and does not get
    // the EMC of the choice. The module must not have been taken off the plan either.
    EXPECT_TRUE(transit.GetUIConfig().GetProductsFilter().IsEx());
    EXPECT_FALSE(transit.GetUIConfig().GetProductsFilter().IsEmc());
    EXPECT_TRUE(transit.GetSealedObjects().GetAt(0)->IsPlaced());
}

TEST_F(TransitAutoDesignerTest, AllOperationsRunInOrderWithTheDefaultsOfTheKind)
{
    struct Case {
        bool single;
        long classId, sleeve, frameMaterial, sleeveMaterial;
    };
    for (const Case& c : { Case { false, MultiClass, MultiSleeve, MultiFrameMaterial, MultiSleeveMaterial },
                           Case { true, SingleClass, SingleSleeve, SingleFrameMaterial, SingleSleeveMaterial } }) {
        SCOPED_TRACE(c.single ? "single" : "multi");
        steps.calls.clear();
        // Switching EMC on is what brings the repair and the rebuild into the sequence. The
        // default class is not listed as EMC, yet the transit is designed, because the decision
        // looks at the transit's own filter, which asks for nothing here.
        choice.emc = true;
        CJBSTransit& transit = newTransit({ false, c.single, false, false });
        TransitAutoDesigner designer(choice, steps);
        ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M | F | P)));

        const std::vector<std::string> expected { "RepairInstallation", "RebuildSealedModules",
                                                  "ChooseFrameAndSleeve", "NormalizeModuleOrientation",
                                                  "ChooseDefaultInstallation", "PlaceModules" };
        EXPECT_EQ(steps.operationsOf(transit), expected);
        // The frame choice is the third operation, after the repair and the rebuild; the
        // comparison above has just checked that order.
        const auto& choose = steps.calls[2];
        EXPECT_EQ(choose.classId, c.classId);
        EXPECT_EQ(choose.sleeveId, c.sleeve);
        EXPECT_TRUE(choose.fill);
        // The materials of the kind win over whatever the frame choice took.
        EXPECT_EQ(transit.GetSealedFrame().GetMaterialId().GetValue(), c.frameMaterial);
        EXPECT_EQ(transit.GetSealedSleeve().GetMaterialId().GetValue(), c.sleeveMaterial);
    }
}

// The material of the kind is completed last, as the frame's components page would show it:
// an EMC frame that does not come in it takes its own, whichever operations ran.
TEST_F(TransitAutoDesignerTest, TheFrameTakesTheMaterialItsPageShowsWhereItDoesNotComeInTheDefault)
{
    const long emcFrameMaterial = 77;
    // The three words cover a full design, one without placement and one with placement only. The
    // cast gives the list one type, since M | F is already an int.
    for (const int word : { M | F | P, M | F, int(P) }) {
        SCOPED_TRACE(word);
        choice.emc = true;
        // Placement alone designs only a transit with a class whose cables are all housed.
        CJBSTransit& transit = newTransit({ word == P, false, word == P, false });
        std::vector<long> seen;
        steps.onCompleteFrameMaterial = [&](CJBSTransit& t) {
            seen.push_back(t.GetSealedFrame().GetMaterialId().GetValue());
            t.GetSealedFrame().SetMaterialId(CDatabaseId(emcFrameMaterial));
        };
        TransitAutoDesigner designer(choice, steps);
        ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(word)));
        // A single entry means the completion ran exactly once. It already sees the final
        // material: the default 21 where the frame was chosen, and the transit's own 5 where only
        // placement ran.
        EXPECT_EQ(seen, std::vector<long> { word == P ? long(ExistingFrameMaterial) : long(MultiFrameMaterial) });
        // What the completion sets must last, so the designer may not write the material again
        // afterwards.
        EXPECT_EQ(transit.GetSealedFrame().GetMaterialId().GetValue(), emcFrameMaterial);
    }
}

TEST_F(TransitAutoDesignerTest, AChosenClassAndSleeveKeepTheirMaterials)
{
    CJBSTransit& transit = newTransit({ true, false, false, false });
    transit.GetSealedSleeve().SetSleeveId(CDatabaseId(ExistingSleeve));
    transit.GetSealedSleeve().SetMaterialId(CDatabaseId(ExistingSleeveMaterial));
    // Plays a frame choice that overwrites both materials. The design must bring back 5 and 9,
    // because the class and the sleeve were the transit's own.
    steps.onChooseFrame = [](CJBSTransit& t) {
        t.GetSealedFrame().SetMaterialId(CDatabaseId(99));
        t.GetSealedSleeve().SetMaterialId(CDatabaseId(98));
    };
    TransitAutoDesigner designer(choice, steps);
    ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M | F)));
    // Without an EMC change there is neither a repair nor a rebuild, so the frame choice is the
    // only call and can be read at index 0.
    ASSERT_EQ(steps.calls.size(), 1u);
    EXPECT_EQ(steps.calls[0].classId, ExistingClass);
    EXPECT_EQ(steps.calls[0].sleeveId, ExistingSleeve);
    EXPECT_EQ(transit.GetSealedFrame().GetMaterialId().GetValue(), ExistingFrameMaterial);
    EXPECT_EQ(transit.GetSealedSleeve().GetMaterialId().GetValue(), ExistingSleeveMaterial);
}

TEST_F(TransitAutoDesignerTest, RequirementsTheClassCannotMeetAreDropped)
{
    struct Case {
        const char* name;
        std::set<long> ex, emc, fire;
        bool keepsEx, keepsEmc, keepsFire;
    };
    const Case cases[] = {
        { "class_meets_none", {}, {}, {}, false, false, false },
        { "class_meets_ex_only", { ExistingClass }, {}, {}, true, false, false },
        { "class_meets_emc_and_fire", {}, { ExistingClass }, { ExistingClass }, false, true, true },
    };
    // The run asks for all three requirements in every case, so what the filter keeps depends only
    // on what the transit's own class offers.
    choice.ex = choice.emc = choice.fireResistant = true;
    choice.emcLevel = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.exClasses = c.ex;
        steps.emcClasses = c.emc;
        steps.fireClasses = c.fire;
        CJBSTransit& transit = newTransit({ true, false, false, false });
        TransitAutoDesigner designer(choice, steps);
        ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M)));
        const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
        EXPECT_EQ(filter.IsEx(), c.keepsEx);
        EXPECT_EQ(filter.IsEmc(), c.keepsEmc);
        EXPECT_EQ(filter.IsFireResistant(), c.keepsFire);
        // The EMC level is taken from the choice even where the EMC requirement itself is dropped.
        EXPECT_EQ(filter.GetEmcLevel(), 3);
    }
}

TEST_F(TransitAutoDesignerTest, RepairAndRebuildFollowTheFilter)
{
    struct Case {
        const char* name;
        unsigned before;
        bool choiceEmc, choiceFire;
        std::vector<std::string> expected;
    };
    // In these cases the modules are rebuilt exactly when EMC changes, in either direction. The
    // installation is repaired when EMC or fire resistance is switched on and when Ex is dropped,
    // but not when only EMC is dropped. The frame choice follows in each case, although the word
    // asks for modules alone.
    const Case cases[] = {
        { "no_requirement_no_emc_change", NoRequirement, false, false, { "ChooseFrameAndSleeve" } },
        { "emc_switched_on", NoRequirement, true, false,
          { "RepairInstallation", "RebuildSealedModules", "ChooseFrameAndSleeve" } },
        { "emc_switched_off", RequireEmc, false, false, { "RebuildSealedModules", "ChooseFrameAndSleeve" } },
        { "fire_only", NoRequirement, false, true, { "RepairInstallation", "ChooseFrameAndSleeve" } },
        // The tape of an Ex transit comes with the kit: without Ex its installation takes one.
        { "ex_switched_off", RequireEx, false, false, { "RepairInstallation", "ChooseFrameAndSleeve" } },
    };
    // The class has to offer EMC and fire resistance, or the requirements of the choice would be
    // dropped before they could cause a repair or a rebuild.
    steps.emcClasses = steps.fireClasses = { ExistingClass };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choice.emc = c.choiceEmc;
        choice.fireResistant = c.choiceFire;
        CJBSTransit& transit = newTransit({ true, false, false, false, c.before });
        TransitAutoDesigner designer(choice, steps);
        ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M)));
        EXPECT_EQ(steps.operationsOf(transit), c.expected);
    }
}

TEST_F(TransitAutoDesignerTest, PlacementOnlyKeepsClassSleeveAndMaterialsAndResetsTheInstallation)
{
    // Placement alone is accepted only for a transit with a class, housed cables and a frame that
    // is not full.
    CJBSTransit& transit = newTransit({ true, false, true, false });
    transit.GetSealedSleeve().SetSleeveId(CDatabaseId(ExistingSleeve));
    transit.GetSealedSleeve().SetMaterialId(CDatabaseId(ExistingSleeveMaterial));
    CJBSInstallation& installation = transit.GetInstallation();
    // Any valid ids will do: they are there so that the reset can be seen.
    installation.SetMainInstallationTypeId(CDatabaseId(3));
    installation.SetClassCombinationId(CDatabaseId(4));
    installation.SetStripId(CDatabaseId(6));
    steps.onChooseFrame = [](CJBSTransit&) { FAIL() << "no frame choice without select frame"; };
    // The default installation is chosen afresh, not completed from the earlier choices.
    bool resetBeforeChoice = false;
    // Looks at the installation at the moment the default is about to be chosen. The flag starts
    // as false, so the test also fails if this step never runs.
    steps.onChooseInstallation = [&](CJBSTransit& t) {
        const CJBSInstallation& chosen = t.GetInstallation();
        resetBeforeChoice = !chosen.GetMainInstallationTypeId().IsValid() && !chosen.HasCombination()
            && !chosen.GetStripId().IsValid();
    };
    TransitAutoDesigner designer(choice, steps);
    ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(P)));

    const std::vector<std::string> expected { "NormalizeModuleOrientation", "ChooseDefaultInstallation",
                                              "PlaceModules" };
    EXPECT_EQ(steps.operationsOf(transit), expected);
    EXPECT_TRUE(resetBeforeChoice);
    EXPECT_EQ(transit.GetSealedFrame().GetClassId().GetValue(), ExistingClass);
    EXPECT_EQ(transit.GetSealedFrame().GetMaterialId().GetValue(), ExistingFrameMaterial);
    EXPECT_EQ(transit.GetSealedSleeve().GetSleeveId().GetValue(), ExistingSleeve);
    EXPECT_EQ(transit.GetSealedSleeve().GetMaterialId().GetValue(), ExistingSleeveMaterial);
    // The kept module stays, taken off the plan for placement to place again.
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    // The recording steps place nothing, so the module is still off the plan when the design ends.
    EXPECT_FALSE(transit.GetSealedObjects().GetAt(0)->IsPlaced());
}

TEST_F(TransitAutoDesignerTest, ASpecialModulesTypeIsNeverPlaced)
{
    for (int type : { 3, 4, 5, 6, 9 }) {
        SCOPED_TRACE(type);
        CJBSTransit& transit = newTransit({ true, false, false, false });
        // The type is set from inside the frame choice, because it follows from the class chosen
        // there. The designer must therefore read it after that step and not before.
        steps.onChooseFrame = [type](CJBSTransit& t) { t.SetModulesType(type); };
        TransitAutoDesigner designer(choice, steps);
        // The design still counts as done: only the steps after the frame choice, from the module
        // orientation to the placement, are left out.
        ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M | F | P)));
        EXPECT_EQ(steps.operationsOf(transit), std::vector<std::string> { "ChooseFrameAndSleeve" });
    }
}

TEST_F(TransitAutoDesignerTest, AFailedFrameChoiceEndsTheDesign)
{
    steps.chooseFrameResult = false;
    CJBSTransit& transit = newTransit({ false, false, false, false });
    TransitAutoDesigner designer(choice, steps);
    EXPECT_FALSE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(M | F | P)));
    EXPECT_EQ(steps.operationsOf(transit), std::vector<std::string> { "ChooseFrameAndSleeve" });
    // The default material is given only after a successful choice, so a failed one leaves the
    // frame without any.
    EXPECT_FALSE(transit.GetSealedFrame().GetMaterialId().IsValid());
}

TEST_F(TransitAutoDesignerTest, ANullSleeveIsClearedBeforePlacement)
{
    // The choice has no sleeve for several cables and the transit has only a sleeve type but no
    // sleeve, so nothing is left that would justify keeping that type.
    choice.multiCableSleeve = CDatabaseId();
    CJBSTransit& transit = newTransit({ true, false, true, false });
    transit.GetSealedSleeve().SetTypeId(CDatabaseId(3));
    // The installation is chosen for the transit without sleeve.
    bool sleeveClearedBeforeChoice = false;
    // Checked inside the step, because a look at the end alone would not show whether the sleeve
    // was cleared before or after the installation was chosen.
    steps.onChooseInstallation = [&](CJBSTransit& t) {
        sleeveClearedBeforeChoice = !t.GetSealedSleeve().GetTypeId().IsValid();
    };
    TransitAutoDesigner designer(choice, steps);
    ASSERT_TRUE(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(F | P)));
    EXPECT_FALSE(transit.GetSealedSleeve().GetTypeId().IsValid());
    EXPECT_TRUE(sleeveClearedBeforeChoice);
}

// A defined frame is kept: with module selection the cables without a module are put into
// modules first and the design goes on; where no module takes any of them, the transit is
// left as it is, its plan untouched.
TEST_F(TransitAutoDesignerTest, AKeptFrameHousesItsCablesOrIsLeftAsItIs)
{
    struct Case {
        const char* name;
        int word;
        /// The cables the catalogue has a module for.
        bool housable;
        bool designed;
        std::vector<std::string> expected;
    };
    // The recording step answers true whether or not cables were housed, so the first two cases
    // differ only in the cables still outside a module. In the third the design word lacks
    // modules, and the transit is refused before any step.
    const Case cases[] = {
        { "housed", M | F | P, true, true,
          { "PutCablesIntoModules", "ChooseFrameAndSleeve", "NormalizeModuleOrientation", "ChooseDefaultInstallation",
            "PlaceModules" } },
        { "no_module_takes_them", M | F | P, false, false, { "PutCablesIntoModules" } },
        { "modules_not_chosen", F | P, true, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit({ true, false, false, false });
        // With its class, these two ids make the frame a defined one, which is what sends the
        // design through PutCablesIntoModules first.
        transit.GetSealedFrame().SetFrameId(CDatabaseId(501));
        transit.GetSealedFrame().SetDraftInfoId(CDatabaseId(502));
        ASSERT_TRUE(transit.GetSealedFrame().IsDefined());
        // The module that newTransit added is the only sealed object, so index 0 and the cast are
        // right.
        CJBSSealedModule* module = static_cast<CJBSSealedModule*>(transit.GetSealedObjects().GetAt(0));
        steps.onPutCablesIntoModules = [&](CJBSTransit& t) {
            // Houses both cables in the existing module, or none at all when the case says the
            // catalogue has nothing for them.
            for (int i = 0; c.housable && i < t.GetCablesPipes().GetCount(); ++i)
                module->AddCable(t.GetCablesPipes().GetAt(i));
        };
        TransitAutoDesigner designer(choice, steps);
        EXPECT_EQ(designer.DesignTransit(transit, AutoDesignOperations::FromDesignWord(c.word)), c.designed);
        EXPECT_EQ(steps.operationsOf(transit), c.expected);
        if (!c.designed) {
            // The modules may be taken off the plan only once it is certain that the design goes
            // on.
            EXPECT_TRUE(module->IsPlaced());
        }
    }
}

// Why a transit left red is left so: the step the run was not to take, the requirement the
// default class cannot meet, else what its status names; nothing for a transit without
// problems.
TEST_F(TransitAutoDesignerTest, ATransitLeftWithProblemsIsExplained)
{
    struct Case {
        const char* name;
        int word;
        TransitShape shape;
        int status;
        bool designed;
        std::optional<UndesignedTransit::Reason> reason;
    };
    using R = UndesignedTransit;
    // A missing operation or an unmet requirement comes before the status: the Ex case has cables
    // outside modules too, yet its reason is the requirement. Cables outside modules give the same
    // reason whether or not the transit was designed. A status of 0 gives no explanation at all.
    const Case cases[] = {
        { "no_problems", M | F | P, { true, false, true, true }, 0, true, std::nullopt },
        { "nothing_chosen", 0, { true, false, true, false }, CJBSTransit::StatusFrameNotFilled, false, R::NoOperation },
        { "no_class_frames_not_chosen", M, { false, false, false, false }, CJBSTransit::StatusFrameIncomplete, false,
          R::FrameNotChosen },
        { "unhoused_modules_not_chosen", F | P, { true, false, false, false }, CJBSTransit::StatusCablesOutsideModules,
          false, R::ModulesNotChosen },
        { "ex_not_in_default_class", M | F, { false, false, false, false, RequireEx },
          CJBSTransit::StatusFrameIncomplete, false, R::RequirementsUnmet },
        { "kept_frame_no_module", M | F | P, { true, false, false, false }, CJBSTransit::StatusCablesOutsideModules,
          false, R::CablesFitNoModule },
        { "designed_cables_out", M | F | P, { false, false, false, false }, CJBSTransit::StatusCablesOutsideModules,
          true, R::CablesFitNoModule },
        { "designed_modules_off_the_plan", M | F | P, { true, false, true, false }, CJBSTransit::StatusModulesUnplaced,
          true, R::ModulesDoNotFit },
        { "incompatible_sections", M | F | P, { true, false, true, true }, CJBSTransit::StatusIncompatibleSections,
          false, R::OtherProblems },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit(c.shape);
        transit.SetName(QString::fromLatin1(c.name));
        // Whatever newTransit left in the status is cleared first, so that the flags of the case
        // are the only ones the explanation sees.
        transit.ClearStatusFlags(~0);
        transit.SetStatusFlags(c.status);
        TransitAutoDesigner designer(choice, steps);
        // No design is run here: its outcome is passed in, which lets a case combine any status
        // with either outcome.
        const std::optional<UndesignedTransit> explained
            = designer.ExplainProblems(transit, AutoDesignOperations::FromDesignWord(c.word), c.designed);
        ASSERT_EQ(explained.has_value(), c.reason.has_value());
        if (!explained)
            continue;
        EXPECT_EQ(explained->reason, *c.reason);
        EXPECT_EQ(explained->name, transit.GetName());
        EXPECT_EQ(explained->status, c.status);
        // The cables left without a module are named with their diameters.
        EXPECT_EQ(explained->cables.size(), *c.reason == R::CablesFitNoModule ? 2u : 0u);
    }
}

// A class the rule of the frames a transit may take refuses is given no transit: the default
// class refused leaves the transit as it is, named with why; a class of its own refused is
// taken away and the default of its kind given instead; without the frame choice the transit
// with such a class is left, named with why.
TEST_F(TransitAutoDesignerTest, GivesNoClassTheFrameRuleRefuses)
{
    const QString why = QStringLiteral("рама YD — только для одного кабеля или одной трубы, а во вводе их 2");
    struct Case {
        const char* name;
        int word;
        bool hasClass;
        long refusedClass;
        /// The class the frame choice was given; 0 when the transit was left.
        long chosenClass;
    };
    // Refusing 11 matters only to a transit without a class; one that has its own 7 is given 7.
    // Refusing 7 leads to the default 11 if frames may be chosen, and with M | P the transit is
    // left alone.
    const Case cases[] = {
        { "default_refused", M | F | P, false, MultiClass, 0 },
        { "own_refused_default_given", M | F | P, true, ExistingClass, MultiClass },
        { "own_refused_frames_not_chosen", M | P, true, ExistingClass, 0 },
        { "own_taken", M | F | P, true, MultiClass, ExistingClass },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.calls.clear();
        // Refers to the case of the current pass, so it is set again for each one before the
        // designer asks.
        steps.refuseClass = [&](const CJBSTransit&, long classId) { return classId == c.refusedClass ? why : QString(); };
        CJBSTransit& transit = newTransit({ c.hasClass, false, false, false });
        transit.SetName(QString::fromLatin1(c.name));
        const AutoDesignOperations operations = AutoDesignOperations::FromDesignWord(c.word);
        TransitAutoDesigner designer(choice, steps);
        const bool designed = designer.DesignTransit(transit, operations);
        EXPECT_EQ(designed, c.chosenClass != 0);
        // Stays 0 when the frame choice was never called, which matches the 0 of the cases where
        // the transit is left.
        long chosen = 0;
        for (const RecordingDesignSteps::Call& call : steps.calls) {
            if (call.operation == "ChooseFrameAndSleeve")
                chosen = call.classId;
        }
        EXPECT_EQ(chosen, c.chosenClass);
        if (designed)
            continue;
        EXPECT_TRUE(steps.operationsOf(transit).empty());
        // A refused class is taken away only when a default replaces it. Here the design did not
        // go on, so the transit still has its 7, or no class, which reads as 0.
        EXPECT_EQ(transit.GetSealedFrame().GetClassId().GetValue(), c.hasClass ? long { ExistingClass } : 0L);
        // Only a transit with problems is explained, and the recording steps set no status, so a
        // flag is set by hand.
        transit.SetStatusFlags(CJBSTransit::StatusFrameIncomplete);
        const std::optional<UndesignedTransit> explained = designer.ExplainProblems(transit, operations, designed);
        ASSERT_TRUE(explained);
        EXPECT_EQ(explained->reason, UndesignedTransit::FrameRefused);
        // The text of the rule has to reach the explanation unchanged, since it is what names the
        // cause.
        EXPECT_EQ(explained->why, why);
    }
}

TEST_F(TransitAutoDesignerTest, DrawingOptionsComeFromTheChoice)
{
    choice.frameBorder = QStringLiteral("A3");
    choice.showTransitName = true;
    CJBSTransit& transit = newTransit({});
    // The options are applied without a design, which is how a run can give them to whole transits
    // whose frame and modules it leaves alone.
    TransitAutoDesigner(choice, steps).ApplyDrawingOptions(transit);
    EXPECT_EQ(transit.GetUIConfig().GetFrameBorder(), QStringLiteral("A3"));
    EXPECT_TRUE(transit.GetUIConfig().GetShowTransitName());
}

} // namespace
