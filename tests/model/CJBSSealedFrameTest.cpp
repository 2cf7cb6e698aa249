/*
 * Pins down when a sealed frame counts as defined and as complete, how its changes reach the
 * transit holding it, and what clearing and copying touch. Frames built with nullptr are tested
 * alone. A frame taken from a CJBSTransit makes that transit revalidate when it changes, which
 * shows in the transit's status bits and in the calls counted by its observer.
 */
#include "model/CJBSSealedFrame.h"

#include "ModelTestSupport.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

TEST(CJBSSealedFrame, DefinedNeedsClassFrameAndDraftCompleteNeedsTheSizesToo)
{
    struct Case {
        long classId;
        long frameId;
        long draftId;
        double sectionWidth;
        bool hasClassAndFrame;
        bool defined;
        bool complete;
    };
    // The ids decide the first two answers and the size only the third. Without a draft id the
    // frame is not defined, although class and frame are present and the sizes are set. A section
    // width of 1e-7 counts as zero, so completeness is not a plain test for a value above 0.
    const Case cases[] = {
        { 1, 2, 3, 50.0, true, true, true },
        { 1, 2, 3, 0.0, true, true, false },
        { 1, 2, 3, 1e-7, true, true, false },
        { 1, 2, 0, 50.0, true, false, false },
        { 1, 0, 3, 50.0, false, false, false },
        { 0, 2, 3, 50.0, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.classId << c.frameId << c.draftId << " " << c.sectionWidth);
        CJBSSealedFrame frame(nullptr);
        frame.SetClassId(CDatabaseId(c.classId));
        frame.SetFrameId(CDatabaseId(c.frameId));
        frame.SetDraftInfoId(CDatabaseId(c.draftId));
        frame.SetSize(100.0, 60.0);
        frame.SetSectionSize(c.sectionWidth, 60.0);
        EXPECT_EQ(frame.HasClassAndFrame(), c.hasClassAndFrame);
        EXPECT_EQ(frame.IsDefined(), c.defined);
        EXPECT_EQ(frame.IsComplete(), c.complete);
        // No case sets a material, so a frame can be complete without one.
        EXPECT_FALSE(frame.HasMaterial());
    }
}

TEST(CJBSSealedFrame, OnlyAChangedMaterialRevalidatesTheTransit)
{
    CJBSTransit transit;
    StatusCounter counter;
    transit.SetStatusObserver(&counter);
    CJBSSealedFrame& frame = transit.GetSealedFrame();

    EXPECT_TRUE(frame.SetMaterialId(CDatabaseId())); // equal to the null id held
    EXPECT_EQ(counter.calls, 0);

    // A material alone leaves the frame undefined: Validate fails on the frame check.
    EXPECT_FALSE(frame.SetMaterialId(CDatabaseId(7)));
    EXPECT_EQ(frame.GetMaterialId().GetValue(), 7);
    // Just growth is checked, so the number of notifications per validation is left open.
    EXPECT_GT(counter.calls, 0);
    const int calls = counter.calls;
    // True here means that nothing changed, not that the transit is valid: the frame is still
    // undefined, as it was when the previous call returned false.
    EXPECT_TRUE(frame.SetMaterialId(CDatabaseId(7)));
    EXPECT_EQ(counter.calls, calls);
}

TEST(CJBSSealedFrame, ResetClearsEverythingAndTheTransitShowsTheFrameBit)
{
    CJBSTransit transit;
    defineFrame(transit, 100.0, 60.0, 100.0, 60.0);
    // Brings the status up to date first, so that the frame bit seen further down must come from
    // ClearFrame, which revalidates without another call here.
    transit.Validate();
    ASSERT_EQ(transit.GetStatus() & CJBSTransit::StatusFrameIncomplete, 0);

    CJBSSealedFrame& frame = transit.GetSealedFrame();
    EXPECT_FALSE(frame.ClearFrame());
    EXPECT_TRUE(frame.HasClassId()); // the class stays
    EXPECT_FALSE(frame.IsDefined());
    EXPECT_EQ(transit.GetStatus() & CJBSTransit::StatusFrameIncomplete,
        CJBSTransit::StatusFrameIncomplete);

    frame.Reset();
    EXPECT_FALSE(frame.HasClassId());
    // Starting from 1.0 shows that the zeros are written by the getter and are not left over from
    // the initial values.
    double width = 1.0;
    double height = 1.0;
    frame.GetSectionSize(width, height);
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
    frame.GetSize(width, height);
    EXPECT_EQ(width, 0.0);
}

TEST(CJBSSealedFrame, CopyFromKeepsTheWallTypeAndTheWeight)
{
    CJBSSealedFrame source(nullptr);
    source.SetClassId(CDatabaseId(1));
    source.SetFrameId(CDatabaseId(2));
    source.SetDraftInfoId(CDatabaseId(3));
    source.SetMaterialId(CDatabaseId(4));
    source.SetWallTypeId(CDatabaseId(5));
    source.SetSize(120.0, 60.0);
    source.SetSectionSize(60.0, 60.0);
    source.SetWeight(9.5);

    CJBSSealedFrame target(nullptr);
    // The target gets its own wall type and weight, different from the source's 5 and 9.5, so the
    // checks can tell kept values from copied or cleared ones.
    target.SetWallTypeId(CDatabaseId(8));
    target.SetWeight(1.5);
    target.CopyFrom(source);
    // The target had no class, frame, draft or sizes of its own, so completeness proves that all
    // of them arrived.
    EXPECT_TRUE(target.IsComplete());
    EXPECT_EQ(target.GetMaterialId().GetValue(), 4);
    EXPECT_EQ(target.GetWallTypeId().GetValue(), 8);
    EXPECT_EQ(target.GetWeight(), 1.5);
    double width = 0.0;
    double height = 0.0;
    target.GetSize(width, height);
    EXPECT_EQ(width, 120.0);
    EXPECT_EQ(target.GetKind(), CJBSObject::KindObject);
}

} // namespace
