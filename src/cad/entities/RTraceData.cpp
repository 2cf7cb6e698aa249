/*
 * Leaves storing the four corners and binding a copy to a document to `RSolidData`.
 */
#include "cad/entities/RTraceData.h"

RTraceData::RTraceData(const RVector& first, const RVector& second, const RVector& third,
    const RVector& fourth)
    : RSolidData(first, second, third, fourth)
{
}

RTraceData::RTraceData(RDocument* document, const RTraceData& other)
    : RSolidData(document, other)
{
}
