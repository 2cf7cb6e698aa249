#ifndef KVX_APP_DOCUMENTAUTODESIGNHOST_H
#define KVX_APP_DOCUMENTAUTODESIGNHOST_H

#include "design/auto/AutoDesignHost.h"

class CDRNDoc;

/// The project document as auto-design's host; calls from a worker reach the tree on the
/// UI thread.
class DocumentAutoDesignHost : public AutoDesignHost {
public:
    /// `document` is not owned and outlives this object.
    explicit DocumentAutoDesignHost(CDRNDoc& document);

    void SetModifiedAndRefresh(bool modified, CJBSObject* object) override;
    void ShowPackingPlanNode(bool show) override;

private:
    CDRNDoc& m_document;
};

#endif
