/*
 * Maps a document's model coordinates to view pixels and draws its entities through an RPainter. A
 * factor per axis and whole-pixel offsets hold the mapping; the y offset counts up from the bottom
 * edge. Fitting, zooming and scrolling change those values and then ask for a repaint, which in a
 * view such as CVGPStatic leads back to DrawAllEntities. From there each entity is culled by its
 * bounding box, gets a pen from its colour or layer, and is passed to the painter as simple
 * shapes. A non-zero suppression count stops entity drawing.
 */
#include "cad/gui/RGraphicView.h"

#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/gui/RPainter.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RPoint.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RTriangle.h"
#include "platform/InternalCheck.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by every view: refreshes run on the user-interface thread only.
int refreshDepth = 0;
constexpr int kRefreshDepthLimit = 100;

// Zero, infinite and NaN factors become 1 and negative ones lose their sign, so the divisions in
// ScreenXToModel and ScreenYToModel stay defined.
double UsableFactor(double f) {
    const double magnitude = std::fabs(f);
    return magnitude > 0 && std::isfinite(magnitude) ? magnitude : 1.0;
}

int Trunc(double v) {
    return NearestInteger(std::trunc(v));
}

} // namespace

void RGraphicView::SetFactorX(double f) {
    m_factor = RVector(UsableFactor(f), m_factor.GetY(), 0, true);
}

void RGraphicView::SetFactorY(double f) {
    m_factor = RVector(m_factor.GetX(), UsableFactor(f), 0, true);
}

RVector RGraphicView::ModelToScreen(double x, double y) const {
    return RVector(x * m_factor.GetX() + m_offsetX, ModelYToScreen(y), 0, true);
}

double RGraphicView::ModelYToScreen(double y) const {
    // The y axis is flipped: in a view 400 high with factor 2 and offset 10, model y 50 lands at
    // 400 - 100 - 10 = 290, and ScreenYToModel turns 290 back into 50.
    return GetViewHeight() - y * m_factor.GetY() - m_offsetY;
}

RVector RGraphicView::ScreenToModel(const RVector& device) const {
    return RVector(ScreenXToModel(NearestInteger(device.GetX())),
                   ScreenYToModel(NearestInteger(device.GetY())), 0, true);
}

double RGraphicView::ScreenXToModel(int xi) const {
    return (static_cast<double>(xi) - m_offsetX) / m_factor.GetX();
}

double RGraphicView::ScreenYToModel(int yi) const {
    return (static_cast<double>(GetViewHeight()) - m_offsetY - yi) / m_factor.GetY();
}

void RGraphicView::ViewChanged() {
    ViewChangedHookA();
    ViewChangedHookB();
    Repaint();
}

void RGraphicView::FitToWindow(bool includeOrigin, bool keepAspect) {
    if (!m_document)
        return;
    const RBoundingBox box = m_document->GetBoundingBox(true, false);
    double w = 0;
    double h = 0;
    if (box.IsValid()) {
        const RVector lo = box.GetMinimum();
        const RVector hi = box.GetMaximum();
        w = includeOrigin ? std::max(hi.GetX(), 0.0) - std::min(lo.GetX(), 0.0) : box.GetWidth();
        h = includeOrigin ? std::max(hi.GetY(), 0.0) - std::min(lo.GetY(), 0.0)
                          : box.GetHeight();
    }
    // A side of almost no length keeps factor 1 instead of dividing by zero. A 200 by 100 drawing
    // in a 400 by 400 view gives 2 and 4, and keeping the aspect takes 2 for both so that it fits.
    double fx = w > 1e-9 ? GetViewWidth() / w : 1.0;
    double fy = h > 1e-9 ? GetViewHeight() / h : 1.0;
    if (keepAspect)
        fx = fy = std::min(fx, fy);
    if (fx < 1e-9)
        fx = fy = 1.0;
    SetFactorX(fx);
    SetFactorY(fy);
    ViewChangedHookA();
    ViewChangedHookB();
    // Centring reads the factors set above, so it has to follow them.
    CenterHorizontally();
    CenterVertically();
    Repaint();
}

