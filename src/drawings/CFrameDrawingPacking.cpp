// The packing plan on the front view: outlines, cable places and labels of the placed sealed
// objects, and the template's legend layers.
#include "drawings/CFrameDrawingProcessor.h"

#include "drawings/CFrameBorderProcessor.h"

#include "drawings/CadText.h"

#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

bool hasArea(double width, double height)
{
    // Only an exact zero counts as no area; a negative extent would pass.
    return width != 0 && height != 0;
}

} // namespace

int CFrameDrawingProcessor::DrawPackingPlan(
    CJBSTransit* transit, const double& scale, const RVector& origin)
{
    if (!transit)
        return 0;
    const CJBSTransitUIConfig& options = transit->GetUIConfig();
    m_useCableIds = options.GetUseCableIds();
    m_noCableIndicator = options.GetNotUseCableIndicator();
    // Comes before the check for an empty transit, so the legends are set even when there is
    // nothing to pack.
    SetLegendLayers(options);

    CJBSSealedObjects& objects = transit->GetSealedObjects();
    if (objects.GetCount() == 0)
        return 1;
    CJBSPackingPlan plan(transit, m_storage);
    // Not named again, but it lives until the function returns and so spans every use of the plan
    // in the loop.
    CJBSPackingPlan::CatalogueRun run(plan);
    const bool ex = options.GetProductsFilter().IsEx();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CJBSSealedObject* object = objects.GetAt(i);
        if (!object || !object->IsPlaced())
            continue;
        const PlanRect rect = object->GetBoundingRect();
        // Only the left and top edges are tested, so an object that starts inside the packing area
        // and reaches beyond it is still drawn.
        if (!plan.IsInsidePackingArea(rect.left, rect.top))
            continue;
        DrawSealedObject(object, plan, scale, origin, ex);
    }
    return 1;
}

void CFrameDrawingProcessor::DrawSealedObject(CJBSSealedObject* object, CJBSPackingPlan& plan,
    double scale, const RVector& origin, bool ex)
{
    const int kind = object->GetKind();
    const int unitType = plan.GetComprUnitType();
    CJBSPackingPlan::FrameRect rect;
    CJBSPackingPlan::FrameRect cutOut;
    int mask = 0;
    plan.GetObjectFrameRects(object, rect, cutOut, mask);
    // Scales first and then shifts, without flipping y. With scale 0.5 and origin x 100, a
    // rectangle from 60 to 120 lands at 130 to 160.
    const auto mapped = [&](const CJBSPackingPlan::FrameRect& r) {
        return Area { r.top * scale + origin.GetY(), r.bottom * scale + origin.GetY(),
            r.left * scale + origin.GetX(), r.right * scale + origin.GetX() };
    };
    const Area outer = mapped(rect);
    const Area inner = mapped(cutOut);
    // An all-zero cut-out maps both of its edges to the origin by the same sum, so its extent
    // stays exactly zero and the test still holds after mapping.
    const bool withCutOut = hasArea(inner.right - inner.left, inner.top - inner.bottom);

    if (kind == CJBSSealedObject::KindModule
        || (kind == CJBSSealedObject::KindCompressionUnit && unitType == 2)) {
        DrawObjectOutline(outer, inner, mask);
    }
    if (withCutOut)
        return;

    const QString label = m_dictionary.GetSealedObjectName(*object, ex);
    const double width = outer.right - outer.left;
    const double height = outer.top - outer.bottom;
    // Treats a character as about as wide as it is high and fits the label into 95% of the width,
    // capped at 15% of the height. For an object 120 by 60, 12 characters allow 9.5 but the cap
    // gives 9; 24 characters give 4.75. The empty label is handled apart because its length is the
    // divisor.
    const double textHeight = label.isEmpty()
        ? height * 0.15
        : std::min(width * 0.95 / label.size(), height * 0.15);
    double labelX = outer.left + width * 0.05;
    // One text height plus a 5% margin above the bottom edge: with height 60 and text height 9
    // that is 12 above it.
    const double labelY = outer.bottom + textHeight + height * 0.05;

    switch (kind) {
    case CJBSSealedObject::KindModule:
        if (const auto* module = dynamic_cast<const CJBSSealedModule*>(object))
            DrawModule(*module, outer, textHeight);
        break;
    case CJBSSealedObject::KindCompressionUnit:
        // No symbols means no label either, which is how units of type 1 stay blank.
        if (DrawComprUnitSymbols(*object, outer, unitType) == 0)
            return;
        break;
    case CJBSSealedObject::KindCoverPlate:
        m_graphic.SetCurrentLayerByName(PackingPlanLayer);
        addLine(outer.left, outer.top, outer.right, outer.bottom);
        addLine(outer.right, outer.top, outer.left, outer.bottom);
        // Together with the 5% margin the label now starts at 30% of the width, 36 for a plate 120
        // wide.
        labelX += width * 0.25;
        break;
    default:
        return;
    }
    m_graphic.SetCurrentLayerByName(PackingPlanTextLayer);
    m_graphic.AddText(Utf16View(label), RVector(labelX, labelY), textHeight, 0, "standard", 1.0);
}

