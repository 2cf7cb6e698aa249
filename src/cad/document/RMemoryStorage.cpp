/*
 * Keeps the objects of a drawing in memory, in one map by id and in further maps by handle, kind,
 * block and name that must change with it. Objects enter through saveObject, which settles id and
 * handle, evicts what it replaces and files the object in the indexes it belongs to; forgetObject
 * takes it out again. Undo only flags an object, so a query that wants live objects tests that
 * flag. Plain queries return clones, the Direct ones the stored objects. The boxes of the current
 * block and the largest lineweight are cached, and getBoundingBox rebuilds them once they are
 * marked stale.
 */
#include "cad/document/RMemoryStorage.h"

#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocumentVariables.h"
#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/SlotUnder.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"

#include <algorithm>
#include <utility>

namespace {

// The stored object under `id`, null when there is none.
template <class T>
std::shared_ptr<T> findIn(const std::map<int, std::shared_ptr<T>>& map, int id)
{
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

// A copy of `stored` made by its clone; null for null.
template <class T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T>& stored)
{
    if (stored == nullptr)
        return nullptr;
    return std::dynamic_pointer_cast<T>(std::shared_ptr<RObject>(stored->clone()));
}

// The ids of `map` whose object satisfies `keep`.
template <class T, class Keep>
std::set<int> idsWhere(const std::map<int, std::shared_ptr<T>>& map, Keep keep)
{
    // The map is walked in ascending id order, so each id belongs at the end of the set and the
    // hint makes the insertion constant time instead of a search.
    std::set<int> ids;
    for (const auto& [id, object] : map) {
        if (keep(*object))
            ids.insert(ids.end(), id);
    }
    return ids;
}

// Whether any object of `map` satisfies `test`.
template <class T, class Test>
bool anyWhere(const std::map<int, std::shared_ptr<T>>& map, Test test)
{
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return test(*entry.second); });
}

// `text` of the stored object under `id`; empty when there is none.
template <class T, class Text>
std::string textOf(const std::map<int, std::shared_ptr<T>>& map, int id, Text text)
{
    const auto object = findIn(map, id);
    return object == nullptr ? std::string() : text(*object);
}

// Name -> the ids of the objects of that name, undone ones included.
using NameIndex = std::map<std::string, std::set<int>>;

// The object of `map` of lowest id that `index` files under `name`, skipping undone objects
// unless `includeUndone`.
template <class T>
std::shared_ptr<T> firstNamed(const std::map<int, std::shared_ptr<T>>& map, const NameIndex& index,
    const std::string& name, bool includeUndone)
{
    const auto named = index.find(name);
    if (named == index.end())
        return nullptr;
    // The ids of a name are sorted, so the first acceptable one is the lowest. With ids 3 and 7
    // under one name and 3 undone, the result is 7, or 3 when `includeUndone` is set.
    for (int id : named->second) {
        const auto object = findIn(map, id);
        if (object != nullptr && (includeUndone || !object->isUndone()))
            return object;
    }
    return nullptr;
}

// Takes `id` out of `index`, under the name (`nameOf`) of the object `map` stores under it.
template <class T, class NameOf>
void forgetName(NameIndex& index, const std::map<int, std::shared_ptr<T>>& map, int id, NameOf nameOf)
{
    // The name is read from the object still stored in `map`, so this has to run before that
    // object is erased or overwritten there; afterwards its entry could no longer be found.
    const auto stored = findIn(map, id);
    if (stored == nullptr)
        return;
    const auto named = index.find(nameOf(*stored));
    if (named == index.end())
        return;
    named->second.erase(id);
    if (named->second.empty())
        index.erase(named);
}

// The names (`nameOf`) of the objects of `map` that are not undone.
template <class T, class NameOf>
std::set<std::string> namesOf(const std::map<int, std::shared_ptr<T>>& map, NameOf nameOf)
{
    std::set<std::string> names;
    for (const auto& [id, object] : map) {
        if (!object->isUndone())
            names.insert(nameOf(*object));
    }
    return names;
}

std::string nameOfLayer(const RLayer& layer)
{
    return layer.getName();
}

std::string nameOfBlock(const RBlock& block)
{
    return block.getName();
}

std::string nameOfLinetype(const RLinetype& linetype)
{
    return linetype.GetPattern().GetName();
}

int idOf(const std::shared_ptr<RObject>& object)
{
    return object == nullptr ? RObject::InvalidId : object->getId();
}

// The block a reference shows; -1 for any other entity.
int targetBlockOf(const REntity& entity)
{
    const auto* reference = dynamic_cast<const RBlockReferenceData*>(&entity.getData());
    return reference == nullptr ? RObject::InvalidId : reference->getTargetBlockId();
}

