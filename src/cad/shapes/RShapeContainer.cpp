/*
 * Applies one operation to a whole list of shapes by looping over it in insertion order. The
 * shapes are shared pointers, so a move, turn or scale made here shows for every other holder of
 * the same shape. The results of the single operations are ignored: a shape that refuses a change
 * stays as it was while the rest go on.
 */
#include "cad/shapes/RShapeContainer.h"

#include "cad/shapes/RShape.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <cmath>

RShapeContainer::~RShapeContainer() = default;

void RShapeContainer::AddShape(const std::shared_ptr<RShape>& shape)
{
    // Null entries are dropped here, which lets the loops below dereference every entry without a
    // test.
    if (shape)
        m_shapes.push_back(shape);
}

void RShapeContainer::AppendShapes(const std::vector<std::shared_ptr<RShape>>& shapes)
{
    for (const std::shared_ptr<RShape>& shape : shapes)
        AddShape(shape);
}

void RShapeContainer::AppendShapesOf(const RShapeContainer& other)
{
    AppendShapes(other.m_shapes);
}

void RShapeContainer::Clear()
{
    m_shapes.clear();
}

RBoundingBox RShapeContainer::ComputeBounds() const
{
    RBoundingBox box;
    for (const std::shared_ptr<RShape>& shape : m_shapes)
        box.ExtendBy(shape->ComputeBounds());
    return box;
}

void RShapeContainer::TranslateAll(const RVector& offset)
{
    if (ShapeHelpers::isNegligibleOffset(offset))
        return;
    for (const std::shared_ptr<RShape>& shape : m_shapes)
        shape->Translate(offset);
}

void RShapeContainer::RotateAll(const RVector& centre, double angle)
{
    for (const std::shared_ptr<RShape>& shape : m_shapes)
        shape->RotateAbout(angle, centre);
}

void RShapeContainer::ScaleAll(const RVector& factors, const RVector& centre)
{
    // Written as a negated "greater than" so that a NaN factor, which fails every comparison, also
    // returns early. The z factor is not tested.
    if (!(std::fabs(factors.GetX()) > 1e-10 && std::fabs(factors.GetY()) > 1e-10))
        return;
    for (const std::shared_ptr<RShape>& shape : m_shapes)
        shape->ScaleAbout(factors, centre);
}
