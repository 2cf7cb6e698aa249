/*
 * Turns a menu table into Qt actions by walking its rows recursively: a row with items becomes a
 * QMenu, other rows a plain QAction. A command action keeps its id in a dynamic property, which
 * the lookups read back, and its trigger is re-emitted as commandTriggered() with that id.
 */
#include "fw/CMenu.h"

#include <QAction>
#include <QMenu>

namespace fw {

namespace {

const char* const commandIdProperty = "kvxCommandId";

// Separators and other actions whose id is 0 are left out, and a popup contributes its items but
// not its own entry.
void collectCommands(const QList<QAction*>& actions, QList<QAction*>& into)
{
    for (QAction* action : actions) {
        if (QMenu* popup = action->menu())
            collectCommands(popup->actions(), into);
        else if (CMenu::commandId(action) != 0)
            into.append(action);
    }
}

} // namespace

CMenu::CMenu(const std::vector<MenuItem>& table, QObject* parent)
    : QObject(parent)
{
    for (const MenuItem& item : table)
        m_topLevel.append(addEntry(item, nullptr));
}

CMenu::~CMenu() = default;

QAction* CMenu::addEntry(const MenuItem& item, QMenu* into)
{
    if (!item.items.empty()) {
        QMenu* popup = buildPopup(item);
        // QMenu::addMenu() takes no ownership, so nested popups too stay owned by m_popups.
        if (into)
            into->addMenu(popup);
        return popup->menuAction();
    }
    QAction* action = into ? into->addAction(item.text) : new QAction(item.text, this);
    // A row with text but id 0 is no separator: it stays clickable, yet commandActions() does not
    // list it.
    if (item.text.isEmpty() && item.id == 0) {
        action->setSeparator(true);
        return action;
    }
    setCommandId(action, item.id);
    connect(action, &QAction::triggered, this, [this, id = item.id] { emit commandTriggered(id); });
    return action;
}

QMenu* CMenu::buildPopup(const MenuItem& item)
{
    auto popup = std::make_unique<QMenu>(item.text);
    QMenu* menu = popup.get();
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit popupAboutToShow(menu); });
    for (const MenuItem& child : item.items)
        addEntry(child, menu);
    m_popups.push_back(std::move(popup));
    return menu;
}

QMenu* CMenu::GetSubMenu(int position) const
{
    // Separators count as positions too.
    if (position < 0 || position >= m_topLevel.size())
        return nullptr;
    return m_topLevel[position]->menu();
}

QList<QAction*> CMenu::commandActions() const
{
    QList<QAction*> actions;
    collectCommands(m_topLevel, actions);
    return actions;
}

QAction* CMenu::findCommand(int id) const
{
    for (QAction* action : commandActions()) {
        if (commandId(action) == id)
            return action;
    }
    return nullptr;
}

QKeySequence CMenu::shortcutOf(const QAction* action)
{
    const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {};
    // For "&Save\tCtrl+S" the tab is at 5, so "Ctrl+S" is parsed from 6 on.
    return QKeySequence(action->text().mid(tab + 1), QKeySequence::PortableText);
}

int CMenu::commandId(const QAction* action)
{
    return action ? action->property(commandIdProperty).toInt() : 0;
}

void CMenu::setCommandId(QAction* action, int id)
{
    action->setProperty(commandIdProperty, id);
}

} // namespace fw
