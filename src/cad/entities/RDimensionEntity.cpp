/*
 * Exports a dimension as plain shapes: the data is marked dirty to force a rebuild, and cleared
 * last, since building the label marks it dirty again.
 */
#include "cad/entities/RDimensionEntity.h"

#include "cad/import_export/RExporter.h"

RDimensionEntity::RDimensionEntity(RDocument* document, int id)
    : REntity(document, id)
{
}

void RDimensionEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    const RDimensionData& data = getData();
    data.setDirty(true);
    for (const auto& shape : getShapes(RBoundingBox(), false)) {
        if (shape != nullptr)
            exporter.ExportShape(shape);
    }
    data.GetTextData();
    data.setDirty(false);
}
