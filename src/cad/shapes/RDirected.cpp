/*
 * Gives directed shapes a fallback start distance of 1e300 unless they override it.
 */
#include "cad/shapes/RDirected.h"

RDirected::~RDirected() = default;

double RDirected::DistanceFromStart(const RVector&) const
{
    return 1e300;
}
