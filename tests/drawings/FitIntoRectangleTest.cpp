/*
 * Checks how CFrameDrawingProcessor scales and centres views inside a frame's free rectangle, and
 * how StandardScale rounds a fit down. The fitting tests draw one diagonal line across the views'
 * box, so the drawing's bounding box shows where the views ended up.
 */
#include "drawings/CFrameDrawingProcessor.h"

#include "cad/shapes/RBoundingBox.h"

#include <gtest/gtest.h>

namespace {

RBoundingBox box(double left, double bottom, double width, double height)
{
    return RBoundingBox(RVector(left, bottom), RVector(left + width, bottom + height));
}

TEST(FitIntoRectangle, TakesTheLargestStandardScaleAndCentresTheViews)
{
    struct Case {
        RBoundingBox rectangle;
        RBoundingBox views;
        double scale;
    };
    // The smaller of the two side ratios decides, then drops to a standard scale. In the first
    // case 400/500 = 0.8 and 277/200 = 1.385, so 0.8 becomes 0.5; in the fourth 400/26.66 is just
    // over 15 and becomes 10. The last fit is 100/200000 = 0.0005.
    const Case cases[] = {
        { box(20, 60, 400, 277), box(-30, -45, 500, 200), 0.5 },
        // Exactly a standard scale.
        { box(0, 0, 400, 277), box(5, 5, 400, 277), 1.0 },
        { box(0, 0, 400, 277), box(0, 0, 100, 50), 4.0 },
        { box(0, 0, 400, 277), box(0, 0, 26.66, 3), 10.0 },
        // Below the smallest standard scale the fit itself.
        { box(0, 0, 100, 100), box(0, 0, 200000, 10), 0.0005 },
    };
    for (const Case& c : cases) {
        CFrameDrawingProcessor view(nullptr, nullptr);
        CVGPGraphic& drawing = *view.GetGraphic();
        drawing.AddLine(c.views.GetMinimum(), c.views.GetMaximum());
        double scale = 0;
        RVector offset;
        view.FitIntoRectangle(c.rectangle, c.views, &scale, &offset);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        const RBoundingBox placed = drawing.GetBoundingBox(true, false);
        EXPECT_NEAR(placed.GetCenter().GetX(), c.rectangle.GetCenter().GetX(), 1e-9);
        EXPECT_NEAR(placed.GetCenter().GetY(), c.rectangle.GetCenter().GetY(), 1e-9);
        EXPECT_NEAR(placed.GetWidth(), c.views.GetWidth() * c.scale, 1e-9);
    }
}

TEST(FitIntoRectangle, NothingToFitIntoOrNothingToFitKeepsScaleOneAndThePlace)
{
    const RBoundingBox views = box(10, 20, 300, 100);
    // The line drawn is the same in each case; only the boxes passed in are degenerate, so the
    // drawing's corner must stay at (10, 20).
    const RBoundingBox rectangles[][2] = {
        { box(0, 0, 0, 277), views },
        // Less than a hundredth high.
        { box(0, 0, 400, 0.004), views },
        { RBoundingBox(), views },
        { box(0, 0, 400, 277), box(10, 20, 0, 0) },
        { box(0, 0, 400, 277), RBoundingBox() },
    };
    for (const auto& c : rectangles) {
        CFrameDrawingProcessor view(nullptr, nullptr);
        CVGPGraphic& drawing = *view.GetGraphic();
        drawing.AddLine(views.GetMinimum(), views.GetMaximum());
        double scale = 0;
        // Starts away from zero, as scale starts away from one, to prove that both outputs are
        // written even when nothing is fitted.
        RVector offset(7, 7);
        view.FitIntoRectangle(c[0], c[1], &scale, &offset);
        EXPECT_EQ(scale, 1.0);
        EXPECT_EQ(offset, RVector(0, 0, 0));
        EXPECT_EQ(drawing.GetBoundingBox(true, false).GetMinimum(), views.GetMinimum());
    }
}

TEST(FitIntoRectangle, StandardScalesRunFromAThousandthToAHundred)
{
    // Fits between two steps go down: 0.07 to 1/15 (about 0.0667) and 3.99 to 2.5. A fit of 1000
    // is capped at 100, and 0.001 stays itself.
    const std::pair<double, double> cases[] = { { 1000.0, 100.0 }, { 0.8, 0.5 }, { 0.07, 1.0 / 15 },
        { 0.0134, 1.0 / 75 }, { 0.0013, 0.00125 }, { 0.001, 0.001 }, { 3.99, 2.5 } };
    for (const auto& [fit, scale] : cases)
        EXPECT_DOUBLE_EQ(CFrameDrawingProcessor::StandardScale(fit), scale) << fit;
}

} // namespace
