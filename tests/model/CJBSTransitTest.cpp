/*
 * Exercises a transit from its first status to dropping a design that no longer suits its pipes. A
 * transit holds a frame, a list of cables and a list of sealed objects; modules in that list refer
 * to the same cables. Validate walks through its checks in order and records the outcome in status
 * bits, while editing methods set bits again. Objects that carry cables or are selected are kept:
 * removal tends to unplace such modules, whereas others leave the transit and go to an observer.
 */
#include "model/CJBSTransit.h"

#include "ModelTestSupport.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace ModelTestSupport;

/// A designed transit: a frame of 200 x 60 in two sections of 100 x 60, filled by two
/// modules of 100 x 60 that carry one cable each.
class DesignedTransit {
public:
    DesignedTransit()
    {
        // The arguments are frame width and height, then section width and height. The x = 100
        // line between the two sections is also where the modules meet.
        defineFrame(transit, 200.0, 60.0, 100.0, 60.0);
        left = addModule(transit, 100, 60, 0, 60, { cables.add(10.0) });
        right = addModule(transit, 100, 60, 100, 60, { cables.add(12.0) });
    }

    // Declared before the transit, so the cables are destroyed after the transit and modules that
    // point to them.
    Cables cables;
    CJBSTransit transit;
    CJBSSealedModule* left = nullptr;
    CJBSSealedModule* right = nullptr;
};

TEST(CJBSTransit, ANewTransitShowsAnIncompleteFrameUntilValidated)
{
    CJBSTransit transit;
    // The bit is set from the start, before any check has run, and the failing Validate below
    // leaves it set.
    EXPECT_EQ(transit.GetStatus(), CJBSTransit::StatusFrameIncomplete);
    EXPECT_EQ(transit.GetKind(), CJBSObject::KindTransit);
    EXPECT_FALSE(transit.IsFrameComplete());
    EXPECT_TRUE(transit.IsGrouping());
    EXPECT_TRUE(transit.IsActive());
    EXPECT_EQ(transit.GetTemplateQuantity(true), 1);
    EXPECT_EQ(transit.GetTemplateCablePipe(false).GetDiameter(), 3.0);
    EXPECT_FALSE(transit.Validate());
    EXPECT_EQ(transit.GetStatus(), CJBSTransit::StatusFrameIncomplete);
}

