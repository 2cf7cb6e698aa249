#ifndef KVX_CAD_DOCUMENT_RDOCUMENT_H
#define KVX_CAD_DOCUMENT_RDOCUMENT_H

#include "cad/linetypes/RDashPattern.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/variant/RVariant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RBlock;
class RDocumentVariables;
class REntity;
class RLayer;
class RLinetype;
class RSpatialIndex;
class RStorage;

/// One drawing: a storage holding every object and a spatial index over the entities' boxes.
/// A new or cleared document always holds the linetypes "BYLAYER", "BYBLOCK" and "CONTINUOUS",
/// the layer "0", the model space block "*Model_Space" (current), the document variables with
/// the dimension defaults, and the page, grid and unit variables (`Init`). Most operations
/// hand the call to the storage unchanged; see `RStorage` for them.
///
/// Saving or deleting through the storage leaves the spatial index alone: callers that add or
/// move entities rebuild it (`RebuildSpatialIndex`) before they query regions.
class RDocument {
public:
    /// Sets the storage's document to this one and puts the default content in.
    RDocument(std::shared_ptr<RStorage> storage, std::shared_ptr<RSpatialIndex> spatialIndex);
    /// Releases the storage and the index, leaving the storage without a document.
    virtual ~RDocument();
    RDocument(const RDocument&) = delete;
    RDocument& operator=(const RDocument&) = delete;

    /// Fills the index anew with the boxes of every live entity of every block (all of them
    /// brought up to date first, so that no reference's box is taken from a stale one of a
    /// reference in its block) and marks the storage's cached boxes stale.
    virtual void RebuildSpatialIndex();
    /// Drops every box of `entity` from the index.
    virtual void RemoveFromSpatialIndex(const REntity& entity);

