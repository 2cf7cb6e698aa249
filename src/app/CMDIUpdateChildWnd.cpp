/*
 * Offers a command that the base window left unhandled to widgets nested inside the frame.
 * OnCmdMsg gathers the third level through childWindows, tries the focused widget, then goes
 * through the list until one handles the command.
 */
#include "app/CMDIUpdateChildWnd.h"

#include "fw/CCmdTarget.h"

#include <QScrollArea>
#include <QWidget>

namespace {

/// The widget as a command target; null when it takes no commands.
fw::CCmdTarget* targetOf(QWidget* widget)
{
    return dynamic_cast<fw::CCmdTarget*>(widget);
}

} // namespace

CMDIUpdateChildWnd::CMDIUpdateChildWnd() = default;

QList<QWidget*> CMDIUpdateChildWnd::childWindows(const QWidget* parent)
{
    QList<QWidget*> windows = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget*& window : windows) {
        // Qt puts a viewport between a scroll area and its page, so without this swap the page
        // would count two levels deeper.
        if (auto* area = qobject_cast<QScrollArea*>(window); area && area->widget())
            window = area->widget();
    }
    return windows;
}

QList<QWidget*> CMDIUpdateChildWnd::thirdLevelWindows() const
{
    QList<QWidget*> windows;
    for (QWidget* child : childWindows(this)) {
        // The children of the frame are level one, their children level two, and the widgets
        // appended here level three.
        for (QWidget* grandChild : childWindows(child))
            windows.append(childWindows(grandChild));
    }
    return windows;
}

bool CMDIUpdateChildWnd::OnCmdMsg(int id, fw::CmdCode code, fw::CCmdUI* ui)
{
    if (fw::CMDIChildWnd::OnCmdMsg(id, code, ui))
        return true;
    const QList<QWidget*> windows = thirdLevelWindows();
    for (QWidget* window : windows) {
        if (!window->hasFocus())
            continue;
        if (fw::CCmdTarget* target = targetOf(window); target && target->OnCmdMsg(id, code, ui))
            return true;
        // Only one widget can have the focus, so the search ends here even if it declined; the
        // loop below then offers it the command again in its turn.
        break;
    }
    for (QWidget* window : windows) {
        if (fw::CCmdTarget* target = targetOf(window); target && target->OnCmdMsg(id, code, ui))
            return true;
    }
    return false;
}