TEST(CJBSTransit, ValidateStopsAtTheFirstFailingCheck)
{
    using Change = std::function<void(DesignedTransit&)>;
    // Puts one cable both in the transit's list and in the module. It thus passes the check for
    // cables outside modules, and validation gets as far as the types in a section.
    const auto typed = [](DesignedTransit& d, CJBSSealedModule* module, CJBSCablesType* type) {
        CJBSProjectCablePipe* cable = d.cables.add(10.0);
        cable->SetCablesType(type);
        d.transit.GetCablesPipes().Add(cable);
        module->AddCable(cable);
    };
    CJBSCablesType power;
    power.SetId(CDatabaseId(1));
    CJBSCablesType signal;
    signal.SetId(CDatabaseId(2));

    struct Case {
        const char* what;
        Change change;
        bool valid;
        int status;
    };
    // The entire status is compared, so a failing case must show its own bit and no other. In the
    // gap case the right module is 0.25 narrower, which leaves 0.25 x 60 = 15 square millimetres
    // open, well above the tolerance of the fill check.
    const Case cases[] = {
        { "designed", [](DesignedTransit&) {}, true, 0 },
        { "no material",
            [](DesignedTransit& d) { d.transit.GetSealedFrame().SetMaterialId(CDatabaseId()); },
            false, CJBSTransit::StatusFrameIncomplete },
        { "no draft",
            [](DesignedTransit& d) { d.transit.GetSealedFrame().SetDraftInfoId(CDatabaseId()); },
            false, CJBSTransit::StatusFrameIncomplete },
        { "sections without width",
            [](DesignedTransit& d) { d.transit.GetSealedFrame().SetSectionSize(1e-6, 60.0); },
            false, CJBSTransit::StatusFrameIncomplete },
        { "special modules type: only the frame counts",
            [](DesignedTransit& d) {
                // Combines a frame without sections, a cable in no module and an unplaced module.
                // Each would fail a standard transit, so a pass shows that those checks are
                // skipped for this type.
                d.transit.SetModulesType(4);
                d.transit.GetSealedFrame().SetSectionSize(0.0, 0.0);
                d.transit.AddCablePipe(d.cables.add(5.0));
                d.right->ClearPosition();
            },
            true, 0 },
        { "a cable in no module",
            [](DesignedTransit& d) { d.transit.AddCablePipe(d.cables.add(5.0)); }, false,
            CJBSTransit::StatusCablesOutsideModules },
        { "an unplaced module", [](DesignedTransit& d) { d.right->ClearPosition(); }, false,
            CJBSTransit::StatusModulesUnplaced },
        { "a module outside the frame", [](DesignedTransit& d) { d.right->SetPosition(200, 60); },
            false, CJBSTransit::StatusModulesUnplaced },
        { "a gap", [](DesignedTransit& d) { d.right->SetExternalSize(99.75, 60.0); }, false,
            CJBSTransit::StatusFrameNotFilled },
        { "incompatible types in one section",
            [&](DesignedTransit& d) {
                // Neither type lists the other as compatible, so sharing the left section is an
                // error.
                typed(d, d.left, &power);
                typed(d, d.left, &signal);
            },
            false, CJBSTransit::StatusIncompatibleSections },
        { "incompatible types in two sections",
            [&](DesignedTransit& d) {
                // The same two types are acceptable once they sit in different sections, because
                // compatibility is judged section by section.
                typed(d, d.left, &power);
                typed(d, d.right, &signal);
            },
            true, 0 },
        { "Ex without partly covered lines",
            [](DesignedTransit& d) { d.transit.GetUIConfig().GetProductsFilter().SetEx(true); },
            true, 0 },
        { "Ex with a partly covered line",
            [](DesignedTransit& d) {
                // The filter flag is what activates the check for partly covered lines.
                d.transit.GetUIConfig().GetProductsFilter().SetEx(true);
                // The right section: 50 x 30 ending at 30 beside a 50 x 60, under a 50 x 30.
                d.right->SetExternalSize(50.0, 30.0);
                // The areas still add up to the section: 1500 + 3000 + 1500 = 6000. The fill check
                // passes, and the failure comes from the line at y = 30, which covers x 100..150
                // but stops at the taller module.
                d.right->SetPosition(100, 30);
                addModule(d.transit, 50, 60, 150, 60, { d.cables.add(10.0) });
                addModule(d.transit, 50, 30, 100, 60, { d.cables.add(10.0) });
            },
            false, CJBSTransit::StatusExStayplates },
        { "Ex with the line covered across the section",
            [](DesignedTransit& d) {
                d.transit.GetUIConfig().GetProductsFilter().SetEx(true);
                // Here the line at y = 30 runs from x = 100 to 200, the full width of the section,
                // so the layout passes. The areas are 1500 + 1500 + 3000 = 6000.
                d.right->SetExternalSize(50.0, 30.0);
                d.right->SetPosition(100, 30);
                addModule(d.transit, 50, 30, 150, 30, { d.cables.add(10.0) });
                addModule(d.transit, 100, 30, 100, 60, { d.cables.add(10.0) });
            },
            true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since the change alters the transit for good.
        DesignedTransit designed;
        c.change(designed);
        EXPECT_EQ(designed.transit.Validate(), c.valid);
        EXPECT_EQ(designed.transit.GetStatus(), c.status);
    }
}

TEST(CJBSTransit, EveryStatusChangeIsReported)
{
    DesignedTransit designed;
    StatusCounter counter;
    // Attached after construction, so the calls made while building the transit are not counted.
    designed.transit.SetStatusObserver(&counter);
    EXPECT_TRUE(designed.transit.Validate());
    // The frame bit is set and cleared; the cables, placement, fill and section bits cleared.
    EXPECT_EQ(counter.calls, 6);

    designed.transit.SetStatusFlags(CJBSTransit::StatusFrameNotFilled);
    designed.transit.ClearStatusFlags(CJBSTransit::StatusFrameNotFilled);
    // Setting and clearing are reported separately: 6 + 2 = 8.
    EXPECT_EQ(counter.calls, 8);
    EXPECT_EQ(designed.transit.GetStatus(), 0);
}

TEST(CJBSTransit, FillCheckToleratesLessThanHalfASquareMillimetre)
{
    struct Case {
        double sliverWidth;
        bool filled;
    };
    // A 100 x 60 frame: 100 x 59.5 and a sliver of w x 0.5 give 5950 + w / 2.
    const Case cases[] = {
        { 99.0, false }, // 0.5 short
        { 99.25, true }, // 0.375 short
        { 100.0, true }, { 100.75, true }, // 0.375 over
        { 101.0, false }, // 0.5 over
    };
    for (const Case& c : cases) {
        CJBSTransit transit;
        defineFrame(transit, 100.0, 60.0, 100.0, 60.0);
        addModule(transit, 100.0, 59.5, 0, 60);
        CJBSSealedObject* sliver = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
        sliver->SetExternalSize(c.sliverWidth, 0.5);
        sliver->SetPosition(0, 1);
        transit.GetSealedObjects().Add(sliver);
        EXPECT_EQ(transit.IsFrameFilled(), c.filled) << c.sliverWidth;
    }
    CJBSTransit empty;
    defineFrame(empty, 100.0, 60.0, 100.0, 60.0);
    // A frame without objects does not count as filled.
    EXPECT_FALSE(empty.IsFrameFilled());
}

TEST(CJBSTransit, CablesOfASpecialTransitSetNoStatusBit)
{
    Cables cables;
    for (int type : { 0, 3, 4, 5, 6, 9 }) {
        CJBSTransit transit;
        // Clears the bit that a new transit starts with, so a status other than zero can only stem
        // from the cable added below.
        transit.ClearStatusFlags(CJBSTransit::StatusFrameIncomplete);
        transit.SetModulesType(type);
        transit.AddCablePipe(cables.add(10.0));
        // A cable added to a standard transit lies outside any module and sets a bit. For a
        // special type the status must stay at zero.
        EXPECT_EQ(transit.GetStatus() != 0, !transit.IsSpecialModulesType()) << type;
    }
    EXPECT_TRUE(CJBSTransit::IsStandardModulesType(8));
    EXPECT_FALSE(CJBSTransit::IsStandardModulesType(4));
}

TEST(CJBSTransit, CableDiameterRangeUsesTheEffectiveDiameters)
{
    Cables cables;
    CJBSTransit transit;
    double minimum = 0.0;
    double maximum = 0.0;
    transit.GetCableDiameterRange(minimum, maximum);
    // Without cables both outputs become -1, so callers can tell "no cables" from a real range.
    EXPECT_EQ(minimum, -1.0);
    EXPECT_EQ(maximum, -1.0);
    CJBSMark mark(true);
    mark.SetDiameter(12.5);
    transit.AddCablePipe(cables.add(8.0));
    transit.AddCablePipe(cables.add(3.0));
    // The mark's 12.5 replaces the cable's own 3.0. The effective diameters are 8, 12.5 and 10,
    // which gives the range 8 to 12.5; without the mark it would be 3 to 10.
    transit.GetCablesPipes().GetAt(1)->SetMark(&mark);
    transit.AddCablePipe(cables.add(10.0));
    transit.GetCableDiameterRange(minimum, maximum);
    EXPECT_EQ(minimum, 8.0);
    EXPECT_EQ(maximum, 12.5);
    EXPECT_FALSE(transit.HasAtMostOneCable());
}

TEST(CJBSTransit, RemovingAKeptModuleOnlyUnplacesIt)
{
    Journal journal;
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    transit.SetObserver(&journal);
    // With its cable gone, the module is kept by its selection alone.
    designed.right->ClearCables();
    designed.right->SetSelected(true);
    CJBSSealedObject* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    plate->SetSelected(true);
    transit.GetSealedObjects().Add(plate);
    transit.Validate();

    // The return value is 1 although the object stays in the list: it counts objects dealt with,
    // not objects deleted.
    EXPECT_EQ(transit.RemoveSealedObject(designed.right, /*unplaceOnly=*/true), 1);
    EXPECT_FALSE(designed.right->IsPlaced());
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(designed.right), 1);
    EXPECT_EQ(transit.GetStatus() & CJBSTransit::StatusModulesUnplaced,
        CJBSTransit::StatusModulesUnplaced);

    // Being selected saves a module from removal here but not a cover plate, even with unplaceOnly
    // set.
    EXPECT_EQ(transit.RemoveSealedObject(plate, /*unplaceOnly=*/true), 1); // a kept plate goes
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(plate), -1);
    // Removed objects are handed to the observer, which holds them through smart pointers. The
    // unplaced module is not reported, because the transit still owns it.
    ASSERT_EQ(journal.objects.size(), 1u);
    EXPECT_EQ(journal.objects[0].get(), plate);

    // Objects the transit does not hold are neither handed over nor deleted.
    CJBSSealedObject foreign(CJBSSealedObject::KindCoverPlate);
    EXPECT_EQ(transit.RemoveSealedObject(&foreign, true), 0);
    EXPECT_EQ(transit.RemoveSealedObject(nullptr, true), 0);
    // Created without being added, so the test owns it and must free it. Had the transit taken or
    // deleted it, it would be freed twice.
    std::unique_ptr<CJBSSealedModule> loose(transit.NewSealedModule(CDatabaseId(5), /*add=*/false));
    EXPECT_EQ(transit.RemoveSealedObject(loose.get(), true), 0);
    EXPECT_EQ(journal.objects.size(), 1u);
}

