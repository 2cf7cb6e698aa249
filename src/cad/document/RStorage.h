#ifndef KVX_CAD_DOCUMENT_RSTORAGE_H
#define KVX_CAD_DOCUMENT_RSTORAGE_H

#include "cad/linetypes/RDashPattern.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/variant/RColor.h"
#include "cad/variant/RVariant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RBlock;
class RDocument;
class RDocumentVariables;
class REntity;
class RLayer;
class RLinetype;
class RObject;

/// The object store behind a drawing document: every layer, block, linetype, entity and the
/// document variables, with the ids and handles it gives out (from 0, never reused until
/// `clear`), the draw order of new entities and the current colour, lineweight, linetype and
/// block. The current layer, unit, linetype scale and dimension font live in the stored
/// document variables.
///
/// Queries whose name ends in Direct answer the stored object itself; the others answer a
/// copy (`RObject::clone`) that changes nothing until it is saved. A query that finds nothing
/// answers null, the invalid id, an empty text or set, or false. Id sets ascend.
class RStorage {
public:
    RStorage() = default;
    virtual ~RStorage() = default;
    RStorage(const RStorage&) = delete;
    RStorage& operator=(const RStorage&) = delete;

    /// Returns the id, handle and draw order counters to 0; the current settings stay.
    virtual void clear();
    /// Empties this storage and fills it with copies of every object of `source`, undone ones
    /// too, under their ids, handles and draw orders and placed in this storage's document,
    /// with the source's named variables, counters and current block. The current colour,
    /// lineweight and linetype stay: they are this storage's pen, not drawing content. False,
    /// changing nothing, when `source` is a storage of another kind.
    virtual bool copyFrom(const RStorage& source) = 0;
    /// The ids that name entities, lowest draw order first; equal draw orders by id.
    virtual std::vector<int> sortByDrawOrder(const std::set<int>& entityIds) const;
    virtual std::set<int> queryAllObjects() const = 0;
    /// Entities of the current block, or of all blocks; `type` 0 for any type.
    virtual std::set<int> queryAllEntities(bool includeUndone, bool allBlocks, int type) const
        = 0;
    /// Calls `visit` with each stored entity of every block that is not undone, by ascending
    /// id, without gathering their ids first.
    virtual void forEachEntity(const std::function<void(REntity&)>& visit) const = 0;
    virtual std::set<int> queryAllLayers(bool includeUndone) const = 0;
    virtual std::set<int> queryAllBlocks(bool includeUndone) const = 0;
    virtual std::set<int> queryAllLinetypes() const = 0;
    virtual std::set<int> queryLayerEntities(int layerId, bool allBlocks) const = 0;
    virtual std::set<int> queryBlockEntities(int blockId) const = 0;
    virtual std::set<int> queryChildEntities(int parentId, int type) const = 0;
    virtual bool hasChildEntities(int parentId) const = 0;
    /// The references to `blockId`, in any block.
    virtual std::set<int> queryBlockReferences(int blockId) const = 0;
    virtual std::set<int> queryAllBlockReferences() const = 0;
    /// The selected entities of the current block.
    virtual std::set<int> querySelectedEntities() const = 0;
    /// The construction lines and rays of the current block.
    virtual std::set<int> queryInfiniteEntities() const = 0;
    virtual std::shared_ptr<RDocumentVariables> queryDocumentVariables() const = 0;
    virtual std::shared_ptr<RDocumentVariables> queryDocumentVariablesDirect() const = 0;
    virtual std::shared_ptr<RObject> queryObject(int objectId) const = 0;
    virtual std::shared_ptr<RObject> queryObjectDirect(int objectId) const;
    virtual std::shared_ptr<RObject> queryObjectByHandle(int objectHandle) const = 0;
    virtual std::shared_ptr<REntity> queryEntity(int objectId) const = 0;
    virtual std::shared_ptr<REntity> queryEntityDirect(int objectId) const;
    /// The first layer not undone whose name is exactly `layerName`.
    virtual std::shared_ptr<RLayer> queryLayer(const std::string& layerName) const = 0;
    virtual std::shared_ptr<RLayer> queryLayer(int layerId) const = 0;
    /// The first layer, undone or not, whose name is exactly `layerName`.
    virtual std::shared_ptr<RLayer> queryLayerDirect(const std::string& layerName) const;
    virtual std::shared_ptr<RLayer> queryLayerDirect(int layerId) const;
    virtual std::shared_ptr<RLayer> queryCurrentLayer() const;
    virtual std::shared_ptr<RLinetype> queryLinetypeDirect(int linetypeId) const = 0;
    /// The first linetype, undone or not, whose pattern name is exactly `linetypeName`.
    virtual std::shared_ptr<RLinetype> queryLinetype(const std::string& linetypeName) const = 0;
    virtual std::shared_ptr<RLinetype> queryLinetype(int linetypeId) const = 0;
    virtual std::shared_ptr<RBlock> queryBlockDirect(int blockId) const = 0;
    /// The first block not undone whose name is exactly `blockName`.
    virtual std::shared_ptr<RBlock> queryBlock(const std::string& blockName) const = 0;
    virtual std::shared_ptr<RBlock> queryBlock(int blockId) const = 0;
    /// The current layer of the stored document variables; -1 without them.
    virtual int getCurrentLayerId() const;
    virtual void setCurrentColor(const RColor& color);
    virtual RColor getCurrentColor() const;
    virtual int getCurrentLineweight() const;
    virtual int getCurrentLinetypeId() const;
    /// The pattern of the current linetype; the default pattern without one.
    virtual RDashPattern getCurrentLinetypePattern() const;
    virtual std::shared_ptr<RLinetype> queryCurrentLinetype() const;
    virtual std::shared_ptr<RBlock> queryCurrentBlock() const;
    virtual void setCurrentBlock(int blockId);
    virtual int getCurrentBlockId() const;
    /// Writes into the stored document variables; nothing without them.
    virtual void setDimensionFont(const std::string& font);
    /// "Standard" without stored document variables.
    virtual std::string getDimensionFont() const;
    /// Writes into the stored document variables; nothing without them.
    virtual void setLinetypeScale(double scale);
    /// 1.0 without stored document variables.
    virtual double getLinetypeScale() const;
    virtual std::string getBlockName(int blockId) const = 0;
    virtual std::set<std::string> getBlockNames() const = 0;
    virtual int getBlockId(const std::string& blockName) const = 0;
    virtual bool hasBlock(const std::string& blockName) const;
    virtual std::string getLayerName(int layerId) const = 0;
    virtual std::set<std::string> getLayerNames() const = 0;
    virtual int getLayerId(const std::string& layerName) const = 0;
    virtual bool hasLayer(const std::string& layerName) const;
    virtual std::string getLinetypeName(int linetypeId) const = 0;
    virtual std::string getLinetypeDescription(int linetypeId) const = 0;
    virtual std::string getLinetypeLabel(int linetypeId) const = 0;
    virtual std::set<std::string> getLinetypeNames() const = 0;
    virtual std::vector<RDashPattern> getLinetypePatterns() const = 0;
    virtual int getLinetypeId(const std::string& linetypeName) const = 0;
    virtual bool hasLinetype(const std::string& linetypeName) const;
    virtual std::vector<std::string> getVariableNames() const = 0;
    /// Named variables, whose names compare without regard to case. Without `overwrite` an
    /// existing variable is kept.
    virtual void setVariable(const std::string& name, const RVariant& value, bool overwrite) = 0;
    virtual RVariant getVariable(const std::string& name) const = 0;
    virtual bool hasVariable(const std::string& name) const;
    /// The header variables of the stored document variables (`RHeaderVariable` keys).
    virtual void setKnownVariable(int key, const RVariant& value) = 0;
    virtual RVariant getKnownVariable(int key) const = 0;
    // Selection: `affected`, when given, collects the ids whose flag was set or cleared.
    virtual void clearEntitySelection(std::set<int>* affected) = 0;
    virtual void selectAllEntities(std::set<int>* affected) = 0;
    virtual void selectEntity(int entityId, bool add, std::set<int>* affected) = 0;
    virtual void selectEntities(const std::set<int>& entityIds, bool add, std::set<int>* affected)
        = 0;
    virtual void deselectEntity(int entityId, std::set<int>* affected) = 0;
    virtual void deselectEntities(const std::set<int>& entityIds, std::set<int>* affected) = 0;
    virtual bool isSelected(int entityId) const;
    virtual bool isEntity(int objectId) const;
    virtual bool isLayerLocked(int layerId) const;
    virtual bool isLayerFrozen(int layerId) const;
    virtual bool isBlockFrozen(int blockId) const;
    virtual bool hasSelection() const = 0;
    /// The box of the current block's entities, cached; `ignoreHiddenLayers` leaves out the
    /// entities of frozen or missing layers, `entityBoxFlag` is passed to the entities.
    virtual RBoundingBox getBoundingBox(bool ignoreHiddenLayers, bool entityBoxFlag) = 0;
    virtual RBoundingBox getSelectionBox() const = 0;
    /// Takes an entity out of the block index; false when `object` is not an entity.
    virtual bool removeFromBlockIndex(const std::shared_ptr<RObject>& object) = 0;
    /// Stores `object`, giving a new object an id, a handle (its own when `keepHandles` and
    /// valid) and, for an entity, the next draw order; false for null.
    virtual bool saveObject(const std::shared_ptr<RObject>& object, bool keepHandles) = 0;
    virtual bool deleteObject(int objectId) = 0;
    virtual void toggleUndoStatus(int objectId) = 0;
    virtual void toggleUndoStatus(const std::set<int>& objectIds) = 0;
    virtual bool setUndoStatus(int objectId, bool undone) = 0;
    /// The largest resolved lineweight found by the last box computation.
    virtual int getMaxLineweight() const = 0;
    virtual int getNewObjectId();
    virtual int getObjectIdCounter() const;
    virtual int getNewObjectHandle();
    virtual int getObjectHandleCounter() const;
    virtual void setMaxDrawOrder(int drawOrder);
    virtual int getMaxDrawOrder() const;
    /// One below the lowest draw order of the current block's entities (and of the maximum).
    virtual int getBottomDrawOrder() const;
    /// Marks cached boxes stale; nothing here.
    virtual void invalidateBoundingBoxes();
    /// True when cached boxes are up to date with every object stored; never here.
    virtual bool boundingBoxesCurrent() const;
    /// Takes the entities just added into the cached boxes, which were current before they
    /// were saved; marks the boxes stale here.
    virtual void extendBoundingBoxes(const std::vector<std::shared_ptr<REntity>>& added);

