/*
 * Builds, edits, merges, reads and writes a drawing kept in a memory storage. New entities are
 * filled in as plain data first, then wrapped in an entity bound to this document and saved. Bulk
 * edits query ids, fetch each object directly, change it and mark the cached boxes stale once
 * after the loop. Moving and scaling save entities back, while mirroring, dimension changes and
 * the prefix toggle change the fetched objects in place. Import and export are left to whichever
 * importer or exporter the factory lists find for the path.
 */
#include "cad/graphic/CVGPGraphic.h"

#include "cad/document/RDocumentVariables.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RCircleData.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/entities/RLineData.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/import_export/RExporterFactoryList.h"
#include "cad/import_export/RImporterFactoryList.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Shared by new entities and by the drawing's current lineweight, which `AddLayer` hands to new
// layers.
constexpr int DrawingLineweight = 15;

/// Whether `name` begins with `prefix`, comparing the first min(|name|, |prefix|)
/// characters; an empty prefix matches every name.
bool hasLayerPrefix(const std::string& name, const std::string& prefix)
{
    // Only the shorter length is compared, so the name "DI" matches the prefix "DIM" on two
    // characters, while "DXM1" fails on the second of three.
    const std::size_t length = std::min(name.size(), prefix.size());
    return name.compare(0, length, prefix, 0, length) == 0;
}

/// Gives `data` the attributes of a new entity of `document`: current block and layer,
/// colour by layer, the drawing lineweight.
void setNewEntityAttributes(REntityData& data, const RDocument& document)
{
    data.setBlockId(document.GetCurrentBlockId());
    data.setLayerId(document.GetCurrentLayerId());
    data.setColor(RColor(RColor::ByLayer));
    data.setLineweight(DrawingLineweight);
}

} // namespace

CVGPGraphic::CVGPGraphic()
    : RDocument(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>())
{
    SetCurrentLayer("0");
    SetCurrentLinetype("BYLAYER");
    SetCurrentLineweight(DrawingLineweight);
}

CVGPGraphic::~CVGPGraphic()
{
    // Runs while the `RDocument` part is still whole; that part is destroyed only after this body
    // ends.
    Clear();
}

bool CVGPGraphic::saveNewEntity(const std::shared_ptr<REntity>& entity)
{
    const bool saved = GetStorage()->saveObject(entity, false);
    // Marked stale whether or not the save succeeded; the result is kept aside so that it can
    // still be returned.
    GetStorage()->invalidateBoundingBoxes();
    return saved;
}

bool CVGPGraphic::AddLine(const RVector& start, const RVector& end)
{
    RLineData data(start, end);
    setNewEntityAttributes(data, *this);
    return saveNewEntity(std::make_shared<RLineEntity>(this, data));
}

bool CVGPGraphic::AddCircle(double x, double y, double radius)
{
    RCircleData data(RVector(x, y), radius);
    setNewEntityAttributes(data, *this);
    data.setLinetypeId(GetCurrentLinetypeId());
    auto entity = std::make_shared<RCircleEntity>(this, data);
    // The linetype id went into the local data before the entity was built; the pattern is set on
    // the entity's own data, before it is saved.
    entity->getData().setLinetype(GetCurrentLinetypePattern());
    return saveNewEntity(entity);
}

std::shared_ptr<RTextEntity> CVGPGraphic::AddText(std::u16string_view text,
    const RVector& position, double height, double width, const std::string& fontName,
    double lineSpacingFactor)
{
    RTextData data(nullptr);
    data.setText(EscapeTextForCad(text));
    data.setPosition(position);
    // Both points start equal, so a later `moveReferencePoint` on that spot moves them together.
    data.setAlignmentPoint(position);
    data.setLayerId(GetCurrentLayerId());
    data.setBlockId(GetCurrentBlockId());
    data.setLinetypeId(GetCurrentLinetypeId());
    data.setSimple(false);
    data.setLineweight(DrawingLineweight);
    data.setColor(RColor(RColor::ByLayer));
    // Zero counts as a given factor. A layout replaces the value by the font's own factor.
    if (lineSpacingFactor >= 0)
        data.setLineSpacingFactor(lineSpacingFactor);
    data.setHeight(height);
    data.setWidth(width);
    data.setFontName(fontName);
    // The plain field setters do not mark the text dirty, so this follows the last of them;
    // otherwise a layout could miss the height, width or font.
    data.update();

    auto entity = std::make_shared<RTextEntity>(this, data);
    return saveNewEntity(entity) ? entity : nullptr;
}

