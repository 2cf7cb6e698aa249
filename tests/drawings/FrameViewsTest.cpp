/*
 * Checks the depth note drawn beside a side view and the operations that mirror or shift a view
 * against the Y axis. Both tests start from the same two-line view, where the dimension layer
 * reaches further than the outline; the note must ignore that layer, while mirroring and aligning
 * go by the box of both.
 */
#include "DrawingFiles.h"
#include "DrawingTexts.h"

#include "drawings/CFrameDrawingProcessor.h"

#include "cad/document/REntity.h"
#include "cad/entities/RLineEntity.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A side view: its outline from (10, -20) to (70, 180), and a dimension layer reaching
/// beyond it on both sides.
void drawSideView(CVGPGraphic& view)
{
    view.SetCurrentLayerByName("FRAME");
    view.AddLine(RVector(10, -20), RVector(70, 180));
    view.SetCurrentLayerByName("AM_DIM_EXT2");
    view.AddLine(RVector(-5, -40), RVector(85, 195));
}

TEST(FrameViews, TheDepthNoteStandsOverALeaderFromTheViewsOwnCorner)
{
    DrawingFiles::installStrokeFonts();
    CFrameDrawingProcessor view(nullptr, nullptr);
    CVGPGraphic& drawing = *view.GetGraphic();
    drawSideView(drawing);
    view.DrawDepthNote();

    // Only lines on NOTES_LAYER are kept, because the query also returns the view's two own lines.
    std::vector<std::vector<RVector>> leader;
    for (int id : drawing.QueryAllEntities(false, false, REntity::TypeLine)) {
        const auto line = std::dynamic_pointer_cast<RLineEntity>(drawing.QueryEntityDirect(id));
        if (line->getData().getLayerName() == "NOTES_LAYER")
            leader.push_back(line->getData().EndPointList());
    }
    // The leader starts 4 below the outline's upper right corner (70, 180), runs diagonally to 4
    // left of it, then 3 further left. Measured with the dimensions it would start from (85, 195).
    const std::vector<std::vector<RVector>> expected {
        { RVector(70, 176), RVector(66, 180) }, { RVector(66, 180), RVector(63, 180) } };
    EXPECT_EQ(leader, expected);
    const std::vector<DrawingText> note = textsOnLayer(drawing, "NOTES_LAYER");
    ASSERT_EQ(note.size(), 1u);
    // No table: the number of no row.
    EXPECT_EQ(note[0].text, QStringLiteral("0"));
    // The text begins at the leader's end, x = 63, and stands 4 above it.
    EXPECT_DOUBLE_EQ(note[0].x, 63);
    EXPECT_DOUBLE_EQ(note[0].y, 184);
    // The dimensions are shown again.
    EXPECT_FALSE(drawing.IsLayerFrozen(drawing.GetLayerId("AM_DIM_EXT2")));
}

TEST(FrameViews, ViewsAreMirroredOrAlignedOnTheYAxis)
{
    struct Case {
        std::function<void(CFrameDrawingProcessor&)> place;
        double left;
        double right;
    };
    // Over both layers x runs from -5 to 85. Mirroring swaps and negates the ends to -85 and 5;
    // moving the right edge to 0 shifts by -85, giving -90 and 0; moving the left edge to 0 shifts
    // by 5, giving 0 and 90.
    const Case cases[] = {
        { &CFrameDrawingProcessor::MirrorAboutYAxis, -85, 5 },
        { &CFrameDrawingProcessor::AlignRightEdgeToOrigin, -90, 0 },
        { &CFrameDrawingProcessor::AlignLeftEdgeToOrigin, 0, 90 },
    };
    for (const Case& c : cases) {
        CFrameDrawingProcessor view(nullptr, nullptr);
        drawSideView(*view.GetGraphic());
        c.place(view);
        const RBoundingBox box = view.GetGraphic()->GetBoundingBox(true, false);
        EXPECT_DOUBLE_EQ(box.GetMinimum().GetX(), c.left);
        EXPECT_DOUBLE_EQ(box.GetMaximum().GetX(), c.right);
        EXPECT_DOUBLE_EQ(box.GetMinimum().GetY(), -40);
    }
}

} // namespace
