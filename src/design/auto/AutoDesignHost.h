#ifndef KVX_DESIGN_AUTO_AUTODESIGNHOST_H
#define KVX_DESIGN_AUTO_AUTODESIGNHOST_H

class CJBSObject;

/// What auto-design needs of the document that shows the project. During a project run the
/// calls come from the worker thread, never while the model lock is held; the document
/// passes them to the UI thread.
class AutoDesignHost {
public:
    virtual ~AutoDesignHost() = default;

    /// Marks the document and `object` (the project or a transit) modified and lets the tree
    /// redraw its texts.
    virtual void SetModifiedAndRefresh(bool modified, CJBSObject* object) = 0;
    /// Shows the packing-plan node under the selected transit when `show`, else removes it.
    virtual void ShowPackingPlanNode(bool show) = 0;
};

#endif
