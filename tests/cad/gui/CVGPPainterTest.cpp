/*
 * Checks how `CVGPPainter` turns drawing coordinates, pens, brushes, arcs and pictures into device
 * pixels. Part of the tests ask the painter for computed values such as rounded positions, arc
 * points and pen widths. The others paint on an image in memory, end the device and read single
 * pixels back. Two more cases cover a painter without a device and one that records its boxes
 * instead of painting them.
 */
#include "cad/gui/CVGPPainter.h"

#include "picture/CJpegDrawing.h"
#include "picture/JpegWriter.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);

RColor Rgb(int r, int g, int b) { return RColor(r, g, b, 255, RColor::Fixed); }

/// A white image 1920 pixels and 508 mm wide, painted through a `CVGPPainter`.
class PainterOnImage : public ::testing::Test {
protected:
    PainterOnImage() : image(1920, 200, QImage::Format_RGB32) {
        image.fill(Qt::white);
        // 3780 dots per metre are 3.78 pixels per millimetre, and 1920 / 3780 m gives the 508 mm.
        // The expected pen widths below rest on this figure.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        device.begin(&image);
        painter.SetBackgroundColor(Rgb(255, 255, 255));
        painter.SetDeviceContext(&device);
    }
    // Ends painting before the pixels are read; tests that look at the image call it first.
    void Finish() { device.end(); }

    // Declared before `device`, so it is destroyed after it and the `QPainter` never outlives the
    // image it paints on.
    QImage image;
    QPainter device;
    CVGPPainter painter;
};