    /// A count that grows whenever what a block reference shows may have changed: a block, or
    /// an entity of a block other than the model space (which no reference shows), saved,
    /// deleted, undone or redone; the storage cleared. Whatever references cached stays current while the
    /// count stays the same.
    std::uint64_t getBlockContentVersion() const { return m_blockContentVersion; }

    RDocument* getDocument() const { return m_document; }
    void setDocument(RDocument* document) { m_document = document; }
    /// Writes the current layer into the stored document variables; nothing without them.
    void setCurrentLayer(int layerId);
    /// The layer of exactly that name; nothing changes when there is none.
    void setCurrentLayer(const std::string& layerName);
    void setCurrentLinetype(int linetypeId);
    /// The first linetype whose name equals `linetypeName` ignoring the case of ASCII
    /// letters; nothing changes when there is none.
    void setCurrentLinetype(const std::string& linetypeName);
    void setCurrentLineweight(int lineweight);
    /// The drawing unit (DXF INSUNITS) of the stored document variables; 0 without them.
    int getUnit() const;
    /// Writes the unit into the stored document variables, which must exist.
    void setUnit(int unit);
    void setObjectId(RObject& object, int objectId);
    /// Writes the handle and keeps the handle counter above it.
    void setObjectHandle(RObject& object, int objectHandle);

protected:
    /// Keeps the id counter above `objectId`, so that no new object gets an id in use.
    void reserveObjectId(int objectId);
    /// Makes `getBlockContentVersion` grow.
    void blockContentChanged() { ++m_blockContentVersion; }
    /// Makes `getBlockContentVersion` grow for a change of an entity of `blockId`, unless the
    /// block is the model space of this storage's document.
    void entityChangedIn(int blockId);
    /// Takes the id, handle and draw order counters and the current block of `source`.
    void copyCountersFrom(const RStorage& source);

private:
    RDocument* m_document = nullptr;
    int m_maxDrawOrder = 0;
    int m_objectIdCounter = 0;
    int m_objectHandleCounter = 0;
    RColor m_currentColor { RColor::ByLayer };
    int m_currentLineweight = -1;
    int m_currentLinetypeId = -1;
    int m_currentBlockId = -1;
    std::uint64_t m_blockContentVersion = 0;
};

#endif
