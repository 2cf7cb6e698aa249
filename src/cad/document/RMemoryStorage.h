#ifndef KVX_CAD_DOCUMENT_RMEMORYSTORAGE_H
#define KVX_CAD_DOCUMENT_RMEMORYSTORAGE_H

#include "cad/document/RStorage.h"

#include <array>
#include <map>

/// The storage that keeps a drawing in memory, in maps ordered by id, so that every scan
/// runs in ascending id order and a lookup by name finds the lowest id. Besides the objects
/// it keeps the named variables (names compared without regard to case) and the boxes of the
/// current block, recomputed in one pass when stale: after construction, `clear`,
/// `setCurrentBlock`, `setKnownVariable` and `invalidateBoundingBoxes`, never after saving,
/// deleting, selecting or undoing. Boxes computed since the last save, deletion or undo can
/// be extended by entities added after them instead of being recomputed whole.
///
/// Besides the scans, the construction lines and rays are kept apart, so that asking for
/// them costs only their number.
///
/// Each object is stored under one id: an object saved under the id of another replaces it
/// in every map, an object that arrives with an id of its own moves the id counter past it,
/// and the block index holds one entry per entity, under the block of its last save. An
/// entity entering or leaving the index of a block other than the current one, and any
/// block saved or deleted, counts in the block content version.
class RMemoryStorage : public RStorage {
public:
    RMemoryStorage() = default;

    void clear() override;
    /// `source` must be a memory storage too; nothing changes otherwise.
    bool copyFrom(const RStorage& source) override;
    std::set<int> queryAllObjects() const override;
    std::set<int> queryAllEntities(bool includeUndone, bool allBlocks, int type) const override;
    void forEachEntity(const std::function<void(REntity&)>& visit) const override;
    std::set<int> queryAllLayers(bool includeUndone) const override;
    std::set<int> queryAllBlocks(bool includeUndone) const override;
    std::set<int> queryAllLinetypes() const override;
    std::set<int> queryLayerEntities(int layerId, bool allBlocks) const override;
    std::set<int> queryBlockEntities(int blockId) const override;
    /// Empty for the invalid parent id.
    std::set<int> queryChildEntities(int parentId, int type) const override;
    bool hasChildEntities(int parentId) const override;
    std::set<int> queryBlockReferences(int blockId) const override;
    std::set<int> queryAllBlockReferences() const override;
    std::set<int> querySelectedEntities() const override;
    std::set<int> queryInfiniteEntities() const override;
    std::shared_ptr<RDocumentVariables> queryDocumentVariables() const override;
    std::shared_ptr<RDocumentVariables> queryDocumentVariablesDirect() const override;
    std::shared_ptr<RObject> queryObject(int objectId) const override;
    std::shared_ptr<RObject> queryObjectDirect(int objectId) const override;
    std::shared_ptr<RObject> queryObjectByHandle(int objectHandle) const override;
    std::shared_ptr<REntity> queryEntity(int objectId) const override;
    std::shared_ptr<REntity> queryEntityDirect(int objectId) const override;
    std::shared_ptr<RLayer> queryLayer(const std::string& layerName) const override;
    std::shared_ptr<RLayer> queryLayer(int layerId) const override;
    std::shared_ptr<RLayer> queryLayerDirect(const std::string& layerName) const override;
    std::shared_ptr<RLayer> queryLayerDirect(int layerId) const override;
    std::shared_ptr<RLinetype> queryLinetypeDirect(int linetypeId) const override;
    std::shared_ptr<RLinetype> queryLinetype(const std::string& linetypeName) const override;
    std::shared_ptr<RLinetype> queryLinetype(int linetypeId) const override;
    std::shared_ptr<RBlock> queryBlockDirect(int blockId) const override;
    std::shared_ptr<RBlock> queryBlock(const std::string& blockName) const override;
    std::shared_ptr<RBlock> queryBlock(int blockId) const override;
    /// Also marks the boxes stale.
    void setCurrentBlock(int blockId) override;
    std::string getBlockName(int blockId) const override;
    std::set<std::string> getBlockNames() const override;
    int getBlockId(const std::string& blockName) const override;
    std::string getLayerName(int layerId) const override;
    std::set<std::string> getLayerNames() const override;
    int getLayerId(const std::string& layerName) const override;
    std::string getLinetypeName(int linetypeId) const override;
    std::string getLinetypeDescription(int linetypeId) const override;
    std::string getLinetypeLabel(int linetypeId) const override;
    std::set<std::string> getLinetypeNames() const override;
    std::vector<RDashPattern> getLinetypePatterns() const override;
    int getLinetypeId(const std::string& linetypeName) const override;
    /// The names as last written, in byte order.
    std::vector<std::string> getVariableNames() const override;
    /// A variable keeps one entry, under the spelling of its last write; writing an equal
    /// value under the same spelling changes nothing.
    void setVariable(const std::string& name, const RVariant& value, bool overwrite) override;
    RVariant getVariable(const std::string& name) const override;
    /// Also marks the boxes stale.
    void setKnownVariable(int key, const RVariant& value) override;
    RVariant getKnownVariable(int key) const override;
    void clearEntitySelection(std::set<int>* affected) override;
    /// The current block's entities that are editable and visible.
    void selectAllEntities(std::set<int>* affected) override;
    void selectEntity(int entityId, bool add, std::set<int>* affected) override;
    /// Without `add` every other entity is deselected first; entities on locked or frozen
    /// layers are not selected.
    void selectEntities(const std::set<int>& entityIds, bool add, std::set<int>* affected)
        override;
    void deselectEntity(int entityId, std::set<int>* affected) override;
    void deselectEntities(const std::set<int>& entityIds, std::set<int>* affected) override;
    bool hasSelection() const override;
    RBoundingBox getBoundingBox(bool ignoreHiddenLayers, bool entityBoxFlag) override;
    /// The box of the selected entities of the current block, computed on every call.
    RBoundingBox getSelectionBox() const override;
    bool removeFromBlockIndex(const std::shared_ptr<RObject>& object) override;
    bool saveObject(const std::shared_ptr<RObject>& object, bool keepHandles) override;
    /// True also when the id names nothing.
    bool deleteObject(int objectId) override;
    void toggleUndoStatus(int objectId) override;
    void toggleUndoStatus(const std::set<int>& objectIds) override;
    bool setUndoStatus(int objectId, bool undone) override;
    int getMaxLineweight() const override;
    void invalidateBoundingBoxes() override;
    bool boundingBoxesCurrent() const override;
    void extendBoundingBoxes(const std::vector<std::shared_ptr<REntity>>& added) override;