void CFrameDrawingProcessor::DrawObjectOutline(const Area& outer, const Area& inner, int mask)
{
    m_graphic.SetCurrentLayerByName(PackingPlanLayer);
    // Top, bottom, left and right of the outer rectangle; e, f, g and h below are the same edges
    // of the cut-out.
    const double a = outer.top, b = outer.bottom, c = outer.left, d = outer.right;
    // A side that a cut-out reaches leaves out the stretch the cut-out spans; the other
    // sides are drawn whole.
    const bool cut = hasArea(inner.right - inner.left, inner.top - inner.bottom);
    const double e = inner.top, f = inner.bottom, g = inner.left, h = inner.right;
    // Drops pieces without length, which arise where a cut-out begins right at a corner.
    const auto piece = [this](double x1, double y1, double x2, double y2) {
        if (x1 != x2 || y1 != y2)
            addLine(x1, y1, x2, y2);
    };
    // A masked side is skipped whole, whether or not the cut-out reaches it.
    const auto side = [&](int edge, bool reached, const RVector& from, const RVector& cutFrom,
                          const RVector& cutTo, const RVector& to) {
        if (mask & edge)
            return;
        if (!reached) {
            piece(from.GetX(), from.GetY(), to.GetX(), to.GetY());
            return;
        }
        piece(from.GetX(), from.GetY(), cutFrom.GetX(), cutFrom.GetY());
        piece(cutTo.GetX(), cutTo.GetY(), to.GetX(), to.GetY());
    };
    // The sides run counter-clockwise from the bottom left corner, so the cut points must be given
    // in that direction too. Take an outer 100 by 60 with a cut-out from x 70 to 100 and y 0 to
    // 20: the bottom runs from 0 to 70, the right side from 20 to 60, top and left are whole, and
    // the two inner sides added below close the L shape.
    side(CJBSPackingPlan::EdgeBottom, cut && f <= b, { c, b }, { g, b }, { h, b }, { d, b });
    side(CJBSPackingPlan::EdgeRight, cut && h >= d, { d, b }, { d, f }, { d, e }, { d, a });
    side(CJBSPackingPlan::EdgeTop, cut && e >= a, { d, a }, { h, a }, { g, a }, { c, a });
    side(CJBSPackingPlan::EdgeLeft, cut && g <= c, { c, a }, { c, e }, { c, f }, { c, b });
    // An inner rectangle without area can still lie inside the outer one, where the tests below
    // would draw it as a stray line.
    if (!cut)
        return;
    // The comparisons are strict: a cut-out side lying on the outer border is the open stretch
    // left out above and must not be drawn again.
    if (b < f && f < a)
        addLine(g, f, h, f);
    if (c < h && h < d)
        addLine(h, f, h, e);
    if (b < e && e < a)
        addLine(h, e, g, e);
    if (c < g && g < d)
        addLine(g, e, g, f);
}

