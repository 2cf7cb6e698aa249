#ifndef KVX_CAD_ENTITIES_RTEXTDATA_H
#define KVX_CAD_ENTITIES_RTEXTDATA_H

#include "cad/entities/RTextBasedData.h"

/// The data of a text entity: a text-based data with nothing of its own.
class RTextData : public RTextBasedData {
public:
    using RTextBasedData::RTextBasedData;
};

#endif
