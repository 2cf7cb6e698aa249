#include "fw/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {

CWaitCursor::CWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace fw
