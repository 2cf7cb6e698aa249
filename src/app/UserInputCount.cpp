/*
 * Counts input events with a filter on the application object, which sees the events of
 * main-thread objects before they do.
 */
#include "app/UserInputCount.h"

#include <QCoreApplication>
#include <QEvent>

// Needs the application object to exist already. Installing the same filter again does not make it
// count twice.
void UserInputCount::Watch()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool UserInputCount::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
        ++m_count;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
