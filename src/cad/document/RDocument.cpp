/*
 * Passes lookups, names, variables and current settings of a drawing on to its storage, and does
 * itself the work that spans several objects. That work is filling in the default content, copying
 * a drawing, keeping the spatial index in step with the current block, and finding the entities in
 * a region. Objects are known by integer ids, and the storage and the index meet only through
 * those ids: a search gets candidate ids from the index and then looks each entity up in the
 * storage. Changing the current block walks up the chain of block references to take some out of
 * the index and put others back, and a downward walk stops blocks that contain themselves.
 */
#include "cad/document/RDocument.h"

#include "cad/document/NestingGuard.h"
#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocumentVariables.h"
#include "cad/document/REntity.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RSpatialIndex.h"
#include "cad/document/RStorage.h"
#include "cad/shapes/RPolyline.h"
#include "cad/variant/RNumberFormat.h"
#include "cad/variant/RTextHelpers.h"

#include <algorithm>

namespace {

const char* const kModelSpace = "*Model_Space";

// Nesting depths of the block walks, counted per thread.
thread_local int t_removeBlockDepth = 0;
// Each walk has a counter of its own, so the levels used by one don't shorten the reach of the
// other. Being per thread, they also keep walks on different threads from adding up.
thread_local int t_recursionCheckDepth = 0;

// The block a reference shows; -1 for any other entity.
int targetBlockOf(const REntity& entity)
{
    // The pointer form of dynamic_cast gives null for other entity data instead of throwing, so
    // this can be asked of an entity of any type.
    const auto* reference = dynamic_cast<const RBlockReferenceData*>(&entity.getData());
    return reference == nullptr ? RObject::InvalidId : reference->getTargetBlockId();
}

} // namespace

// Both pointers must be set: the storage is used at once and the index is called without a null
// test elsewhere. The storage is tied to this document before `Init` saves the first objects
// through it.
RDocument::RDocument(std::shared_ptr<RStorage> storage, std::shared_ptr<RSpatialIndex> spatialIndex)
    : m_storage(std::move(storage))
    , m_spatialIndex(std::move(spatialIndex))
{
    m_storage->setDocument(this);
    Init();
}

// The comparison leaves a storage alone that has been given to another document in the meantime,
// so that the later link isn't cut.
RDocument::~RDocument()
{
    // A storage that outlives its document must not point at it.
    if (m_storage->getDocument() == this)
        m_storage->setDocument(nullptr);
}

