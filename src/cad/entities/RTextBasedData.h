#ifndef KVX_CAD_ENTITIES_RTEXTBASEDDATA_H
#define KVX_CAD_ENTITIES_RTEXTBASEDDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RShapeContainer.h"
#include "cad/shapes/RVector.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

/// The data of every text-like entity: the text with its placement and style, and the lines
/// and arcs it lays out to in a stroke font (`RFontRegistry`).
///
/// The text is a sequence of bytes; a backslash starts an escape:
///
///     \P          line break
///     \~          a space between words
///     \U+hhhh     the glyph keyed by the four hex digits in upper case ("+" optional);
///                 "0020" is a space between words
///     \<other>    both bytes are skipped
///
/// A space separates words; every other byte is the glyph keyed by that byte.
///
/// The layout runs lazily: a change through `setText`, `update` or a transformation marks
/// the data dirty and the next request for the shapes lays the text out again. One text data
/// must not be used from two threads at once, since the getters lay it out.
class RTextBasedData : public REntityData {
public:
    enum VerticalAlignment { VAlignTop = 0, VAlignMiddle = 1, VAlignBase = 2, VAlignBottom = 3 };
    enum HorizontalAlignment { HAlignLeft = 0, HAlignCenter = 1, HAlignRight = 2 };

    /// Default fields: empty text at (0, 0, 0), height and width 0, top-left aligned, font
    /// "standard".
    explicit RTextBasedData(RDocument* document);
    /// A copy of `other`, glyph shapes shared, placed in `document`; with a document the
    /// linetype becomes the document's by-layer linetype.
    RTextBasedData(RDocument* document, const RTextBasedData& other);
    /// A text without a document, dirty.
    RTextBasedData(const RVector& position, const RVector& alignmentPoint, double height,
        double width, int verticalAlignment, int horizontalAlignment, int drawingDirection,
        int lineSpacingStyle, double lineSpacingFactor, const std::string& text,
        const std::string& fontName, bool bold, bool italic, double angle, bool simple,
        bool underlined);
    RTextBasedData(const RTextBasedData&) = default;
    RTextBasedData& operator=(const RTextBasedData&) = default;

    /// Lays the text out when dirty and answers the laid-out shapes themselves (shared with
    /// the data and its copies); both arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    /// The union of the laid-out shapes' boxes, worked out once per layout.
    RBoundingBox getBoundingBox(bool entityBoxFlag) const override;
    /// The alignment point alone.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// (0, 0, 0).
    RVector getPointOnEntity() const override;
    /// None: a text has no end, middle or distance points.
    std::vector<RVector> getEndPoints(const RBoundingBox& queryBox) const override;
    std::vector<RVector> getMiddlePoints(const RBoundingBox& queryBox) const override;
    std::vector<RVector> getPointsAtDistanceFromEnds(
        double distance, int from, const RBoundingBox& queryBox) const override;
    /// The invalid vector.
    RVector getClosestPointOnEntity(const RVector& point, double range, bool limited) const override;
    /// False: nothing snaps to or cuts a text.
    bool intersectsWith(const RShape& shape) const override;
    /// Moves the position and the alignment point, each when `referencePoint` lies within
    /// 1e-9 of it in x, y and z; true when either moved.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    using REntityData::mirror;
    using REntityData::scale;
    // The transformations move the position and the alignment point and mark the data dirty.
    bool move(const RVector& offset) override;
    /// Also adds `angle` to the text angle, folded into [0, 2π); a text angle in degrees is
    /// turned into radians first.
    bool rotate(double angle, const RVector& centre) override;
    /// Also multiplies the width and the height by the x factor.
    bool scale(const RVector& factors, const RVector& centre) override;
    /// Also mirrors the text direction, then turns it by π when it would read backwards. A
    /// turned text swaps left and right alignment, any other swaps top and base.
    bool mirror(const RLine& axis) override;
    void update() override;

    /// An empty list.
    std::vector<RVector> getExtraPoints() const;
    std::string getText() const { return m_text; }
    /// The text as a multi-line DXF text holds it: "{\L" + text + "}" when underlined and
    /// not simple, otherwise the text.
    std::string getFormattedText() const;
    bool isDirty() const { return m_dirty; }
    /// Stores the text and marks the data dirty.
    void setText(const std::string& text);
    /// Lays the text out when dirty. Without a font of the text's name the text has no
    /// shapes and stays dirty.
    void layout() const;
    /// The number of lines laid out.
    int getLineCount() const;
    /// The width in drawing units of the laid-out lines before the text angle is applied:
    /// the width of their common box.
    double getLaidOutWidth() const;

    // The fields. Setting one does not mark the data dirty: call `update` afterwards when
    // the layout uses it.
    RVector getPosition() const { return m_position; }
    void setPosition(const RVector& position) { m_position = position; }
    RVector getAlignmentPoint() const { return m_alignmentPoint; }
    void setAlignmentPoint(const RVector& point) { m_alignmentPoint = point; }
    double getHeight() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    /// Words wrap to a new line at this width; 0 or less: no wrapping.
    double getWidth() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    int getVerticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(int alignment) { m_verticalAlignment = alignment; }
    int getHorizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(int alignment) { m_horizontalAlignment = alignment; }
    /// Kept for export; the layout does not use it.
    int getDrawingDirection() const { return m_drawingDirection; }
    void setDrawingDirection(int direction) { m_drawingDirection = direction; }
    /// Kept for export; the layout does not use it.
    int getLineSpacingStyle() const { return m_lineSpacingStyle; }
    void setLineSpacingStyle(int style) { m_lineSpacingStyle = style; }
    /// Replaced by the font's line spacing factor at every layout.
    double getLineSpacingFactor() const { return m_lineSpacingFactor; }
    void setLineSpacingFactor(double factor) { m_lineSpacingFactor = factor; }
    /// Lower-cased at every layout.
    std::string getFontName() const { return m_fontName; }
    void setFontName(const std::string& fontName) { m_fontName = fontName; }
    bool isBold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool isItalic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }
    /// Radians; a value of 2π or more is taken as degrees by the layout.
    double getAngle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    double getReservedFactor() const { return m_reservedFactor; }
    void setReservedFactor(double factor) { m_reservedFactor = factor; }
    /// A single-line text (true) or a multi-line one.
    bool isSimple() const { return m_simple; }
    void setSimple(bool simple) { m_simple = simple; }
    bool isUnderlined() const { return m_underlined; }
    void setUnderlined(bool underlined) { m_underlined = underlined; }

private:
    std::string m_text;
    RVector m_position = RVector::Null;
    RVector m_alignmentPoint = RVector::Null;
    double m_height = 0;
    double m_width = 0;
    int m_verticalAlignment = VAlignTop;
    int m_horizontalAlignment = HAlignLeft;
    int m_drawingDirection = 1;
    int m_lineSpacingStyle = 2;
    double m_reservedFactor = 1.0;
    bool m_bold = false;
    bool m_italic = false;
    double m_angle = 0;
    bool m_simple = false;
    bool m_underlined = false;
    // What the layout changes and fills from within the const getters.
    mutable double m_lineSpacingFactor = 1.0;
    mutable std::string m_fontName = "standard";
    mutable int m_lineCount = 0;
    mutable double m_laidOutWidth = std::numeric_limits<double>::quiet_NaN();
    mutable bool m_dirty = true;
    mutable RShapeContainer m_glyphShapes;
    /// The box of `m_glyphShapes`; worked out when asked for since the last layout.
    mutable std::optional<RBoundingBox> m_glyphBox;
};

#endif
