/*
 * Reduces dates to wall-clock seconds and picks a save stamp by raising the current time to its
 * bounds.
 */
#include "persistence/ProjectRowTime.h"

#include <QDateTime>

#include <algorithm>

QDateTime ProjectRowTime(const QDateTime& date)
{
    const QTime time = date.time();
    return QDateTime(date.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

QDateTime ProjectRowStamp(const QDateTime& previous, const QDateTime& notBefore)
{
    QDateTime stamp = ProjectRowTime(QDateTime::currentDateTime());
    // A last save at 10:00:05.7 reads 10:00:05, so the stamp is at least 10:00:06.
    if (previous.isValid())
        stamp = std::max(stamp, ProjectRowTime(previous).addSecs(1));
    if (notBefore.isValid())
        stamp = std::max(stamp, ProjectRowTime(notBefore));
    return QDateTime(stamp.date(), stamp.time());
}
