#ifndef KVX_MODEL_PLANRECT_H
#define KVX_MODEL_PLANRECT_H

#include <algorithm>
#include <cmath>
#include <limits>

/// A rectangle of a packing plan in whole millimetres with y pointing upwards, so that `top`
/// lies above `bottom`. The all-zero rectangle stands for "none": the bounding rectangle of an
/// object that is not placed, or an object without exclusion region.
struct PlanRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    /// Whether (x, y) lies inside, edges included.
    bool contains(int x, int y) const { return left <= x && x <= right && bottom <= y && y <= top; }
    /// Whether both the top-left and the bottom-right corner of `other` lie inside.
    bool contains(const PlanRect& other) const
    {
        return contains(other.left, other.top) && contains(other.right, other.bottom);
    }

    bool operator==(const PlanRect& other) const = default;
};

/// The area shared by `a` and `b`; rectangles that only touch share 0.
double PlanRectOverlapArea(const PlanRect& a, const PlanRect& b);

/// Whether `a` and `b` share a positive area; `overlap`, when given, receives the shared part
/// (left and bottom the larger, right and top the smaller edges) even when it is empty.
bool PlanRectIntersect(const PlanRect& a, const PlanRect& b, PlanRect* overlap = nullptr);

/// `value` truncated towards zero, held to the int range (NaN gives 0): model lengths are
/// stored as whole millimetres.
inline int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), lowest, highest));
}

#endif