bool isInfinite(const REntity& entity)
{
    return entity.getType() == REntity::TypeXLine || entity.getType() == REntity::TypeRay;
}

} // namespace

// Empties the derived indexes together with the maps they point into. An id left in
// m_infiniteEntityIds, for instance, would make `at` in queryInfiniteEntities throw.
void RMemoryStorage::clear()
{
    RStorage::clear();
    m_maxLineweight = 0;
    m_boundingBoxesStale = true;
    m_boundingBoxes.fill(RBoundingBox());
    m_objectMap.clear();
    m_objectHandleMap.clear();
    m_entityMap.clear();
    m_blockEntityIndex.clear();
    m_indexedBlockOf.clear();
    m_infiniteEntityIds.clear();
    m_blockMap.clear();
    m_blockIdsByName.clear();
    m_layerMap.clear();
    m_layerIdsByName.clear();
    m_linetypeMap.clear();
    m_linetypeIdsByName.clear();
    m_documentVariables.reset();
    m_variables.clear();
    m_variableNames.clear();
}

// Replaces the whole content by clones of the objects in `source`, undone ones included. Returns
// false, with this storage untouched, when the source is not an RMemoryStorage.
bool RMemoryStorage::copyFrom(const RStorage& source)
{
    const auto* memory = dynamic_cast<const RMemoryStorage*>(&source);
    if (memory == nullptr)
        return false;
    // Copying onto itself has to stop here, since the clear below would empty the source too.
    if (memory == this)
        return true;
    clear();
    // In id order an entity's layer and block are stored before it, as when it was saved.
    for (const auto& [id, object] : memory->m_objectMap) {
        std::shared_ptr<RObject> copy = object->clone();
        copy->setDocument(getDocument());
        if (auto* entity = dynamic_cast<REntity*>(copy.get()))
            entity->getData().setDocument(getDocument());
        saveObject(copy, true);
    }
    m_variables = memory->m_variables;
    m_variableNames = memory->m_variableNames;
    // Last, because saving the objects itself moves counters such as the maximum draw order, and
    // the source's values are to stand at the end.
    copyCountersFrom(source);
    return true;
}

std::set<int> RMemoryStorage::queryAllObjects() const
{
    return idsWhere(m_objectMap, [](const RObject& object) { return !object.isUndone(); });
}

// A `type` of 0 accepts every type. The three filters combine: false, false, 0 gives the live
// entities of the current block.
std::set<int> RMemoryStorage::queryAllEntities(bool includeUndone, bool allBlocks, int type) const
{
    const int currentBlockId = getCurrentBlockId();
    return idsWhere(m_entityMap, [&](const REntity& entity) {
        return (includeUndone || !entity.isUndone())
            && (allBlocks || entity.getData().getBlockId() == currentBlockId)
            && (type == 0 || entity.getType() == type);
    });
}

// Hands out the stored entities of all blocks in id order, without cloning. The callback may
// change an entity but must not delete it, since erasing the visited entry from m_entityMap would
// break the loop's iterator.
void RMemoryStorage::forEachEntity(const std::function<void(REntity&)>& visit) const
{
    for (const auto& [id, entity] : m_entityMap) {
        if (!entity->isUndone())
            visit(*entity);
    }
}

std::set<int> RMemoryStorage::queryAllLayers(bool includeUndone) const
{
    return idsWhere(
        m_layerMap, [&](const RLayer& layer) { return includeUndone || !layer.isUndone(); });
}

std::set<int> RMemoryStorage::queryAllBlocks(bool includeUndone) const
{
    return idsWhere(
        m_blockMap, [&](const RBlock& block) { return includeUndone || !block.isUndone(); });
}

std::set<int> RMemoryStorage::queryAllLinetypes() const
{
    return idsWhere(m_linetypeMap, [](const RLinetype& linetype) { return !linetype.isUndone(); });
}

std::set<int> RMemoryStorage::queryLayerEntities(int layerId, bool allBlocks) const
{
    const int currentBlockId = getCurrentBlockId();
    return idsWhere(m_entityMap, [&](const REntity& entity) {
        return entity.getLayerId() == layerId && !entity.isUndone()
            && (allBlocks || entity.getData().getBlockId() == currentBlockId);
    });
}

std::set<int> RMemoryStorage::queryBlockEntities(int blockId) const
{
    // Only the entities of this block are visited, not the whole drawing. Undone entities stay in
    // the index and are filtered out below; a block without entities has no entry at all.
    const auto block = m_blockEntityIndex.find(blockId);
    if (block == m_blockEntityIndex.end())
        return {};
    return idsWhere(block->second, [](const REntity& entity) { return !entity.isUndone(); });
}

