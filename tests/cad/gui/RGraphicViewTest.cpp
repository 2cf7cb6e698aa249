/*
 * Checks how the graphic view fits, zooms, scrolls, refreshes and draws entities, without any
 * window. The view classes fix their size and count repaints, and their painters either paint into
 * a QImage or record the calls they get. The fixture joins a drawing in memory to a 300 x 200
 * view; tests add entities, set factors by a fit or by hand, then compare offsets, pixels or
 * records. Model y grows upward and device y downward, so screen x is offset + factor * x and
 * screen y is height - offset - factor * y.
 */
#include "cad/gui/RGraphicView.h"

#include "cad/entities/RCircleEntity.h"
#include "cad/gui/CVGPPainter.h"

#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RAttributeEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/REllipseEntity.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/entities/RImageEntity.h"
#include "cad/entities/RLeaderEntity.h"
#include "cad/entities/RPointEntity.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/entities/RRayEntity.h"
#include "cad/entities/RSplineEntity.h"
#include "cad/entities/RXLineEntity.h"
#include "cad/entities/RSolidEntity.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

/// Records the lines and arcs it is asked to draw.
class RecordingPainter : public RPainter {
public:
    void DrawPixel(const RVector&) override {}
    // Points, line starts and arc radii are what is kept, and drawn() adds up just these; the
    // other operations leave no record.
    void DrawPoint(const RVector& point) override { points.push_back(point); }
    void DrawLine(const RVector& from, const RVector&) override { lineStarts.push_back(from); }
    void DrawTriangle(const RVector&, const RVector&, const RVector&) override {}
    void DrawArc(const RVector&, double radius, double, double, bool) override {
        arcRadii.push_back(radius);
    }
    void PointRadiusHook(const RVector&, double) override {}
    void DrawEllipseArc(const RVector&, double, double, double, double, double, bool) override {}
    void DrawPolyline(const std::vector<RDevicePoint>&) override {}
    void DrawPicture(const CJpegDrawing&, const RVector&, double, const RVector&, double, int,
                     int) override {}
    void DeviceBoxHookA(int, int, int, int, int) override {}
    void DeviceBoxHookB(int, int, int, int, int) override {}
    void DeviceBoxHookC(int, int, int, int, int) override {}
    RPen GetPen() const override { return pen; }
    void SetPen(const RPen& p) override {
        pen = p;
        // Counts calls, even one that sets the same pen again. This lets a test tell an operation
        // that set its pen and found no shape from one that did nothing.
        ++penChanges;
    }
    void ClearPen() override {}
    void SetBrush(const RColor&) override {}
    void DrawPolygon(const std::vector<RDevicePoint>&) override {}
    void PainterHookA() override {}
    void PainterHookB() override {}
    void PainterHookC() override {}

    /// Everything drawn, as one count.
    std::size_t drawn() const { return points.size() + lineStarts.size() + arcRadii.size(); }

    RPen pen;
    int penChanges = 0;
    std::vector<RVector> points;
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
        // The view owns the painter from here on. The local pointer is empty after the move, so
        // the result has to be taken from m_painter.
        m_painter = std::move(painter);
        return m_painter.get();
    }
    using RGraphicView::m_suppression;

    // Not owned. A test sets it to an open QPainter before a pass and ends that painter before
    // reading the image.
    QPainter* device = nullptr;

    // Both sizes can be changed by a test after the drawing is set, down to 0 x 0.
    int width;
    int height;
    int repaints = 0;
};

/// A view whose hooks run what a test gives them and are counted.
class HookedView : public FixedView {
public:
    HookedView() : FixedView(300, 200) {}
    void ViewChangedHookA() override {
        ++hookA;
        // Calling an empty std::function throws, so a hook without a callback is only counted.
        if (onHookA)
            onHookA();
    }
    void ViewChangedHookB() override {
        order.push_back('B');
        ++hookB;
        if (onHookB)
            onHookB();
    }

    std::function<void()> onHookA;
    std::function<void()> onHookB;
    int hookA = 0;
    int hookB = 0;
    std::string order;
};

/// A 300 x 200 view that keeps a recording painter.
class RecordingView : public FixedView {
public:
    // A virtual call in a constructor reaches the override of the class being built, so this makes
    // a RecordingPainter. A painter that exists before a pass is kept after it, which lets tests
    // read the records once DrawAllEntities returns.
    RecordingView() : FixedView(300, 200) { CreatePainter(); }
    RPainter* CreatePainter() override {
        auto painter = std::make_unique<RecordingPainter>();
        made = painter.get();
        m_painter = std::move(painter);
        return made;
    }

