/*
 * Builds a drawing layer from its given properties and copies it.
 */
#include "cad/document/RLayer.h"

#include "cad/variant/RTrim.h"

RLayer::RLayer(RDocument* document, const std::string& name, bool frozen, bool locked,
    const RColor& color, int linetypeId, int lineweight)
    : RObject(document)
    , m_name(name)
    , m_frozen(frozen)
    , m_locked(locked)
    , m_color(color)
    , m_linetypeId(linetypeId)
    , m_lineweight(lineweight)
{
    // RMemoryStorage matches layer names exactly, so outer blanks would make a separate layer.
    trim(m_name);
}

std::unique_ptr<RObject> RLayer::clone() const
{
    return std::make_unique<RLayer>(*this);
}
