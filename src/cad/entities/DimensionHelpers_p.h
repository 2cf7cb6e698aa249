#ifndef KVX_CAD_ENTITIES_DIMENSIONHELPERS_P_H
#define KVX_CAD_ENTITIES_DIMENSIONHELPERS_P_H

#include "cad/shapes/RVector.h"

#include <numbers>

inline constexpr double kDimPi = std::numbers::pi;
inline constexpr double kDimHalfPi = std::numbers::pi / 2;

/// The vector of `length` in the direction `angle`; invalid unless both are finite.
inline RVector polar(double length, double angle)
{
    RVector vector(0, 0);
    return vector.AssignPolar(length, angle);
}

#endif
