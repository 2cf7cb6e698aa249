#ifndef KVX_FW_CMENU_H
#define KVX_FW_CMENU_H

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace fw {

/// One row of a menu table: a command item (text and id), a popup (text and items) or a
/// separator ({}). A text may carry its shortcut after a tab ("&Save\tCtrl+S"); the frame
/// that shows the menu makes that shortcut run the command.
///
///     std::vector<fw::MenuItem> table{
///         {"&System", {{"&New project\tCtrl+N", 57600}, {}, {"E&xit", 57665}}},
///     };
struct MenuItem {
    /// A separator.
    MenuItem() = default;
    /// A command item.
    MenuItem(QString text, int id)
        : text(std::move(text))
        , id(id)
    {
    }
    /// A popup.
    MenuItem(QString text, std::vector<MenuItem> items)
        : text(std::move(text))
        , items(std::move(items))
    {
    }

    QString text;
    int id = 0;
    std::vector<MenuItem> items;
};

/// A menu built from a table: the top-level popups and items of a menu bar, each command
/// item a QAction that carries its id. The frame that shows the menu routes its commands and
/// asks for item updates just before a popup opens.
class CMenu : public QObject {
    Q_OBJECT
public:
    explicit CMenu(const std::vector<MenuItem>& table, QObject* parent = nullptr);
    ~CMenu() override;

    /// The top-level entries, in table order (a popup's entry is its menu action).
    const QList<QAction*>& topLevelActions() const { return m_topLevel; }
    /// The popup at top-level `position`; null when that entry is no popup.
    QMenu* GetSubMenu(int position) const;
    /// Every command item, popups searched depth first.
    QList<QAction*> commandActions() const;
    /// The command item with `id`, the first in table order; null when none.
    QAction* findCommand(int id) const;
    /// The shortcut that an item's text names after its tab; empty when none.
    static QKeySequence shortcutOf(const QAction* action);

    /// The id of a command action of any menu or toolbar of the framework; 0 for others.
    static int commandId(const QAction* action);
    /// Makes `action` a command action with `id`.
    static void setCommandId(QAction* action, int id);

signals:
    void commandTriggered(int id);
    /// `popup` is about to open: its items want their update.
    void popupAboutToShow(QMenu* popup);

private:
    QAction* addEntry(const MenuItem& item, QMenu* into);
    QMenu* buildPopup(const MenuItem& item);

    std::vector<std::unique_ptr<QMenu>> m_popups;
    QList<QAction*> m_topLevel;
};

} // namespace fw

#endif