std::set<int> RMemoryStorage::queryChildEntities(int parentId, int type) const
{
    // Without this exit, entities whose parent id is InvalidId would all be returned as children.
    if (parentId == RObject::InvalidId)
        return {};
    return idsWhere(m_entityMap, [&](const REntity& entity) {
        return entity.getData().getParentId() == parentId && !entity.isUndone()
            && (type == 0 || entity.getType() == type);
    });
}

bool RMemoryStorage::hasChildEntities(int parentId) const
{
    return anyWhere(m_entityMap, [&](const REntity& entity) {
        return entity.getData().getParentId() == parentId && !entity.isUndone();
    });
}

std::set<int> RMemoryStorage::queryBlockReferences(int blockId) const
{
    // The type test also guards the comparison: targetBlockOf gives InvalidId for other entities,
    // which would match a `blockId` of InvalidId.
    return idsWhere(m_entityMap, [&](const REntity& entity) {
        return entity.getType() == REntity::TypeBlockReference && !entity.isUndone()
            && targetBlockOf(entity) == blockId;
    });
}

std::set<int> RMemoryStorage::queryAllBlockReferences() const
{
    return idsWhere(m_entityMap, [](const REntity& entity) {
        return entity.getType() == REntity::TypeBlockReference && !entity.isUndone();
    });
}

std::set<int> RMemoryStorage::querySelectedEntities() const
{
    const int currentBlockId = getCurrentBlockId();
    return idsWhere(m_entityMap, [&](const REntity& entity) {
        return !entity.isUndone() && entity.isSelected()
            && entity.getData().getBlockId() == currentBlockId;
    });
}

std::set<int> RMemoryStorage::queryInfiniteEntities() const
{
    const int currentBlockId = getCurrentBlockId();
    std::set<int> ids;
    for (const int id : m_infiniteEntityIds) {
        // Each id listed here has its entity in m_entityMap, as saveObject and forgetObject update
        // both, so `at` finds it. Undone ones stay listed and are filtered below.
        const REntity& entity = *m_entityMap.at(id);
        if (!entity.isUndone() && entity.getData().getBlockId() == currentBlockId)
            ids.insert(ids.end(), id);
    }
    return ids;
}

std::shared_ptr<RDocumentVariables> RMemoryStorage::queryDocumentVariables() const
{
    return copyOf(m_documentVariables);
}

std::shared_ptr<RDocumentVariables> RMemoryStorage::queryDocumentVariablesDirect() const
{
    return m_documentVariables;
}

std::shared_ptr<RObject> RMemoryStorage::queryObject(int objectId) const
{
    return copyOf(findIn(m_objectMap, objectId));
}

std::shared_ptr<RObject> RMemoryStorage::queryObjectDirect(int objectId) const
{
    return findIn(m_objectMap, objectId);
}

std::shared_ptr<RObject> RMemoryStorage::queryObjectByHandle(int objectHandle) const
{
    return copyOf(findIn(m_objectHandleMap, objectHandle));
}

std::shared_ptr<RObject> RMemoryStorage::queryObjectByHandleDirect(int objectHandle) const
{
    return findIn(m_objectHandleMap, objectHandle);
}

std::shared_ptr<REntity> RMemoryStorage::queryEntity(int objectId) const
{
    return copyOf(findIn(m_entityMap, objectId));
}

std::shared_ptr<REntity> RMemoryStorage::queryEntityDirect(int objectId) const
{
    return findIn(m_entityMap, objectId);
}

// Looks past an undone layer to a live one of the same name, whereas queryLayerDirect by name
// accepts an undone one. An unknown name gives null.
std::shared_ptr<RLayer> RMemoryStorage::queryLayer(const std::string& layerName) const
{
    return copyOf(firstNamed(m_layerMap, m_layerIdsByName, layerName, false));
}

std::shared_ptr<RLayer> RMemoryStorage::queryLayer(int layerId) const
{
    return copyOf(findIn(m_layerMap, layerId));
}

std::shared_ptr<RLayer> RMemoryStorage::queryLayerDirect(const std::string& layerName) const
{
    return firstNamed(m_layerMap, m_layerIdsByName, layerName, true);
}

std::shared_ptr<RLayer> RMemoryStorage::queryLayerDirect(int layerId) const
{
    return findIn(m_layerMap, layerId);
}

