#ifndef KVX_CAD_SHAPES_REXPLODABLE_H
#define KVX_CAD_SHAPES_REXPLODABLE_H

#include <memory>
#include <vector>

class RShape;

/// Mix-in of the shapes that split into lines and arcs.
class RExplodable {
public:
    virtual ~RExplodable() = default;

    /// The shape as lines and arcs, in order. `segments` is a segment count for shapes that
    /// approximate (−1: the shape's own choice); shapes made of exact segments ignore it.
    virtual std::vector<std::shared_ptr<RShape>> SplitIntoSegments(int segments) const = 0;

protected:
    RExplodable() = default;
    RExplodable(const RExplodable&) = default;
    RExplodable& operator=(const RExplodable&) = default;
};

#endif
