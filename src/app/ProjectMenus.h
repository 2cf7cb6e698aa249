#ifndef KVX_APP_PROJECTMENUS_H
#define KVX_APP_PROJECTMENUS_H

#include "fw/CMenu.h"

#include <vector>

/// The menus of the program: the main menu (shown while no project window is open) and the
/// menus of a project window, which change with its active view.
namespace ProjectMenus {

/// Menu ids.
enum Id : int {
    MainMenu = 109,
    ProjectMenu = 11711,
    PackingPlanMenu = 11752,
    SpecificationMenu = 11926,
    DrawingMenu = 12719,
    DrawingsMenu = 21122,
};

/// The table of menu `id`; empty for an id that names no menu.
std::vector<fw::MenuItem> table(int id);

} // namespace ProjectMenus

#endif
