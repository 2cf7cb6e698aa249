/*
 * Arranges the views of a frame on a sheet by scaling, moving and merging whole drawings.
 * FitIntoRectangle brings this view to a standard scale, centres it and reports the scale and
 * offset. The side views take a scale and an offset of their own call, are transformed in their
 * own drawings and only then merged into this one. Bounding boxes steer most of the moves, so a
 * drawing without a valid box is left where it is.
 */
#include "drawings/CFrameDrawingProcessor.h"

#include "drawings/CFrameBorderProcessor.h"
#include "drawings/CSpecTableProcessor.h"
#include "drawings/CadText.h"

#include "catalogue/CatalogueCaches.h"
#include "model/CJBSTransit.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RTextEntity.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// The standard scales of drawing sheets, ascending.
constexpr std::array<double, 27> standardScales { 0.001, 0.00125, 0.002, 0.0025, 0.005, 0.01,
    1.0 / 75, 0.02, 0.025, 0.04, 0.05, 1.0 / 15, 0.1, 0.2, 0.25, 0.4, 0.5, 1.0, 2.0, 2.5, 4.0,
    5.0, 10.0, 20.0, 40.0, 50.0, 100.0 };

/// A length to whole hundredths, cut towards zero.
double hundredths(double length)
{
    // Keeps tiny excesses from costing a whole step of scale: views 100.004 wide in a rectangle of
    // 100.001 both count as 100 and fit at 1, where the raw ratio 0.99997 would fall to 0.5.
    return std::trunc(length * 100) / 100;
}

} // namespace

CFrameDrawingProcessor::CFrameDrawingProcessor(CDRNStorage* storage, CSpecTableProcessor* table)
    : m_storage(storage)
    , m_table(table)
    , m_dictionary(storage)
{
}

void CFrameDrawingProcessor::MirrorAboutYAxis()
{
    const RBoundingBox box = m_graphic.GetBoundingBox(true, false);
    if (!box.IsValid())
        return;
    // Both points have x = 0, so a box from -10 to 30 becomes one from -30 to 10.
    m_graphic.MirrorAll(RVector(0, box.GetMinimum().GetY()), RVector(0, box.GetMaximum().GetY()));
}

void CFrameDrawingProcessor::AlignRightEdgeToOrigin()
{
    const RBoundingBox box = m_graphic.GetBoundingBox(true, false);
    if (box.IsValid())
        m_graphic.MoveAll(RVector(-box.GetMaximum().GetX(), 0, 0));
}

void CFrameDrawingProcessor::AlignLeftEdgeToOrigin()
{
    const RBoundingBox box = m_graphic.GetBoundingBox(true, false);
    if (box.IsValid())
        m_graphic.MoveAll(RVector(-box.GetMinimum().GetX(), 0, 0));
}

void CFrameDrawingProcessor::ToggleSleeveInvisibleLayer()
{
    m_graphic.ToggleLayerFrozen("VS_SL_INVIS");
}

void CFrameDrawingProcessor::placeSideView(
    CFrameDrawingProcessor* side, double scale, const RVector& offset)
{
    CVGPGraphic& graphic = *side->GetGraphic();
    // Scaling comes before moving, so the offset is in sheet units: at scale 0.5 and offset 200, a
    // point at x 40 lands at 220, not 120. The side's own drawing is changed, so placing the same
    // side again would scale it twice.
    graphic.ScaleAll(scale, RVector(0, 0, 0));
    graphic.MoveAll(offset);
    graphic.PlaceDimensionLevels("AM_DIM_EXT", scale);
}

void CFrameDrawingProcessor::PlaceFirstSideView(
    CFrameDrawingProcessor* side, CJBSTransit*, double scale, const RVector& offset)
{
    if (!side)
        return;
    placeSideView(side, scale, offset);
    m_graphic.MergeDrawing(*side->GetGraphic(), std::string());
}

void CFrameDrawingProcessor::PlaceSecondSideView(
    CFrameDrawingProcessor* side, CJBSTransit* transit, double scale, const RVector& offset)
{
    if (!side)
        return;
    placeSideView(side, scale, offset);
    // Drawn after the side is scaled and before it is merged: the note keeps its fixed size on the
    // sheet and still travels with the view.
    if (transit && CatalogueCaches::UsesSpecialClassA(transit->GetInstallation()))
        side->DrawDepthNote();
    m_graphic.MergeDrawing(*side->GetGraphic(), std::string());
}

