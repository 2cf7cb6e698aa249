#include "fw/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {

CWaitCursor::CWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The cursor is only sent: a window system busy with other clients shows it when it gets
    // to it, and the work may be done by then. Asking where the pointer is waits for the
    // answer, which comes after the requests sent before the question, the cursor's among
    // them.
    QCursor::pos();
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace fw
