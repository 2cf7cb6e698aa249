#ifndef KVX_FW_PAGEMENU_H
#define KVX_FW_PAGEMENU_H

namespace fw {

class CView;

/// Makes menu `menuId` (the packing-plan, specification, drawing or drawings menu; 0 for the
/// project menu) the menu of the project document that `view` shows, as a page of a project
/// window does when it becomes the active view, and has the main frame show it at once.
/// Nothing for a view of another document.
void ShowPageMenu(const CView& view, int menuId);

} // namespace fw

#endif