TEST(CJBSTransit, RemovingACableEmptiesItsModulesAndRecordsIt)
{
    // Declared before the project, so the observer outlives the project that reports to it.
    Journal journal;
    CJBSProject project { CJBSTransitUIConfig() };
    project.SetObserver(&journal);
    CJBSTransit* transit = project.NewTransit();
    defineFrame(*transit, 100.0, 60.0, 100.0, 60.0);
    CJBSProjectCablePipe* numbered = project.NewCablePipe();
    numbered->SetJournalId(QStringLiteral("K-1"));
    CJBSProjectCablePipe* unnumbered = project.NewCablePipe();
    unnumbered->SetDiameter(7.5);
    // Two cables in one module: taking out the first leaves the module occupied, and taking out
    // the second empties it.
    CJBSSealedModule* module = addModule(*transit, 100, 60, 0, 60, { numbered, unnumbered });

    transit->RemoveCablePipe(numbered);
    EXPECT_FALSE(transit->ContainsCable(numbered));
    EXPECT_FALSE(module->ContainsCable(numbered));
    // A journal id ties the cable to the project. Removing it from the transit empties its place
    // in the module but leaves the project's entry, and the transit records the removal.
    EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("K-1")), numbered); // kept
    ASSERT_EQ(transit->GetRemovedCables().size(), 1u);
    EXPECT_EQ(transit->GetRemovedCables()[0].journalId, QStringLiteral("K-1"));
    EXPECT_EQ(transit->GetRemovedCables()[0].kind, CExcelCable::KindRemoved);

    // Without journal id the cable leaves the project too; the emptied module goes as well.
    transit->RemoveCablePipe(unnumbered);
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 1);
    // The journal now holds the cable and the module, so their pointers can still be compared here
    // and the cable can be passed once more below.
    ASSERT_EQ(journal.cables.size(), 1u);
    EXPECT_EQ(journal.cables[0].get(), unnumbered);
    ASSERT_EQ(journal.objects.size(), 1u);
    EXPECT_EQ(journal.objects[0].get(), module);
    EXPECT_EQ(transit->GetSealedObjects().GetCount(), 0);
    EXPECT_EQ(transit->GetStatus() & CJBSTransit::StatusFrameNotFilled,
        CJBSTransit::StatusFrameNotFilled);
    // One record, for the cable that left the project; the numbered cable is recorded only with
    // the transit.
    ASSERT_EQ(project.GetRemovedCables().size(), 1u);
    EXPECT_EQ(project.GetRemovedCables()[0].diameter, 7.5);

    transit->RemoveCablePipe(unnumbered); // no longer listed: nothing
    // Still the two records from the two real removals, so repeating a removal must not add a
    // third.
    EXPECT_EQ(transit->GetRemovedCables().size(), 2u);
}

