/*
 * Stacks a toolbar's buttons vertically, either by its orientation alone or by moving it to its
 * main window's right edge.
 */
#include "ui/controls/CToolBarColumns.h"

#include <QMainWindow>

CToolBarColumns::CToolBarColumns(QWidget* parent)
    : QToolBar(parent)
{
    setContentsMargins(5, 5, 5, 5);
}

void CToolBarColumns::ArrangeInColumn()
{
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window || isFloating()) {
        setOrientation(Qt::Vertical);
        return;
    }
    const Qt::ToolBarArea area = window->toolBarArea(this);
    if (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea) {
        // The hidden state is read before the move and put back after it, so a hidden bar stays
        // hidden.
        const bool hidden = isHidden();
        window->addToolBar(Qt::RightToolBarArea, this);
        setHidden(hidden);
    }
}
