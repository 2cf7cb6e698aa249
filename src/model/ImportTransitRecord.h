#ifndef KVX_MODEL_IMPORTTRANSITRECORD_H
#define KVX_MODEL_IMPORTTRANSITRECORD_H

#include "model/CExcelCable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

/// A transit in the bookkeeping of an import: an entry of a cable's route, a transit that
/// an import added or changed, or a transit removed from the project.
struct ImportTransitRecord {
    QString name;
    bool isAdded = false;
    bool isChanged = false;
    /// The last entry of its list (the last transit of a cable's route).
    bool isLast = false;
    /// Cable counters of the import summaries, printed in this order.
    std::array<std::int32_t, 6> counters {};
    /// The transit's changed cables.
    std::vector<CExcelCable> cables;
};

#endif