TEST(CJBSTransit, MovingCablesBetweenModules)
{
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    CJBSProjectCablePipe* cable = designed.left->GetCables().GetAt(0);
    // The target comes first, the source second. Moving the cable changes which module refers to
    // it, not who owns it.
    transit.MoveCables(designed.right, designed.left, CCablesPipes(cable));
    // The left module lost its only cable and was not selected: it is gone.
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_EQ(transit.FindModuleWithCable(cable), designed.right);
    EXPECT_EQ(designed.right->GetCables().GetCount(), 2);
    // Source and target being the same must neither duplicate nor lose the cable.
    transit.MoveCables(designed.right, designed.right, CCablesPipes(cable)); // same module
    EXPECT_EQ(designed.right->GetCables().GetCount(), 2);

    // A null target takes the cable out of its module without assigning it to another. It stays in
    // the transit's list and is then outside the modules.
    transit.MoveCables(nullptr, designed.right, CCablesPipes(cable));
    EXPECT_FALSE(transit.IsCableInModules(cable));
    EXPECT_TRUE(transit.ContainsCable(cable));
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 1); // still kept by its other cable
}

TEST(CJBSTransit, UnfitCablesLeaveTheirModules)
{
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    // The left cable of 10 lies within 5..11 and stays. The right one of 12 does not, and its
    // module, now empty and not selected, goes as well.
    designed.left->SetDiameterRange(5.0, 11.0);
    designed.right->SetDiameterRange(5.0, 11.0); // its 12 mm cable no longer fits
    EXPECT_TRUE(transit.RemoveUnfitCablesFromModules());
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_EQ(transit.GetStatus() & CJBSTransit::StatusCablesOutsideModules,
        CJBSTransit::StatusCablesOutsideModules);
    // The result says whether anything was taken out, so a second run with nothing left to do
    // returns false.
    EXPECT_FALSE(transit.RemoveUnfitCablesFromModules());
}

