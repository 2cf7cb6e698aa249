#ifndef KVX_CAD_DOCUMENT_RBLOCK_H
#define KVX_CAD_DOCUMENT_RBLOCK_H

#include "cad/document/RObject.h"
#include "cad/shapes/RVector.h"

#include <string>

/// A block of a drawing: a named group of entities (the model space is the block
/// "*Model_Space") with the base point that block references map onto their insertion
/// point. The name loses trailing white space on construction and keeps leading white space.
/// References to a frozen block are not shown.
class RBlock : public RObject {
public:
    RBlock(RDocument* document, const std::string& name, const RVector& origin);

    std::unique_ptr<RObject> clone() const override;
    bool isSelected() const override { return false; }

    std::string getName() const { return m_name; }
    bool isFrozen() const { return m_frozen; }
    void setFrozen(bool frozen) { m_frozen = frozen; }
    RVector getOrigin() const { return m_origin; }
    void setOrigin(const RVector& origin) { m_origin = origin; }

private:
    std::string m_name;
    bool m_frozen = false;
    RVector m_origin;
};

#endif
