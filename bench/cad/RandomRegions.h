#pragma once

#include "cad/shapes/RBoundingBox.h"

#include <random>
#include <vector>

// A thousand square query regions of one size scattered over a square drawing, the same for
// every run (fixed seed), so region-query benchmarks compare like with like.
inline std::vector<RBoundingBox> randomSquareRegions(double drawingSize, double querySize)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> position(0, drawingSize - querySize);
    std::vector<RBoundingBox> regions;
    for (int i = 0; i < 1000; ++i) {
        const RVector corner(position(random), position(random));
        regions.emplace_back(corner, corner.Plus(RVector(querySize, querySize)));
    }
    return regions;
}