int CVGPGraphic::AddLayer(const std::string& name)
{
    // A layer's colour is a colour of its own ("by layer" is for entities): white, which a
    // view shows as it showed "by layer", in the colour that stands out from the background.
    auto layer = std::make_shared<RLayer>(this, name, false, false,
        RColor(255, 255, 255, 255, RColor::Fixed), GetCurrentLinetypeId(), GetCurrentLineweight());
    if (!GetStorage()->saveObject(layer, false))
        return RObject::InvalidId;
    // Read only after saving, since no id was passed when the layer was made.
    return layer->getId();
}

void CVGPGraphic::SetCurrentLayerByName(const std::string& name)
{
    // The lookup has to come first: `AddLayer` does not check for an existing name and would add a
    // second layer with it.
    int id = GetLayerId(name);
    if (id == RObject::InvalidId)
        id = AddLayer(name);
    SetCurrentLayer(id);
}

void CVGPGraphic::MoveAll(const RVector& offset)
{
    for (int id : QueryAllEntities(false, false, 0)) {
        auto entity = QueryEntityDirect(id);
        if (!KVX_CHECK(entity.get() != nullptr))
            continue;
        // An entity that reports no movement is not saved again.
        if (entity->move(offset))
            GetStorage()->saveObject(entity, false);
    }
    GetStorage()->invalidateBoundingBoxes();
}

void CVGPGraphic::ScaleAll(double factor, const RVector& centre)
{
    for (int id : QueryAllEntities(false, false, 0)) {
        auto entity = QueryEntityDirect(id);
        if (!KVX_CHECK(entity.get() != nullptr))
            continue;
        // Unlike in `MoveAll`, the result is ignored and each entity found is saved. With factor 2
        // about (1, 0), a point at (3, 0) goes to (5, 0).
        entity->scale(factor, centre);
        GetStorage()->saveObject(entity, false);
    }
    GetStorage()->invalidateBoundingBoxes();
}

void CVGPGraphic::MirrorAll(const RVector& axisPoint1, const RVector& axisPoint2)
{
    // Points this close give no usable axis direction. Nothing has changed yet, so the cached
    // boxes are left as they are.
    if (axisPoint1.DistanceTo(axisPoint2) <= 1e-6)
        return;
    for (int id : QueryAllEntities(false, false, 0)) {
        auto entity = QueryEntityDirect(id);
        if (!KVX_CHECK(entity.get() != nullptr))
            continue;
        entity->mirror(axisPoint1, axisPoint2);
    }
    GetStorage()->invalidateBoundingBoxes();
}

// Defined here rather than in the header, so it can be instantiated only from this source file.
// `change` gets the entity's own data by reference and edits it in place; nothing is saved back.
template <typename Change> void CVGPGraphic::changeRotatedDimensions(const Change& change)
{
    for (int id : QueryAllEntities(false, false, REntity::TypeDimRotated)) {
        // The query already asks for this type, so null means that the entity is missing or its
        // class does not fit its type code; it is then skipped.
        auto entity = std::dynamic_pointer_cast<RDimRotatedEntity>(QueryEntityDirect(id));
        if (!KVX_CHECK(entity.get() != nullptr))
            continue;
        change(entity->getData());
    }
    GetStorage()->invalidateBoundingBoxes();
}

void CVGPGraphic::PlaceDimensionLevels(const std::string& prefix, double factor)
{
    // A factor of 0.6 gives a step of 0.4 × 2.5 = 1, so level 1 moves by 1 and level 2 by 2. A
    // factor of 1 moves nothing, and 1.4 gives -1, towards the measured points.
    const double step = (1 - factor) * 2.5;
    changeRotatedDimensions([&](RDimRotatedData& dimension) {
        const std::string layer = dimension.getLayerName();
        for (long level = 1; level <= 2; ++level) {
            // The whole name must match: with prefix "DIM", layers "DIM1" and "DIM2" take part but
            // "DIM12" does not. A dimension therefore moves at most once per call, but calling
            // again moves it further.
            if (layer == prefix + FormatToString("%ld", level))
                dimension.MoveDimensionLine(static_cast<double>(level) * step);
        }
    });
}

void CVGPGraphic::LabelHorizontalDimensions(const std::string& layerName, int number)
{
    changeRotatedDimensions([&](RDimRotatedData& dimension) {
        // The rotation is compared as stored, without folding, so a dimension turned by half a
        // turn is not matched although it is also horizontal.
        if (dimension.getLayerName() == layerName && std::fabs(dimension.getRotation()) < 1e-5)
            dimension.setText(FormatToString("%ld", static_cast<long>(number)));
    });
}