    // Points into m_painter and does not own it, so it must not be used after DeletePainter or
    // another CreatePainter.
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
    // Overwrites the layer, block and colour of the entity it is given. The current block is the
    // one DrawAllEntities paints, and the fixed red gives the pixel tests a colour that depends on
    // no layer.
    void Save(const std::shared_ptr<REntity>& entity) {
        entity->getData().setLayerId(document.GetLayerId("0"));
        entity->getData().setBlockId(document.GetCurrentBlockId());
        entity->getData().setColor(RColor(255, 0, 0, 255, RColor::Fixed));
        document.GetStorage()->saveObject(entity, false);
    }

    // Declared before the view, so it is destroyed after it and the view's pointer to it stays
    // valid for the view's whole life.
    RDocument document;
    FixedView view{300, 200};
};

TEST_F(ViewOfDocument, EmptyDrawingPutsTheOriginInTheMiddle) {
    view.FitToWindow(false, true);
    EXPECT_EQ(view.GetFactor().GetX(), 1.0);
    EXPECT_EQ(view.GetFactor().GetY(), 1.0);
    // These are half of 300 and half of 200, with the y offset counted upward from the bottom
    // edge.
    EXPECT_EQ(view.GetOffsetX(), 150);
    EXPECT_EQ(view.GetOffsetY(), 100);
    EXPECT_EQ(view.repaints, 1);
}

TEST_F(ViewOfDocument, FitKeepingAspectCentresTheBox) {
    AddLine(RVector(0, 0), RVector(1, 2));
    view.FitToWindow(false, true);
    // The box is 1 x 2, so the width would allow 300 / 1 = 300 and the height 200 / 2 = 100; the
    // smaller factor serves both axes. The spare width is halved into an offset of (300 - 100) / 2
    // = 100.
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
    // With the origin taken in, the box reaches from 0 to 20 on both axes, which gives 300 / 20 =
    // 15 and 200 / 20 = 10.
    EXPECT_EQ(view.GetFactor().GetX(), 15.0);
    EXPECT_EQ(view.GetFactor().GetY(), 10.0);
    // The centre is that of the line's own box, (15, 15), so the offsets are 150 - 15 * 15 = -75
    // and 100 - 15 * 10 = -50.
    EXPECT_EQ(view.GetOffsetX(), -75);
    EXPECT_EQ(view.GetOffsetY(), -50);
}

TEST_F(ViewOfDocument, ZoomAboutTheMiddleKeepsTheMiddlePoint) {
    AddLine(RVector(0, 0), RVector(3, 2));
    view.FitToWindow(false, true);
    const RVector before = view.ScreenToModel(RVector(150, 100));
    // The last argument makes the vector invalid, which stands for zooming about the middle of the
    // view.
    view.ZoomAbout(2, RVector(0, 0, 0, false));
    EXPECT_DOUBLE_EQ(view.GetFactor().GetX(), 200.0);
    EXPECT_DOUBLE_EQ(view.GetFactor().GetY(), 200.0);
    const RVector middle = view.ModelToScreen(before.GetX(), before.GetY());
    // One pixel of tolerance leaves room for rounding of the offsets.
    EXPECT_NEAR(middle.GetX(), 150, 1);
    EXPECT_NEAR(middle.GetY(), 100, 1);
}

// Fitting, showing an area and zooming each set the factors, so all three run on the empty view.
// ScreenToModel is the inverse mapping and would give infinite or undefined coordinates with a
// zero factor.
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
    // Mode 0 paints in the entities' own colours and mode 4 in black; each gets a fresh white
    // image.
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
        // The top of the circle is at model (1, 1.5), which is device (100, 200 - 150).
        EXPECT_EQ(image.pixel(100, 50), ink) << mode;  // the circle's top
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << mode;
        EXPECT_EQ(view.GetPainter(), nullptr);  // made for the pass only
    }
}