    /// Saves the default objects that are missing (by name) and resets the document
    /// variables, the current block, layer and linetype and the named page and grid variables.
    void Init();
    /// Empties the drawing, the file name and the index, then `Init`; keeps the unit.
    void Clear();
    /// Makes this drawing a copy of `source` (`RStorage::copyFrom`), with its file name and
    /// format, and builds the index anew: a drawing read from a file is had again without
    /// reading the file. False, changing nothing, when the storages are of different kinds.
    [[nodiscard]] bool CopyContent(const RDocument& source);
    std::string GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }
    std::string GetFileFormat() const { return m_fileFormat; }
    void SetFileFormat(const std::string& fileFormat) { m_fileFormat = fileFormat; }
    std::shared_ptr<RStorage> GetStorage() const { return m_storage; }
    std::shared_ptr<RSpatialIndex> GetSpatialIndex() const { return m_spatialIndex; }
    int GetModelSpaceBlockId() const { return m_modelSpaceBlockId; }
    /// The storage's `getBlockContentVersion`.
    std::uint64_t GetBlockContentVersion() const;
    bool IsLinetypeByLayer(int linetypeId) const { return linetypeId == m_byLayerLinetypeId; }
    bool IsLinetypeByBlock(int linetypeId) const { return linetypeId == m_byBlockLinetypeId; }

    std::set<int> QueryAllEntities(bool includeUndone, bool allBlocks, int type) const;
    /// The layers that are not undone.
    std::set<int> QueryAllLayers() const;
    /// The blocks that are not undone.
    std::set<int> QueryAllBlocks() const;
    std::set<int> QueryAllLinetypes() const;
    std::set<int> QueryLayerEntities(int layerId, bool allBlocks) const;
    std::set<int> QueryBlockEntities(int blockId) const;
    std::set<int> QueryBlockReferences(int blockId) const;
    std::set<int> QueryAllBlockReferences() const;
    std::set<int> QueryInfiniteEntities() const;
    std::shared_ptr<RDocumentVariables> QueryDocumentVariablesDirect() const;
    std::shared_ptr<REntity> QueryEntity(int entityId) const;
    std::shared_ptr<REntity> QueryEntityDirect(int entityId) const;
    std::shared_ptr<RLayer> QueryLayer(const std::string& layerName) const;
    std::shared_ptr<RLayer> QueryLayer(int layerId) const;
    std::shared_ptr<RLayer> QueryLayerDirect(const std::string& layerName) const;
    std::shared_ptr<RLayer> QueryLayerDirect(int layerId) const;
    std::shared_ptr<RLinetype> QueryLinetype(const std::string& linetypeName) const;
    std::shared_ptr<RLinetype> QueryLinetype(int linetypeId) const;
    std::shared_ptr<RLinetype> QueryLinetypeDirect(int linetypeId) const;
    std::shared_ptr<RBlock> QueryBlock(const std::string& blockName) const;
    std::shared_ptr<RBlock> QueryBlock(int blockId) const;
    std::shared_ptr<RBlock> QueryBlockDirect(int blockId) const;
    int GetCurrentLayerId() const;
    int GetCurrentLineweight() const;
    int GetCurrentLinetypeId() const;
    RDashPattern GetCurrentLinetypePattern() const;
    int GetCurrentBlockId() const;
    void SetCurrentLayer(const std::string& layerName);
    void SetCurrentLayer(int layerId);
    /// Ignores the case of ASCII letters.
    void SetCurrentLinetype(const std::string& linetypeName);
    void SetCurrentLineweight(int lineweight);
    std::string GetDimensionFont() const;
    void SetDimensionFont(const std::string& font);
    std::string GetBlockName(int blockId) const;
    std::set<std::string> GetBlockNames() const;
    int GetBlockId(const std::string& blockName) const;
    std::string GetLayerName(int layerId) const;
    std::set<std::string> GetLayerNames() const;
    int GetLayerId(const std::string& layerName) const;
    std::string GetLinetypeName(int linetypeId) const;
    std::set<std::string> GetLinetypeNames() const;
    int GetLinetypeId(const std::string& linetypeName) const;
    std::vector<std::string> GetVariableNames() const;
    void SetVariable(const std::string& name, const RVariant& value, bool overwrite);
    /// The named variable; `defaultValue` when it is unset.
    RVariant GetVariable(const std::string& name, const RVariant& defaultValue) const;
    /// Keys are `RHeaderVariable` values.
    void SetKnownVariable(int key, const RVariant& value);
    void SetKnownVariable(int key, const RVector& value);
    /// The header variable; `defaultValue` when it is unset.
    RVariant GetKnownVariable(int key, const RVariant& defaultValue) const;
    bool IsLayerLocked(int layerId) const;
    bool IsLayerFrozen(int layerId) const;
    RBoundingBox GetBoundingBox(bool ignoreHiddenLayers, bool entityBoxFlag);
    /// The drawing unit as a DXF INSUNITS number.
    int GetUnit() const;
    void SetUnit(int unit);
    bool IsMetric() const;

    // The dimension settings, with the defaults used when a variable is unset.
    /// DIMLUNIT, 2.
    int GetDimLinearFormat() const;
    /// DIMDEC, 4.
    int GetDimLinearPrecision() const;
    /// DIMAUNIT, 0.
    int GetDimAngularFormat() const;
    /// DIMADEC, 2.
    int GetDimAngularPrecision() const;
    /// DIMZIN (8) without bit 4.
    bool ShowLeadingZeroes() const;
    /// DIMZIN (8) without bit 8.
    bool ShowTrailingZeroes() const;
    /// DIMAZIN (3) without bit 1.
    bool ShowLeadingZeroesAngle() const;
    /// DIMAZIN (3) without bit 2.
    bool ShowTrailingZeroesAngle() const;

    /// Adds the boxes of `entity`, which must have none in the index yet.
    void AddToSpatialIndex(const REntity& entity);
    /// The block of that name; nothing when there is none.
    void SetCurrentBlock(const std::string& blockName);
    /// Makes the block current. The references to it, and to the blocks that hold them, leave
    /// the index; the references to the block that was current come back, brought up to date.
    void SetCurrentBlock(int blockId);
    /// Takes the references to the block, and first those to the blocks that hold them, out
    /// of the index; 16 levels deep at most.
    void RemoveBlockFromSpatialIndex(int blockId);
    /// Puts the references to the block, and first those to the blocks that hold them, back
    /// into the index; false, doing nothing, when the block would contain `ignoreBlockId`.
    bool AddBlockToSpatialIndex(int blockId, int ignoreBlockId);
    /// Whether block `blockId` is `childBlockId` or contains it through references; a nesting
    /// deeper than 17 levels counts as recursive.
    bool CheckRecursion(int blockId, int childBlockId) const;
    /// The entities of the block (the current one for -1) that meet `box` in x and y, with the
    /// positions of the index boxes that did: live, on layers neither frozen nor (unless
    /// `includeLockedLayers`) locked, not referencing a frozen block, not of `excludedTypes`,
    /// and inside the box or crossing its outline (`checkBoundingBoxOnly` skips that test).
    /// The construction lines and rays of the current block are always candidates, and
    /// entities taken without the index carry empty position sets.
    std::map<int, std::set<int>> QueryIntersectedEntitiesXY(const RBoundingBox& box,
        bool checkBoundingBoxOnly, bool includeLockedLayers, int blockId,
        const std::vector<int>& excludedTypes);

private:
    /// Fills the index anew with the boxes of every live entity of every block, as they are,
    /// and marks the cached boxes stale.
    void fillSpatialIndex();

    std::string m_fileName;
    std::string m_fileFormat;
    std::shared_ptr<RStorage> m_storage;
    std::shared_ptr<RSpatialIndex> m_spatialIndex;
    int m_modelSpaceBlockId = -1;
    int m_byLayerLinetypeId = -1;
    int m_byBlockLinetypeId = -1;
};

#endif
