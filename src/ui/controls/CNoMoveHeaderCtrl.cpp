/*
 * Drops the header's mouse moves, which also stops resizing by drag.
 */
#include "ui/controls/CNoMoveHeaderCtrl.h"

CNoMoveHeaderCtrl::CNoMoveHeaderCtrl(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

void CNoMoveHeaderCtrl::mouseMoveEvent(QMouseEvent*)
{
}
