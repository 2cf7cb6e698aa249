/*
 * Strips trailing white space from the stored name; a clone keeps name, origin and frozen flag.
 */
#include "cad/document/RBlock.h"

#include "cad/variant/RTrim.h"

RBlock::RBlock(RDocument* document, const std::string& name, const RVector& origin)
    : RObject(document)
    , m_name(name)
    , m_origin(origin)
{
    trimEnd(m_name);
}

std::unique_ptr<RObject> RBlock::clone() const
{
    return std::make_unique<RBlock>(*this);
}