// Runs for a new document and again from `Clear`. The order matters: linetypes come before the
// layer that uses one, and the model space block must exist before its id is read and it is made
// current. The variables object is built new on each run, so its settings go back to the defaults
// even where the named objects are already there.
void RDocument::Init()
{
    // The unit is the same 4 that is set on the variables further down, so the default dash
    // patterns fit the default unit.
    const bool metric = IsMetricUnit(4);
    auto variables = std::make_shared<RDocumentVariables>(this);

    if (m_storage->queryLinetype("BYLAYER") == nullptr) {
        for (const auto& [name, description] : { std::pair { "BYLAYER", "By Layer" },
                 std::pair { "BYBLOCK", "By Block" }, std::pair { "CONTINUOUS", "Solid line" } }) {
            m_storage->saveObject(
                std::make_shared<RLinetype>(this, RDashPattern(metric, name, description)), false);
        }
    }
    // The layer stores the id of "CONTINUOUS", which is looked up by name here; that is why the
    // linetypes are saved first.
    if (m_storage->queryLayer("0") == nullptr) {
        m_storage->saveObject(std::make_shared<RLayer>(this, "0", false, false, RColor(),
                                  m_storage->getLinetypeId("CONTINUOUS"), 25),
            false);
    }
    if (m_storage->queryBlock(kModelSpace) == nullptr)
        m_storage->saveObject(std::make_shared<RBlock>(this, kModelSpace, RVector(0, 0, 0)), false);

    // These ids are kept so that `IsLinetypeByLayer` and `IsLinetypeByBlock` are plain integer
    // comparisons. They must be read again whenever the storage has been emptied and refilled,
    // which `Clear` does by calling this method.
    m_modelSpaceBlockId = m_storage->getBlockId(kModelSpace);
    const auto byLayer = m_storage->queryLinetype("BYLAYER");
    const auto byBlock = m_storage->queryLinetype("BYBLOCK");
    m_byLayerLinetypeId = byLayer == nullptr ? RObject::InvalidId : byLayer->getId();
    m_byBlockLinetypeId = byBlock == nullptr ? RObject::InvalidId : byBlock->getId();
    variables->setCurrentLayerId(m_storage->getLayerId("0"));
    SetCurrentBlock(kModelSpace);
    SetCurrentLinetype("BYLAYER");
    variables->setUnit(4);
    variables->setLinetypeScale(1.0);

    // The zero settings are bit sets in which a set bit hides zeroes. DIMZIN 8 has bit 8 but not
    // bit 4, so lengths show leading zeroes and drop trailing ones; DIMAZIN 2 does the same for
    // angles, whose bits are 1 and 2.
    const std::pair<int, RVariant> knownVariables[] = {
        { RHeaderVariable::DIMTXT, RVariant(2.5) },
        { RHeaderVariable::DIMEXE, RVariant(1.25) },
        { RHeaderVariable::DIMEXO, RVariant(0.625) },
        { RHeaderVariable::DIMGAP, RVariant(0.625) },
        { RHeaderVariable::DIMASZ, RVariant(2.5) },
        { RHeaderVariable::DIMSCALE, RVariant(1.0) },
        { RHeaderVariable::DIMTSZ, RVariant(0.0) },
        { RHeaderVariable::DIMLUNIT, RVariant(2) },
        { RHeaderVariable::DIMDEC, RVariant(4) },
        { RHeaderVariable::DIMZIN, RVariant(8) },
        { RHeaderVariable::DIMAUNIT, RVariant(0) },
        { RHeaderVariable::DIMADEC, RVariant(0) },
        { RHeaderVariable::DIMAZIN, RVariant(2) },
    };
    for (const auto& [key, value] : knownVariables)
        variables->setKnownVariable(key, value);

    // These go through the storage with overwrite on, so values left from earlier use are
    // replaced. The paper size of 210 by 297 is A4 in millimetres.
    const std::pair<const char*, RVariant> pageVariables[] = {
        { "MultiPageSettings/Columns", RVariant(1) },
        { "MultiPageSettings/Rows", RVariant(1) },
        { "MultiPageSettings/GlueMarginsLeft", RVariant(0) },
        { "MultiPageSettings/GlueMarginsTop", RVariant(0) },
        { "MultiPageSettings/GlueMarginsRight", RVariant(0) },
        { "MultiPageSettings/GlueMarginsBottom", RVariant(0) },
        { "MultiPageSettings/PrintCropMarks", RVariant(false) },
        { "PageSettings/PaperWidth", RVariant(210) },
        { "PageSettings/PaperHeight", RVariant(297) },
        { "PageSettings/PageOrientation", RVariant(true) },
        { "UnitSettings/PaperUnit", RVariant(4) },
        { "PageSettings/OffsetX", RVariant(0) },
        { "PageSettings/OffsetY", RVariant(0) },
        { "PageSettings/Scale", RVariant(true) },
        { "PageSettings/ShowPaperBorders", RVariant(true) },
    };
    for (const auto& [name, value] : pageVariables)
        SetVariable(name, value, true);
    const std::pair<const char*, RVariant> gridVariables[] = {
        { "Grid/DisplayGrid0%ld", RVariant(true) },
        { "Grid/IsometricGrid0%ld", RVariant(false) },
        { "Grid/IsometricProjection0%ld", RVariant(0) },
        { "Grid/GridSpacingX0%ld", RVariant(true) },
        { "Grid/GridSpacingY0%ld", RVariant(true) },
        { "Grid/MetaGridSpacingX0%ld", RVariant(true) },
        { "Grid/MetaGridSpacingY0%ld", RVariant(true) },
    };
    // Fills the number into each name, so view 2 gets "Grid/DisplayGrid02", and the views run from
    // 00 to 03. The counter is a long because the patterns use %ld.
    for (long view = 0; view < 4; ++view) {
        for (const auto& [pattern, value] : gridVariables)
            SetVariable(FormatToString(pattern, view), value, true);
    }

    variables->setDimensionFont("Standard");
    // The unit, current layer, linetype scale and dimension defaults were set on this object
    // directly, so it is saved after they are in place.
    m_storage->saveObject(variables, false);
}