std::shared_ptr<RLinetype> RMemoryStorage::queryLinetypeDirect(int linetypeId) const
{
    return findIn(m_linetypeMap, linetypeId);
}

// Names match undone linetypes as well, here and in getLinetypeId, so saveObject treats an undone
// linetype as the namesake of a new one.
std::shared_ptr<RLinetype> RMemoryStorage::queryLinetype(const std::string& linetypeName) const
{
    return copyOf(firstNamed(m_linetypeMap, m_linetypeIdsByName, linetypeName, true));
}

std::shared_ptr<RLinetype> RMemoryStorage::queryLinetype(int linetypeId) const
{
    return copyOf(findIn(m_linetypeMap, linetypeId));
}

std::shared_ptr<RBlock> RMemoryStorage::queryBlockDirect(int blockId) const
{
    return findIn(m_blockMap, blockId);
}

std::shared_ptr<RBlock> RMemoryStorage::queryBlock(const std::string& blockName) const
{
    return copyOf(firstNamed(m_blockMap, m_blockIdsByName, blockName, false));
}

std::shared_ptr<RBlock> RMemoryStorage::queryBlock(int blockId) const
{
    return copyOf(findIn(m_blockMap, blockId));
}

// The cached boxes cover only the current block, so after a switch the next getBoundingBox has to
// rebuild them.
void RMemoryStorage::setCurrentBlock(int blockId)
{
    RStorage::setCurrentBlock(blockId);
    m_boundingBoxesStale = true;
}

std::string RMemoryStorage::getBlockName(int blockId) const
{
    return textOf(m_blockMap, blockId, nameOfBlock);
}

std::set<std::string> RMemoryStorage::getBlockNames() const
{
    return namesOf(m_blockMap, nameOfBlock);
}

int RMemoryStorage::getBlockId(const std::string& blockName) const
{
    return idOf(firstNamed(m_blockMap, m_blockIdsByName, blockName, false));
}

// The id must still be in the object maps, where forgetName reads the name. The calls for kinds
// the id does not belong to do nothing.
void RMemoryStorage::forgetNames(int id)
{
    forgetName(m_blockIdsByName, m_blockMap, id, nameOfBlock);
    forgetName(m_layerIdsByName, m_layerMap, id, nameOfLayer);
    forgetName(m_linetypeIdsByName, m_linetypeMap, id, nameOfLinetype);
}

std::string RMemoryStorage::getLayerName(int layerId) const
{
    return textOf(m_layerMap, layerId, nameOfLayer);
}

std::set<std::string> RMemoryStorage::getLayerNames() const
{
    return namesOf(m_layerMap, nameOfLayer);
}

int RMemoryStorage::getLayerId(const std::string& layerName) const
{
    return idOf(firstNamed(m_layerMap, m_layerIdsByName, layerName, false));
}

std::string RMemoryStorage::getLinetypeName(int linetypeId) const
{
    return textOf(m_linetypeMap, linetypeId, nameOfLinetype);
}

std::string RMemoryStorage::getLinetypeDescription(int linetypeId) const
{
    return textOf(m_linetypeMap, linetypeId,
        [](const RLinetype& linetype) { return linetype.GetPattern().GetDescription(); });
}

std::string RMemoryStorage::getLinetypeLabel(int linetypeId) const
{
    return textOf(m_linetypeMap, linetypeId,
        [](const RLinetype& linetype) { return linetype.GetPattern().GetLabel(); });
}

std::set<std::string> RMemoryStorage::getLinetypeNames() const
{
    return namesOf(m_linetypeMap, nameOfLinetype);
}

std::vector<RDashPattern> RMemoryStorage::getLinetypePatterns() const
{
    std::vector<RDashPattern> patterns;
    for (const auto& [id, linetype] : m_linetypeMap) {
        if (!linetype->isUndone())
            patterns.push_back(linetype->GetPattern());
    }
    return patterns;
}

int RMemoryStorage::getLinetypeId(const std::string& linetypeName) const
{
    return idOf(firstNamed(m_linetypeMap, m_linetypeIdsByName, linetypeName, true));
}

std::vector<std::string> RMemoryStorage::getVariableNames() const
{
    std::vector<std::string> names;
    names.reserve(m_variables.size());
    for (const auto& [name, value] : m_variables)
        names.push_back(name);
    return names;
}

