#ifndef KVX_CAD_STORAGE_INTCONVERSION_P_H
#define KVX_CAD_STORAGE_INTCONVERSION_P_H

#include <climits>

/// x truncated toward zero as int; −2147483648 when the integral part lies outside the int
/// range or x is NaN (a plain cast would be undefined there).
inline int TruncatedInt(double x)
{
    // The comparisons also fail for NaN.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return INT_MIN;
    return static_cast<int>(x);
}

#endif