// The unit is read before the storage is emptied, because `Init` sets it to 4. A drawing in unit 1
// is thus reset to 4 for a moment and then put back to 1. The file format is not touched.
void RDocument::Clear()
{
    const int unit = GetUnit();
    m_fileName.clear();
    m_storage->clear();
    // The index is emptied along with the storage, before `Init` makes a block current and so
    // starts working on the index again.
    m_spatialIndex->RemoveAll();
    Init();
    SetUnit(unit);
}

bool RDocument::CopyContent(const RDocument& source)
{
    // Copying a drawing onto itself counts as done; going on would have the storage copy from
    // itself.
    if (&source == this)
        return true;
    // This comes before any member is changed, so a refused copy leaves the file name, the ids and
    // the index as they were.
    if (!m_storage->copyFrom(*source.m_storage))
        return false;
    // The three ids are taken over as numbers, not looked up by name again, which relies on the
    // copied objects having the same ids as in the source.
    m_fileName = source.m_fileName;
    m_fileFormat = source.m_fileFormat;
    m_modelSpaceBlockId = source.m_modelSpaceBlockId;
    m_byLayerLinetypeId = source.m_byLayerLinetypeId;
    m_byBlockLinetypeId = source.m_byBlockLinetypeId;
    // The copies bring the shapes their originals worked out in a drawing of the same
    // content; the references' copies start with empty caches and place their blocks' entities
    // from this drawing.
    fillSpatialIndex();
    return true;
}

void RDocument::RebuildSpatialIndex()
{
    m_storage->forEachEntity([](REntity& entity) { entity.getData().update(); });
    fillSpatialIndex();
}

void RDocument::fillSpatialIndex()
{
    // The old boxes must go first, since an entity may not have boxes in the index when its boxes
    // are added. Entities of all blocks go in, not just those of the current one, so a region
    // search has to filter by block afterwards.
    m_spatialIndex->RemoveAll();
    m_storage->forEachEntity([&](REntity& entity) {
        m_spatialIndex->AddBoxes(entity.getId(), entity.getBoundingBoxes(false));
    });
    m_storage->invalidateBoundingBoxes();
}

std::uint64_t RDocument::GetBlockContentVersion() const
{
    return m_storage->getBlockContentVersion();
}

void RDocument::AddToSpatialIndex(const REntity& entity)
{
    m_spatialIndex->AddBoxes(entity.getId(), entity.getBoundingBoxes(false));
}

// Hands the index the boxes the entity has at the time of the call, which need not be those it was
// added with if it has been changed since.
void RDocument::RemoveFromSpatialIndex(const REntity& entity)
{
    m_spatialIndex->RemoveItem(entity.getId(), entity.getBoundingBoxes(false));
}

std::set<int> RDocument::QueryAllEntities(bool includeUndone, bool allBlocks, int type) const
{
    return m_storage->queryAllEntities(includeUndone, allBlocks, type);
}

std::set<int> RDocument::QueryAllLayers() const
{
    return m_storage->queryAllLayers(false);
}

std::set<int> RDocument::QueryAllBlocks() const
{
    return m_storage->queryAllBlocks(false);
}

std::set<int> RDocument::QueryAllLinetypes() const
{
    return m_storage->queryAllLinetypes();
}

std::set<int> RDocument::QueryLayerEntities(int layerId, bool allBlocks) const
{
    return m_storage->queryLayerEntities(layerId, allBlocks);
}

