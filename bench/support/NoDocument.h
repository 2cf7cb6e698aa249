#ifndef KVX_BENCH_NODOCUMENT_H
#define KVX_BENCH_NODOCUMENT_H

#include "design/auto/AutoDesignHost.h"

/// The auto-design's host when no document shows the project: nothing to refresh or show.
class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

#endif
