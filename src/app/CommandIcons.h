#ifndef KVX_APP_COMMANDICONS_H
#define KVX_APP_COMMANDICONS_H

#include <QIcon>

class QToolBar;

/// The pictures of the toolbar buttons and the program's own icon, drawn by the program
/// itself: flat pictures on a 32 by 32 grid, rendered at the sizes a toolbar or a title bar
/// asks for (the disabled look is Qt's).
namespace CommandIcons {

/// The program's icon: a transit frame packed with sealing modules. Every window of the
/// program carries it in its title bar.
QIcon programIcon();

/// The picture of command `id`; a null icon for a command that has none.
QIcon icon(int id);

/// Gives every button of `bar` the picture of its command, and as its text and tooltip the
/// tip of the command's string (the line after the status prompt); a button whose command
/// has no picture shows its text instead.
void decorate(QToolBar* bar);

} // namespace CommandIcons

#endif
