/*
 * Builds a button with a small command menu; each action carries its command id as data, which is
 * read back when it is triggered and emitted as menuCommand.
 */
#include "ui/controls/CCoolBtn.h"

#include <QMenu>

CCoolBtn::CCoolBtn(QWidget* parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this))
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(false);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) { emit menuCommand(action->data().toInt()); });
}

int CCoolBtn::AddMenuItem(int commandId, const QString& text)
{
    if (m_menu->actions().size() >= MaxMenuItems)
        return 0;
    QAction* action = m_menu->addAction(text);
    action->setData(commandId);
    // The menu is attached only with its first item, so until then the button has no arrow part.
    if (!menu()) {
        setMenu(m_menu);
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    return 1;
}

bool CCoolBtn::SetDefaultMenuItem(int item, bool byPosition)
{
    const QList<QAction*> actions = m_menu->actions();
    QAction* chosen = nullptr;
    for (int position = 0; position < actions.size() && !chosen; ++position) {
        if (byPosition ? position == item : actions[position]->data().toInt() == item)
            chosen = actions[position];
    }
    if (!chosen)
        return false;
    // Every item's font is set, so a former default loses its bold; with repeated ids the first
    // match is chosen.
    for (QAction* action : actions) {
        QFont font = action->font();
        font.setBold(action == chosen);
        action->setFont(font);
    }
    m_menu->setDefaultAction(chosen);
    return true;
}