void RGraphicView::CenterHorizontally() {
    if (!m_document)
        return;
    const RBoundingBox box = m_document->GetBoundingBox(true, false);
    const double fx = m_factor.GetX();
    const double minX = box.IsValid() ? box.GetMinimum().GetX() : 0.0;
    const double width = box.IsValid() ? box.GetWidth() : 0.0;
    // Half the spare width goes on each side, less where the drawing starts: for x from 10 to 110
    // at factor 2 in a view 400 wide, (400 - 200) / 2 - 20 = 80, which shows the drawing from 100
    // to 300.
    m_offsetX = Trunc((GetViewWidth() - width * fx) * 0.5 - minX * fx);
}

void RGraphicView::CenterVertically() {
    if (!m_document)
        return;
    const RBoundingBox box = m_document->GetBoundingBox(true, false);
    const double fy = m_factor.GetY();
    const double minY = box.IsValid() ? box.GetMinimum().GetY() : 0.0;
    const double height = box.IsValid() ? box.GetHeight() : 0.0;
    m_offsetY = Trunc((GetViewHeight() - height * fy) * 0.5 - minY * fy);
}

void RGraphicView::ShowArea(const RVector& c1, const RVector& c2, bool keepAspect) {
    const double x1 = std::min(c1.GetX(), c2.GetX());
    const double x2 = std::max(c1.GetX(), c2.GetX());
    const double y1 = std::min(c1.GetY(), c2.GetY());
    const double y2 = std::max(c1.GetY(), c2.GetY());
    const int w = GetViewWidth();
    const int h = GetViewHeight();
    double fx = x2 - x1 > 1e-6 ? w / (x2 - x1) : 480.0;
    double fy = y2 - y1 > 1e-6 ? h / (y2 - y1) : 640.0;
    if (keepAspect) {
        // The smaller factor wins so that the whole area fits, but a factor of 0 from an empty
        // view side is not copied to the other axis.
        if (fy > fx) {
            if (w != 0)
                fy = fx;
        } else if (h != 0) {
            fx = fy;
        }
    }
    SetFactorX(fx);
    SetFactorY(fy);
    // Read back because the setters may have replaced an unusable factor by 1.
    fx = m_factor.GetX();
    fy = m_factor.GetY();
    const int X1 = Trunc(x1 * fx);
    const int X2 = Trunc(x2 * fx);
    const int Y1 = Trunc(y1 * fy);
    const int Y2 = Trunc(y2 * fy);
    m_offsetX = (w + X1 - X2) / 2 - X1;
    m_offsetY = (h + Y2 - Y1) / 2 - Y2;
    ViewChanged();
}

// Zooms by showing a smaller or larger model area: the corners of the visible area are scaled by 1
// / f about the centre. With x from 0 to 100, f = 2 and centre 80 the new range is 40 to 90, so 80
// stays four fifths of the way across. An invalid centre stands for the middle of the view.
void RGraphicView::ZoomAbout(double f, const RVector& center) {
    if (f < 1e-6)
        return;
    const int w = GetViewWidth();
    const int h = GetViewHeight();
    const RVector c = center.IsValid() ? center : ScreenToModel(RVector(w / 2, h / 2));
    const double g = 1 / f;
    RVector m0 = ScreenToModel(RVector(0, 0));
    RVector m1 = ScreenToModel(RVector(w, h));
    m0.ScaleAround(RVector(g, g, 0), c);
    m1.ScaleAround(RVector(g, g, 0), c);
    ShowArea(m0, m1, true);
    ViewChanged();
}

void RGraphicView::ZoomOutAbout(double f, const RVector& center) {
    if (f < 1e-6)
        return;
    // A factor above a million inverts to less than ZoomAbout's limit and so changes nothing.
    ZoomAbout(1 / f, center);
}

