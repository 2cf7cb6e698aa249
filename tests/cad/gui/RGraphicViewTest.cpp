#include "cad/gui/RGraphicView.h"

#include "cad/entities/RCircleEntity.h"
#include "cad/gui/CVGPPainter.h"

#include "cad/document/RDocument.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/entities/RLineEntity.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

/// Records the lines and arcs it is asked to draw.
class RecordingPainter : public RPainter {
public:
    void DrawPixel(const RVector&) override {}
    void DrawPoint(const RVector&) override {}
    void DrawLine(const RVector& from, const RVector&) override { lineStarts.push_back(from); }
    void DrawTriangle(const RVector&, const RVector&, const RVector&) override {}
    void DrawArc(const RVector&, double radius, double, double, bool) override {
        arcRadii.push_back(radius);
    }
    void DrawEllipseArc(const RVector&, double, double, double, double, double, bool) override {}
    void DrawPolyline(const std::vector<RDevicePoint>&) override {}
    void DrawPolygon(const std::vector<RDevicePoint>&) override {}
    RPen GetPen() const override { return pen; }
    void SetPen(const RPen& p) override { pen = p; }
    void ClearPen() override {}
    void SetBrush(const RColor&) override {}

    RPen pen;
    std::vector<RVector> lineStarts;
    std::vector<double> arcRadii;
};

/// A view of fixed size that counts its repaints.
class FixedView : public RGraphicView {
public:
    FixedView(int w, int h) : width(w), height(h) {}
    int GetViewWidth() const override { return width; }
    int GetViewHeight() const override { return height; }
    void Repaint() override { ++repaints; }
    /// Paints into `image` when one is set.
    RPainter* CreatePainter() override {
        auto painter = std::make_unique<CVGPPainter>();
        painter->SetDeviceContext(device);
        m_painter = std::move(painter);
        return m_painter.get();
    }
    using RGraphicView::m_suppression;

    QPainter* device = nullptr;

    int width;
    int height;
    int repaints = 0;
};

/// A 300 x 200 view that keeps a recording painter.
class RecordingView : public FixedView {
public:
    RecordingView() : FixedView(300, 200) { CreatePainter(); }
    RPainter* CreatePainter() override {
        auto painter = std::make_unique<RecordingPainter>();
        made = painter.get();
        m_painter = std::move(painter);
        return made;
    }

    RecordingPainter* made = nullptr;
};

class ViewOfDocument : public ::testing::Test {
protected:
    ViewOfDocument()
        : document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>()) {
        document.Init();
        view.SetDocument(&document);
    }
    void AddLine(const RVector& from, const RVector& to) {
        Save(std::make_shared<RLineEntity>(&document, RLineData(from, to)));
    }
    void Save(const std::shared_ptr<REntity>& entity) {
        entity->getData().setLayerId(document.GetLayerId("0"));
        entity->getData().setBlockId(document.GetCurrentBlockId());
        entity->getData().setColor(RColor(255, 0, 0, 255, RColor::Fixed));
        document.GetStorage()->saveObject(entity, false);
    }

    RDocument document;
    FixedView view{300, 200};
};

TEST_F(ViewOfDocument, EmptyDrawingPutsTheOriginInTheMiddle) {
    view.FitToWindow(false, true);
    EXPECT_EQ(view.GetFactor().GetX(), 1.0);
    EXPECT_EQ(view.GetFactor().GetY(), 1.0);
    EXPECT_EQ(view.GetOffsetX(), 150);
    EXPECT_EQ(view.GetOffsetY(), 100);
    EXPECT_EQ(view.repaints, 1);
}

TEST_F(ViewOfDocument, FitKeepingAspectCentresTheBox) {
    AddLine(RVector(0, 0), RVector(1, 2));
    view.FitToWindow(false, true);
    EXPECT_EQ(view.GetFactor().GetX(), 100.0);
    EXPECT_EQ(view.GetFactor().GetY(), 100.0);
    EXPECT_EQ(view.GetOffsetX(), 100);
    EXPECT_EQ(view.GetOffsetY(), 0);
    const RVector top = view.ModelToScreen(1, 2);
    EXPECT_EQ(top.GetX(), 200.0);
    EXPECT_EQ(top.GetY(), 0.0);
}

