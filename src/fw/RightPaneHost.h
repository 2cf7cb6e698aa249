#ifndef KVX_FW_RIGHTPANEHOST_H
#define KVX_FW_RIGHTPANEHOST_H

class CJBSObject;

/// What the project tree asks of the splitter above it: show the page of a node. The main
/// splitter of a project window implements it as its second base; the tree finds it with
/// dynamic_cast.
class RightPaneHost {
public:
    virtual ~RightPaneHost() = default;

    /// Shows page `page` for `object` (may be null) in the right pane; the page shown so far
    /// first writes itself into its object when `storeOld` is set.
    virtual void SwitchRightPane(int page, bool storeOld, CJBSObject* object) = 0;
    /// Before the model changes under it: the page ends what the pointer was doing (a
    /// placement on the packing plan) and writes its values into its object.
    virtual void StoreFormToModel() = 0;
    /// Has the page print itself, respectively show its print preview.
    virtual void PrintView() = 0;
    virtual void PrintPreviewView() = 0;
};

#endif