std::set<int> RDocument::QueryBlockEntities(int blockId) const
{
    return m_storage->queryBlockEntities(blockId);
}

std::set<int> RDocument::QueryBlockReferences(int blockId) const
{
    return m_storage->queryBlockReferences(blockId);
}

std::set<int> RDocument::QueryAllBlockReferences() const
{
    return m_storage->queryAllBlockReferences();
}

std::set<int> RDocument::QueryInfiniteEntities() const
{
    return m_storage->queryInfiniteEntities();
}

std::shared_ptr<RDocumentVariables> RDocument::QueryDocumentVariablesDirect() const
{
    return m_storage->queryDocumentVariablesDirect();
}

std::shared_ptr<REntity> RDocument::QueryEntity(int entityId) const
{
    return m_storage->queryEntity(entityId);
}

std::shared_ptr<REntity> RDocument::QueryEntityDirect(int entityId) const
{
    return m_storage->queryEntityDirect(entityId);
}

std::shared_ptr<RLayer> RDocument::QueryLayer(const std::string& layerName) const
{
    return m_storage->queryLayer(layerName);
}

std::shared_ptr<RLayer> RDocument::QueryLayer(int layerId) const
{
    return m_storage->queryLayer(layerId);
}

std::shared_ptr<RLayer> RDocument::QueryLayerDirect(const std::string& layerName) const
{
    return m_storage->queryLayerDirect(layerName);
}

std::shared_ptr<RLayer> RDocument::QueryLayerDirect(int layerId) const
{
    return m_storage->queryLayerDirect(layerId);
}

std::shared_ptr<RLinetype> RDocument::QueryLinetype(const std::string& linetypeName) const
{
    return m_storage->queryLinetype(linetypeName);
}

std::shared_ptr<RLinetype> RDocument::QueryLinetype(int linetypeId) const
{
    return m_storage->queryLinetype(linetypeId);
}

std::shared_ptr<RLinetype> RDocument::QueryLinetypeDirect(int linetypeId) const
{
    return m_storage->queryLinetypeDirect(linetypeId);
}

std::shared_ptr<RBlock> RDocument::QueryBlock(const std::string& blockName) const
{
    return m_storage->queryBlock(blockName);
}

std::shared_ptr<RBlock> RDocument::QueryBlock(int blockId) const
{
    return m_storage->queryBlock(blockId);
}

std::shared_ptr<RBlock> RDocument::QueryBlockDirect(int blockId) const
{
    return m_storage->queryBlockDirect(blockId);
}

int RDocument::GetCurrentLayerId() const
{
    return m_storage->getCurrentLayerId();
}

int RDocument::GetCurrentLineweight() const
{
    return m_storage->getCurrentLineweight();
}

int RDocument::GetCurrentLinetypeId() const
{
    return m_storage->getCurrentLinetypeId();
}

RDashPattern RDocument::GetCurrentLinetypePattern() const
{
    return m_storage->getCurrentLinetypePattern();
}

int RDocument::GetCurrentBlockId() const
{
    return m_storage->getCurrentBlockId();
}

void RDocument::SetCurrentLayer(const std::string& layerName)
{
    m_storage->setCurrentLayer(layerName);
}

void RDocument::SetCurrentLayer(int layerId)
{
    m_storage->setCurrentLayer(layerId);
}

void RDocument::SetCurrentLinetype(const std::string& linetypeName)
{
    m_storage->setCurrentLinetype(linetypeName);
}

void RDocument::SetCurrentLineweight(int lineweight)
{
    m_storage->setCurrentLineweight(lineweight);
}

std::string RDocument::GetDimensionFont() const
{
    return m_storage->getDimensionFont();
}

void RDocument::SetDimensionFont(const std::string& font)
{
    m_storage->setDimensionFont(font);
}

std::string RDocument::GetBlockName(int blockId) const
{
    return m_storage->getBlockName(blockId);
}

std::set<std::string> RDocument::GetBlockNames() const
{
    return m_storage->getBlockNames();
}