void RGraphicView::ZoomX(double f) {
    const int half = GetViewWidth() / 2;
    SetFactorX(m_factor.GetX() * f);
    // Scaling the offset's distance from the middle keeps the model point there in place: half
    // 200, offset 100 and f 2 give offset 0, so a point 100 pixels from the origin before the zoom
    // stays at 200.
    m_offsetX = Trunc((m_offsetX - half) * f) + half;
    ViewChanged();
}

void RGraphicView::ZoomY(double f) {
    const int half = GetViewHeight() / 2;
    SetFactorY(m_factor.GetY() * f);
    m_offsetY = Trunc((m_offsetY - half) * f) + half;
    ViewChanged();
}

void RGraphicView::ZoomOutX(double f) {
    if (f < 1e-6)
        return;
    SetFactorX(m_factor.GetX() / f);
    // Dividing the offset as well shrinks all distances from the left edge, which stays fixed,
    // whereas ZoomX holds the middle.
    m_offsetX = Trunc(m_offsetX / f);
    ViewChanged();
}

void RGraphicView::ZoomOutY(double f) {
    if (f < 1e-6)
        return;
    SetFactorY(m_factor.GetY() / f);
    m_offsetY = Trunc(m_offsetY / f);
    ViewChanged();
}

void RGraphicView::MoveView(int dx, int dy) {
    m_offsetX += dx;
    // The y offset counts upwards while dy counts downwards on screen, hence the opposite sign.
    m_offsetY -= dy;
    // The hook sees a suppressed view, so nothing it triggers paints half-moved.
    --m_suppression;
    ViewChangedHookA();
    ++m_suppression;
    Repaint();
}

void RGraphicView::ScrollStep(int direction) {
    // Directions 0 to 3 move the drawing down, left, right and up by 50 pixels; another value
    // moves nothing but still repaints.
    switch (direction) {
    case 0: m_offsetY -= 50; break;
    case 1: m_offsetX -= 50; break;
    case 2: m_offsetX += 50; break;
    case 3: m_offsetY += 50; break;
    default: break;
    }
    ViewChanged();
}

void RGraphicView::Refresh() {
    ++refreshDepth;
    // The hooks may call Refresh again. Such nested calls skip the repaint, which is left to the
    // outermost one, and the limit ends a runaway chain.
    if (refreshDepth < kRefreshDepthLimit) {
        ViewChangedHookB();
        ViewChangedHookA();
    }
    --refreshDepth;
    if (refreshDepth == 0)
        Repaint();
}

void RGraphicView::DrawAllEntities() {
    if (m_suppression != 0 || !m_document)
        return;
    // A painter made for this pass is deleted at the end, while one that already existed is kept.
    const bool created = !m_painter;
    if (created)
        CreatePainter();
    for (const int id : m_document->QueryAllEntities(false, false, 0)) {
        const std::shared_ptr<REntity> entity = m_document->QueryEntityDirect(id);
        if (KVX_CHECK(entity != nullptr))
            DrawEntityIfVisible(entity.get(), 0);
    }
    if (created)
        DeletePainter();
}

void RGraphicView::DrawEntityIfVisible(const REntity* entity, int) {
    if (m_suppression != 0 || !entity || !m_painter || !entity->isVisible())
        return;
    const RBoundingBox box = entity->getBoundingBox(false);
    const RVector lo = box.GetMinimum();
    const RVector hi = box.GetMaximum();
    const double fx = m_factor.GetX();
    // A box wholly outside the view, with one pixel to spare, is skipped. Since y is flipped, the
    // box's minimum y is its lower edge on screen, so that edge is tested against the top of the
    // view and the maximum against the bottom.
    if (hi.GetX() * fx + m_offsetX < -1 || lo.GetX() * fx + m_offsetX > GetViewWidth() + 1
        || ModelYToScreen(lo.GetY()) < -1 || ModelYToScreen(hi.GetY()) > GetViewHeight() + 1)
        return;
    DrawEntity(entity);
}

