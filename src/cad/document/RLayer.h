#ifndef KVX_CAD_DOCUMENT_RLAYER_H
#define KVX_CAD_DOCUMENT_RLAYER_H

#include "cad/document/RObject.h"
#include "cad/variant/RColor.h"

#include <string>

/// A layer of a drawing: its name (trimmed at both ends on construction), the frozen flag
/// (its entities are not shown), the locked flag (its entities cannot be edited), and the
/// colour, linetype and lineweight that by-layer entities take.
class RLayer : public RObject {
public:
    RLayer(RDocument* document, const std::string& name, bool frozen, bool locked,
        const RColor& color, int linetypeId, int lineweight);

    std::unique_ptr<RObject> clone() const override;
    bool isSelected() const override { return false; }

    std::string getName() const { return m_name; }
    bool isFrozen() const { return m_frozen; }
    void setFrozen(bool frozen) { m_frozen = frozen; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    RColor getColor() const { return m_color; }
    void setColor(const RColor& color) { m_color = color; }
    int getLinetypeId() const { return m_linetypeId; }
    void setLinetypeId(int linetypeId) { m_linetypeId = linetypeId; }
    /// In 1/100 mm, with the entity codes (-1 by layer, -2 by block, -3 and -4 default).
    int getLineweight() const { return m_lineweight; }
    void setLineweight(int lineweight) { m_lineweight = lineweight; }

private:
    std::string m_name;
    bool m_frozen = false;
    bool m_locked = false;
    RColor m_color;
    int m_linetypeId = InvalidId;
    int m_lineweight = 0;
};

#endif
