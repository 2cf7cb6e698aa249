#ifndef KVX_CAD_ENTITIES_RDIMENSIONDATA_H
#define KVX_CAD_ENTITIES_RDIMENSIONDATA_H

#include "cad/document/REntityData.h"
#include "cad/entities/RTextData.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"

#include <limits>
#include <string>
#include <vector>

/// The data every dimension kind shares: the definition point (whose meaning depends on the
/// kind), the label with its text, tolerances and placement, and the geometry derived from
/// them. Sizes and number formats come from the document's dimension variables (DIMSCALE,
/// DIMASZ, DIMEXE, DIMEXO, DIMGAP, DIMTXT, DIMBLK, DIMTSZ and the format variables), or from
/// their defaults without a document.
///
/// The layout is lazy: every change calls `update`, which marks the data dirty; the derived
/// geometry (the label as laid-out text, the cached box and, for the kinds that cache them,
/// the shapes) is rebuilt on the next request. Those requests are const and write the
/// derived fields: one dimension must not be used from two threads at once.
///
/// The label is multi-line text: "<>" in the user's text stands for the measured value, a
/// text of "." shows no label, and tolerances are stacked as "\A1;" … "\S" upper "^" lower
/// ";". The text layout draws those codes as they stand.
class RDimensionData : public REntityData {
public:
    /// The common attributes for `document`, every field at its default.
    explicit RDimensionData(RDocument* document);
    /// A dimension without a document, as the DXF importer builds it: the given values, the
    /// text position automatic, no tolerances, linear factor 1.
    RDimensionData(const RVector& definitionPoint, const RVector& textPosition,
        int verticalAlignment, int horizontalAlignment, int lineSpacingStyle,
        double lineSpacingFactor, const std::string& text, const std::string& fontName,
        double textRotation);
    /// Copies every field, the cached ones included; the cached shapes are shared.
    RDimensionData(const RDimensionData&) = default;
    RDimensionData& operator=(const RDimensionData&) = default;

    /// The cached shapes, rebuilt by `updateShapes` while the data is dirty, as a new list of
    /// the same shape objects; both arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    /// The box of the shapes and the label, cached until the next change.
    RBoundingBox getBoundingBox(bool entityBoxFlag) const override;
    /// The definition point, then the side text position when valid, else the text position.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The smaller of the distances to the shapes and to the label.
    double getDistanceTo(const RVector& point, bool limited, double range, bool option,
        double maxDistance) const override;
    /// Whether a shape or the label meets `shape`.
    bool intersectsWith(const RShape& shape) const override;
    /// Dragging the definition point makes the text position automatic; dragging the label
    /// (from the side text position when there is one) places it by hand.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    using REntityData::mirror;
    using REntityData::scale;
    // The transformations act on the definition point, the text position, the side text
    // position and every point a kind adds.
    bool move(const RVector& offset) override;
    /// Also turns the text rotation by `angle`.
    bool rotate(double angle, const RVector& centre) override;
    bool scale(const RVector& factors, const RVector& centre) override;
    /// The text rotation stays.
    bool mirror(const RLine& axis) override;
    /// Marks the data dirty, the label for a new layout and the cached box invalid.
    void update() override;

    /// The definition point and every point a kind adds are valid.
    virtual bool isValid() const;
    virtual void setDefinitionPoint(const RVector& point);
    /// The arrow at `point` pointing along `angle`: an architectural tick when the style asks
    /// for one, else a filled arrow head.
    virtual RShapeList getArrow(const RVector& point, double angle) const;
    /// Builds the label, turns it by the text angle and moves it to its place.
    virtual void updateTextData() const;
    /// The label; with `display` the measured value stands in it, without it the value part
    /// stays "<>" (the form the DXF file keeps).
    virtual std::string getLabelText(bool display) const;
    /// What the kind measures; 0 here.
    virtual double getMeasuredValue() const;
    /// The measured value as the label shows it; empty here.
    virtual std::string getMeasuredValueText() const;
    /// Rebuilds the cached shapes of the kinds that cache them; nothing here.
    virtual void updateShapes() const;

    // The style values, multiplied by the dimension scale.
    double GetDimensionScale() const;
    double GetArrowSize() const;
    double GetExtensionLineExtension() const;
    double GetExtensionLineOffset() const;
    double GetDimensionGap() const;
    double GetTextHeight() const;
    /// Ticks instead of arrow heads: DIMBLK "archtick" (trimmed, any case), or DIMTSZ above
    /// 1e-9; false without a document.
    bool UsesArchitecturalTick() const;

