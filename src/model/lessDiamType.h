#ifndef KVX_MODEL_LESSDIAMTYPE_H
#define KVX_MODEL_LESSDIAMTYPE_H

class CJBSTransitCablesPipes;

/// Orders groups of a transit's cables by their first cable: pipes before cables, and within
/// one kind the larger diameter first (by more than 1e-6). An empty or null group counts as
/// a cable of diameter 0.
struct lessDiamType {
    bool operator()(
        const CJBSTransitCablesPipes* first, const CJBSTransitCablesPipes* second) const;
};

#endif