    virtual std::shared_ptr<RObject> queryObjectByHandleDirect(int objectHandle) const;
    virtual bool isObjectUndone(int objectId) const;

    /// Sets or clears the selection flag of `entity` and, for a block reference, of its
    /// attributes.
    void setEntitySelected(REntity& entity, bool on, std::set<int>* affected);

private:
    void recomputeBoundingBoxes();
    void extendBoundingBoxesBy(const REntity& entity, int currentBlockId);
    void giveIdAndHandle(RObject& object, bool keepHandles);
    void forgetObject(const RObject& object);
    void removeIdFromBlockIndex(int entityId);
    /// Counts an undo or redo of `object` in the block content version when it is a block or
    /// an entity of a block other than the model space, as saving and deleting them counts.
    void noteUndoOf(const RObject& object);

    int m_maxLineweight = 0;
    std::array<RBoundingBox, 4> m_boundingBoxes;
    bool m_boundingBoxesStale = true;
    // An object was saved, deleted or undone after the boxes were computed.
    bool m_changedSinceBoundingBoxes = false;
    std::map<int, std::shared_ptr<RObject>> m_objectMap;
    std::map<int, std::shared_ptr<RObject>> m_objectHandleMap;
    std::map<int, std::shared_ptr<REntity>> m_entityMap;
    // Block id -> entity id -> the entity as last saved, with the block of each entity id.
    std::map<int, std::map<int, std::shared_ptr<REntity>>> m_blockEntityIndex;
    std::map<int, int> m_indexedBlockOf;
    // The construction lines and rays among the entities, which region queries always need.
    std::set<int> m_infiniteEntityIds;
    std::map<int, std::shared_ptr<RBlock>> m_blockMap;
    std::map<int, std::shared_ptr<RLayer>> m_layerMap;
    std::map<int, std::shared_ptr<RLinetype>> m_linetypeMap;
    // Name -> the ids of the blocks, layers and linetypes of that name, undone ones included,
    // so that a lookup by name does not walk them all (a file of many layers would cost time
    // growing with the square of their number).
    std::map<std::string, std::set<int>> m_blockIdsByName;
    std::map<std::string, std::set<int>> m_layerIdsByName;
    std::map<std::string, std::set<int>> m_linetypeIdsByName;
    std::shared_ptr<RDocumentVariables> m_documentVariables;
    /// Takes the stored block, layer or linetype of `id`, if any, out of the name indexes.
    void forgetNames(int id);
    std::map<std::string, RVariant> m_variables;
    std::map<std::string, std::string> m_variableNames;
};

#endif
