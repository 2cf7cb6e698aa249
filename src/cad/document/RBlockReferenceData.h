#ifndef KVX_CAD_DOCUMENT_RBLOCKREFERENCEDATA_H
#define KVX_CAD_DOCUMENT_RBLOCKREFERENCEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RVector.h"

#include <string>

/// The data of a block reference: the block it shows (-1 when none), the insertion point on
/// which the block's origin lands, the scale factors (a negative y scale mirrors) and the
/// counter-clockwise rotation. It has no shape part.
class RBlockReferenceData : public REntityData {
public:
    /// A reference without a document.
    RBlockReferenceData(
        int targetBlockId, const RVector& position, const RVector& scaleFactors, double rotation);
    /// A copy of `other` placed in `document`.
    RBlockReferenceData(RDocument* document, const RBlockReferenceData& other);

    /// The insertion point alone.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Moves the insertion point when `referencePoint` lies within 1e-9 of it; updates in any
    /// case.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;

    int getTargetBlockId() const { return m_targetBlockId; }
    void setTargetBlockId(int blockId) { m_targetBlockId = blockId; }
    /// The name of the target block; empty without a document.
    std::string getTargetBlockName() const;
    RVector getPosition() const { return m_position; }
    void setPosition(const RVector& position) { m_position = position; }
    RVector getScaleFactors() const { return m_scaleFactors; }
    void setScaleFactors(const RVector& factors) { m_scaleFactors = factors; }
    double getRotation() const { return m_rotation; }
    void setRotation(double rotation) { m_rotation = rotation; }

private:
    int m_targetBlockId = RObject::InvalidId;
    RVector m_position;
    RVector m_scaleFactors;
    double m_rotation = 0;
};

#endif