// Variable names are compared without regard to case but keep the spelling last set:
// m_variableNames maps the lower-case name to that spelling, m_variables the spelling to the
// value. Setting "Scale" and then "SCALE" erases the first entry and lets "scale" lead to "SCALE",
// so getVariable finds the new value under either spelling.
void RMemoryStorage::setVariable(const std::string& name, const RVariant& value, bool overwrite)
{
    if (!overwrite && hasVariable(name))
        return;
    const auto same = m_variables.find(name);
    if (same != m_variables.end() && same->second.Equals(value))
        return;
    const std::string key = ToLowerCase(name);
    const auto recorded = m_variableNames.find(key);
    // The old spelling must go, or getVariableNames would list the variable twice.
    if (recorded != m_variableNames.end() && recorded->second != name)
        m_variables.erase(recorded->second);
    m_variableNames.insert_or_assign(key, name);
    m_variables.insert_or_assign(name, value);
}

RVariant RMemoryStorage::getVariable(const std::string& name) const
{
    const auto recorded = m_variableNames.find(ToLowerCase(name));
    if (recorded == m_variableNames.end())
        return RVariant();
    return m_variables.at(recorded->second);
}

// A value set before any RDocumentVariables object has been saved is dropped. Otherwise the boxes
// become stale, whatever the key.
void RMemoryStorage::setKnownVariable(int key, const RVariant& value)
{
    if (m_documentVariables == nullptr)
        return;
    m_documentVariables->setKnownVariable(key, value);
    m_boundingBoxesStale = true;
}

RVariant RMemoryStorage::getKnownVariable(int key) const
{
    return m_documentVariables == nullptr ? RVariant() : m_documentVariables->getKnownVariable(key);
}

// Recurses into the live children of a block reference, so they gain or lose selection with it.
// `affected` collects the ids of parent and children, and may be null.
void RMemoryStorage::setEntitySelected(REntity& entity, bool on, std::set<int>* affected)
{
    entity.setSelected(on);
    if (affected != nullptr)
        affected->insert(entity.getId());
    if (entity.getType() != REntity::TypeBlockReference || !hasChildEntities(entity.getId()))
        return;
    // The attributes of a block reference follow it.
    for (const int childId : queryChildEntities(entity.getId(), 0)) {
        const auto child = queryEntityDirect(childId);
        if (child != nullptr)
            setEntitySelected(*child, on, affected);
    }
}

void RMemoryStorage::clearEntitySelection(std::set<int>* affected)
{
    for (const auto& [id, entity] : m_entityMap) {
        if (entity->isSelected())
            setEntitySelected(*entity, false, affected);
    }
}

void RMemoryStorage::selectAllEntities(std::set<int>* affected)
{
    const int currentBlockId = getCurrentBlockId();
    for (const auto& [id, entity] : m_entityMap) {
        if (!entity->isSelected() && entity->getData().getBlockId() == currentBlockId
            && entity->isEditable(false))
            setEntitySelected(*entity, true, affected);
    }
}

void RMemoryStorage::selectEntity(int entityId, bool add, std::set<int>* affected)
{
    selectEntities({ entityId }, add, affected);
}

// With plain entities 1 and 2 selected and the set {2, 3}, 1 is dropped and 3 added, while 2 is
// passed over and stays out of `affected`; with `add` the result is 1, 2 and 3. Unknown ids and
// entities on a locked or frozen layer are not selected, without notice to the caller.
void RMemoryStorage::selectEntities(
    const std::set<int>& entityIds, bool add, std::set<int>* affected)
{
    if (!add) {
        for (const auto& [id, entity] : m_entityMap) {
            if (entity->isSelected() && entityIds.count(id) == 0)
                setEntitySelected(*entity, false, affected);
        }
    }
    for (const int id : entityIds) {
        const auto entity = queryEntityDirect(id);
        if (entity != nullptr && !entity->isSelected() && !isLayerLocked(entity->getLayerId())
            && !isLayerFrozen(entity->getLayerId()))
            setEntitySelected(*entity, true, affected);
    }
}

void RMemoryStorage::deselectEntity(int entityId, std::set<int>* affected)
{
    deselectEntities({ entityId }, affected);
}

void RMemoryStorage::deselectEntities(const std::set<int>& entityIds, std::set<int>* affected)
{
    for (const int id : entityIds) {
        const auto entity = queryEntityDirect(id);
        if (entity != nullptr && entity->isSelected())
            setEntitySelected(*entity, false, affected);
    }
}

bool RMemoryStorage::hasSelection() const
{
    const int currentBlockId = getCurrentBlockId();
    return anyWhere(m_entityMap, [&](const REntity& entity) {
        return !entity.isUndone() && entity.isSelected()
            && entity.getData().getBlockId() == currentBlockId;
    });
}