// Halves go towards plus infinity, so -2.5 becomes -2 and not -3. Not-a-number gives 0, and values
// outside the range of int stop at its ends instead of overflowing in the conversion.
TEST(NearestIntegerTest, RoundsHalvesUpAndClampsHostileValues) {
    EXPECT_EQ(NearestInteger(2.5), 3);
    EXPECT_EQ(NearestInteger(-2.5), -2);
    EXPECT_EQ(NearestInteger(2.49), 2);
    EXPECT_EQ(NearestInteger(std::nan("")), 0);
    EXPECT_EQ(NearestInteger(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(NearestInteger(-1e300), std::numeric_limits<int>::min());

    CVGPPainter painter;
    painter.SetOffset(RVector(5, 5));
    // The offset is added before rounding: 0.4 + 5 = 5.4 gives 5, and -5.6 + 5 = -0.6 gives -1.
    EXPECT_EQ(painter.ToDeviceY(0.4), 5);
    EXPECT_EQ(painter.ToDeviceX(-5.6), -1);
}

// Equal start and end angles mean a full turn. Steps of 0.05 fit 125 times into 2 pi, up to 6.25;
// with the start and the exact end point that makes 127. Point 32 therefore lies at 32 * 0.05 =
// 1.6 radians.
TEST(ArcPointsTest, FullCircleHasStartStepsAndEnd) {
    CVGPPainter painter;
    std::vector<RDevicePoint> points;
    painter.ArcPoints(points, RVector(0, 0), 100, 0, 0, false);
    ASSERT_EQ(points.size(), 127u);
    EXPECT_EQ(points.front(), (RDevicePoint{100, 0}));
    EXPECT_EQ(points.back(), (RDevicePoint{100, 0}));
    // Counter-clockwise with device y downwards: a quarter turn lies above the centre.
    EXPECT_EQ(points[32], (RDevicePoint{NearestInteger(100 * std::cos(1.6)),
                                        NearestInteger(-100 * std::sin(1.6))}));
}

TEST(ArcPointsTest, ReversedArcRunsClockwiseTheLongWay) {
    CVGPPainter painter;
    std::vector<RDevicePoint> points;
    painter.ArcPoints(points, RVector(0, 0), 100, 0, pi / 2, true);
    // From 0 down to -3 pi / 2 in steps of 0.05: start, 94 steps, end.
    ASSERT_EQ(points.size(), 96u);
    // At -0.05 radians the sine gives about -5, which turns into +5 because device y points
    // downwards.
    EXPECT_EQ(points[1], (RDevicePoint{100, 5}));  // first step goes below the centre
    // The end point is computed from the end angle itself, so the arc closes exactly although 94
    // steps stop a little short of it.
    EXPECT_EQ(points.back(), (RDevicePoint{0, -100}));
}

TEST(ArcPointsTest, SmallRadiusStepsOneRadianAndNonFiniteGivesNothing) {
    CVGPPainter painter;
    std::vector<RDevicePoint> points;
    painter.ArcPoints(points, RVector(0, 0), 1.5, 0, 0, false);
    EXPECT_EQ(points.size(), 8u);  // 0, 1 … 6 radians, then 2 pi
    // Emptied so that the check below speaks of the second call alone. Steps towards an infinite
    // angle would never arrive, so no points are produced.
    points.clear();
    painter.ArcPoints(points, RVector(0, 0), 10, 0, INFINITY, false);
    EXPECT_TRUE(points.empty());
}

// A positive lineweight counts in hundredths of a millimetre and is cut down to whole pixels: 100
// is 3.78 and gives 3, 25 is 0.945 and gives 0. A negative one hands over to `m_width`, which is
// rounded: 4.6 gives 5 and 2.4 gives 2.
TEST_F(PainterOnImage, LineweightScalesByDeviceMillimetres) {
    struct Case { int lineweight; double width; int pixels; };
    for (const Case& c : {Case{100, 0, 3}, Case{25, 0, 0}, Case{0, 0, 0}, Case{-1, 4.6, 5},
                          Case{-3, 2.4, 2}}) {
        RPen pen;
        pen.m_lineweight = c.lineweight;
        pen.m_width = c.width;
        EXPECT_EQ(painter.DeviceWidth(pen), c.pixels) << c.lineweight;
    }
}

// Style 0 draws nothing, and numbers without a pattern, such as 14 and -2, fall back to a solid
// line. In the last case lineweight 100 makes the pen 3 pixels wide, and the dash style is
// dropped.
TEST_F(PainterOnImage, StylesMapOnlyOnThinPens) {
    struct Case { int style; int lineweight; Qt::PenStyle qt; };
    for (const Case& c : {Case{0, 0, Qt::NoPen}, Case{1, 0, Qt::SolidLine},
                          Case{3, 0, Qt::SolidLine}, Case{4, 0, Qt::DotLine},
                          Case{2, 0, Qt::DotLine}, Case{6, 0, Qt::DashLine},
                          Case{9, 0, Qt::DashDotLine}, Case{13, 0, Qt::DashDotDotLine},
                          Case{14, 0, Qt::SolidLine}, Case{-2, 0, Qt::SolidLine},
                          Case{6, 100, Qt::SolidLine}}) {
        RPen pen;
        pen.m_style = c.style;
        pen.m_lineweight = c.lineweight;
        painter.SetPen(pen);
        const QPen qt = painter.DevicePen();
        EXPECT_EQ(qt.style(), c.qt) << c.style;
        // Cap, join and the cosmetic flag matter only for a pen that draws.
        if (c.qt != Qt::NoPen) {
            EXPECT_TRUE(qt.isCosmetic());
            EXPECT_EQ(qt.capStyle(), Qt::RoundCap);
            EXPECT_EQ(qt.joinStyle(), Qt::RoundJoin);
        }
    }
}

// After `ClearPen` the same pen must take effect again. A shortcut that compared only style,
// lineweight and colour would take it for unchanged and leave the line undrawn.
TEST_F(PainterOnImage, NormalPenAfterClearedPenDraws) {
    RPen pen;
    painter.SetPen(pen);
    painter.ClearPen();
    EXPECT_EQ(painter.DevicePen().style(), Qt::NoPen);
    painter.SetPen(pen);  // same style, lineweight and colour, other flags
    painter.DrawLine(RVector(10, 10), RVector(100, 10));
    Finish();
    EXPECT_EQ(image.pixel(50, 10), black);
}

TEST_F(PainterOnImage, LinesDashesAndWidths) {
    RPen pen;
    painter.SetPen(pen);
    painter.DrawLine(RVector(10, 10), RVector(300, 10));
    pen.m_style = 6;
    painter.SetPen(pen);
    painter.DrawLine(RVector(10, 50), RVector(300, 50));
    pen.m_lineweight = 100;  // 3 px: solid despite the dash style
    painter.SetPen(pen);
    painter.DrawLine(RVector(10, 100), RVector(300, 100));
    Finish();

    int dashBlack = 0;
    int solidBlack = 0;
    int wideBlack = 0;
    // Covers 270 columns, kept 10 pixels away from the line ends so that the caps do not affect
    // the counts.
    for (int x = 20; x < 290; ++x) {
        solidBlack += image.pixel(x, 10) == black;
        dashBlack += image.pixel(x, 50) == black;
        // Rows 99 and 101 must both be black, which a line one pixel wide around row 100 cannot
        // achieve. The white pixel in row 103 limits the width from the other side.
        wideBlack += image.pixel(x, 99) == black && image.pixel(x, 101) == black;
    }
    EXPECT_EQ(solidBlack, 270);
    EXPECT_GT(dashBlack, 100);
    EXPECT_LT(dashBlack, 270);  // gaps stay background white
    EXPECT_EQ(wideBlack, 270);
    EXPECT_EQ(image.pixel(150, 103), white);
}

TEST_F(PainterOnImage, TrianglesFillWithTheBrushWhichStartsWhite) {
    painter.SetPen(RPen());
    // On a blue ground a white fill can be told from no fill at all.
    image.fill(qRgb(0, 0, 255));
    painter.DrawTriangle(RVector(10, 10), RVector(110, 10), RVector(10, 110));
    painter.SetBrush(Rgb(255, 0, 0));
    painter.DrawTriangle(RVector(200, 10), RVector(300, 10), RVector(200, 110));
    // Brings back the white brush, as the third triangle shows.
    painter.RestoreOldObject();
    painter.DrawTriangle(RVector(400, 10), RVector(500, 10), RVector(400, 110));
    Finish();
    EXPECT_EQ(image.pixel(30, 30), white);
    // This point lies on the left edge, which the pen outlines in black around the fill.
    EXPECT_EQ(image.pixel(10, 50), black);
    EXPECT_EQ(image.pixel(230, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(430, 30), white);
}

TEST_F(PainterOnImage, TinyArcIsOnePixelInThePenColour) {
    RPen pen;
    pen.m_color = Rgb(0, 128, 0);
    pen.m_lineweight = 100;
    painter.SetPen(pen);
    // A radius of half a pixel leaves a single pixel in the pen's colour, even though the pen is 3
    // pixels wide; the neighbour stays white. The larger circle is checked at its right and top
    // points and at its empty centre.
    painter.DrawArc(RVector(50, 50), 0.5, 0, 0, false);
    painter.DrawArc(RVector(100, 100), 30, 0, 0, false);
    Finish();
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(51, 50), white);
    EXPECT_EQ(image.pixel(130, 100), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(100, 70), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(100, 100), white);
}

// Each drawing call has to return quietly when no device is set. The test passes by getting
// through them and finding the device still null.
TEST(CVGPPainterTest, NothingHappensWithoutADevice) {
    CVGPPainter painter;
    painter.SetPen(RPen());
    painter.SetBrush(Rgb(1, 2, 3));
    painter.DrawLine(RVector(0, 0), RVector(5, 5));
    painter.DrawTriangle(RVector(0, 0), RVector(5, 5), RVector(0, 5));
    painter.DrawArc(RVector(0, 0), 10, 0, 1, false);
    painter.DrawEllipseArc(RVector(0, 0), 10, 5, 0, 0, 1, false);
    painter.DrawPixel(RVector(0, 0));
    painter.RestoreOldObject();
    EXPECT_EQ(painter.GetDeviceContext(), nullptr);
}

/// A painter that records the boxes handed to hook C.
class MarkingPainter : public CVGPPainter {
public:
    void DeviceBoxHookC(int x, int y, int width, int height, int flag) override {
        // Keeps the arguments in the order x, y, width, height, flag, which the expected boxes
        // below follow.
        boxes.push_back({x, y, width, height, flag});
    }
    std::vector<std::array<int, 5>> boxes;
};

// The offset is added, the sum rounded, and 2 taken off so that the box of 4 pixels surrounds the
// point. For 10.4 that is 15.4, 15 and 13. The third case shows the half: -4.5 rounds to -4 and
// gives -6, while -4.51 rounds to -5 and gives -7.
TEST(CVGPPainterTest, PointMarksAreFourPixelBoxesRoundedAfterTheOffset) {
    MarkingPainter painter;
    painter.SetOffset(RVector(5, 5));
    struct Case { RVector point; int flag; std::array<int, 5> box; };
    const Case cases[] = {
        {RVector(10.4, 20.6), 1, {13, 24, 4, 4, 1}},
        {RVector(-0.5, 1.5), 0, {3, 5, 4, 4, 0}},
        {RVector(-9.5, -9.51), 7, {-6, -7, 4, 4, 7}},
    };
    for (const Case& c : cases)
        painter.DrawPointMark(c.point, c.flag);
    // Asserted first, because the loop below reads one recorded box for each case.
    ASSERT_EQ(painter.boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(painter.boxes[i], cases[i].box) << i;
}

TEST_F(PainterOnImage, PicturesAreStretchedByTheScaleAndNeverTurned) {
    // 40 x 20: a red left half and a blue right half.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.insert(pixels.end(), {uint8_t(x < 20 ? 220 : 0), 0, uint8_t(x < 20 ? 0 : 220)});
    CJpegDrawing picture;
    ASSERT_TRUE(picture.Decode(writeJpeg(40, 20, 3, pixels)));

    // Collects failed internal checks from here on, so the counts below add up over the three
    // pictures drawn.
    const InternalCheck::Capture capture;
    CVGPPainter detached;
    // The angle of 0.5 would fail the check for unturned pictures if the painter got that far.
    detached.DrawPicture(picture, RVector(0, 0), 0.5, RVector(1, 1), 0, 40, 20);
    EXPECT_TRUE(capture.failures().empty());  // without a device nothing, not even the check

    // Corner (100.4, 50.6) → (100, 51); 40 x 20 scaled by (2, 1.5) → 80 x 30 pixels; then the
    // same picture turned, drawn unturned 100 pixels lower.
    painter.DrawPicture(picture, RVector(100.4, 50.6), 0.0, RVector(2, 1.5), 99.0, 40, 20);
    EXPECT_TRUE(capture.failures().empty());
    // The angle of 0.7 raises exactly one failure, yet the picture is still drawn upright.
    painter.DrawPicture(picture, RVector(100.4, 150.6), 0.7, RVector(2, 1.5), 0, 40, 20);
    EXPECT_EQ(capture.failures().size(), 1u);
    Finish();

    // The limits are loose because JPEG coding and stretching shift the colours a little from the
    // original 220 and 0.
    const auto reddish = [](QRgb p) { return qRed(p) > 150 && qBlue(p) < 80; };
    const auto bluish = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 80; };
    // Each picture covers x from 100 to 180 and 30 rows from `top`, with the colours meeting at x
    // = 140. The samples lie a few pixels inside and outside those borders, so blended edge pixels
    // do not decide the result.
    for (const int top : {51, 151}) {
        EXPECT_TRUE(reddish(image.pixel(103, top + 2))) << top;
        EXPECT_TRUE(reddish(image.pixel(136, top + 27))) << top;
        EXPECT_TRUE(bluish(image.pixel(144, top + 2))) << top;
        EXPECT_TRUE(bluish(image.pixel(177, top + 27))) << top;
        EXPECT_EQ(image.pixel(98, top + 10), white) << top;
        EXPECT_EQ(image.pixel(182, top + 10), white) << top;
        EXPECT_EQ(image.pixel(140, top - 2), white) << top;
        EXPECT_EQ(image.pixel(140, top + 32), white) << top;
    }
}

} // namespace
