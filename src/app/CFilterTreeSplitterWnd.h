#ifndef KVX_APP_CFILTERTREESPLITTERWND_H
#define KVX_APP_CFILTERTREESPLITTERWND_H

#include "fw/CSplitterWnd.h"

class CProjectTreeView;

/// The left column of a project window: the transit search box in pane (0, 0) above the
/// project tree in pane (1, 0).
class CFilterTreeSplitterWnd : public fw::CSplitterWnd {
    Q_OBJECT
public:
    CFilterTreeSplitterWnd();

    /// The view in pane (1, 0) when it is the project tree; null otherwise.
    CProjectTreeView* GetTreeView() const;
};

#endif
