#ifndef KVX_REPORTS_COUNTSIGNIFICANTDECIMALS_H
#define KVX_REPORTS_COUNTSIGNIFICANTDECIMALS_H

/// The number of decimals, 0 to 4, that `value` keeps when it is printed with four decimals
/// and its trailing zeros are dropped: 2.5 gives 1, 3.0 gives 0, 0.12345 gives 4 (0.1235),
/// 12.25 gives 2, 0.00001 gives 0. Weights in specifications, article keys and drawings are
/// printed with this many decimals. A value that is not finite gives 0.
int CountSignificantDecimals(double value);

#endif
