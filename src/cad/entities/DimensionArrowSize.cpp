/*
 * Looks up a document's dimension arrow size and falls back to 2.5, so callers need not check for
 * null.
 */
#include "cad/entities/DimensionArrowSize.h"

#include "cad/document/RDocument.h"
#include "cad/document/RHeaderVariable.h"

double dimensionArrowSize(const RDocument* document)
{
    constexpr double defaultSize = 2.5;
    if (document == nullptr)
        return defaultSize;
    return document->GetKnownVariable(RHeaderVariable::DIMASZ, RVariant(defaultSize)).AsDouble();
}
