/*
 * Looks the project tree up by its pane on each call, keeping no pointer.
 */
#include "app/CFilterTreeSplitterWnd.h"

#include "ui/views/CProjectTreeView.h"

CFilterTreeSplitterWnd::CFilterTreeSplitterWnd() = default;

CProjectTreeView* CFilterTreeSplitterWnd::GetTreeView() const
{
    return qobject_cast<CProjectTreeView*>(GetPane(1, 0));
}