void CFrameDrawingProcessor::DrawDepthNote()
{
    // The corner of the view itself: the dimensions standing beside it do not count.
    m_graphic.ToggleLayersFrozenByPrefix("AM_DIM");
    const RBoundingBox box = m_graphic.GetBoundingBox(true, false);
    // Undoes the first toggle, and does so ahead of the early return, so the layers regain their
    // state even when the box is not valid.
    m_graphic.ToggleLayersFrozenByPrefix("AM_DIM");
    if (!box.IsValid())
        return;
    const RVector corner = box.GetMaximum();
    const double x = corner.GetX();
    const double y = corner.GetY();
    m_graphic.SetCurrentLayerByName("NOTES_LAYER");
    // For a corner at (200, 150) the leader runs from (200, 146) to (196, 150) and on to (193,
    // 150), with the number at (193, 154).
    m_graphic.AddLine(RVector(x, y - 4), RVector(x - 4, y));
    m_graphic.AddLine(RVector(x - 4, y), RVector(x - 7, y));
    const long number = m_table ? m_table->GetExtraFramePosition() : 0;
    const QString text = QString::number(number);
    m_graphic.AddText(Utf16View(text), RVector(x - 7, y + 4, 0), 3, 0, "standard", 1.0);
}

double CFrameDrawingProcessor::StandardScale(double fit)
{
    if (fit < standardScales.front())
        return fit;
    // Searches from the largest down, so 0.3 gives 0.25. Any number that passed the check above
    // finds a match; the final return is left for a fit that is not a number.
    for (auto scale = standardScales.rbegin(); scale != standardScales.rend(); ++scale) {
        if (*scale <= fit)
            return *scale;
    }
    return fit;
}

void CFrameDrawingProcessor::FitIntoRectangle(
    const RBoundingBox& rectangle, const RBoundingBox& views, double* scale, RVector* offset)
{
    const double rectangleWidth = hundredths(rectangle.GetWidth());
    const double rectangleHeight = hundredths(rectangle.GetHeight());
    const double viewsWidth = hundredths(views.GetWidth());
    const double viewsHeight = hundredths(views.GetHeight());
    // Nothing to fit into, or nothing to fit: the drawing stays as it is.
    if (!rectangle.IsValid() || !views.IsValid() || !(rectangleWidth > 0)
        || !(rectangleHeight > 0) || !(viewsWidth > 0) || !(viewsHeight > 0)) {
        if (scale)
            *scale = 1.0;
        if (offset)
            *offset = RVector(0, 0, 0);
        return;
    }
    // The tighter direction decides. Views of 300 by 350 in a rectangle of 200 by 100 give ratios
    // 1.5 and 3.5, a fit of 0.286 and the scale 0.25.
    const double fit = 1 / std::max(viewsWidth / rectangleWidth, viewsHeight / rectangleHeight);
    const double s = StandardScale(fit);
    m_graphic.ScaleAll(s, RVector(0, 0, 0));
    keepLegendHeight(s);
    const RVector centre = rectangle.GetCenter();
    // The box was measured before scaling, so its centre is scaled here: (150, 175) at 0.25
    // becomes (37.5, 43.75).
    const RVector viewsCentre = views.GetMaximum().Plus(views.GetMinimum()).Scaled(s / 2);
    const RVector move(centre.GetX() - viewsCentre.GetX(), centre.GetY() - viewsCentre.GetY(), 0);
    m_graphic.MoveAll(move);
    m_graphic.PlaceDimensionLevels("AM_DIM_EXT", s);
    if (scale)
        *scale = s;
    if (offset)
        *offset = move;
}

void CFrameDrawingProcessor::keepLegendHeight(double scale)
{
    // The legend is read on the paper: its texts keep their height through the view's scale,
    // from the top edge they hang from.
    for (int id : m_graphic.QueryAllEntities(false, false, REntity::TypeText)) {
        const auto text = std::dynamic_pointer_cast<RTextEntity>(m_graphic.QueryEntityDirect(id));
        if (!text || !text->getData().getLayerName().starts_with(CFrameBorderProcessor::kLegendPrefix))
            continue;
        RTextData& data = text->getData();
        // Must follow the scaling of the whole drawing by the same factor: a height of 3.5 shrunk
        // to 0.875 at 0.25 returns to 3.5.
        data.setHeight(data.getHeight() / scale);
        data.update();
        m_graphic.GetStorage()->saveObject(text, false);
    }
    // Done once after the loop, so that later box queries do not rest on the heights from before.
    m_graphic.GetStorage()->invalidateBoundingBoxes();
}

void CFrameDrawingProcessor::addLine(double x1, double y1, double x2, double y2)
{
    m_graphic.AddLine(RVector(x1, y1), RVector(x2, y2));
}

void CFrameDrawingProcessor::DrawCross(double x, double y, double s)
{
    addLine(x - s, y + s, x + s, y - s);
    addLine(x + s, y + s, x - s, y - s);
}
