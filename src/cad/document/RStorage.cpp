/*
 * Supplies what storages share: the id, handle and draw order counters, the current drawing
 * settings, and lookups built on the virtual queries of the derived class. Current colour,
 * lineweight, linetype and block are members here, whereas current layer, dimension font, linetype
 * scale and unit live in the document variables and fall back to fixed values when there are none.
 * Setters of the second group write through the object that `queryDocumentVariablesDirect`
 * returns, so that must be the stored object for a change to last.
 */
#include "cad/document/RStorage.h"

#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/RDocumentVariables.h"
#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"

#include <algorithm>

void RStorage::clear()
{
    // Ids and handles start again at 0. The current colour, lineweight, linetype and block are not
    // reset here.
    m_maxDrawOrder = 0;
    m_objectIdCounter = 0;
    m_objectHandleCounter = 0;
    blockContentChanged();
}

std::vector<int> RStorage::sortByDrawOrder(const std::set<int>& entityIds) const
{
    // Pairs compare by draw order first and id second, so entities of equal order come out by
    // ascending id: ids 4 and 7 at order 2 and id 9 at order 1 give 9, 4, 7. Ids that name no
    // entity drop out.
    std::vector<std::pair<int, int>> orderAndId;
    for (const int id : entityIds) {
        const auto entity = queryEntityDirect(id);
        if (entity != nullptr)
            orderAndId.emplace_back(entity->getData().getDrawOrder(), id);
    }
    std::sort(orderAndId.begin(), orderAndId.end());
    std::vector<int> ids;
    ids.reserve(orderAndId.size());
    for (const auto& entry : orderAndId)
        ids.push_back(entry.second);
    return ids;
}

// Unless a storage overrides them, the direct queries answer exactly as the plain ones do.
std::shared_ptr<RObject> RStorage::queryObjectDirect(int objectId) const
{
    return queryObject(objectId);
}

std::shared_ptr<REntity> RStorage::queryEntityDirect(int objectId) const
{
    return queryEntity(objectId);
}

std::shared_ptr<RLayer> RStorage::queryLayerDirect(const std::string& layerName) const
{
    return queryLayer(layerName);
}

std::shared_ptr<RLayer> RStorage::queryLayerDirect(int layerId) const
{
    return queryLayer(layerId);
}

std::shared_ptr<RLayer> RStorage::queryCurrentLayer() const
{
    return queryLayer(getCurrentLayerId());
}

int RStorage::getCurrentLayerId() const
{
    const auto variables = queryDocumentVariablesDirect();
    return variables == nullptr ? RObject::InvalidId : variables->getCurrentLayerId();
}

void RStorage::setCurrentColor(const RColor& color)
{
    m_currentColor = color;
}

RColor RStorage::getCurrentColor() const
{
    return m_currentColor;
}

int RStorage::getCurrentLineweight() const
{
    return m_currentLineweight;
}

int RStorage::getCurrentLinetypeId() const
{
    return m_currentLinetypeId;
}

RDashPattern RStorage::getCurrentLinetypePattern() const
{
    const auto linetype = queryCurrentLinetype();
    return linetype == nullptr ? RDashPattern() : linetype->GetPattern();
}

std::shared_ptr<RLinetype> RStorage::queryCurrentLinetype() const
{
    return queryLinetype(m_currentLinetypeId);
}

std::shared_ptr<RBlock> RStorage::queryCurrentBlock() const
{
    return queryBlock(m_currentBlockId);
}

void RStorage::setCurrentBlock(int blockId)
{
    // The id is stored unchecked; `queryCurrentBlock` looks it up anew on each call.
    m_currentBlockId = blockId;
}

int RStorage::getCurrentBlockId() const
{
    return m_currentBlockId;
}

void RStorage::setDimensionFont(const std::string& font)
{
    const auto variables = queryDocumentVariablesDirect();
    // Without document variables the font is dropped silently, and `getDimensionFont` keeps
    // answering "Standard".
    if (variables != nullptr)
        variables->setDimensionFont(font);
}

std::string RStorage::getDimensionFont() const
{
    const auto variables = queryDocumentVariablesDirect();
    return variables == nullptr ? "Standard" : variables->getDimensionFont();
}

void RStorage::setLinetypeScale(double scale)
{
    const auto variables = queryDocumentVariablesDirect();
    if (variables != nullptr)
        variables->setLinetypeScale(scale);
}

double RStorage::getLinetypeScale() const
{
    const auto variables = queryDocumentVariablesDirect();
    return variables == nullptr ? 1.0 : variables->getLinetypeScale();
}

bool RStorage::hasBlock(const std::string& blockName) const
{
    // The set compares names exactly, so case counts here and in the two checks below.
    return getBlockNames().count(blockName) != 0;
}

bool RStorage::hasLayer(const std::string& layerName) const
{
    return getLayerNames().count(layerName) != 0;
}

bool RStorage::hasLinetype(const std::string& linetypeName) const
{
    return getLinetypeNames().count(linetypeName) != 0;
}

bool RStorage::hasVariable(const std::string& name) const
{
    // A variable holding an invalid value counts as missing.
    return getVariable(name).GetTypeId() != RVariant::Invalid;
}

bool RStorage::isSelected(int entityId) const
{
    const auto entity = queryEntityDirect(entityId);
    return entity != nullptr && entity->getData().isSelected();
}

