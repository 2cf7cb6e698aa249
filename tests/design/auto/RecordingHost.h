#ifndef KVX_TESTS_DESIGN_AUTO_RECORDINGHOST_H
#define KVX_TESTS_DESIGN_AUTO_RECORDINGHOST_H

#include "design/auto/AutoDesignHost.h"

#include <mutex>
#include <vector>

/// Records what the document would be told; its calls may come from the worker.
class RecordingHost : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool modified, CJBSObject* object) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (modified)
            modifiedObjects.push_back(object);
    }
    void ShowPackingPlanNode(bool) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++packingPlanNodes;
    }

    std::vector<CJBSObject*> modifiedObjects;
    int packingPlanNodes = 0;

private:
    std::mutex m_mutex;
};

#endif
