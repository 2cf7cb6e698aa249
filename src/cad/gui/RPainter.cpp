#include "cad/gui/RPainter.h"

#include <cmath>
#include <limits>

int NearestInteger(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    const double f = std::floor(v);
    const double rounded = v - f < 0.5 ? f : f + 1;
    if (rounded <= lowest)
        return std::numeric_limits<int>::min();
    if (rounded >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void RPainter::DrawRectangle(const RVector& c1, const RVector& c2) {
    const RVector c3(c2.GetX(), c1.GetY());
    const RVector c4(c1.GetX(), c2.GetY());
    DrawLine(c1, c3);
    DrawLine(c3, c2);
    DrawLine(c2, c4);
    DrawLine(c4, c1);
}

void RPainter::DrawPointMark(const RVector& point, int flag) {
    DeviceBoxHookC(ToDeviceX(point.GetX() - 2), ToDeviceY(point.GetY() - 2), 4, 4, flag);
}