int RDocument::GetBlockId(const std::string& blockName) const
{
    return m_storage->getBlockId(blockName);
}

std::string RDocument::GetLayerName(int layerId) const
{
    return m_storage->getLayerName(layerId);
}

std::set<std::string> RDocument::GetLayerNames() const
{
    return m_storage->getLayerNames();
}

int RDocument::GetLayerId(const std::string& layerName) const
{
    return m_storage->getLayerId(layerName);
}

std::string RDocument::GetLinetypeName(int linetypeId) const
{
    return m_storage->getLinetypeName(linetypeId);
}

std::set<std::string> RDocument::GetLinetypeNames() const
{
    return m_storage->getLinetypeNames();
}

int RDocument::GetLinetypeId(const std::string& linetypeName) const
{
    return m_storage->getLinetypeId(linetypeName);
}

std::vector<std::string> RDocument::GetVariableNames() const
{
    return m_storage->getVariableNames();
}

void RDocument::SetVariable(const std::string& name, const RVariant& value, bool overwrite)
{
    m_storage->setVariable(name, value, overwrite);
}

RVariant RDocument::GetVariable(const std::string& name, const RVariant& defaultValue) const
{
    const RVariant value = m_storage->getVariable(name);
    // Only the type decides whether the variable is unset. A stored 0, false or empty text is a
    // real value and is returned instead of the default.
    return value.GetTypeId() == RVariant::Invalid ? defaultValue : value;
}

void RDocument::SetKnownVariable(int key, const RVariant& value)
{
    m_storage->setKnownVariable(key, value);
}

void RDocument::SetKnownVariable(int key, const RVector& value)
{
    m_storage->setKnownVariable(key, RVariant(RVariant::Vector, &value, false));
}

RVariant RDocument::GetKnownVariable(int key, const RVariant& defaultValue) const
{
    const RVariant value = m_storage->getKnownVariable(key);
    // The same test as for named variables. The dimension getters below pass their own fallbacks,
    // which matter only if a variable is missing, as `Init` sets each of them.
    return value.GetTypeId() == RVariant::Invalid ? defaultValue : value;
}

bool RDocument::IsLayerLocked(int layerId) const
{
    return m_storage->isLayerLocked(layerId);
}

bool RDocument::IsLayerFrozen(int layerId) const
{
    return m_storage->isLayerFrozen(layerId);
}

RBoundingBox RDocument::GetBoundingBox(bool ignoreHiddenLayers, bool entityBoxFlag)
{
    return m_storage->getBoundingBox(ignoreHiddenLayers, entityBoxFlag);
}

int RDocument::GetUnit() const
{
    return m_storage->getUnit();
}

void RDocument::SetUnit(int unit)
{
    m_storage->setUnit(unit);
}

bool RDocument::IsMetric() const
{
    return IsMetricUnit(GetUnit());
}

int RDocument::GetDimLinearFormat() const
{
    return GetKnownVariable(RHeaderVariable::DIMLUNIT, RVariant(2)).AsInt();
}

int RDocument::GetDimLinearPrecision() const
{
    return GetKnownVariable(RHeaderVariable::DIMDEC, RVariant(4)).AsInt();
}

int RDocument::GetDimAngularFormat() const
{
    return GetKnownVariable(RHeaderVariable::DIMAUNIT, RVariant(0)).AsInt();
}

int RDocument::GetDimAngularPrecision() const
{
    // The fallback of 2 differs from the 0 that `Init` stores, so a new drawing gives 0 and one
    // without the variable gives 2.
    return GetKnownVariable(RHeaderVariable::DIMADEC, RVariant(2)).AsInt();
}

bool RDocument::ShowLeadingZeroes() const
{
    // A set bit means hide, hence the comparison with zero. With 8, 8 & 4 is 0 and leading zeroes
    // show; with 12, 12 & 4 is 4 and they don't.
    return (GetKnownVariable(RHeaderVariable::DIMZIN, RVariant(8)).AsInt() & 4) == 0;
}

