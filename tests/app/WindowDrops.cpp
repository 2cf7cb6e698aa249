/*
 * Imitates a drag by sending the enter and drop events straight to a widget, with no mouse
 * involved.
 */
#include "WindowDrops.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QWidget>

namespace WindowDrops {

bool dragAndDrop(QWidget* widget, QMimeData& data)
{
    // The climb ends at null when no ancestor takes drops, which counts as refused.
    while (widget && !widget->acceptDrops())
        widget = widget->parentWidget();
    if (!widget)
        return false;
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // Both actions are offered, but only a copy goes on to the drop.
    if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction)
        return false;
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

} // namespace WindowDrops
