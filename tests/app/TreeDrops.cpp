/*
 * Plays a drag by sending Qt's drag events straight to the tree's viewport: enter, move, then
 * either a drop or a leave. dragOver() sends no leave itself, so a caller that stops after it ends
 * the drag with leave().
 */
#include "TreeDrops.h"

#include "ui/views/CProjectTreeView.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace TreeDrops {

namespace {

constexpr Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;

} // namespace

QMimeData* clipboardDragData()
{
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    // A new object without a parent: the caller owns it, and it holds an empty URL list when the
    // clipboard gives no data.
    auto* data = new QMimeData;
    data->setUrls(copied ? copied->urls() : QList<QUrl>());
    return data;
}

bool dragOver(CProjectTreeView* view, QTreeWidgetItem* item, QMimeData& data)
{
    QWidget* target = view->viewport();
    const QPoint point = view->visualItemRect(item).center();
    QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt sends moves only to a widget that accepted the enter.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
}

void leave(CProjectTreeView* view)
{
    QDragLeaveEvent leaving;
    QApplication::sendEvent(view->viewport(), &leaving);
}

Qt::DropAction dragAndDrop(CProjectTreeView* view, QTreeWidgetItem* item, QMimeData& data)
{
    // A refused drag still gets its leave, so the view can drop any state it took on at the enter.
    if (!dragOver(view, item, data)) {
        leave(view);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(view->visualItemRect(item).center()), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    // An unaccepted drop may still carry a proposed action, so acceptance is checked first.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace TreeDrops