// Black, white and the two unresolved colours give way to white on a dark background and to black
// on a light one. Any other colour passes unchanged even when it contrasts poorly, as navy on
// black does.
TEST(RGraphicViewTest, BlackWhiteAndUnresolvedColoursAreShownInTheColourThatStandsOutOfTheBackground) {
    const RColor black(0, 0, 0, 255, RColor::Fixed);
    const RColor white(255, 255, 255, 255, RColor::Fixed);
    const RColor navy(0, 0, 128, 255, RColor::Fixed);
    const RColor yellow(255, 255, 0, 255, RColor::Fixed);
    // The colour, the background, the colour shown.
    const std::tuple<RColor, RColor, RColor> cases[] = {
        { black, black, white },
        { white, black, white },
        { RColor(RColor::ByLayer), black, white },
        { RColor(RColor::ByBlock), navy, white },
        { white, RColor(250, 250, 240, 255, RColor::Fixed), black },
        { RColor(RColor::ByLayer), yellow, black },
        { yellow, black, yellow },
        { navy, black, navy },
    };
    for (const auto& [colour, background, shown] : cases)
        EXPECT_EQ(RGraphicView::ShownColor(colour, background), shown)
            << colour.GetRed() << " on " << background.GetRed() << "," << background.GetBlue();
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
    // Model y 50 is device 200 - 50 = 150; the skipped line would have given 140.
    EXPECT_EQ(recorder->lineStarts[0].GetY(), 150.0);
    // Unequal factors show which axis scales the radius: 10 becomes 20 by the x factor, where the
    // y factor would give 30.
    recording.SetFactorX(2);
    recording.SetFactorY(3);
    // The first pass recorded the circle as well, so its radius is dropped before the second.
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
    // Only the dashed linetype keeps the line from being drawn. The id 9999 belongs to no linetype
    // here, and such a line is drawn like a continuous one.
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

TEST_F(ViewOfDocument, BlockReferencesAndAttributesStayUndrawn) {
    auto block = std::make_shared<RBlock>(&document, "Рамка", RVector(0, 0));
    // Saved before its id is used, since the line and the reference below both point to the block
    // by id.
    document.GetStorage()->saveObject(block, false);
    auto inBlock = std::make_shared<RLineEntity>(&document, RLineData(RVector(0, 0), RVector(40, 25)));
    inBlock->getData().setLayerId(document.GetLayerId("0"));
    inBlock->getData().setBlockId(block->getId());
    document.GetStorage()->saveObject(inBlock, false);
    auto reference = std::make_shared<RBlockReferenceEntity>(
        &document, RBlockReferenceData(block->getId(), RVector(10, 10), RVector(1, 1, 1), 0));
    Save(reference);
    const RTextBasedData label(RVector(60, 20), RVector(60, 20), 2.5, 0, 0, 0, 1, 2, 1.0, "Ø 60",
                               "standard", false, false, 0, true, false);
    Save(std::make_shared<RAttributeEntity>(&document, RAttributeData(label, reference->getId(), "D")));
    AddLine(RVector(5, 5), RVector(7, 9));

    RecordingView recording;
    recording.SetDocument(&document);
    recording.DrawAllEntities();
    // The valid box shows that the reference found its block and has an extent, so it was not left
    // out for lack of one. The single recorded start is that of the plain line; drawing the
    // block's content would have added a second.
    ASSERT_TRUE(reference->getBoundingBox(false).IsValid());
    EXPECT_EQ(recording.made->lineStarts.size(), 1u);
    EXPECT_EQ(recording.made->arcRadii.size(), 0u);
}

TEST_F(ViewOfDocument, ASuppressedViewPaintsNothing) {
    AddLine(RVector(0, 0), RVector(3, 2));
    view.FitToWindow(false, true);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter device(&image);
    view.device = &device;
    // Any pass made while this is not 0 should leave the image alone; the pixel read below is
    // where the line's middle would otherwise be.
    view.m_suppression = 1;
    view.DrawAllEntities();
    device.end();
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 255, 255));
}