// Rebuilds only when the boxes are marked stale. Saving or deleting an object does not mark them
// so by itself but sets m_changedSinceBoundingBoxes, so the caller has to invalidate or extend the
// boxes to see such changes.
RBoundingBox RMemoryStorage::getBoundingBox(bool ignoreHiddenLayers, bool entityBoxFlag)
{
    if (m_boundingBoxesStale)
        recomputeBoundingBoxes();
    // The two flags form the index as binary digits: ignoring hidden layers without the entity box
    // gives 2 * 1 + 0 = 2, a slot that extendBoundingBoxesBy fills from visible layers only.
    return m_boundingBoxes[2 * ignoreHiddenLayers + entityBoxFlag];
}

void RMemoryStorage::recomputeBoundingBoxes()
{
    m_boundingBoxes.fill(RBoundingBox());
    m_maxLineweight = 0;
    const int currentBlockId = getCurrentBlockId();
    for (const auto& [id, entity] : m_entityMap)
        extendBoundingBoxesBy(*entity, currentBlockId);
    m_boundingBoxesStale = false;
    m_changedSinceBoundingBoxes = false;
}

// Slots 0 and 1 take every live entity of the current block, slots 2 and 3 only those on a layer
// that exists and is not frozen. An undone entity adds nothing.
void RMemoryStorage::extendBoundingBoxesBy(const REntity& entity, int currentBlockId)
{
    if (entity.isUndone())
        return;
    if (entity.getData().getBlockId() == currentBlockId) {
        const auto layer = queryLayerDirect(entity.getLayerId());
        const bool hidden = layer == nullptr || layer->isFrozen();
        const RBoundingBox box = entity.getBoundingBox(false);
        const RBoundingBox entityBox = entity.getBoundingBox(true);
        m_boundingBoxes[0].ExtendBy(box);
        m_boundingBoxes[1].ExtendBy(entityBox);
        if (!hidden) {
            m_boundingBoxes[2].ExtendBy(box);
            m_boundingBoxes[3].ExtendBy(entityBox);
        }
    }
    // This stands outside the block test, so live entities of all blocks count for the largest
    // lineweight, though the boxes take those of the current block only.
    m_maxLineweight = std::max(m_maxLineweight, entity.getLineweight(true, {}));
}

// Needs both flags: one asks for a rebuild, the other records objects saved, deleted or undone
// since the boxes were last brought up to date.
bool RMemoryStorage::boundingBoxesCurrent() const
{
    return !m_boundingBoxesStale && !m_changedSinceBoundingBoxes;
}

// Grows the boxes by new entities instead of rebuilding them. Clearing the flag presumes that
// `added` holds everything changed since the last update; a box cannot shrink here, so removed or
// moved entities need invalidateBoundingBoxes. Stale boxes are left alone, as their rebuild takes
// in all stored entities anyway.
void RMemoryStorage::extendBoundingBoxes(const std::vector<std::shared_ptr<REntity>>& added)
{
    if (m_boundingBoxesStale)
        return;
    const int currentBlockId = getCurrentBlockId();
    for (const auto& entity : added)
        extendBoundingBoxesBy(*entity, currentBlockId);
    m_changedSinceBoundingBoxes = false;
}

RBoundingBox RMemoryStorage::getSelectionBox() const
{
    const int currentBlockId = getCurrentBlockId();
    RBoundingBox box;
    for (const auto& [id, entity] : m_entityMap) {
        if (!entity->isUndone() && entity->isSelected()
            && entity->getData().getBlockId() == currentBlockId)
            box.ExtendBy(entity->getBoundingBox(false));
    }
    return box;
}

// True for any entity, even one not indexed. The entity stays in the other maps, but
// queryBlockEntities misses it until it is saved again.
bool RMemoryStorage::removeFromBlockIndex(const std::shared_ptr<RObject>& object)
{
    const auto* entity = dynamic_cast<const REntity*>(object.get());
    if (entity == nullptr)
        return false;
    removeIdFromBlockIndex(entity->getId());
    return true;
}

void RMemoryStorage::removeIdFromBlockIndex(int entityId)
{
    // An id beyond every indexed one (a new entity's) has nothing to remove.
    if (m_indexedBlockOf.empty() || m_indexedBlockOf.rbegin()->first < entityId)
        return;
    const auto indexed = m_indexedBlockOf.find(entityId);
    if (indexed == m_indexedBlockOf.end())
        return;
    // The block comes from m_indexedBlockOf, not from the entity, whose data may already name a
    // new one. An entity filed under block 1 and since moved to 4 is thus removed from 1, and 1 is
    // reported as changed.
    entityChangedIn(indexed->second);
    const auto block = m_blockEntityIndex.find(indexed->second);
    // Both index maps are written together, so the block has an entry here. It is dropped once
    // empty.
    block->second.erase(entityId);
    if (block->second.empty())
        m_blockEntityIndex.erase(block);
    m_indexedBlockOf.erase(indexed);
}

