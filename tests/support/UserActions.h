#ifndef KVX_TESTS_SUPPORT_USERACTIONS_H
#define KVX_TESTS_SUPPORT_USERACTIONS_H

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QPoint;
class QMainWindow;
class QWidget;

/// What a person does with the menu bar and the toolbars of a window, done with the mouse
/// through QTest, so that a command runs exactly as from a click: through the very QAction,
/// the QMenu or tool button that shows it, and the update that opening a popup or the idle
/// time gives its items first. Items are named by the text a person reads: without the
/// '&' of their access key and without the shortcut after the tab. A step that cannot be
/// done (no such entry, a disabled item, a popup that does not open) fails the running
/// test with the reason and returns false; so does a menu or button deleted while its own
/// click is handled (Qt goes on using it afterwards: the program would crash).
namespace UserActions {

/// The texts of the menu bar's top-level entries, as a person reads them.
QStringList menuBarTexts(QMainWindow& window);

/// Opens the menu bar entry `path[0]` with a click, then each popup named by the next
/// texts, and clicks the item that the last text names. True once it was clicked.
bool chooseMenuItem(QMainWindow& window, const QStringList& path);

/// Whether the item at `path` is enabled once its popup has been opened (which gives it its
/// update); the popups are closed again without choosing anything.
bool isMenuItemEnabled(QMainWindow& window, const QStringList& path);

/// Clicks the toolbar button of command `id`, after the toolbars had their idle-time
/// update. True once it was clicked.
bool clickToolBarButton(QMainWindow& window, int id);

/// Whether the toolbar button of command `id` is enabled after the toolbars had their
/// idle-time update.
bool isToolBarButtonEnabled(QMainWindow& window, int id);

/// Whether the toolbar button of command `id` is drawn pressed (a check box button that is
/// checked) after the toolbars had their idle-time update.
bool isToolBarButtonPressed(QMainWindow& window, int id);

/// Clicks the restore button that a maximised document window of `window` puts at the right
/// of its menu bar: the middle of the three small buttons there. True once it was clicked.
bool clickMenuBarRestoreButton(QMainWindow& window);

/// Moves the mouse onto `at` of the viewport of `view`, the list a click on its combo box just
/// opened, from away from that click's place, as a person's hand does: the open list ignores
/// a release at the opening click's place for a moment unless the mouse moved away first, and
/// then takes the next click at once.
void moveOntoOpenList(QAbstractItemView* view, const QPoint& at);

/// Opens the drop-down list of `combo` with a click and clicks the item a person reads as
/// `text`: its text, or its text up to a blank (a configuration before its reserve). True once
/// it was clicked and the list closed.
bool chooseComboItem(QComboBox* combo, const QString& text);

/// Types `text` into `widget` (the focus widget as a person sees it), one key press per
/// character as a keyboard of its script sends it, Cyrillic included.
void typeText(QWidget* widget, const QString& text);

} // namespace UserActions

#endif
