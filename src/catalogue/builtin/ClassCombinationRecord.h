#ifndef KVX_CATALOGUE_BUILTIN_CLASSCOMBINATIONRECORD_H
#define KVX_CATALOGUE_BUILTIN_CLASSCOMBINATIONRECORD_H

#include <cstdint>

/// An allowed pair of a main and a secondary frame class (positions in `ClassCatalogue`);
/// the secondary is -1 when there is none. Its written-back id is the `ClassCombinationId`.
struct ClassCombinationRecord {
    std::int32_t MainClassIndex;
    std::int32_t SecondaryClassIndex;
};

#endif
