/*
 * Constructs a linetype around a copied dash pattern and clones it whole.
 */
#include "cad/document/RLinetype.h"

RLinetype::RLinetype(RDocument* document, const RDashPattern& pattern)
    : RObject(document)
    , m_pattern(pattern)
{
}

std::unique_ptr<RObject> RLinetype::clone() const
{
    return std::make_unique<RLinetype>(*this);
}