// With `invert` set, `frozen` is ignored and the flag is derived from the layer's present state.
// An unknown name returns before anything is saved or marked stale.
void CVGPGraphic::setLayerFrozenFlag(const std::string& name, bool invert, bool frozen)
{
    auto layer = GetStorage()->queryLayerDirect(name);
    if (!layer)
        return;
    layer->setFrozen(invert ? !layer->isFrozen() : frozen);
    GetStorage()->saveObject(layer, false);
    GetStorage()->invalidateBoundingBoxes();
}

void CVGPGraphic::SetLayerFrozen(const std::string& name, bool frozen)
{
    setLayerFrozenFlag(name, /*invert=*/false, frozen);
}

void CVGPGraphic::ToggleLayerFrozen(const std::string& name)
{
    setLayerFrozenFlag(name, /*invert=*/true, false);
}

void CVGPGraphic::ToggleLayersFrozenByPrefix(const std::string& prefix)
{
    for (int id : QueryAllLayers()) {
        auto layer = GetStorage()->queryLayerDirect(id);
        if (!KVX_CHECK(layer.get() != nullptr))
            continue;
        // Each layer flips from its own state, so a frozen and an unfrozen layer swap states
        // instead of ending up alike.
        if (hasLayerPrefix(layer->getName(), prefix))
            layer->setFrozen(!layer->isFrozen());
    }
    GetStorage()->invalidateBoundingBoxes();
}

RBoundingBox CVGPGraphic::GetLayerBoundingBox(int layerId) const
{
    RBoundingBox result;
    for (int id : QueryLayerEntities(layerId, false)) {
        auto entity = QueryEntityDirect(id);
        if (!entity)
            continue;
        const RBoundingBox box = entity->getBoundingBox(false);
        // Until the result is valid the next box replaces it, so invalid boxes at the start are
        // dropped rather than extended. The boxes come from the entities themselves, not from the
        // storage's cached ones.
        if (result.IsValid())
            result.ExtendBy(box);
        else
            result = box;
    }
    return result;
}

void CVGPGraphic::DeleteLayerEntities(const std::string& layerName)
{
    auto layer = GetStorage()->queryLayerDirect(layerName);
    if (!layer)
        return;
    for (int id : QueryLayerEntities(layer->getId(), false))
        GetStorage()->deleteObject(id);
    GetStorage()->invalidateBoundingBoxes();
}

void CVGPGraphic::DeleteEntitiesByLayerPrefix(const std::string& prefix)
{
    // Capturing by reference is enough because the predicate is used only during this call.
    DeleteEntitiesWhere([&prefix](const REntity& entity) {
        return hasLayerPrefix(entity.getData().getLayerName(), prefix);
    });
}

void CVGPGraphic::DeleteEntitiesWhere(const std::function<bool(const REntity&)>& doomed)
{
    for (int id : QueryAllEntities(false, false, 0)) {
        auto entity = QueryEntityDirect(id);
        if (!KVX_CHECK(entity.get() != nullptr))
            continue;
        // The predicate runs between deletions, so one that inspects the drawing itself can find
        // earlier matches already gone.
        if (doomed(*entity))
            GetStorage()->deleteObject(id);
    }
    GetStorage()->invalidateBoundingBoxes();
}

void CVGPGraphic::CopyDimensionSettings(const RDocument& source)
{
    auto from = source.QueryDocumentVariablesDirect();
    auto to = QueryDocumentVariablesDirect();
    // Both sets of variables must exist before anything is written, so the settings are never
    // copied in part for lack of one.
    if (!from || !to)
        return;
    to->setLinetypeScale(from->getLinetypeScale());
    // Only the listed variables are taken over; a dimension variable added elsewhere keeps this
    // drawing's value until its key is listed here.
    for (int key : { RHeaderVariable::DIMTXT, RHeaderVariable::DIMEXE, RHeaderVariable::DIMEXO,
             RHeaderVariable::DIMGAP, RHeaderVariable::DIMASZ, RHeaderVariable::DIMSCALE,
             RHeaderVariable::DIMTSZ, RHeaderVariable::DIMLUNIT, RHeaderVariable::DIMDEC,
             RHeaderVariable::DIMZIN, RHeaderVariable::DIMAUNIT, RHeaderVariable::DIMADEC,
             RHeaderVariable::DIMAZIN })
        to->setKnownVariable(key, from->getKnownVariable(key));
}