TEST_F(ViewOfDocument, FitWithOriginScalesToTheOriginButCentresThePlainBox) {
    AddLine(RVector(10, 10), RVector(20, 20));
    view.FitToWindow(true, false);
    EXPECT_EQ(view.GetFactor().GetX(), 15.0);
    EXPECT_EQ(view.GetFactor().GetY(), 10.0);
    EXPECT_EQ(view.GetOffsetX(), -75);
    EXPECT_EQ(view.GetOffsetY(), -50);
}

TEST_F(ViewOfDocument, ZoomAboutTheMiddleKeepsTheMiddlePoint) {
    AddLine(RVector(0, 0), RVector(3, 2));
    view.FitToWindow(false, true);
    const RVector before = view.ScreenToModel(RVector(150, 100));
    view.ZoomAbout(2, RVector(0, 0, 0, false));
    EXPECT_DOUBLE_EQ(view.GetFactor().GetX(), 200.0);
    EXPECT_DOUBLE_EQ(view.GetFactor().GetY(), 200.0);
    const RVector middle = view.ModelToScreen(before.GetX(), before.GetY());
    EXPECT_NEAR(middle.GetX(), 150, 1);
    EXPECT_NEAR(middle.GetY(), 100, 1);
}

TEST_F(ViewOfDocument, AViewWithoutSizeNeverGetsAZeroFactor) {
    AddLine(RVector(0, 0), RVector(3, 2));
    view.width = 0;
    view.height = 0;
    view.FitToWindow(false, false);
    view.ShowArea(RVector(0, 0), RVector(5, 5), false);
    view.ZoomAbout(2, RVector(0, 0, 0, false));
    EXPECT_GT(view.GetFactor().GetX(), 0);
    EXPECT_GT(view.GetFactor().GetY(), 0);
    EXPECT_TRUE(std::isfinite(view.ScreenToModel(RVector(10, 10)).GetX()));
    EXPECT_TRUE(std::isfinite(view.ScreenToModel(RVector(10, 10)).GetY()));
}

TEST_F(ViewOfDocument, PaintsTheCurrentBlockInTheEntitiesColoursOrBlack) {
    AddLine(RVector(0, 0), RVector(3, 2));
    Save(std::make_shared<RCircleEntity>(&document, RCircleData(RVector(1, 1), 0.5)));
    view.FitToWindow(false, true);  // factor 100, origin at (0, 0) device (0, 200)
    for (const int mode : {0, 4}) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter device(&image);
        view.device = &device;
        view.SetColorMode(mode);
        view.DrawAllEntities();
        device.end();
        const QRgb ink = mode == 4 ? qRgb(0, 0, 0) : qRgb(255, 0, 0);
        EXPECT_EQ(image.pixel(150, 100), ink) << mode;  // the line's middle
        EXPECT_EQ(image.pixel(150, 100 - 50 + 1), image.pixel(0, 0)) << mode;
        EXPECT_EQ(image.pixel(100, 50), ink) << mode;  // the circle's top
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << mode;
        EXPECT_EQ(view.GetPainter(), nullptr);  // made for the pass only
    }
}