void RGraphicView::DrawEntity(const REntity* entity) {
    if (!entity)
        return;
    switch (entity->getType()) {
    case REntity::TypePoint: DrawPointEntity(entity); return;
    case REntity::TypeLine: DrawLineEntity(entity); return;
    case REntity::TypePolyline: DrawPolylineEntity(entity); return;
    case REntity::TypeArc: DrawArcEntity(entity); return;
    case REntity::TypeCircle: DrawCircleEntity(entity); return;
    case REntity::TypeText: DrawTextEntity(entity); return;
    case REntity::TypeDimRotated:
    case REntity::TypeDimRadial:
    case REntity::TypeDimDiametric: DrawDimensionEntity(entity); return;
    default: return;
    }
}

template <typename Shape>
std::shared_ptr<const Shape> RGraphicView::DataShape(const REntity* entity) const {
    // The first shape of the requested kind is taken, and null comes back when there is none, so
    // callers test the result.
    for (const auto& shape : entity->getData().getShapes(RBoundingBox(), false))
        if (auto found = std::dynamic_pointer_cast<const Shape>(shape))
            return found;
    return nullptr;
}

void RGraphicView::DrawPointEntity(const REntity* entity) {
    if (!entity || !m_painter)
        return;
    ApplyEntityPen(entity);
    if (const auto point = DataShape<RPoint>(entity)) {
        const RVector p = point->GetPosition();
        m_painter->DrawPoint(ModelToScreen(p.GetX(), p.GetY()));
    }
}

void RGraphicView::DrawLineEntity(const REntity* entity) {
    if (!entity || !m_painter || !ApplyPenForSolidLinetype(entity))
        return;
    if (const auto line = DataShape<RLine>(entity))
        DrawShape(*line);
}

void RGraphicView::DrawPolylineEntity(const REntity* entity) {
    if (!entity || !m_painter)
        return;
    ApplyEntityPen(entity);
    const auto polyline = DataShape<RPolyline>(entity);
    if (!polyline)
        return;
    for (int i = 0; i < polyline->SegmentCount(); ++i)
        if (const auto segment = polyline->GetSegmentAt(i))
            DrawShape(*segment);
}

void RGraphicView::DrawArcEntity(const REntity* entity) {
    if (!entity || !m_painter || !ApplyPenForSolidLinetype(entity))
        return;
    if (const auto arc = DataShape<RArc>(entity))
        DrawShape(*arc);
}

void RGraphicView::DrawCircleEntity(const REntity* entity) {
    if (!entity || !m_painter || !ApplyPenForSolidLinetype(entity))
        return;
    if (const auto circle = DataShape<RCircle>(entity)) {
        const RVector centre = circle->GetCenter();
        m_painter->DrawArc(ModelToScreen(centre.GetX(), centre.GetY()),
                           ScaleLengthX(circle->GetRadius()), 0, kTwoPi, false);
    }
}

void RGraphicView::DrawTextEntity(const REntity* entity) {
    if (!entity || !m_painter)
        return;
    ApplyEntityPen(entity);
    DrawShapes(entity->getShapes(RBoundingBox(), false));
}

void RGraphicView::DrawDimensionEntity(const REntity* entity) {
    if (!entity || !m_painter)
        return;
    ApplyEntityPen(entity);
    DrawShapes(entity->getData().getShapes(RBoundingBox(), false));
}

std::shared_ptr<RLinetype> RGraphicView::FindEntityLinetype(const REntity* entity) const {
    if (!KVX_CHECK(m_document != nullptr))
        return nullptr;
    std::shared_ptr<RLinetype> linetype =
        m_document->QueryLinetypeDirect(entity->getData().getLinetypeId());
    // CONTINUOUS stands in when the entity's linetype is not found; null is returned only if that
    // is missing too.
    if (!linetype)
        linetype = m_document->QueryLinetype("CONTINUOUS");
    KVX_CHECK(linetype != nullptr);
    return linetype;
}

