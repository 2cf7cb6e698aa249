/*
 * Keeps notes ordered by the bottom of their area and stacks their texts in one column beside the
 * frame view. Conflicts and Fits answer whether a note may join, but Add does not ask them itself.
 * Place walks the notes upwards and either measures the column or draws it.
 */
#include "drawings/CDrawingLevel.h"

#include "cad/shapes/RMath.h"

#include <algorithm>
#include <cmath>

void CDrawingLevel::Add(CDrawingNote* note)
{
    // The key is the bottom at the time of adding; a later SetArea on the note does not reorder
    // the level.
    m_notes.emplace(note->GetArea().bottom, note);
}

void CDrawingLevel::AddAll(const CDrawingLevel* other)
{
    if (!other)
        return;
    for (const auto& [bottom, note] : other->m_notes)
        Add(note);
}

bool CDrawingLevel::Conflicts(const CDrawingNote& note) const
{
    return std::any_of(m_notes.begin(), m_notes.end(),
        [&note](const auto& entry) { return entry.second->Overlaps(note); });
}

bool CDrawingLevel::Fits(const CDrawingNote& note, double split) const
{
    if (split == 0 || m_notes.empty())
        return true;
    const bool leftLevel = split > m_notes.begin()->second->GetArea().left;
    const double left = note.GetArea().left;
    // With split 50 and a first note at left 20, a note at 30 fits and one at 60 does not.
    return (leftLevel && split > left) || (!leftLevel && left > split);
}

bool CDrawingLevel::StartsLeftOf(double x) const
{
    return !m_notes.empty() && x > m_notes.begin()->second->GetArea().left;
}

double CDrawingLevel::MaxTextWidth() const
{
    double width = 0.0;
    for (const auto& [bottom, note] : m_notes)
        width = std::max(width, note->TextWidth());
    return width;
}

void CDrawingLevel::Place(CJBSPackingPlan& plan, double pos, double scale, const RVector& origin,
    NoteSide side, double edge, double top, bool circular, bool measure, const std::string& font)
{
    const bool left = side == NoteSide::Left;
    const double slope = std::tan(DegreesToRadians(LeaderAngle));
    bool first = true;
    double previousY = 0.0;
    for (const auto& [bottom, note] : m_notes) {
        RVector anchor(0, 0);
        note->ComputeAnchor(plan, scale, origin, side, circular, anchor);
        const double dx = left ? std::fabs(anchor.GetX() - pos) : std::fabs(pos) - anchor.GetX();
        const double dy = std::fabs(slope * dx);
        const double textX = left ? pos - 1.5 : pos + 1.5;
        const double pitch = note->LinePitch();
        // Where a leader rising at the angle from the anchor reaches the level's column.
        const double reach = anchor.GetY() + dy;
        // With pitch 4, a first reach of 10 puts the text at 14; a next reach of 11 gives max(11,
        // 14) + 4 = 18, clear of the first.
        const double textY = first ? reach + pitch : pitch + std::max(reach, previousY);
        first = false;
        previousY = textY;
        if (!measure) {
            note->Draw(RVector(textX, textY), anchor, font, side);
            continue;
        }
        // The offsets are signed: from edge 0, a text at -20 gives left -15.5 and one at 20 gives
        // right 15.5.
        if (edge + m_offsets.left > textX)
            m_offsets.left = textX - edge + 4.5;
        if (textX > edge + m_offsets.right)
            m_offsets.right = textX - edge - 4.5;
        if (textY > top + m_offsets.top)
            m_offsets.top = textY - top;
    }
}