TEST(CJBSTransit, CrossesSectionBoundary)
{
    struct Case {
        PlanRect rect;
        bool crosses;
    };
    // Frame 200 x 120 in sections of 100 x 60.
    const Case cases[] = {
        { { 0, 60, 100, 0 }, false }, // exactly one section
        { { 50, 60, 150, 0 }, true }, { { 100, 120, 200, 60 }, false },
        { { 0, 70, 100, 10 }, true }, // y spans two rows
        { { 0, 59, 100, 0 }, false }, { { 150, 60, 250, 0 }, true }, // reaching beyond the frame
        { { 200, 60, 300, 0 }, false }, // outside
        { { -50, 60, 0, 0 }, false }, { { -50, 60, 50, 0 }, true },
        { { 100, 0, 0, 60 }, false }, // corners given the other way round
    };
    CJBSTransit transit;
    defineFrame(transit, 200.0, 120.0, 100.0, 60.0);
    for (const Case& c : cases) {
        EXPECT_EQ(transit.CrossesSectionBoundary(c.rect), c.crosses)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
    // Section sizes of zero must be handled before they are used to work out lines; the rectangle
    // tested next did cross with sections in place.
    transit.GetSealedFrame().SetSectionSize(0.0, 0.0); // no sections: no boundary
    EXPECT_FALSE(transit.CrossesSectionBoundary(PlanRect { 50, 60, 150, 0 }));
}

TEST(CJBSTransit, ClearingAreasOfThePackingPlan)
{
    Journal journal;
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    transit.SetObserver(&journal);
    // The unit spans 0..100 by 0..20, over the left module. It is added before the plate and
    // therefore has index 2.
    CJBSSealedObject* unit
        = transit.AddCompressionUnit(CDatabaseId(4), 100, 20, 0, 20, 1.5, QStringLiteral("cu"), 0);
    EXPECT_EQ(unit->GetImage(), QStringLiteral("cu.jpg"));
    CJBSSealedObject* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    // Sets size and image and, with the first argument true, adds the plate to the transit. Its
    // position is set separately on the next line.
    transit.SetupSealedObject(true, QStringLiteral("plate"), 100, 60, plate);
    plate->SetPosition(100, 60);

    // The plate overlaps the right module outside any exclusion region.
    transit.RemoveNonModulesOverlapping(designed.right);
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(plate), -1);
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(unit), 2); // not over the right module

    // The unit lies wholly within the rectangle. The left module covers the same area but is left
    // alone, as only compression units are considered.
    EXPECT_TRUE(transit.RemoveCompressionUnitsInside(PlanRect { 0, 60, 100, 0 }));
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(unit), -1);
    EXPECT_EQ(journal.objects.size(), 2u);

    // Both modules carry cables: they are only unplaced.
    transit.RemoveObjectsInRect(PlanRect { 50, 30, 150, 20 });
    EXPECT_FALSE(designed.left->IsPlaced());
    EXPECT_FALSE(designed.right->IsPlaced());
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 2);
    EXPECT_EQ(transit.GetSealedObjects().CountUnplacedModules(), 2);
}

TEST(CJBSTransit, InvalidPlacementsGoAfterAChangeOfConfiguration)
{
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    // Spans x 70..130 and carries no cable, so nothing keeps it once its placement is found
    // invalid.
    CJBSSealedModule* empty = addModule(transit, 60, 60, 70, 60); // crosses x = 100
    CJBSSealedObject* unit = transit.AddCompressionUnit(CDatabaseId(4), 10, 10, 0, 60, 0, {}, 0);
    // Halves the frame. The right module at 100..200 keeps its coordinates, which now lie beyond
    // the edge.
    transit.GetSealedFrame().SetSize(100.0, 60.0); // the right module is now outside
    transit.RemoveInvalidPlacements();
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(empty), -1);
    // The unit goes although it lies at 0..10 by 50..60, within the first section and the smaller
    // frame.
    EXPECT_EQ(transit.GetSealedObjects().IndexOf(unit), -1);
    EXPECT_TRUE(designed.left->IsPlaced());
    EXPECT_FALSE(designed.right->IsPlaced()); // kept: only unplaced
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 2);
}

// Sets up one object for each outcome: a selected module with a cable, an unselected one with a
// cable, an empty one and a selected compression unit.
TEST(CJBSTransit, ClearDesignKeepsOnlySelectedModulesUnplaced)
{
    Journal journal;
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    transit.SetObserver(&journal);
    designed.left->SetSelected(true);
    CJBSSealedModule* empty = addModule(transit, 40, 40, 0, 0);
    CJBSSealedObject* unit = transit.AddCompressionUnit(CDatabaseId(4), 10, 10, 0, 60, 0, {}, 0);
    unit->SetSelected(true); // a selected compression unit goes all the same
    transit.SetModulesType(2);
    transit.GetInstallation().SetMainInstallationTypeId(CDatabaseId(3));
    transit.ClearDesign();
    // Every other object went to the journal, once.
    std::set<CJBSSealedObject*> removed;
    for (const auto& object : journal.objects)
        removed.insert(object.get());
    EXPECT_EQ(journal.objects.size(), 3u);
    // The count of three together with a set of three shows that no object was handed over twice.
    // The set also makes the comparison independent of the order of removal.
    EXPECT_EQ(removed, (std::set<CJBSSealedObject*>{designed.right, empty, unit}));
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_EQ(transit.GetSealedObjects().GetAt(0), designed.left);
    EXPECT_FALSE(designed.left->IsPlaced());
    // The selected module survives without place and without cables. Its cable is still listed by
    // the transit, as the last check shows.
    EXPECT_TRUE(designed.left->IsEmpty());
    EXPECT_FALSE(transit.GetSealedFrame().HasClassId());
    EXPECT_FALSE(transit.GetInstallation().GetMainInstallationTypeId().IsValid());
    EXPECT_EQ(transit.GetModulesType(), 0);
    EXPECT_EQ(transit.GetCablesPipes().GetCount(), 2); // the cables stay in the transit
}

