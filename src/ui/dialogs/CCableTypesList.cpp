#include "ui/dialogs/CCableTypesList.h"

#include "catalogue/CCablesTypes.h"
#include "ui/controls/ColorRef.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

const QString CCableTypesList::DragFormat = QStringLiteral("application/x-kvx-cable-type-rows");

CCableTypesList::CCableTypesList(QWidget* parent)
    : QTreeWidget(parent)
{
}

void CCableTypesList::SetColourSource(CCablesTypes* types, int column)
{
    m_types = types;
    m_colourColumn = column;
}

QColor CCableTypesList::OnGetCellBkColor(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!m_types || !item || column != m_colourColumn)
        return Qt::white;
    const CDatabaseId id(item->data(0, Qt::UserRole).toLongLong());
    if (!id.IsValid())
        return Qt::white;
    // The book is read again: the colour may have been changed since the list was filled.
    if (!m_types->OpenAll())
        return Qt::white;
    return colorFromColorRef(static_cast<ColorRef>(m_types->GetColor(id)));
}

void CCableTypesList::RefreshColours()
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            topLevelItem(row)->setBackground(column, OnGetCellBkColor(row, column));
    }
}

QStringList CCableTypesList::mimeTypes() const
{
    return { DragFormat };
}

QMimeData* CCableTypesList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    auto* data = new QMimeData;
    data->setData(DragFormat, QByteArray::number(items.size()));
    return data;
}

void CCableTypesList::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CCableTypesList::dragMoveEvent(QDragMoveEvent* event)
{
    // The drag shows the move cursor over the list and the forbidden one elsewhere.
    if (event->mimeData()->hasFormat(DragFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CCableTypesList::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(DragFormat)) {
        event->ignore();
        return;
    }
    // The list's rows are rearranged by the owner, not by the view.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    emit rowsDropped(target ? indexOfTopLevelItem(target) : -1);
}