void CVGPGraphic::MergeDrawing(const RDocument& source, const std::string& prefix)
{
    // Boxes that were current before the merge only grow by the copies: a drawing that
    // takes one sheet after another is not measured whole again after each.
    const bool boxesCurrent = GetStorage()->boundingBoxesCurrent();
    std::vector<std::shared_ptr<REntity>> copies;
    // Maps source layer ids to ids in this drawing, holding only those that differ. The layers
    // must be handled before the entities, which look up their new layer here.
    std::map<int, int> layerMap;
    for (int id : source.QueryAllLayers()) {
        auto layer = source.GetStorage()->queryLayerDirect(id);
        if (!KVX_CHECK(layer.get() != nullptr))
            continue;
        if (!prefix.empty() && hasLayerPrefix(layer->getName(), prefix))
            continue;
        if (auto existing = GetStorage()->queryLayerDirect(layer->getName())) {
            // If source layer 7 has the name of layer 4 here, the map gets 7 → 4 and the entities
            // of layer 7 later land on layer 4. Equal ids need no entry.
            if (existing->getId() != id)
                layerMap[id] = existing->getId();
            continue;
        }
        std::shared_ptr<RObject> copy = layer->clone();
        if (!KVX_CHECK(copy.get() != nullptr))
            continue;
        // The copy always gets an id and handle of this drawing: a source id may belong to
        // another object here, or be handed out later, and handles must stay unique.
        copy->setDocument(this);
        copy->setId(RObject::InvalidId);
        copy->setHandle(RObject::InvalidHandle);
        GetStorage()->saveObject(copy, false);
        if (copy->getId() != id)
            layerMap[id] = copy->getId();
    }

    for (int id : source.QueryAllEntities(false, false, 0)) {
        auto entity = source.QueryEntityDirect(id);
        if (!KVX_CHECK(entity.get() != nullptr))
            continue;
        // The same test as for the layers, so no entity is copied whose layer was left out above.
        if (!prefix.empty() && hasLayerPrefix(entity->getData().getLayerName(), prefix))
            continue;
        // `clone` returns a `RObject`, but the source is an entity, so the downcast holds.
        // `release` hands ownership to the shared pointer, and a null clone stays null for the
        // check below.
        std::shared_ptr<REntity> copy(static_cast<REntity*>(entity->clone().release()));
        if (!KVX_CHECK(copy.get() != nullptr))
            continue;
        copy->setDocument(this);
        // The data keeps a document of its own, so setting it on the entity alone is not relied
        // upon.
        copy->getData().setDocument(this);
        copy->setId(RObject::InvalidId);
        copy->setHandle(RObject::InvalidHandle);
        // The copy still carries the source's layer id here; without an entry in the map that id
        // is already right for this drawing.
        if (auto mapped = layerMap.find(copy->getLayerId()); mapped != layerMap.end())
            copy->getData().setLayerId(mapped->second);
        GetStorage()->saveObject(copy, false);
        copies.push_back(copy);
    }
    // Uses the state read before the first save. Boxes that were already stale cannot be extended
    // and stay marked for a full measurement.
    if (boxesCurrent)
        GetStorage()->extendBoundingBoxes(copies);
    else
        GetStorage()->invalidateBoundingBoxes();
}

bool CVGPGraphic::ImportFile(
    const std::string& path, const std::string& fontName, RFileImporter::Refusal* refusal)
{
    // Cleared before the search, so that returning without an importer does not leave an old
    // reason in the caller's variable.
    if (refusal)
        *refusal = RFileImporter::Refusal::None;
    auto importer = RImporterFactoryList::FindImporter(path, ".dxf", this);
    if (!importer)
        return false;
    const bool imported = importer->ImportFile(path, "R12", fontName);
    // Done even after a failed import, since entities may have been added before the failure.
    GetStorage()->invalidateBoundingBoxes();
    if (refusal)
        *refusal = importer->GetRefusal();
    return imported;
}

bool CVGPGraphic::ExportFile(const std::string& path, std::string* refusal)
{
    auto exporter = RExporterFactoryList::FindExporter(path, ".dxf", this);
    if (!exporter)
        return false;
    const bool written = exporter->ExportFile(path, "", true);
    // Read after writing and also on success, so once an exporter is found the caller's earlier
    // text is replaced.
    if (refusal)
        *refusal = exporter->GetRefusal();
    return written;
}