TEST(CJBSTransit, EmptyingUnkeptModulesAfterAStandardConfigurationKeepsEveryCable)
{
    // As the transit dialogs leave it: a configuration applied, every object deselected.
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    CJBSSealedModule* spare = addModule(transit, 40, 40, 0, 0);
    // Added straight to the module's own list, so the transit does not know this cable. That is
    // why the transit still counts two cables below while the modules hold three.
    designed.right->GetCables().Add(designed.cables.add(16.3));
    // From here on, cables alone keep a module. `left` and `right` therefore stay kept and are not
    // emptied, while `spare` is not kept but has nothing to lose.
    transit.DeselectAll();

    transit.EmptyUnkeptModules();
    // Emptying takes cables out of modules and leaves the modules themselves, so all three objects
    // remain.
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 3);
    EXPECT_EQ(designed.left->GetCables().GetCount(), 1);
    EXPECT_EQ(designed.right->GetCables().GetCount(), 2);
    EXPECT_TRUE(spare->IsEmpty());
    EXPECT_EQ(transit.GetCablesPipes().GetCount(), 2);
    EXPECT_TRUE(designed.left->IsPlaced());
}

TEST(CJBSTransit, ModuleMeasures)
{
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    // The area is weighted by the share of places in use: 1/4 x 100 x 60 = 1500 for the left
    // module, while the right one counts in full with 6000.
    designed.left->SetCablesPlacesNum(4); // one of four places: a quarter of 6000
    addModule(transit, 50, 50, 0, 0); // neither kept nor counted
    EXPECT_DOUBLE_EQ(transit.GetUsedModuleArea(), 1500.0 + 6000.0);
    // Exceeding one limit is enough: the width 100 is above 99 while the height only equals 60.
    // The comparison is strict, so limits of 100 and 60 find nothing.
    EXPECT_TRUE(transit.HasModuleLargerThan(99.0, 60.0));
    EXPECT_FALSE(transit.HasModuleLargerThan(100.0, 60.0));
    transit.SetModulesType(5);
    // With modules type 5 the answer is no even for limits of 10 x 10, although the modules are
    // still there.
    EXPECT_FALSE(transit.HasModuleLargerThan(10.0, 10.0));

    CJBSSealedObject* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    transit.AddSealedObjectIfMissing(plate);
    // The second call must do nothing. A doubled entry would leave four objects at the end of the
    // test instead of three.
    transit.AddSealedObjectIfMissing(plate);
    // The plate is in the list but has no position yet, so it is not counted.
    EXPECT_EQ(transit.CountPlacedCoverPlates(), 0);
    plate->SetPosition(0, 60);
    EXPECT_EQ(transit.CountPlacedCoverPlates(), 1);
    plate->SetSelected(true);
    transit.DeselectAll();
    EXPECT_FALSE(plate->IsSelected());
    // Deselecting made the plate free to go. The left module is still held by its cable, so the
    // same call refuses it.
    EXPECT_TRUE(transit.RemoveObjectIfFree(plate));
    EXPECT_FALSE(transit.RemoveObjectIfFree(designed.left)); // kept
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 3);
}

// The lookup uses the journal id, then the record id, then a comparison of properties. The
// imported cable loses one after the other to reach the next step.
TEST(CJBSTransit, FindingTheTransitsOwnCableForAnImportedOne)
{
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSTransit* transit = project.NewTransit();
    CJBSCablesType type;
    CJBSProjectCablePipe* numbered = project.NewCablePipe();
    numbered->SetJournalId(QStringLiteral("K-1"));
    CJBSProjectCablePipe* stored = project.NewCablePipe();
    stored->SetId(CDatabaseId(40));
    CJBSProjectCablePipe* plain = project.NewCablePipe();
    plain->SetCablesType(&type);
    for (CJBSProjectCablePipe* cable : { numbered, stored, plain })
        transit->AddCablePipe(cable);

    CJBSProjectCablePipe read;
    read.SetJournalId(QStringLiteral("K-1"));
    EXPECT_EQ(transit->FindCableNotInModules(&read), numbered);
    read.SetJournalId(QString());
    read.SetId(CDatabaseId(40));
    EXPECT_EQ(transit->FindCableNotInModules(&read), stored);
    read.SetId(CDatabaseId());
    // With both ids gone and no type set, there is no match. The untyped `numbered` and `stored`
    // are not offered as similar either.
    EXPECT_EQ(transit->FindCableNotInModules(&read), nullptr); // another type
    read.SetCablesType(&type);
    EXPECT_EQ(transit->FindSimilarFreeCable(&read), plain);

    CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(1), true);
    // Reuses the transit's own free cable and puts it into the module, so the project gains no new
    // one.
    EXPECT_EQ(transit->ImportCablePipe(&read, module), plain);
    EXPECT_TRUE(module->ContainsCable(plain));
    // The plain cable is in a module now: a second one like it becomes a new project cable.
    CJBSProjectCablePipe* copy = transit->ImportCablePipe(&read, module);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, plain);
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 4);
    EXPECT_TRUE(transit->ContainsCable(copy));
    EXPECT_EQ(module->GetCables().GetCount(), 2);
    EXPECT_EQ(transit->ImportCablePipe(nullptr, module), nullptr);
}

