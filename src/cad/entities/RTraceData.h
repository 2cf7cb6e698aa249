#ifndef KVX_CAD_ENTITIES_RTRACEDATA_H
#define KVX_CAD_ENTITIES_RTRACEDATA_H

#include "cad/entities/RSolidData.h"

/// The data of a trace: a solid that always has four corners.
class RTraceData : public RSolidData {
public:
    RTraceData(const RVector& first, const RVector& second, const RVector& third,
        const RVector& fourth);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RTraceData(RDocument* document, const RTraceData& other);
};

#endif