TEST_F(ViewOfDocument, CullsEntitiesMoreThanOnePixelOutsideAndScalesRadiiByFx) {
    AddLine(RVector(-3, 50), RVector(-1, 50));    // ends exactly one pixel left: drawn
    AddLine(RVector(-3, 60), RVector(-1.5, 60));  // half a pixel further: skipped
    Save(std::make_shared<RCircleEntity>(&document, RCircleData(RVector(50, 30), 10)));
    RecordingView recording;
    recording.SetDocument(&document);
    RecordingPainter* recorder = recording.made;
    recording.DrawAllEntities();  // factor 1, origin at the bottom left
    ASSERT_EQ(recorder->lineStarts.size(), 1u);
    EXPECT_EQ(recorder->lineStarts[0].GetY(), 150.0);
    recording.SetFactorX(2);
    recording.SetFactorY(3);
    recorder->arcRadii.clear();
    recording.DrawAllEntities();
    ASSERT_EQ(recorder->arcRadii.size(), 1u);
    EXPECT_EQ(recorder->arcRadii[0], 20.0);
}

TEST_F(ViewOfDocument, LinesWithADashedLinetypeOfTheirOwnAreNotDrawn) {
    auto dashed = std::make_shared<RLinetype>(
        &document, RDashPattern(true, "DASHED", "", std::vector<double>{1.0, -1.0}));
    document.GetStorage()->saveObject(dashed, false);
    const int continuous = document.QueryLinetype("CONTINUOUS")->getId();
    struct Case { int linetypeId; bool drawn; };
    for (const Case& c : {Case{dashed->getId(), false}, Case{continuous, true},
                          Case{9999, true}}) {
        RLineEntity line(&document, RLineData(RVector(10, 10), RVector(20, 20)));
        line.getData().setLinetypeId(c.linetypeId);
        RecordingView recording;
        recording.SetDocument(&document);
        RecordingPainter* recorder = recording.made;
        recording.DrawEntity(&line);
        EXPECT_EQ(recorder->lineStarts.size(), c.drawn ? 1u : 0u) << c.linetypeId;
    }
}

TEST_F(ViewOfDocument, ASuppressedViewPaintsNothing) {
    AddLine(RVector(0, 0), RVector(3, 2));
    view.FitToWindow(false, true);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter device(&image);
    view.device = &device;
    view.m_suppression = 1;
    view.DrawAllEntities();
    device.end();
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 255, 255));
}

TEST(RGraphicViewTest, ShowAreaOfOnePointUsesFallbackFactorsInEitherOrder) {
    struct Case { bool keepAspect; double fx; double fy; };
    for (const Case& c : {Case{false, 480, 640}, Case{true, 480, 480}}) {
        FixedView a(300, 200);
        a.ShowArea(RVector(2, 3), RVector(2, 3), c.keepAspect);
        EXPECT_EQ(a.GetFactor().GetX(), c.fx);
        EXPECT_EQ(a.GetFactor().GetY(), c.fy);
    }
    FixedView a(300, 200);
    FixedView b(300, 200);
    a.ShowArea(RVector(-1, 4), RVector(7, -2), true);
    b.ShowArea(RVector(7, -2), RVector(-1, 4), true);
    EXPECT_EQ(a.GetFactor().GetX(), b.GetFactor().GetX());
    EXPECT_EQ(a.GetOffsetX(), b.GetOffsetX());
    EXPECT_EQ(a.GetOffsetY(), b.GetOffsetY());
}

TEST(RGraphicViewTest, MovesScrollsAndStretches) {
    FixedView view(300, 200);
    view.MoveView(10, 20);
    EXPECT_EQ(view.GetOffsetX(), 10);
    EXPECT_EQ(view.GetOffsetY(), -20);
    view.ScrollStep(7);
    EXPECT_EQ(view.GetOffsetX(), 10);
    EXPECT_EQ(view.GetOffsetY(), -20);
    EXPECT_EQ(view.repaints, 2);
    view.ScrollStep(2);
    EXPECT_EQ(view.GetOffsetX(), 60);
    view.ZoomX(2);  // about x = 150
    EXPECT_EQ(view.GetFactor().GetX(), 2.0);
    EXPECT_EQ(view.GetOffsetX(), -30);
    view.ZoomOutY(2);
    EXPECT_EQ(view.GetFactor().GetY(), 0.5);
    EXPECT_EQ(view.GetOffsetY(), -10);
}

} // namespace
