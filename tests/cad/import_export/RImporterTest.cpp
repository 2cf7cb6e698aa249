/*
 * Builds a small document in memory and checks what ending an import does to block references. A
 * block is imported first so that its id exists, then a circle and two references to that block,
 * one inside the block itself and one in model space. The checks on targets and on the spatial
 * query follow EndImport, since they test what that call leaves behind.
 */
#include "cad/import_export/RImporter.h"

#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RCircleEntity.h"

#include <gtest/gtest.h>

namespace {

TEST(RImporter, EndImportCutsReferencesOfBlocksToThemselvesAndIndexesTheRest)
{
    RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    RImporter importer(&document);
    EXPECT_EQ(importer.GetCurrentBlock(), RObject::InvalidId);
    auto block = std::make_shared<RBlock>(&document, "узел", RVector(0, 0));
    importer.ImportObject(block);
    ASSERT_NE(block->getId(), RObject::InvalidId);

    const auto place = [&](std::shared_ptr<REntity> entity, int blockId) {
        entity->getData().setLayerId(document.GetLayerId("0"));
        entity->getData().setBlockId(blockId);
        importer.ImportObject(entity);
        return entity->getId();
    };
    place(std::make_shared<RCircleEntity>(&document, RCircleData(RVector(3, 4), 1.5)),
        block->getId());
    // This reference lies in the very block it targets, so following it would never end.
    const int self = place(std::make_shared<RBlockReferenceEntity>(&document,
                               RBlockReferenceData(block->getId(), RVector(10, 0), RVector(1, 1), 0)),
        block->getId());
    const int placed = place(std::make_shared<RBlockReferenceEntity>(&document,
                                 RBlockReferenceData(block->getId(), RVector(100, 0), RVector(1, 1), 0)),
        document.GetModelSpaceBlockId());

    importer.EndImport();
    const auto target = [&](int id) {
        return static_cast<const RBlockReferenceData&>(document.QueryEntityDirect(id)->getData())
            .getTargetBlockId();
    };
    // The entity itself stays in the document; just its target is reset.
    EXPECT_EQ(target(self), RObject::InvalidId);
    EXPECT_EQ(target(placed), block->getId());
    // Through the reference at (100, 0) the circle is centred on (103, 4) with radius 1.5, so its
    // extents, x 101.5 to 104.5 and y 2.5 to 5.5, contain this box.
    const auto found = document.QueryIntersectedEntitiesXY(
        RBoundingBox(RVector(102, 3), RVector(104, 5)), true, true, -1, {});
    EXPECT_TRUE(found.contains(placed));
}

} // namespace