bool RDocument::ShowTrailingZeroes() const
{
    return (GetKnownVariable(RHeaderVariable::DIMZIN, RVariant(8)).AsInt() & 8) == 0;
}

bool RDocument::ShowLeadingZeroesAngle() const
{
    // Angles use bits 1 and 2 where lengths use 4 and 8. The stored default 2 gives 2 & 1 = 0, so
    // leading zeroes show; the fallback 3 gives 1, so they are hidden when the variable is unset.
    return (GetKnownVariable(RHeaderVariable::DIMAZIN, RVariant(3)).AsInt() & 1) == 0;
}

bool RDocument::ShowTrailingZeroesAngle() const
{
    return (GetKnownVariable(RHeaderVariable::DIMAZIN, RVariant(3)).AsInt() & 2) == 0;
}

void RDocument::SetCurrentBlock(const std::string& blockName)
{
    const int blockId = m_storage->getBlockId(blockName);
    if (blockId != RObject::InvalidId)
        SetCurrentBlock(blockId);
}

// Say block A is current and B becomes current. If A holds a reference to B, the removal takes out
// the references to B and to A, and `AddBlockToSpatialIndex` then refuses A because it contains B,
// so they stay out. If A doesn't contain B, the references to A come back. Choosing the block that
// is already current puts nothing back, since a block counts as containing itself.
void RDocument::SetCurrentBlock(int blockId)
{
    // Read before the storage is changed, as the old id can't be had afterwards.
    const int previousBlockId = m_storage->getCurrentBlockId();
    RemoveBlockFromSpatialIndex(blockId);
    m_storage->setCurrentBlock(blockId);
    if (previousBlockId != RObject::InvalidId)
        AddBlockToSpatialIndex(previousBlockId, blockId);
}

void RDocument::RemoveBlockFromSpatialIndex(int blockId)
{
    // The walk goes upwards, from a block to the blocks holding references to it. Blocks that
    // refer to each other in a loop would keep it going without end, so the depth limit stops it.
    const NestingGuard nesting(t_removeBlockDepth, 16);
    if (!nesting.entered())
        return;
    for (const int id : m_storage->queryBlockReferences(blockId)) {
        const auto reference = m_storage->queryEntityDirect(id);
        if (reference == nullptr)
            continue;
        RemoveBlockFromSpatialIndex(reference->getData().getBlockId());
        RemoveFromSpatialIndex(*reference);
    }
}

bool RDocument::AddBlockToSpatialIndex(int blockId, int ignoreBlockId)
{
    // This check also ends the upward recursion, which has no depth limit of its own: a block in a
    // loop of references runs into the limit of `CheckRecursion`, counts as recursive and is
    // refused.
    if (CheckRecursion(blockId, ignoreBlockId))
        return false;
    std::set<int> handledBlocks;
    for (const int id : m_storage->queryBlockReferences(blockId)) {
        const auto reference = m_storage->queryEntityDirect(id);
        if (reference == nullptr || reference->getType() != REntity::TypeBlockReference)
            continue;
        const int holder = reference->getData().getBlockId();
        // Several references can sit in one holder. Without the set, the references to that holder
        // would be added once for each of them, although an entity must have no boxes in the index
        // when it is added. The result of the inner call is ignored: a refused holder doesn't keep
        // this reference out.
        if (handledBlocks.insert(holder).second)
            AddBlockToSpatialIndex(holder, ignoreBlockId);
        // The extent of a reference depends on what its block contains, and that may have changed
        // while the block was current, so it is updated before its boxes are taken.
        reference->getData().update();
        AddToSpatialIndex(*reference);
    }
    return true;
}

// Searches downwards, depth first, and stops at the first hit. If block 10 holds a reference to 20
// and 20 one to 30, asking for 10 and 30 goes through 20 to 30, finds the ids equal and returns
// true all the way up.
bool RDocument::CheckRecursion(int blockId, int childBlockId) const
{
    if (blockId == childBlockId)
        return true;
    const NestingGuard nesting(t_recursionCheckDepth, 17);
    // Running out of levels answers true, the cautious side: the caller then leaves the references
    // out instead of following a possible loop.
    if (!nesting.entered())
        return true;
    for (const int id : m_storage->queryBlockEntities(blockId)) {
        const auto entity = m_storage->queryEntityDirect(id);
        if (entity != nullptr && entity->getType() == REntity::TypeBlockReference
            && CheckRecursion(targetBlockOf(*entity), childBlockId))
            return true;
    }
    return false;
}

