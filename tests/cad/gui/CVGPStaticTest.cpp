/*
 * Renders the preview control off screen and checks single pixels of the grabbed image, then fits
 * a control of zero size. The view lies 5 pixels inside the control, so a view position needs that
 * margin added to become an image position.
 */
#include "cad/gui/CVGPStatic.h"

#include "cad/document/RStorage.h"
#include "cad/entities/RLineEntity.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(CVGPStaticTest, GrabShowsBlackLinesOnWhiteInsideTheBorder) {
    CVGPStatic control;
    RDocument& drawing = control.m_drawing;
    auto line = std::make_shared<RLineEntity>(&drawing, RLineData(RVector(0, 0), RVector(10, 0)));
    line->getData().setLayerId(drawing.GetLayerId("0"));
    line->getData().setBlockId(drawing.GetCurrentBlockId());
    line->getData().setColor(RColor(255, 0, 0, 255, RColor::Fixed));
    drawing.GetStorage()->saveObject(line, false);
    control.resize(210, 110);  // the view is 200 x 100 pixels, 5 inside each edge

    const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.width(), 210);
    // The flat line is centred in the 100 pixel high view, at y 50, and the margin makes that 55.
    // The red entity comes out black.
    EXPECT_EQ(image.pixel(105, 55), qRgb(0, 0, 0));   // the line across the middle
    EXPECT_EQ(image.pixel(105, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(100, 1), qRgb(0, 0, 0));    // inner top border
    EXPECT_EQ(image.pixel(100, 0), control.palette().dark().color().rgb());
    EXPECT_EQ(image.pixel(100, 108), control.palette().mid().color().rgb()); // inner bottom border
}

TEST(CVGPStaticTest, AControlWithoutSizeFitsWithoutDividingByZero) {
    CVGPStatic control;
    control.resize(0, 0);
    control.FitToWindow(false, true);
    EXPECT_GT(control.GetFactor().GetX(), 0);
    EXPECT_GT(control.GetFactor().GetY(), 0);
}

} // namespace