TEST(RGraphicViewTest, ShowAreaOfOnePointUsesFallbackFactorsInEitherOrder) {
    struct Case { bool keepAspect; double fx; double fy; };
    // An area without width or height gives nothing to divide by, so fixed factors of 480 and 640
    // are used, and keeping the aspect takes the smaller for both axes.
    for (const Case& c : {Case{false, 480, 640}, Case{true, 480, 480}}) {
        FixedView a(300, 200);
        a.ShowArea(RVector(2, 3), RVector(2, 3), c.keepAspect);
        EXPECT_EQ(a.GetFactor().GetX(), c.fx);
        EXPECT_EQ(a.GetFactor().GetY(), c.fy);
    }
    FixedView a(300, 200);
    FixedView b(300, 200);
    // The same 8 x 6 area is given by opposite corners, so the view has to sort the coordinates
    // before it works out factors and offsets.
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
    // The y movement is given in device direction, downward, and the offset counts upward, hence
    // the changed sign.
    EXPECT_EQ(view.GetOffsetY(), -20);
    // Step 7 moves nothing, yet the two calls so far have made two repaints.
    view.ScrollStep(7);
    EXPECT_EQ(view.GetOffsetX(), 10);
    EXPECT_EQ(view.GetOffsetY(), -20);
    EXPECT_EQ(view.repaints, 2);
    view.ScrollStep(2);
    EXPECT_EQ(view.GetOffsetX(), 60);
    view.ZoomX(2);  // about x = 150
    EXPECT_EQ(view.GetFactor().GetX(), 2.0);
    // The middle, x = 150, shows model x (150 - 60) / 1 = 90, and 150 - 90 * 2 = -30 keeps it
    // there.
    EXPECT_EQ(view.GetOffsetX(), -30);
    view.ZoomOutY(2);
    EXPECT_EQ(view.GetFactor().GetY(), 0.5);
    // The offset is halved along with the factor, so the bottom edge holds its place and not the
    // middle: it shows model y 20 both before and after.
    EXPECT_EQ(view.GetOffsetY(), -10);
}

TEST(RGraphicViewTest, RefreshRunsHookBThenAAndRepaintsOnceAtTheOutermostLevel) {
    HookedView view;
    view.Refresh();
    EXPECT_EQ(view.order, "B");
    EXPECT_EQ(view.hookA, 1);
    EXPECT_EQ(view.repaints, 1);

    // Refreshes started from a hook, of this view or of another, do not repaint.
    HookedView other;
    HookedView nesting;
    int nested = 0;
    nesting.onHookB = [&] {
        // The first two runs of the hook refresh again and the third does not. That makes three
        // runs of each hook in this view and two in the other.
        if (nested++ < 2) {
            nesting.Refresh();
            other.Refresh();
        }
    };
    nesting.Refresh();
    EXPECT_EQ(nesting.hookB, 3);
    EXPECT_EQ(nesting.hookA, 3);
    EXPECT_EQ(nesting.repaints, 1);
    EXPECT_EQ(other.hookB, 2);
    // The nesting depth is shared by all views, so a refresh of another view inside a hook counts
    // as nested and leaves its repaint out.
    EXPECT_EQ(other.repaints, 0);

    // A hook that always refreshes again stops at depth 100 and still repaints once.
    HookedView endless;
    endless.onHookB = [&] { endless.Refresh(); };
    endless.Refresh();
    // Levels 1 to 99 run both hooks. The call that reaches depth 100 runs neither, which ends the
    // recursion, and the outermost level repaints.
    EXPECT_EQ(endless.hookB, 99);
    EXPECT_EQ(endless.hookA, 99);
    EXPECT_EQ(endless.repaints, 1);
    // The shared counter is back at 0: a later refresh repaints again.
    other.Refresh();
    EXPECT_EQ(other.repaints, 1);
}

