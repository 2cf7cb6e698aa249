#ifndef KVX_CAD_GRAPHIC_CVGPGRAPHIC_H
#define KVX_CAD_GRAPHIC_CVGPGRAPHIC_H

#include "cad/document/RDocument.h"
#include "cad/import_export/RFileImporter.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RTextEntity;

/// The drawing the rest of the system works with: a document on its own memory storage and
/// spatial index, with the operations drawings are built and edited by. New entities go into
/// the current block on the current layer, coloured by layer with lineweight 15; they are
/// not added to the spatial index.
///
/// Every edit made here marks the storage's cached boxes stale, so that the next
/// `GetBoundingBox` sees the drawing as it now is.
class CVGPGraphic : public RDocument {
public:
    /// The default content, current layer "0", current linetype "BYLAYER", lineweight 15.
    CVGPGraphic();
    ~CVGPGraphic() override;

    /// A line from `start` to `end` with the by-layer linetype; true when stored.
    bool AddLine(const RVector& start, const RVector& end);
    /// A circle about (x, y, 0) in the current linetype; true when stored.
    bool AddCircle(double x, double y, double radius);
    /// A multi-line text at `position`, its characters escaped by `EscapeTextForCad`. A
    /// `width` of 0 means no wrapping; a negative `lineSpacingFactor` keeps the default 1.0.
    /// Null when the text could not be stored.
    std::shared_ptr<RTextEntity> AddText(std::u16string_view text, const RVector& position,
        double height, double width, const std::string& fontName, double lineSpacingFactor);
    /// A new layer of that name (no check for an existing one), white, in the current
    /// linetype and lineweight; its id, or `RObject::InvalidId` when it could not be stored.
    int AddLayer(const std::string& name);
    /// Makes the layer of that name current, adding it when there is none.
    void SetCurrentLayerByName(const std::string& name);

    // The whole-drawing transformations work on every entity of the current block.
    /// Saves the entities that moved.
    void MoveAll(const RVector& offset);
    void ScaleAll(double factor, const RVector& centre);
    /// Mirrors across the line through the two points; nothing when they are 1e-6 or less
    /// apart.
    void MirrorAll(const RVector& axisPoint1, const RVector& axisPoint2);

    /// Nothing when no layer bears exactly that name.
    void SetLayerFrozen(const std::string& name, bool frozen);
    void ToggleLayerFrozen(const std::string& name);
    /// Inverts the frozen flag of every layer whose name begins with `prefix` (an empty prefix
    /// matches every layer).
    void ToggleLayersFrozenByPrefix(const std::string& prefix);
    /// The union of the boxes of the layer's entities in the current block; invalid without.
    RBoundingBox GetLayerBoundingBox(int layerId) const;
    /// Deletes the entities of the current block on the layer of that name; the layer stays.
    void DeleteLayerEntities(const std::string& layerName);
    /// Deletes the entities of the current block whose layer name begins with `prefix` (an
    /// empty prefix matches every entity).
    void DeleteEntitiesByLayerPrefix(const std::string& prefix);
    /// Deletes the entities of the current block for which `doomed` holds.
    void DeleteEntitiesWhere(const std::function<bool(const REntity&)>& doomed);
    /// Copies the linetype scale and the dimension variables of `source` into this drawing.
    void CopyDimensionSettings(const RDocument& source);
    /// Copies the layers and the current block's entities of `source`, leaving out those on
    /// layers whose name begins with a non-empty `prefix`. A layer whose name this drawing
    /// already has is not copied: its entities go onto this drawing's layer. Copied layers
    /// and entities get new ids and handles here.
    void MergeDrawing(const RDocument& source, const std::string& prefix);

    /// Spreads stacked dimension lines by the drawing's scale: every rotated dimension of the
    /// current block on the layer `prefix` + "1" moves its dimension line by (1 - `factor`)
    /// × 2.5 away from its measured points (towards them when negative), one on `prefix` +
    /// "2" by twice that. Dimensions on other layers stay.
    void PlaceDimensionLevels(const std::string& prefix, double factor);
    /// Gives every horizontal rotated dimension (rotation below 1e-5 in size) of the current
    /// block on the layer named exactly `layerName` the label text `number`.
    void LabelHorizontalDimensions(const std::string& layerName, int number);

    /// Adds the content of the file to this drawing through the registered importers;
    /// `fontName` becomes the font of the texts read. False when no importer takes the file
    /// or reading fails; then `refusal`, when given, says why the importer refused the
    /// drawing (None when it did not).
    bool ImportFile(const std::string& path, const std::string& fontName,
        RFileImporter::Refusal* refusal = nullptr);
    /// Writes the drawing through the registered exporters, the drawing taking the file's
    /// name. False when no exporter takes the file or writing fails; then `refusal`, when
    /// given, says what of the drawing the exporter refused to write (empty when nothing).
    bool ExportFile(const std::string& path, std::string* refusal = nullptr);

private:
    /// Stores a new entity and marks the cached boxes stale; true when stored.
    bool saveNewEntity(const std::shared_ptr<REntity>& entity);
    void setLayerFrozenFlag(const std::string& name, bool invert, bool frozen);
    /// Calls `change` with the data of every rotated dimension of the current block, in
    /// ascending id order, then marks the cached boxes stale.
    template <typename Change> void changeRotatedDimensions(const Change& change);
};

#endif