TEST(CJBSTransit, ACloneForTrialCopiesModulesButPlacesNothing)
{
    DesignedTransit designed;
    CJBSTransit& transit = designed.transit;
    designed.left->SetName(QStringLiteral("M 100"));
    designed.left->SetWoc(true);
    // Present to show that the clone takes over modules only: it ends up with two objects against
    // three in the original.
    transit.AddCompressionUnit(CDatabaseId(4), 10, 10, 0, 60, 0, {}, 0);
    transit.GetUIConfig().GetProductsFilter().SetEmc(true);

    const std::unique_ptr<CJBSTransit> clone = transit.CloneForTrial();
    // The clone belongs to no project, and the caller owns it through the unique_ptr.
    EXPECT_EQ(clone->GetProject(), nullptr);
    EXPECT_TRUE(clone->GetSealedFrame().IsComplete());
    EXPECT_TRUE(clone->GetUIConfig().GetProductsFilter().IsEmc());
    // The copied filter must point to its new transit; a plain copy would still refer to the
    // original.
    EXPECT_EQ(clone->GetUIConfig().GetProductsFilter().GetOwnerTransit(), clone.get());
    ASSERT_EQ(clone->GetSealedObjects().GetCount(), 2);
    const CJBSSealedModule* copy = clone->GetSealedObjects().GetModuleAt(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOwner(), clone.get());
    EXPECT_EQ(copy->GetName(), QStringLiteral("M 100"));
    EXPECT_TRUE(copy->IsWoc());
    EXPECT_FALSE(copy->IsPlaced());
    // Modules are copied, but cables are shared: both modules point to the same cable object.
    // Whoever owns the cables has to outlive the clone as well.
    EXPECT_EQ(copy->GetCables().GetAt(0), designed.left->GetCables().GetAt(0));
    EXPECT_EQ(clone->GetCablesPipes().GetCount(), 2);
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 3); // the original is unchanged
}

TEST(CJBSTransit, ResetIdReachesTheSealedObjects)
{
    DesignedTransit designed;
    designed.transit.SetId(CDatabaseId(5));
    designed.left->SetId(CDatabaseId(6));
    // Called on the transit alone, yet the module loses its id too, so transit and objects no
    // longer refer to stored records.
    designed.transit.ResetId();
    EXPECT_FALSE(designed.transit.HasId());
    EXPECT_FALSE(designed.left->HasId());
}

} // namespace

namespace {

/// A pipe of `diameter`, plastic or not.
CJBSProjectCablePipe* pipe(Cables& cables, double diameter, bool plastic)
{
    // The helper creates cables, so the flag has to be switched off to obtain a pipe. The pipe
    // stays owned by `cables`.
    CJBSProjectCablePipe* made = cables.add(diameter);
    made->SetCable(false);
    made->SetPlastic(plastic);
    return made;
}

/// Whether the frame, its draft and material, and the sleeve are still chosen.
bool keepsItsDesign(const CJBSTransit& transit)
{
    // The class id is deliberately not part of this test, because it survives when a design is
    // dropped and is checked on its own.
    return transit.GetSealedFrame().IsDefined() && transit.GetSealedFrame().HasMaterial()
           && transit.GetSealedSleeve().GetSleeveId().IsValid();
}

// Chooses a frame, a sleeve and a configuration. Where a case calls it relative to adding pipes
// matters, because the design is judged against the pipes present at that moment.
void defineDesign(CJBSTransit& transit)
{
    defineFrame(transit, 200.0, 60.0, 100.0, 60.0);
    transit.GetSealedSleeve().SetSleeveId(CDatabaseId(7));
    transit.SetConfigId(CDatabaseId(8));
}

} // namespace