void CFrameDrawingProcessor::DrawModule(
    const CJBSSealedModule& module, const Area& area, double textHeight)
{
    const int rotation = module.GetRotation();
    // In these two rotations the places follow one another along the height instead of the width.
    const bool turned = rotation == 1 || rotation == 4;
    const int places = module.GetCablesPlacesNum();
    QStringList ids;
    module.GetCables().GetJournalIds(ids);
    const int cables = static_cast<int>(ids.size());
    // Also protects the division that gives the pitch.
    if (places <= 0)
        return;

    const double height = area.top - area.bottom;
    const double width = area.right - area.left;
    const double span = turned ? height : width;
    const double start = turned ? area.bottom : area.left;
    const double across = turned ? (area.left + area.right) / 2 : (area.top + area.bottom) / 2;
    // An unturned module 120 by 60 with two places has a pitch of 60, centres 30 and 90 from the
    // left and a radius of about 17.1.
    const double radius = std::min(height, width) / 3.5;
    const double pitch = span / places;
    // Dividing by the root of two makes the ends of the diagonals fall on the circle.
    const double crossSize = radius / std::sqrt(2.0);
    // The id stands above its place by the cross's half size and a quarter of the module
    // across its places, measured from the place's own centre whichever way the module turns.
    const double idRise = crossSize + (turned ? width : height) * 0.25;
    for (int i = 0; i < places; ++i) {
        const double along = start + (i + 0.5) * pitch;
        const double x = turned ? across : along;
        const double y = turned ? along : across;
        // Cables take the first places in list order; the remaining places are drawn empty, and
        // cables beyond the last place are not shown.
        const bool occupied = i < cables;
        if (occupied && m_useCableIds && !ids[i].isEmpty()) {
            m_graphic.SetCurrentLayerByName(PackingPlanTextLayer);
            m_graphic.AddText(
                Utf16View(ids[i]), RVector(x, y + idRise), textHeight, width, "standard", 1.0);
            // Here the id alone marks the place, without circle or cross.
            if (m_noCableIndicator)
                continue;
        }
        m_graphic.SetCurrentLayerByName(PackingPlanLayer);
        m_graphic.AddCircle(x, y, radius);
        if (occupied && (!m_noCableIndicator || ids[0].isEmpty()))
            DrawCross(x, y, crossSize);
    }
}

int CFrameDrawingProcessor::DrawComprUnitSymbols(
    const CJBSSealedObject& object, const Area& area, int unitType)
{
    if (unitType == 1)
        return 0;
    double externalWidth = 0;
    double externalHeight = 0;
    object.GetExternalSize(externalWidth, externalHeight);
    // Units 40 or 60 wide hold one symbol, others two. The widths are doubles, hence the
    // tolerance.
    const int count
        = std::fabs(externalWidth - 60) < 1e-10 || std::fabs(externalWidth - 40) < 1e-10 ? 1 : 2;
    m_graphic.SetCurrentLayerByName(PackingPlanLayer);
    const double y0 = (area.bottom + area.top) / 2;
    const double pitch = (area.right - area.left) / count;
    const double a = (area.top - area.bottom) / 3.5;
    // Half the hexagon's width, a times half the root of three. An area 70 high gives a = 20 and m
    // = 17.32, so the circle of radius 16 below stays inside the sides.
    const double m = a * 1.73205 * 0.5;
    for (int j = 0; j < count; ++j) {
        const double x = area.left + (j + 0.5) * pitch;
        const RVector corners[] = { { x, y0 + a }, { x + m, y0 + a / 2 }, { x + m, y0 - a / 2 },
            { x, y0 - a }, { x - m, y0 - a / 2 }, { x - m, y0 + a / 2 } };
        for (int k = 0; k < 6; ++k)
            m_graphic.AddLine(corners[k], corners[(k + 1) % 6]);
        m_graphic.AddCircle(x, y0, 0.8 * a);
    }
    return count;
}

void CFrameDrawingProcessor::SetLegendLayers(const CJBSTransitUIConfig& options)
{
    if (!options.GetShowLegend()) {
        for (const char* layer : { CFrameBorderProcessor::kLegendPrefix, CFrameBorderProcessor::kRussianLegendLayer,
                 CFrameBorderProcessor::kEnglishLegendLayer })
            m_graphic.SetLayerFrozen(layer, true);
        return;
    }
    const bool english = !options.IsRussianLanguage();
    // One flag drives both calls in opposite senses, so exactly one language is frozen and a
    // change of language also thaws the legend hidden before.
    m_graphic.SetLayerFrozen(CFrameBorderProcessor::kRussianLegendLayer, english);
    m_graphic.SetLayerFrozen(CFrameBorderProcessor::kEnglishLegendLayer, !english);
}