// Stores `object` itself, not a copy. The order matters: a namesake's id is taken over first, then
// giveIdAndHandle evicts what is stored under that id, then the maps are filled under the final
// id. A new layer named like stored layer 5 becomes object 5 in its place, so entities that refer
// to layer 5 now find the new one.
bool RMemoryStorage::saveObject(const std::shared_ptr<RObject>& object, bool keepHandles)
{
    if (object == nullptr)
        return false;

    // A layer, block or linetype takes the place of the stored one of the same name. Most
    // objects saved are entities, which are none of these.
    auto* entity = dynamic_cast<REntity*>(object.get());
    auto* layer = entity ? nullptr : dynamic_cast<RLayer*>(object.get());
    auto* block = entity ? nullptr : dynamic_cast<RBlock*>(object.get());
    auto* linetype = entity ? nullptr : dynamic_cast<RLinetype*>(object.get());
    const int namesakeId = layer != nullptr ? getLayerId(layer->getName())
        : block != nullptr                  ? getBlockId(block->getName())
        : linetype != nullptr               ? getLinetypeId(nameOfLinetype(*linetype))
                                            : RObject::InvalidId;
    if (namesakeId != RObject::InvalidId && namesakeId != object->getId()) {
        setObjectId(*object, namesakeId);
        const auto stored = findIn(m_layerMap, namesakeId);
        // A protected layer stays protected when another of its name replaces it. The flag is read
        // here because giveIdAndHandle is about to drop the stored layer.
        if (layer != nullptr && stored != nullptr && stored->isProtected())
            layer->setProtected(true);
    }
    if (entity != nullptr)
        KVX_CHECK(queryLayerDirect(entity->getLayerId()).get());

    giveIdAndHandle(*object, keepHandles);
    m_changedSinceBoundingBoxes = true;
    const int id = object->getId();
    slotUnder(m_objectMap, id) = object;
    slotUnder(m_objectHandleMap, object->getHandle()) = object;
    if (entity != nullptr) {
        auto stored = std::static_pointer_cast<REntity>(object);
        // Any earlier filing goes first; without this an entity that changed block would be listed
        // under both.
        removeIdFromBlockIndex(id);
        const int blockId = entity->getData().getBlockId();
        entityChangedIn(blockId);
        slotUnder(m_blockEntityIndex[blockId], id) = stored;
        slotUnder(m_indexedBlockOf, id) = blockId;
        slotUnder(m_entityMap, id) = std::move(stored);
        if (isInfinite(*entity))
            m_infiniteEntityIds.insert(id);
        // The maximum is the next free draw order: saving an entity with order 9 while it stands
        // at 5 raises it to 10, which the next new entity then gets.
        const int drawOrder = entity->getData().getDrawOrder();
        if (drawOrder + 1 > getMaxDrawOrder())
            setMaxDrawOrder(drawOrder + 1);
    }
    // Has to precede the assignments below, as it finds the old name through the object still
    // stored under this id.
    if (layer != nullptr || block != nullptr || linetype != nullptr)
        forgetNames(id);
    if (layer != nullptr) {
        m_layerMap[id] = std::static_pointer_cast<RLayer>(object);
        m_layerIdsByName[nameOfLayer(*layer)].insert(id);
    }
    if (block != nullptr) {
        blockContentChanged();
        m_blockMap[id] = std::static_pointer_cast<RBlock>(object);
        m_blockIdsByName[nameOfBlock(*block)].insert(id);
    }
    if (linetype != nullptr) {
        m_linetypeMap[id] = std::static_pointer_cast<RLinetype>(object);
        m_linetypeIdsByName[nameOfLinetype(*linetype)].insert(id);
    }
    // The storage holds one set of document variables; the object saved last becomes the one that
    // queryDocumentVariables and setKnownVariable work on.
    if (auto variables = entity ? nullptr : std::dynamic_pointer_cast<RDocumentVariables>(object))
        m_documentVariables = variables;
    return true;
}

