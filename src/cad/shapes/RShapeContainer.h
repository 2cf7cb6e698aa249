#ifndef KVX_CAD_SHAPES_RSHAPECONTAINER_H
#define KVX_CAD_SHAPES_RSHAPECONTAINER_H

#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"

#include <memory>
#include <vector>

class RShape;

/// An ordered list of shapes, shared with whoever else holds them, that is moved, turned,
/// scaled and measured as a whole. It never holds a null entry. Not itself a shape.
class RShapeContainer {
public:
    RShapeContainer() = default;
    virtual ~RShapeContainer();

    /// Appends the shape; a null pointer is ignored.
    void AddShape(const std::shared_ptr<RShape>& shape);
    /// Appends every shape of the list in order (null pointers ignored).
    void AppendShapes(const std::vector<std::shared_ptr<RShape>>& shapes);
    /// Appends the other container's shapes in order, sharing them.
    void AppendShapesOf(const RShapeContainer& other);
    void Clear();
    const std::vector<std::shared_ptr<RShape>>& GetShapes() const { return m_shapes; }

    /// The union of the shapes' boxes; the invalid box when there is none.
    RBoundingBox ComputeBounds() const;
    /// Moves every shape; nothing happens for an invalid offset or one shorter than 1e-9.
    void TranslateAll(const RVector& offset);
    /// Turns every shape about `centre`.
    void RotateAll(const RVector& centre, double angle);
    /// Scales every shape about `centre`; nothing happens unless the x and y factors both
    /// exceed 1e-10 in absolute value.
    void ScaleAll(const RVector& factors, const RVector& centre);

private:
    std::vector<std::shared_ptr<RShape>> m_shapes;
};

#endif