bool RGraphicView::ApplyPenForSolidLinetype(const REntity* entity) {
    const std::shared_ptr<RLinetype> linetype = FindEntityLinetype(entity);
    if (!linetype)
        return false;
    // The pen is set whatever the answer; callers draw the plain shape only on true, that is, when
    // the linetype has no valid pattern.
    ApplyEntityPen(entity);
    return !linetype->GetPattern().isValid();
}

RColor RGraphicView::ShownColor(const RColor& color, const RColor& background) {
    const bool black = color.GetRed() == 0 && color.GetGreen() == 0 && color.GetBlue() == 0;
    const bool white = color.GetRed() == 255 && color.GetGreen() == 255 && color.GetBlue() == 255;
    if (color.HasByLayerMode() || color.HasByBlockMode() || black || white) {
        // The perceived brightness of the background picks the colour that stands out.
        const int brightness
            = (299 * background.GetRed() + 587 * background.GetGreen() + 114 * background.GetBlue()) / 1000;
        // The weights add up to 1000, so brightness stays within 0 to 255: a yellow background of
        // 255, 255, 0 gives 225 and black is shown, while a blue of 0, 0, 128 gives 14 and white
        // is shown.
        return brightness < 128 ? RColor(255, 255, 255, 255, RColor::Fixed) : RColor(0, 0, 0, 255, RColor::Fixed);
    }
    return color;
}

void RGraphicView::ApplyEntityPen(const REntity* entity) {
    if (!entity || !m_painter)
        return;
    const bool monochrome = m_colorMode == 4;
    m_painter->SetBackgroundColor(monochrome ? RColor(255, 255, 255, 255, RColor::Fixed)
                                             : m_background);
    RPen pen;
    if (!monochrome) {
        pen.m_color = entity->getData().getColor();
        if (pen.m_color.HasByLayerMode()) {
            const std::shared_ptr<RLayer> layer = m_document
                ? m_document->QueryLayer(entity->getData().getLayerId())
                : nullptr;
            // An entity whose layer is missing is drawn black.
            pen.m_color = layer ? layer->getColor() : RPen().m_color;
        }
        // By-block colours are not looked up in a block here, so ShownColor gives them the
        // contrasting black or white, as it does for a layer whose own colour is by layer.
        pen.m_color = ShownColor(pen.m_color, m_background);
    }
    m_painter->SetPen(pen);
    if (!monochrome)
        m_painter->SetBrush(pen.m_color);
}

void RGraphicView::DrawShapes(const std::vector<std::shared_ptr<RShape>>& shapes) {
    for (const auto& shape : shapes)
        if (shape)
            DrawShape(*shape);
}

void RGraphicView::DrawShape(const RShape& shape) {
    if (!m_painter)
        return;
    if (const auto* line = dynamic_cast<const RLine*>(&shape)) {
        const RVector a = line->StartPoint();
        const RVector b = line->EndPoint();
        m_painter->DrawLine(ModelToScreen(a.GetX(), a.GetY()), ModelToScreen(b.GetX(), b.GetY()));
    } else if (const auto* arc = dynamic_cast<const RArc*>(&shape)) {
        // The angles pass unchanged because CVGPPainter flips y itself when it computes the arc's
        // points.
        m_painter->DrawArc(ModelToScreen(arc->GetCenter().GetX(), arc->GetCenter().GetY()),
                           ScaleLengthX(arc->GetRadius()), arc->GetStartAngle(),
                           arc->GetEndAngle(), arc->IsReversed());
    } else if (const auto* triangle = dynamic_cast<const RTriangle*>(&shape)) {
        RVector corners[3];
        for (int i = 0; i < 3; ++i)
            corners[i] = ModelToScreen(triangle->GetCorner(i).GetX(), triangle->GetCorner(i).GetY());
        m_painter->DrawTriangle(corners[0], corners[1], corners[2]);
    }
}
