/*
 * Feeds the placed objects of a transit into a grid of section lines, which works out where
 * stayplates go. Each object hands over its outline and the width it covers; compression units
 * must first pass a test of their height.
 */
#include "model/CStayplateLayout.h"

#include "model/CJBSSealedObjects.h"

#include <cmath>

namespace {

/// The width an object covers on its line: its outline less its exclusion region.
int coveredWidth(const CJBSSealedObject& object)
{
    const PlanRect bounds = object.GetBoundingRect();
    const PlanRect excluded = object.GetRect();
    // An outline 90 wide with an exclusion region 30 wide covers 60.
    return bounds.width() - (excluded.isNull() ? 0 : excluded.width());
}

} // namespace

CStayplateLayout::CStayplateLayout(
    int frameWidth, int frameHeight, int sectionWidth, int sectionHeight)
    : m_frameWidth(frameWidth)
    , m_frameHeight(frameHeight)
    , m_sectionWidth(sectionWidth)
    , m_sectionHeight(sectionHeight)
    , m_lines(frameWidth, frameHeight, sectionWidth, sectionHeight)
{
}

bool CStayplateLayout::AddSealedObjects(const CJBSSealedObjects* objects)
{
    if (!objects)
        return false;
    // A fresh grid keeps widths from an earlier call out of the sums.
    m_lines = CStayplateLines(m_frameWidth, m_frameHeight, m_sectionWidth, m_sectionHeight);
    const int count = objects->GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSSealedObject* object = objects->GetAt(i);
        if (!object || !object->IsPlaced())
            continue;
        if (object->GetKind() == CJBSSealedObject::KindCompressionUnit) {
            if (m_sectionHeight <= 0)
                continue;
            double x = 0.0;
            double top = 0.0;
            object->GetPosition(x, top);
            double width = 0.0;
            double height = 0.0;
            object->GetExternalSize(width, height);
            // With sections 60 high, a top at 100 lies in the row starting at 60. A unit 40 high
            // reaches down to 60 and counts; one 30 high ends at 70 and is skipped. The small
            // tolerance absorbs rounding in the doubles.
            const double rowBottom = m_sectionHeight * std::trunc(top / m_sectionHeight);
            if ((top - height) - rowBottom >= 1e-6)
                continue;
        }
        m_lines.enter(object->GetBoundingRect(), coveredWidth(*object));
    }
    return true;
}
