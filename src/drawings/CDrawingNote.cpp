/*
 * Turns the packing area of an item into an anchor point on the sheet and draws the item's text on
 * a shelf with a leader to that point. ComputeAnchor moves the area onto the frame, maps it to the
 * sheet and picks the anchor, which the caller then hands to Draw. TextWidth measures the text on
 * its own, adding nothing to the drawing.
 */
#include "drawings/CDrawingNote.h"

#include "drawings/CadText.h"

#include "cad/entities/RTextData.h"
#include "cad/entities/RTextEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/variant/RTextHelpers.h"
#include "design/CJBSPackingPlan.h"
#include "model/PlanRect.h"

#include <cmath>

CDrawingNote::CDrawingNote(int kind, const CFrameSectionCoords& coords, const NoteArea& area,
    CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight)
    : m_area(area)
    , m_table(table)
    , m_kind(kind)
    , m_coords(coords)
    , m_graphic(graphic)
    , m_textHeight(textHeight)
{
}

bool CDrawingNote::Overlaps(const CDrawingNote& other) const
{
    const NoteArea& p = other.m_area;
    if (p.width() == 0 || p.height() == 0)
        return false;
    // Horizontal distance plays no part. An area from 0 to 10 overlaps one from 8 to 20 (8 - 10 =
    // -2) but not one from 9 to 20 (-1).
    return p.bottom - m_area.top <= -2 && m_area.bottom - p.top <= -2;
}

NoteArea CDrawingNote::ComputeAnchor(CJBSPackingPlan& plan, double scale, const RVector& origin,
    NoteSide side, bool circular, RVector& anchor)
{
    NoteArea area = m_area;
    if (!circular) {
        if (m_kind != KindWhole) {
            // The lookup fills a local, so m_coords keeps its old section when it fails; the
            // returned area is then still in packing coordinates, not sheet ones.
            CFrameSectionCoords coords;
            if (!plan.GetSectionOfRect(truncateToInt(area.left), truncateToInt(area.top),
                    truncateToInt(area.right), truncateToInt(area.bottom), coords)
                || coords.column == -1 || coords.row == -1)
                return area;
            m_coords = coords;
        }
        CJBSPackingPlan::FrameRect rect { area.top, area.bottom, area.left, area.right };
        CJBSPackingPlan::FrameRect cutOut;
        int edges = 0;
        plan.AdjustToFrame(m_coords, rect, cutOut, edges);
        area = { rect.top, rect.bottom, rect.left, rect.right };
    }
    const double x0 = origin.GetX();
    const double y0 = origin.GetY();
    area = { area.top * scale + y0, area.bottom * scale + y0, area.left * scale + x0,
        area.right * scale + x0 };

    double x = anchor.GetX();
    double y = anchor.GetY();
    const double s = scale;
    if (m_placement == 0) {
        y = (area.top + area.bottom) * 0.5;
        x = side == NoteSide::Left ? area.left + 2.5 * s : area.right - 2.5 * s;
    } else if (m_placement == 1 || m_placement == 2 || m_placement == 4 || m_placement == 8) {
        // Placement 1 is bottom left, 2 bottom right, 4 top right and 8 top left, with insets that
        // follow the scale. At scale 2, left 100 and bottom 50 give (105, 56) for placement 1.
        y = m_placement == 1 || m_placement == 2 ? area.bottom + 3 * s : area.top - 3 * s;
        x = m_placement == 1 || m_placement == 8 ? area.left + 2.5 * s : area.right - 2.5 * s;
    } else {
        x = 0;
        y = 0;
    }
    // A frame with corner fillers has its corners taken: the frame's leader ends a third in.
    if (m_kind == KindWhole && plan.GetSpecialPositionModuleId().IsValid())
        x = area.left + area.width() / 3;
    anchor = RVector(x, y);
    return area;
}

double CDrawingNote::TextWidth() const
{
    RTextData data(nullptr);
    data.setText(EscapeTextForCad(Utf16View(GetText())));
    data.setHeight(m_textHeight);
    data.setFontName("standard");
    data.update();
    const RBoundingBox box = data.getBoundingBox(false);
    return box.IsValid() ? box.GetWidth() : 0.0;
}

void CDrawingNote::Draw(
    const RVector& textPoint, const RVector& anchor, const std::string& font, NoteSide side)
{
    m_graphic->SetCurrentLayerByName("NOTES_LAYER");
    const auto text
        = m_graphic->AddText(Utf16View(GetText()), textPoint, m_textHeight, 0, font, 1.0);
    // The shelf is derived from the text's box, so without a text neither shelf nor leader is
    // drawn.
    if (!text)
        return;
    const RBoundingBox box = text->getData().getBoundingBox(false);
    // A box starting at (10, 20) with width 8 gives a shelf from (8.5, 19) to (19.5, 19).
    const RVector shelfStart = box.GetMinimum().Minus(RVector(1.5, 1.0));
    const RVector shelfEnd = shelfStart.Plus(RVector(box.GetWidth() + 3.0, 0));
    m_graphic->AddLine(shelfStart, shelfEnd);
    m_graphic->AddLine(side == NoteSide::Left ? shelfEnd : shelfStart, anchor);
}
