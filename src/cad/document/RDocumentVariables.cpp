/*
 * Keeps header variables in a map by integer key, while a few keys are answered specially on
 * reading: from a field, from a constant or from another key.
 */
#include "cad/document/RDocumentVariables.h"

#include "cad/document/RHeaderVariable.h"

RDocumentVariables::RDocumentVariables(RDocument* document, int id)
    : RObject(document, id)
{
}

std::unique_ptr<RObject> RDocumentVariables::clone() const
{
    return std::make_unique<RDocumentVariables>(*this);
}

bool RDocumentVariables::hasKnownVariable(int key) const
{
    return m_knownVariables.count(key) != 0;
}

RVariant RDocumentVariables::getKnownVariable(int key) const
{
    if (key == RHeaderVariable::INSUNITS)
        return RVariant(m_unit);
    if (key == RHeaderVariable::DWGCODEPAGE)
        return RVariant("UTF8");
    const auto stored = m_knownVariables.find(key);
    if (stored == m_knownVariables.end())
        return RVariant();
    if (key == RHeaderVariable::DIMADEC && stored->second.AsInt() == -1)
        return getKnownVariable(RHeaderVariable::DIMDEC);
    return stored->second;
}

void RDocumentVariables::setKnownVariable(int key, const RVariant& value)
{
    if (key == RHeaderVariable::INSUNITS)
        m_unit = value.AsInt();
    // INSUNITS goes into the map as well, so hasKnownVariable finds it, but reads take m_unit:
    // after storing 6, setUnit(4) makes it read 4.
    m_knownVariables.insert_or_assign(key, value);
}
