#ifndef KVX_APP_CDRNSPLITTERWND_H
#define KVX_APP_CDRNSPLITTERWND_H

#include "fw/CSplitterWnd.h"
#include "fw/RightPaneHost.h"

class CJBSObject;

/// The main splitter of a project window: the left column in pane (0, 0) and, in pane
/// (0, 1), the page of the node selected in the project tree. Pages once shown stay as
/// hidden children, each under the control id of its page type, and are shown again when
/// their page type comes back (import reports excepted).
class CDRNSplitterWnd : public fw::CSplitterWnd, public RightPaneHost {
    Q_OBJECT
public:
    CDRNSplitterWnd();

    /// Shows page `page` for `object` (may be null) in pane (0, 1). The page shown so far is
    /// first written into its object when `storeOld` is set, then made to forget it. Nothing
    /// changes when there is no page yet, it shows no project document, or the new page
    /// cannot be made.
    void SwitchRightPane(int page, bool storeOld, CJBSObject* object) override;
    /// Has the view in pane (0, 1) print itself, respectively show its print preview, once
    /// control is back in the event loop; nothing when there is no view.
    void PrintView() override;
    void PrintPreviewView() override;
    /// Ends the placement cursor of a packing-plan page, then has the page, when it is a
    /// form, write itself into its object.
    void StoreFormToModel() override;
    /// The view in pane (0, 1); null when there is none.
    fw::CView* GetRightPaneView() const;

private:
    void postToRightPane(int command);
};

#endif
