#ifndef KVX_TESTS_CAD_DOCUMENT_STORAGETESTSUPPORT_H
#define KVX_TESTS_CAD_DOCUMENT_STORAGETESTSUPPORT_H

// Builders for storage tests that run without a document.

#include "cad/document/RLayer.h"
#include "cad/document/RMemoryStorage.h"
#include "TestEntities.h"

#include <memory>
#include <string>

inline std::shared_ptr<RLayer> storeLayer(RStorage& storage, const std::string& name,
    bool frozen = false, bool locked = false)
{
    auto layer = std::make_shared<RLayer>(nullptr, name, frozen, locked, RColor(), -1, 25);
    storage.saveObject(layer, false);
    return layer;
}

/// A line from (x, y) to (x + 1, y + 1) on the layer and block, saved.
inline std::shared_ptr<TestLineEntity> storeLine(
    RStorage& storage, int layerId, int blockId, double x = 0, double y = 0)
{
    auto line = std::make_shared<TestLineEntity>(nullptr, RLine(x, y, x + 1, y + 1));
    line->getData().setLayerId(layerId);
    line->getData().setBlockId(blockId);
    storage.saveObject(line, false);
    return line;
}

#endif
