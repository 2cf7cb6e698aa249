#ifndef KVX_MODEL_LARGESTDIAMETER_H
#define KVX_MODEL_LARGESTDIAMETER_H

/// The largest external diameter of a cable or pipe in millimetres: none is larger, and up to
/// it the single precision diameters are stored in holds one to far better than 0.1 mm. The
/// lists refuse a typed diameter above it; an exchange file's is taken as unknown.
constexpr double LargestCableDiameter = 10000.0;

/// The smallest external diameter a cable or pipe can have; below it a diameter is none.
constexpr double SmallestCableDiameter = 1e-6;

/// Whether a cable or pipe can have `diameter`: from SmallestCableDiameter up to
/// LargestCableDiameter (never NaN).
constexpr bool IsPossibleCableDiameter(double diameter)
{
    return diameter >= SmallestCableDiameter && diameter <= LargestCableDiameter;
}

#endif