// A design is made for the pipes the transit holds when it is made, whichever comes first,
// and judged by the first pipe: a change between plastic and not after it drops the design
// (the class stays), and a design made after the change is kept.
TEST(CJBSTransit, ADesignIsDroppedOnlyWhenItsPipesChangedBetweenPlasticAndNotAfterIt)
{
    struct Case {
        const char* what;
        std::function<void(CJBSTransit&, Cables&)> make;
        bool dropped;
        bool plasticAfter;
    };
    const Case cases[] = {
        { "frame chosen, then two plastic pipes",
            [](CJBSTransit& t, Cables& c) {
                // No pipe exists yet when the frame is chosen, so the first pipes added afterwards
                // settle what the design is for, and nothing contradicts it.
                defineDesign(t);
                t.AddCablePipe(pipe(c, 50.0, true));
                t.AddCablePipe(pipe(c, 32.0, true));
            },
            false, true },
        { "plastic pipes, then the frame chosen",
            [](CJBSTransit& t, Cables& c) {
                t.AddCablePipe(pipe(c, 50.0, true));
                defineDesign(t);
            },
            false, true },
        { "a mixed transit is judged by its first pipe",
            [](CJBSTransit& t, Cables& c) {
                t.AddCablePipe(pipe(c, 40.0, true));
                // The cable is not plastic but comes second, and only the first entry decides.
                t.AddCablePipe(c.add(12.5));
                defineDesign(t);
            },
            false, true },
        { "designed for cables, the cables replaced by plastic pipes",
            [](CJBSTransit& t, Cables& c) {
                CJBSProjectCablePipe* cable = c.add(21.0);
                t.AddCablePipe(cable);
                defineDesign(t);
                // Added while the cable is still first, so the change takes effect with the
                // removal on the next line, which moves the plastic pipe to the front.
                t.AddCablePipe(pipe(c, 40.0, true));
                t.RemoveCablePipe(cable);
            },
            true, true },
        { "designed for a plastic pipe that is then made not plastic",
            [](CJBSTransit& t, Cables& c) {
                CJBSProjectCablePipe* made = pipe(c, 40.0, true);
                t.AddCablePipe(made);
                defineDesign(t);
                // As a load, the wizard and the auto-design note it.
                t.NoteDesignMadeForItsCables();
                // Changes the pipe itself, without a call to the transit. The transit can notice
                // the difference only because the earlier state was noted on the line before.
                made->SetPlastic(false);
            },
            true, false },
        { "every pipe taken out and other ones put in",
            [](CJBSTransit& t, Cables& c) {
                CJBSProjectCablePipe* made = pipe(c, 40.0, false);
                t.AddCablePipe(made);
                defineDesign(t);
                // Emptying the transit does not erase what the design was made for. The noted "not
                // plastic" still applies when the plastic pipe arrives.
                t.RemoveCablePipe(made);
                t.AddCablePipe(pipe(c, 40.0, true));
            },
            true, true },
        { "the cables replaced, then the frame chosen again",
            [](CJBSTransit& t, Cables& c) {
                CJBSProjectCablePipe* cable = c.add(21.0);
                t.AddCablePipe(cable);
                defineDesign(t);
                t.RemoveCablePipe(cable);
                t.AddCablePipe(pipe(c, 40.0, true));
                // Choosing a frame after the exchange counts as designing anew, so the design now
                // belongs to the plastic pipe.
                t.GetSealedFrame().SetFrameId(CDatabaseId(12));
            },
            false, true },
        { "the cables replaced, then designed again with the same frame",
            [](CJBSTransit& t, Cables& c) {
                CJBSProjectCablePipe* cable = c.add(21.0);
                t.AddCablePipe(cable);
                defineDesign(t);
                t.RemoveCablePipe(cable);
                t.AddCablePipe(pipe(c, 40.0, true));
                // The frame does not change here, so nothing signals a new design; the explicit
                // note does.
                t.NoteDesignMadeForItsCables();
            },
            false, true },
        { "a flag noted for the design read with its pipes",
            [](CJBSTransit& t, Cables& c) {
                t.AddCablePipe(pipe(c, 40.0, true));
                defineDesign(t);
                // Overrides what was noted for the design. It now contradicts the plastic pipe in
                // the list, just as if the pipes had been exchanged.
                t.SetPlastic(false);
            },
            true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the transit so that the pipes outlive it.
        Cables cables;
        CJBSTransit transit;
        c.make(transit, cables);
        EXPECT_EQ(transit.DropDesignMadeForOtherCables(), c.dropped);
        EXPECT_EQ(keepsItsDesign(transit), !c.dropped);
        EXPECT_TRUE(transit.GetSealedFrame().HasClassId()) << "the class stays";
        EXPECT_EQ(transit.HasConfigId(), !c.dropped);
        // The flag follows the first pipe present after the call, whether or not the design was
        // dropped.
        EXPECT_EQ(transit.IsPlastic(), c.plasticAfter);
        if (c.dropped) {
            EXPECT_TRUE(transit.GetStatus() & CJBSTransit::StatusFrameIncomplete) << "shown unfinished at once";
        }
        // Once dropped or kept, nothing more is dropped until the pipes change again.
        EXPECT_FALSE(transit.DropDesignMadeForOtherCables());
    }
}

TEST(CJBSTransit, ATransitWithoutPipesOrDesignDropsNothing)
{
    Cables cables;
    CJBSTransit empty;
    defineDesign(empty);
    // Without pipes there is nothing to compare the design with, so it stays.
    EXPECT_FALSE(empty.DropDesignMadeForOtherCables());
    EXPECT_TRUE(keepsItsDesign(empty));

    CJBSTransit undesigned;
    // The noted flag and the pipe added next disagree, as in a case that drops a design. Without a
    // design the call returns false, but the flag is still brought into line with the pipe.
    undesigned.SetPlastic(false);
    undesigned.AddCablePipe(pipe(cables, 40.0, true));
    EXPECT_FALSE(undesigned.DropDesignMadeForOtherCables());
    EXPECT_TRUE(undesigned.IsPlastic());
}