    /// A length in the document's dimension format; "%.2f" without a document.
    std::string FormatLength(double value) const;
    /// An angle in radians in the document's dimension angle format; "%.2f" of the radians
    /// without a document.
    std::string FormatAngle(double angle) const;
    /// Records the distance of the points as the dimension line length; true when 2.5 arrow
    /// sizes exceed it, so that the arrows go outside.
    bool HasArrowsOutside(const RVector& point1, const RVector& point2) const;
    /// The dimension line from `point1` to `point2` and the asked-for arrows at its ends:
    /// pointing outwards, or from outside on a line lengthened by two arrow sizes at each end
    /// when the line is short. Sets the text angle so that the label reads from left to right
    /// and, while automatic, puts the text position beside the middle of the line.
    RShapeList GetDimensionLineShapes(
        const RVector& point1, const RVector& point2, bool arrow1, bool arrow2) const;
    /// Makes the label text data afresh at the origin, unturned, in the document's dimension
    /// font ("Standard" without one), and marks the data dirty. Characters of the label
    /// beyond ASCII become "\U+hhhh" escapes, which the stroke fonts key.
    void BuildTextData() const;
    /// The label as laid-out text, rebuilt first when the data is dirty or the text needs a
    /// new layout.
    const RTextData& GetTextData() const;
    /// Places the label of a radial or diametric dimension beyond `chordPoint` on the line
    /// from the definition point, readable and above the line; answers the length the line
    /// needs to reach under the label.
    double PlaceRadialText(const RVector& chordPoint) const;

    /// `on` places the label by hand; false makes its position automatic.
    void SetCustomTextPosition(bool on) { m_autoTextPosition = !on; }
    bool HasCustomTextPosition() const { return !m_autoTextPosition; }
    /// Marks the shapes for a rebuild (true) or as built (false), leaving the rest alone.
    void setDirty(bool dirty) const { m_dirty = dirty; }
    bool isDirty() const { return m_dirty; }

    RVector getDefinitionPoint() const { return m_definitionPoint; }
    RVector getTextPosition() const { return m_textPosition; }
    void setTextPosition(const RVector& position);
    RVector getSideTextPosition() const { return m_sideTextPosition; }
    int getVerticalAlignment() const { return m_verticalAlignment; }
    int getHorizontalAlignment() const { return m_horizontalAlignment; }
    int getLineSpacingStyle() const { return m_lineSpacingStyle; }
    double getLineSpacingFactor() const { return m_lineSpacingFactor; }
    std::string getText() const { return m_text; }
    void setText(const std::string& text);
    std::string getUpperTolerance() const { return m_upperTolerance; }
    void setUpperTolerance(const std::string& tolerance);
    std::string getLowerTolerance() const { return m_lowerTolerance; }
    void setLowerTolerance(const std::string& tolerance);
    /// The font named in the file; the label takes the document's dimension font.
    std::string getFontName() const { return m_fontName; }
    /// NaN until the first layout.
    double getTextAngle() const { return m_textAngle; }
    double getTextRotation() const { return m_textRotation; }
    double getLinearFactor() const { return m_linearFactor; }
    void setLinearFactor(double factor);
    /// The length of the last dimension line laid out; NaN for ordinate dimensions.
    double getDimensionLineLength() const { return m_dimensionLineLength; }

protected:
    /// The points a kind adds to the definition point, transformed with it.
    virtual std::vector<RVector*> addedPoints();
    /// Copies of the added points.
    std::vector<RVector> addedPointValues() const;
    /// The label's glyph shapes, refreshed first when needed.
    RShapeList labelShapes() const;
    /// `updateTextData`; `besideShortLine` first moves an automatic label beyond the end of a
    /// dimension line shorter than the label (the side text position).
    void layOutLabel(bool besideShortLine) const;
    /// The entity-data stretch (nothing moves), then every added point inside `area` moves
    /// by `offset`; true.
    bool stretchAddedPoints(const RPolyline& area, const RVector& offset);
    /// The side text position when valid, else the text position.
    RVector labelPoint() const;
    /// The value text of the kinds that measure a length: `FormatLength` of the measured
    /// value times the linear factor.
    std::string measuredLengthText() const;

    // The aligned kind rewrites the definition point as it lays out; the layout writes the
    // label, its placement and the cached shapes.
    mutable RVector m_definitionPoint = RVector::Null;
    mutable RVector m_textPosition;
    mutable RVector m_sideTextPosition;
    mutable double m_textAngle = std::numeric_limits<double>::quiet_NaN();
    mutable double m_dimensionLineLength = 0;
    mutable bool m_autoTextPosition = true;
    mutable RShapeList m_shapes;
    mutable RTextData m_textData { nullptr };

private:
    /// A dimension variable as a double; `defaultValue` without a document or value.
    double styleValue(int key, double defaultValue) const;
    /// Applies `transform` to the definition point, the two text positions and the added
    /// points, then `update`.
    template <typename Transform> bool transformPoints(const Transform& transform);

    double m_textRotation = 0;
    double m_linearFactor = 1.0;
    int m_verticalAlignment = 1;
    int m_horizontalAlignment = 4;
    int m_lineSpacingStyle = 2;
    double m_lineSpacingFactor = 1.0;
    std::string m_text;
    std::string m_upperTolerance;
    std::string m_lowerTolerance;
    std::string m_fontName;
    mutable bool m_dirty = true;
    mutable bool m_askingShapes = false;
    mutable RBoundingBox m_boundingBox;
};

#endif
