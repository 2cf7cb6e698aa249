#ifndef KVX_CAD_LINETYPES_RLINETYPELIST_H
#define KVX_CAD_LINETYPES_RLINETYPELIST_H

#include "cad/linetypes/RResourceList.h"

/// One of the two process-wide linetype lists: `RMetricLinetypeList` and
/// `RImperialLinetypeList`. The CAD core's start-up fills each once, the metric list first, on
/// the UI thread before any worker starts; afterwards they are only read.
template <bool Metric> class RLinetypeList {
public:
    /// Fills the list from its folder beside the program (`InitLinetypeList`).
    static void Init() { InitLinetypeList(Metric, list()); }
    /// The list; empty until `Init`.
    static const RResourceList& Instance() { return list(); }

private:
    static RResourceList& list()
    {
        static RResourceList patterns;
        return patterns;
    }
};

using RMetricLinetypeList = RLinetypeList<true>;
using RImperialLinetypeList = RLinetypeList<false>;

#endif
