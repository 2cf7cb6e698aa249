/*
 * Keeps the geometry of an object in the frame opening and derives its outline, centre and
 * exclusion region from it. The position is the top-left corner with y upwards, so the outline
 * extends down from it, while the exclusion region is stored from the lower-left corner and
 * shifted on request. Special positions turn the stored size and region in quarter steps.
 */
#include "model/CJBSSealedObject.h"

#include <utility>

namespace {

// "a.JPG" stays as it is, while "a.png" becomes "a.png.jpg".
QString withJpgEnding(const QString& name)
{
    static const QString ending = QStringLiteral(".jpg");
    return name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
}

} // namespace

void CJBSSealedObject::GetExternalSize(double& width, double& height) const
{
    width = m_width;
    height = m_height;
}

void CJBSSealedObject::SetExternalSize(double width, double height)
{
    m_width = width;
    m_height = height;
}

void CJBSSealedObject::SetRect(double x, double y, double width, double height)
{
    // Each edge is truncated after the addition: x 1.6 with width 2.6 gives left 1 and right 4, so
    // 3 wide.
    m_exclusion = PlanRect { truncateToInt(x), truncateToInt(y + height), truncateToInt(x + width),
        truncateToInt(y) };
}

void CJBSSealedObject::GetPosition(double& x, double& y) const
{
    x = m_x;
    y = m_y;
}

void CJBSSealedObject::SetPosition(double x, double y)
{
    m_x = truncateToInt(x);
    m_y = truncateToInt(y);
}

void CJBSSealedObject::ClearPosition()
{
    m_x = -1;
    m_y = -1;
}

bool CJBSSealedObject::IsPlaced() const
{
    // One coordinate of -1 is enough to count as not placed.
    return m_x != -1 && m_y != -1;
}

void CJBSSealedObject::GetCenter(double& x, double& y) const
{
    x = m_x + m_width / 2;
    y = m_y - m_height / 2;
}

PlanRect CJBSSealedObject::GetBoundingRect() const
{
    if (m_x == -1 && m_y == -1)
        return PlanRect();
    return PlanRect { m_x, m_y, m_x + truncateToInt(m_width), m_y - truncateToInt(m_height) };
}

PlanRect CJBSSealedObject::GetRect() const
{
    if (m_exclusion.isNull())
        return PlanRect();
    const PlanRect bounds = GetBoundingRect();
    if (bounds.isNull())
        return m_exclusion;
    // The region is relative to the lower-left corner, so both vertical edges shift by the
    // outline's bottom: a region bottom of 10 over an outline bottom of 160 gives 170.
    return PlanRect { m_exclusion.left + bounds.left, m_exclusion.top + bounds.bottom,
        m_exclusion.right + bounds.left, m_exclusion.bottom + bounds.bottom };
}

bool CJBSSealedObject::IntersectsArea(double width, double height) const
{
    const PlanRect bounds = GetBoundingRect();
    // Strict comparisons: an outline that merely touches the border does not overlap.
    return bounds.right > 0 && bounds.top > 0 && bounds.left < width && bounds.bottom < height;
}

// Turns add up, so setting the same corner twice turns the object twice, and setting 0 does not
// turn it back. Size and exclusion region must be set beforehand, since they are what gets turned.
void CJBSSealedObject::SetSpecialPos(int value)
{
    m_specialPos = value;
    int turns = 0;
    if (m_kind == KindCompressionUnit)
        turns = value == SpecialPosUpperLeft ? 2 : 0;
    else if (value == SpecialPosUpperRight)
        turns = 1;
    else if (value == SpecialPosLowerRight)
        turns = 2;
    else if (value == SpecialPosLowerLeft)
        turns = 3;
    for (int i = 0; i < turns; ++i)
        turnQuarter();
}

void CJBSSealedObject::SetImage(const QString& image)
{
    m_image = withJpgEnding(image);
}

void CJBSSealedObject::SetSecondImage(const QString& image)
{
    m_secondImage = withJpgEnding(image);
}

void CJBSSealedObject::turnQuarter()
{
    if (!m_exclusion.isNull()) {
        // Turning clockwise about the object: a point (px, py) from the lower-left corner
        // goes to (py, width - px).
        const PlanRect old = m_exclusion;
        // With width 60, a region of x 10 to 30 and y 5 to 20 becomes x 5 to 20 and y 30 to 50.
        m_exclusion.left = old.bottom;
        m_exclusion.bottom = truncateToInt(m_width - old.right);
        m_exclusion.right = old.bottom + old.height();
        m_exclusion.top = m_exclusion.bottom + old.width();
    }
    // Must come last, because the region above is turned using the old width.
    std::swap(m_width, m_height);
}