std::map<int, std::set<int>> RDocument::QueryIntersectedEntitiesXY(const RBoundingBox& box,
    bool checkBoundingBoxOnly, bool includeLockedLayers, int blockId,
    const std::vector<int>& excludedTypes)
{
    // Corners 0 and 2 are diagonally opposite and give the x and y range. The z range is stretched
    // to ±1e300, so entities match at any practical height, even if `box` is flat.
    const std::vector<RVector> corners = box.Corners2D();
    const RBoundingBox queryBox(RVector(corners[0].GetX(), corners[0].GetY(), -1e300),
        RVector(corners[2].GetX(), corners[2].GetY(), 1e300));
    if (blockId == RObject::InvalidId)
        blockId = GetCurrentBlockId();
    // The drawing's overall box is used as a shortcut only for the current block; for another
    // block the index is always searched.
    const bool onCurrent = blockId == GetCurrentBlockId();

    std::map<int, std::set<int>> infinite;
    // Infinite lines are gathered separately from the index search and start with empty position
    // sets. If another block is searched, the block test in the loop drops those that don't belong
    // to it.
    for (const int id : m_storage->queryInfiniteEntities())
        infinite.emplace(id, std::set<int>());
    // Nothing finite can match outside the drawing's box. The exit is limited to box-only searches
    // because otherwise an infinite line still has to pass the outline test below.
    if (onCurrent && checkBoundingBoxOnly && queryBox.IsOutside(GetBoundingBox(true, false)))
        return infinite;

    std::map<int, std::set<int>> candidates;
    // When the region covers the whole drawing, an index search would rule nothing out, so the ids
    // come straight from the storage. With a drawing from (0, 0) to (100, 50), a region from (-10,
    // -10) to (110, 60) takes this path.
    if (onCurrent && queryBox.ContainsBox(GetBoundingBox(true, false))) {
        for (const int id : m_storage->queryAllEntities(false, false, 0))
            candidates.emplace(id, std::set<int>());
    } else {
        candidates = m_spatialIndex->FindOverlapping(queryBox, nullptr);
        // Inserting into a map keeps entries that are already there, so an infinite entity the
        // index did find keeps its positions.
        candidates.insert(infinite.begin(), infinite.end());
    }

    const RPolyline outline = queryBox.ToPolyline();
    std::map<int, std::set<int>> result;
    for (const auto& [id, positions] : candidates) {
        const auto entity = m_storage->queryEntityDirect(id);
        // The cheap tests run before any geometry. The null test covers ids the index still has
        // but the storage no longer knows, and the block test is needed because the index holds
        // boxes from other blocks too.
        if (entity == nullptr || entity->isUndone() || entity->getData().getBlockId() != blockId
            || m_storage->isLayerFrozen(entity->getLayerId())
            || m_storage->isBlockFrozen(targetBlockOf(*entity))
            || (!includeLockedLayers && m_storage->isLayerLocked(entity->getLayerId()))
            || std::find(excludedTypes.begin(), excludedTypes.end(), entity->getType())
                != excludedTypes.end())
            continue;
        // Both geometric tests are needed, as an entity lying wholly inside never touches the
        // outline. For a region from (0, 0) to (10, 10), a small circle around (5, 5) passes by
        // its box and a line from (-5, 5) to (15, 5) by crossing the outline. A circle of radius
        // 100 around (5, 5) overlaps by its box but passes neither, so it is left out unless only
        // boxes are checked.
        if (checkBoundingBoxOnly || queryBox.ContainsBox(entity->getBoundingBox(false))
            || entity->intersectsWith(outline))
            result.emplace(id, positions);
    }
    return result;
}
