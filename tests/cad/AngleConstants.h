#ifndef KVX_TESTS_CAD_ANGLECONSTANTS_H
#define KVX_TESTS_CAD_ANGLECONSTANTS_H

// The angles the CAD tests write their cases in, in radians.

#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;

#endif
