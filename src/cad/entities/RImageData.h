#ifndef KVX_CAD_ENTITIES_RIMAGEDATA_H
#define KVX_CAD_ENTITIES_RIMAGEDATA_H

#include "cad/document/REntityData.h"
#include "cad/entities/RImageSize.h"
#include "cad/shapes/RLine.h"

#include <string>
#include <vector>

/// The data of an image placed in a drawing: the image file's name, the insertion point (the
/// corner of the first pixel), the steps of one pixel along the image's width (u) and height
/// (v), and three values kept for the drawing file. No pixel is decoded: the outline, a
/// rectangle of the file's pixel size mapped through u and v, serves the box, grips,
/// distance and intersections. The size is read from the file's header whenever the outline
/// is needed, so the file's current header decides.
///
/// The file is looked for under its stored name, then (by its name relative to those, the
/// file name alone for an absolute one) in the folder of the document's file and in the
/// program folder; backslashes count as '/', letter case is ignored. A file found in one of
/// those folders replaces the stored name by its path. A file that exists but cannot be
/// measured is reported as a failed check and leaves the size as it was.
class RImageData : public REntityData {
public:
    /// No document; the file is not looked at and the size is 0 × 0.
    RImageData(const std::string& fileName, const RVector& insertionPoint, const RVector& u,
        const RVector& v, int brightness, int contrast, int fade);
    /// A copy of `other` (see `assign`) in `document`, which gives it its by-layer linetype.
    RImageData(RDocument* document, const RImageData& other);
    RImageData(const RImageData& other);
    RImageData& operator=(const RImageData& other) { return assign(other); }

    /// Refreshes `other`'s size from its file (which may rewrite its file name), then copies
    /// every field.
    RImageData& assign(const RImageData& other);
    /// Looks the file up and reads its size (see the class).
    void refreshImage() const;
    /// The size after `refreshImage`.
    RImageSize getImageSize() const;
    /// The image's width in drawing units: pixels × the x-y length of u.
    double getWidth() const;
    /// The image's height in drawing units: pixels × the x-y length of v.
    double getHeight() const;
    /// The outline, from the first pixel's corner along the width, up the height, back and
    /// down: a rectangle of |u|·width by |v|·height turned to u's direction, flipped when v
    /// turns clockwise from u.
    std::vector<RLine> getEdges() const;

    std::string getFileName() const { return m_fileName; }
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    RVector getInsertionPoint() const { return m_insertionPoint; }
    RVector getU() const { return m_u; }
    RVector getV() const { return m_v; }
    int getBrightness() const { return m_brightness; }
    int getContrast() const { return m_contrast; }
    int getFade() const { return m_fade; }

    /// The union of the outline's edges.
    RBoundingBox getBoundingBox(bool entityBoxFlag) const override;
    /// The outline's corners, in edge order.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The insertion point.
    RVector getPointOnEntity() const override;
    /// The shortest distance to an edge of the outline; 1e300 when no edge gives one.
    double getDistanceTo(const RVector& point, bool limited, double range, bool option,
        double maxDistance) const override;
    /// Whether an edge of the outline intersects `shape` within both extents.
    bool intersectsWith(const RShape& shape) const override;
    /// False: an image's grips cannot be moved.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    bool move(const RVector& offset) override;
    /// The insertion point turns about `centre`; u and v turn by `angle`.
    bool rotate(double angle, const RVector& centre) override;
    using REntityData::scale;
    /// The insertion point is scaled about `centre`; u and v by the factors.
    bool scale(const RVector& factors, const RVector& centre) override;
    using REntityData::mirror;
    /// The insertion point is mirrored across `axis`; u and v across the parallel axis
    /// through the origin.
    bool mirror(const RLine& axis) override;

private:
    /// Reads the size of the file found at `path`; a failed read is reported.
    void loadFound(const std::string& path) const;

    mutable std::string m_fileName;
    RVector m_insertionPoint;
    RVector m_u;
    RVector m_v;
    int m_brightness;
    int m_contrast;
    int m_fade;
    mutable RImageSize m_image;
};

#endif