TEST_F(ViewOfDocument, EachKindIsDrawnByItsOwnOperation) {
    RLineEntity line(&document, RLineData(RVector(12.5, 7.25), RVector(80, 43)));
    RArcEntity arc(&document, RArcData(RVector(40, 30), 7.5, 0.3, 2.1, false));
    RCircleEntity circle(&document, RCircleData(RVector(150, 90), 33.3));
    RPolyline outline;
    for (const RVector& p : {RVector(0, 0), RVector(17.5, 0), RVector(17.5, 9), RVector(0, 9)})
        outline.AppendVertex(p, 0);
    // Four vertices without a closing segment make three lines.
    RPolylineEntity polyline(&document, RPolylineData(outline));
    RSolidEntity solid(&document, RSolidData(RVector(0, 0), RVector(5, 0), RVector(0, 5)));
    for (REntity* entity : std::initializer_list<REntity*>{&line, &arc, &circle, &polyline, &solid})
        entity->getData().setColor(RColor(0, 128, 255, 255, RColor::Fixed));

    using Draw = void (RGraphicView::*)(const REntity*);
    // A null `draw` sends the entity through DrawEntity, which picks the operation by kind;
    // otherwise the given operation is called directly, even with an entity of another kind.
    struct Case {
        const char* name;
        Draw draw;
        const REntity* entity;
        std::size_t lines;
        std::size_t arcs;
    };
    const Case cases[] = {
        {"line", &RGraphicView::DrawLineEntity, &line, 1, 0},
        {"arc", &RGraphicView::DrawArcEntity, &arc, 0, 1},
        {"circle", &RGraphicView::DrawCircleEntity, &circle, 0, 1},
        {"polyline", &RGraphicView::DrawPolylineEntity, &polyline, 3, 0},
        // An operation given another kind finds none of its shape: the pen only.
        {"line as circle", &RGraphicView::DrawCircleEntity, &line, 0, 0},
        {"solid by DrawEntity", nullptr, &solid, 0, 0},
    };
    for (const Case& c : cases) {
        RecordingView recording;
        recording.SetDocument(&document);
        RecordingPainter* recorder = recording.made;
        if (c.draw)
            (recording.*c.draw)(c.entity);
        else
            recording.DrawEntity(c.entity);
        EXPECT_EQ(recorder->lineStarts.size(), c.lines) << c.name;
        EXPECT_EQ(recorder->arcRadii.size(), c.arcs) << c.name;
        EXPECT_EQ(recorder->penChanges, c.draw ? 1 : 0) << c.name;

        // Without an entity, or without a painter, nothing happens.
        if (c.draw) {
            EXPECT_EQ(recorder->pen.m_color, RColor(0, 128, 255, 255, RColor::Fixed)) << c.name;
            (recording.*c.draw)(nullptr);
            EXPECT_EQ(recorder->penChanges, 1) << c.name;
            // `recorder` dangles from here on, so the call that follows is checked only by its
            // returning normally.
            recording.DeletePainter();
            (recording.*c.draw)(c.entity);
        }
    }

    RecordingView recording;
    recording.SetDocument(&document);
    recording.DrawLineEntity(&line);
    ASSERT_EQ(recording.made->lineStarts.size(), 1u);
    // No fit has been made, so the factor is still 1 and the coordinates and the radius come
    // through unscaled.
    EXPECT_EQ(recording.made->lineStarts[0], recording.ModelToScreen(12.5, 7.25));
    recording.DrawCircleEntity(&circle);
    ASSERT_EQ(recording.made->arcRadii.size(), 1u);
    EXPECT_DOUBLE_EQ(recording.made->arcRadii[0], 33.3);
}

TEST_F(ViewOfDocument, OfTheDrawingFileKindsOnlyPointsAreDrawn) {
    RLeaderData leader;
    for (const RVector& p : {RVector(20, 20), RVector(60, 35), RVector(90, 35)})
        leader.AppendVertex(p, 0);
    RHatchData hatch;
    // A boundary goes into the newest loop, so a loop has to be opened first.
    hatch.newLoop();
    hatch.addBoundary(std::make_shared<RCircle>(RVector(50, 50), 12.5));
    RSpline spline;
    for (const RVector& p : {RVector(10, 10), RVector(30, 60), RVector(70, 5), RVector(95, 40)})
        spline.AppendControlPoint(p);
    const std::shared_ptr<REntity> entities[] = {
        std::make_shared<REllipseEntity>(
            &document, REllipseData(RVector(50, 50), RVector(30, 0), 0.4, 0, 6.2832, false)),
        std::make_shared<RSplineEntity>(&document, RSplineData(spline)),
        std::make_shared<RXLineEntity>(&document, RXLineData(RVector(0, 0), RVector(1, 1))),
        std::make_shared<RRayEntity>(&document, RRayData(RVector(5, 5), RVector(1, 0))),
        std::make_shared<RHatchEntity>(&document, hatch),
        std::make_shared<RLeaderEntity>(&document, leader),
        std::make_shared<RImageEntity>(&document, RImageData("нет.png", RVector(30, 30),
                                                      RVector(1, 0), RVector(0, 1), 50, 50, 0)),
    };
    for (const auto& entity : entities) {
        RecordingView recording;
        recording.SetDocument(&document);
        recording.DrawEntity(entity.get());
        EXPECT_EQ(recording.made->drawn(), 0u) << entity->getType();
        // The count of pen changes shows that no drawing operation was even begun for these kinds,
        // which the empty record alone would not tell.
        EXPECT_EQ(recording.made->penChanges, 0) << entity->getType();
    }

    RecordingView recording;
    recording.SetDocument(&document);
    const RPointEntity point(&document, RPointData(RVector(42.5, 17)));
    recording.DrawEntity(&point);
    ASSERT_EQ(recording.made->points.size(), 1u);
    // At factor 1 the point lands inside the view, at device (42.5, 183), so it is not culled.
    EXPECT_EQ(recording.made->points[0], recording.ModelToScreen(42.5, 17));
}

} // namespace
