#ifndef KVX_UI_VIEWS_PAGEACTIVATION_H
#define KVX_UI_VIEWS_PAGEACTIVATION_H

namespace fw {
class CView;
}

/// What a documentation page does when it becomes the active view of its project window.
namespace PageActivation {

/// The menus a page brings; 0 is the project menu.
enum Menu : int {
    ProjectMenu = 0,
    PackingPlanMenu = 11752,
    SpecificationMenu = 11926,
    DrawingMenu = 12719,
    DrawingsMenu = 21122
};

/// Gives the view's project document `menu`, has the main frame show it, and puts the text
/// of string `statusTextId` into the main frame's status bar.
void Activate(fw::CView& view, int menu, int statusTextId);

} // namespace PageActivation

#endif
