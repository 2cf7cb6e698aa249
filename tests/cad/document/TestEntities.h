#ifndef KVX_TESTS_CAD_DOCUMENT_TESTENTITIES_H
#define KVX_TESTS_CAD_DOCUMENT_TESTENTITIES_H

// Entity kinds for tests and benchmarks of the document core: the data of each is one shape
// of the CAD geometry, the way the drawing's own kinds are built.

#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"

#include <memory>
#include <string>

template <class Shape>
class TestShapeData : public REntityData, public Shape {
public:
    TestShapeData(RDocument* document, const Shape& shape)
        : REntityData(document)
        , Shape(shape)
    {
    }

    RShapeList getShapes(const RBoundingBox&, bool) const override
    {
        return { std::make_shared<Shape>(static_cast<const Shape&>(*this)) };
    }
    RShape* asShape() override { return this; }
    std::vector<RVector> getReferencePoints(int) const override { return Shape::EndPointList(); }
    bool moveReferencePoint(const RVector&, const RVector&) override { return false; }
};

template <class Shape, int TypeCode>
class TestShapeEntity : public REntity {
public:
    using Data = TestShapeData<Shape>;

    TestShapeEntity(RDocument* document, const Shape& shape)
        : REntity(document)
        , m_data(document, shape)
    {
    }

    std::unique_ptr<RObject> clone() const override
    {
        return std::make_unique<TestShapeEntity>(*this);
    }
    int getType() const override { return TypeCode; }
    Data& getData() override { return m_data; }
    const Data& getData() const override { return m_data; }

private:
    Data m_data;
};

using TestLineEntity = TestShapeEntity<RLine, REntity::TypeLine>;
using TestArcEntity = TestShapeEntity<RArc, REntity::TypeArc>;
using TestCircleEntity = TestShapeEntity<RCircle, REntity::TypeCircle>;
using TestPolylineEntity = TestShapeEntity<RPolyline, REntity::TypePolyline>;
// A construction line stands in as a line answering the construction-line code.
using TestXLineEntity = TestShapeEntity<RLine, REntity::TypeXLine>;

/// A document on a fresh memory storage and spatial index, as every drawing is made.
inline std::unique_ptr<RDocument> makeTestDocument()
{
    return std::make_unique<RDocument>(
        std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
}

/// Saves a new layer (continuous, lineweight 25, no colour) of `document`; answers its id.
inline int saveLayer(RDocument& document, const std::string& name, bool frozen = false,
    bool locked = false)
{
    auto layer = std::make_shared<RLayer>(&document, name, frozen, locked, RColor(),
        document.GetLinetypeId("CONTINUOUS"), 25);
    document.GetStorage()->saveObject(layer, false);
    return layer->getId();
}

/// Saves `entity` on `layerId` in the current block of its document and answers it.
template <class Entity>
std::shared_ptr<Entity> saveOnLayer(RDocument& document, std::shared_ptr<Entity> entity,
    int layerId)
{
    entity->getData().setLayerId(layerId);
    entity->getData().setBlockId(document.GetCurrentBlockId());
    document.GetStorage()->saveObject(entity, false);
    return entity;
}

#endif
