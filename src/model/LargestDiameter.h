#ifndef KVX_MODEL_LARGESTDIAMETER_H
#define KVX_MODEL_LARGESTDIAMETER_H

/// The largest external diameter of a cable or pipe in millimetres: none is larger, and up to
/// it the single precision diameters are stored in holds one to far better than 0.1 mm. The
/// lists refuse a typed diameter above it; an exchange file's is taken as unknown.
constexpr double LargestCableDiameter = 10000.0;

#endif
