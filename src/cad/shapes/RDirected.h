#ifndef KVX_CAD_SHAPES_RDIRECTED_H
#define KVX_CAD_SHAPES_RDIRECTED_H

#include "cad/shapes/RVector.h"

/// Mix-in of the shapes that run from a start point to an end point.
class RDirected {
public:
    virtual ~RDirected();

    /// Direction angle at the start, pointing along the shape.
    virtual double StartDirection() const = 0;
    /// Direction angle at the end, pointing back into the shape.
    virtual double EndDirection() const = 0;
    virtual RVector StartPoint() const = 0;
    virtual RVector EndPoint() const = 0;
    /// Swaps start and end; true when done.
    virtual bool Reverse() = 0;
    /// Moves the start onto the shape's carrier at `point`.
    virtual void TrimStartTo(const RVector& point) = 0;
    /// Moves the end onto the shape's carrier at `point`.
    virtual void TrimEndTo(const RVector& point) = 0;
    /// 1 when `clickPoint` lies ahead of `trimPoint` along the shape, 0 when behind, 2 when
    /// neither applies.
    virtual int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const = 0;
    /// The distance along the shape from the start to `point`; 1e300 unless the shape says
    /// otherwise.
    virtual double DistanceFromStart(const RVector& point) const;

protected:
    RDirected() = default;
    RDirected(const RDirected&) = default;
    RDirected& operator=(const RDirected&) = default;
};

#endif