// An object without an id is new: it gets one, and an entity also gets the next draw order,
// whatever it carried before. `keepHandles` matters only in this case, letting a valid handle
// survive.
void RMemoryStorage::giveIdAndHandle(RObject& object, bool keepHandles)
{
    if (object.getId() == RObject::InvalidId) {
        setObjectId(object, getNewObjectId());
        if (!keepHandles || object.getHandle() == RObject::InvalidHandle)
            setObjectHandle(object, getNewObjectHandle());
        else
            setObjectHandle(object, object.getHandle());
        if (auto* entity = dynamic_cast<REntity*>(&object)) {
            entity->getData().setDrawOrder(getMaxDrawOrder());
            setMaxDrawOrder(getMaxDrawOrder() + 1);
        }
        return;
    }

    // An object with an id of its own keeps it and its handle; whatever it replaces leaves
    // every map, and a replacement without a handle inherits the handle of the one it replaces.
    reserveObjectId(object.getId());
    const auto replaced = findIn(m_objectMap, object.getId());
    // Saving the very object that is stored is an update and must not evict it. `replaced` is a
    // shared pointer of its own, so an evicted object outlives its removal inside forgetObject.
    if (replaced != nullptr && replaced.get() != &object) {
        if (object.getHandle() == RObject::InvalidHandle)
            object.setHandle(replaced->getHandle());
        forgetObject(*replaced);
    }
    if (object.getHandle() == RObject::InvalidHandle)
        setObjectHandle(object, getNewObjectHandle());
    else
        setObjectHandle(object, object.getHandle());
}

// The caller must keep the object alive, since the erasures can release the storage's own pointers
// to it while `object` is in use.
void RMemoryStorage::forgetObject(const RObject& object)
{
    const auto byHandle = m_objectHandleMap.find(object.getHandle());
    // The handle may have passed to another object by now, whose entry must stay.
    if (byHandle != m_objectHandleMap.end() && byHandle->second.get() == &object)
        m_objectHandleMap.erase(byHandle);
    const int id = object.getId();
    if (dynamic_cast<const REntity*>(&object) != nullptr)
        removeIdFromBlockIndex(id);
    m_objectMap.erase(id);
    m_entityMap.erase(id);
    m_infiniteEntityIds.erase(id);
    // Runs before the block, layer and linetype maps are erased, because it needs the stored
    // object to know the name.
    forgetNames(id);
    if (m_blockMap.erase(id) != 0)
        blockContentChanged();
    m_layerMap.erase(id);
    m_linetypeMap.erase(id);
}

// Undoing or restoring an entity changes the content of its block, so it is reported as a save
// would be. Layers and linetypes report nothing.
void RMemoryStorage::noteUndoOf(const RObject& object)
{
    if (const auto* entity = dynamic_cast<const REntity*>(&object))
        entityChangedIn(entity->getData().getBlockId());
    else if (dynamic_cast<const RBlock*>(&object) != nullptr)
        blockContentChanged();
}

// Removes the object from the maps, so toggleUndoStatus cannot bring it back, unlike one that is
// only undone. An unknown id also gives true.
bool RMemoryStorage::deleteObject(int objectId)
{
    const auto object = findIn(m_objectMap, objectId);
    if (object != nullptr)
        forgetObject(*object);
    m_changedSinceBoundingBoxes = true;
    return true;
}

// Flips the flag on the stored object, which stays in its maps, so a second call restores it. An
// unknown id is ignored.
void RMemoryStorage::toggleUndoStatus(int objectId)
{
    const auto object = findIn(m_objectMap, objectId);
    if (object != nullptr) {
        object->setUndone(!object->isUndone());
        noteUndoOf(*object);
    }
    m_changedSinceBoundingBoxes = true;
}

void RMemoryStorage::toggleUndoStatus(const std::set<int>& objectIds)
{
    for (const int id : objectIds)
        toggleUndoStatus(id);
}

// Unlike the toggle, this gives the same state when repeated, and it answers an unknown id with
// false.
bool RMemoryStorage::setUndoStatus(int objectId, bool undone)
{
    const auto object = findIn(m_objectMap, objectId);
    if (object == nullptr)
        return false;
    object->setUndone(undone);
    noteUndoOf(*object);
    m_changedSinceBoundingBoxes = true;
    return true;
}

// The value as of the last rebuild or extension of the boxes, 0 after clear; this call does not
// refresh it.
int RMemoryStorage::getMaxLineweight() const
{
    return m_maxLineweight;
}

// Meant for changes that extendBoundingBoxes cannot express, such as a removal; the rebuild waits
// for the next getBoundingBox.
void RMemoryStorage::invalidateBoundingBoxes()
{
    m_boundingBoxesStale = true;
}

// False for an unknown or deleted id too, so false does not prove that the object exists.
bool RMemoryStorage::isObjectUndone(int objectId) const
{
    const auto object = findIn(m_objectMap, objectId);
    return object != nullptr && object->isUndone();
}