bool RStorage::isEntity(int objectId) const
{
    return queryEntityDirect(objectId) != nullptr;
}

bool RStorage::isLayerLocked(int layerId) const
{
    const auto layer = queryLayerDirect(layerId);
    // An id that names no layer counts as neither locked nor frozen; blocks are treated alike.
    return layer != nullptr && layer->isLocked();
}

bool RStorage::isLayerFrozen(int layerId) const
{
    const auto layer = queryLayerDirect(layerId);
    return layer != nullptr && layer->isFrozen();
}

bool RStorage::isBlockFrozen(int blockId) const
{
    const auto block = queryBlockDirect(blockId);
    return block != nullptr && block->isFrozen();
}

int RStorage::getNewObjectId()
{
    // The counter is the next free id, so the first id after `clear` is 0.
    return m_objectIdCounter++;
}

int RStorage::getObjectIdCounter() const
{
    return m_objectIdCounter;
}

int RStorage::getNewObjectHandle()
{
    return m_objectHandleCounter++;
}

int RStorage::getObjectHandleCounter() const
{
    return m_objectHandleCounter;
}

void RStorage::setMaxDrawOrder(int drawOrder)
{
    m_maxDrawOrder = drawOrder;
}

int RStorage::getMaxDrawOrder() const
{
    return m_maxDrawOrder;
}

int RStorage::getBottomDrawOrder() const
{
    // Starting from the maximum gives an empty drawing an answer too: with a maximum of 10, orders
    // 3 and 5 give 2, and no entities give 9. The false arguments leave out undone entities and
    // other blocks.
    int bottom = m_maxDrawOrder;
    for (const int id : queryAllEntities(false, false, 0)) {
        const auto entity = queryEntityDirect(id);
        if (entity != nullptr)
            bottom = std::min(bottom, entity->getData().getDrawOrder());
    }
    return bottom - 1;
}

// Nothing to do here, since this class keeps no boxes; a storage that caches them overrides this
// together with the next two methods.
void RStorage::invalidateBoundingBoxes()
{
}

bool RStorage::boundingBoxesCurrent() const
{
    return false;
}

void RStorage::extendBoundingBoxes(const std::vector<std::shared_ptr<REntity>>&)
{
    // Without a way to extend, the boxes are given up whole. The call is virtual and so reaches
    // the override of a caching storage.
    invalidateBoundingBoxes();
}

void RStorage::setCurrentLayer(int layerId)
{
    const auto variables = queryDocumentVariablesDirect();
    if (variables != nullptr)
        variables->setCurrentLayerId(layerId);
}

void RStorage::setCurrentLayer(const std::string& layerName)
{
    const int layerId = getLayerId(layerName);
    // An unknown name leaves the current layer as it was.
    if (layerId != RObject::InvalidId)
        setCurrentLayer(layerId);
}

void RStorage::setCurrentLinetype(int linetypeId)
{
    m_currentLinetypeId = linetypeId;
}

void RStorage::setCurrentLinetype(const std::string& linetypeName)
{
    // Case is ignored on both sides, and the ids come in ascending order, so the lowest matching
    // id wins. Without a match the current linetype stays.
    const std::string wanted = UpperCaseCopy(linetypeName);
    for (const int id : queryAllLinetypes()) {
        const auto linetype = queryLinetypeDirect(id);
        if (linetype != nullptr && UpperCaseCopy(linetype->GetPattern().GetName()) == wanted) {
            m_currentLinetypeId = id;
            return;
        }
    }
}

void RStorage::setCurrentLineweight(int lineweight)
{
    m_currentLineweight = lineweight;
}

int RStorage::getUnit() const
{
    const auto variables = queryDocumentVariablesDirect();
    return variables == nullptr ? 0 : variables->getUnit();
}

void RStorage::setUnit(int unit)
{
    const auto docVars = queryDocumentVariablesDirect();
    // Unlike the other setters, missing document variables are reported here rather than passed
    // over.
    if (KVX_CHECK(docVars.get()))
        docVars->setUnit(unit);
}

void RStorage::setObjectId(RObject& object, int objectId)
{
    // Leaves the id counter alone; an object that brings its own id also needs `reserveObjectId`,
    // or the counter could hand that id out again.
    object.setId(objectId);
}

void RStorage::setObjectHandle(RObject& object, int objectHandle)
{
    object.setHandle(objectHandle);
    // Keeps the counter above every handle set here: with the counter at 12, handle 41 moves it to
    // 42, while handle 5 leaves it.
    if (objectHandle >= m_objectHandleCounter)
        m_objectHandleCounter = objectHandle + 1;
}

void RStorage::entityChangedIn(int blockId)
{
    // Changes in the model space do not count as block content. Without a document the model space
    // cannot be told apart, so every change counts.
    if (m_document == nullptr || blockId != m_document->GetModelSpaceBlockId())
        blockContentChanged();
}

void RStorage::reserveObjectId(int objectId)
{
    if (objectId >= m_objectIdCounter)
        m_objectIdCounter = objectId + 1;
}

void RStorage::copyCountersFrom(const RStorage& source)
{
    // Taking over the counters keeps new ids and handles clear of those the copied objects already
    // hold.
    m_maxDrawOrder = source.m_maxDrawOrder;
    m_objectIdCounter = source.m_objectIdCounter;
    m_objectHandleCounter = source.m_objectHandleCounter;
    m_currentBlockId = source.m_currentBlockId;
}
