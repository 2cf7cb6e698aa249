#ifndef KVX_TESTS_SUPPORT_SYSTEMCLOCK_H
#define KVX_TESTS_SUPPORT_SYSTEMCLOCK_H

#include <QByteArray>
#include <QDateTime>

/// The computer's clock set to another time while an object lives, as a person sets it: every
/// reading of the real-time clock in this process (QDateTime::currentDateTime, the database
/// engine's) gives `now` at first and goes on from there. The monotonic clocks that timers
/// read are left alone. The local time zone is `zone` (a name of the system's zone database,
/// such as "Europe/Berlin") while the object lives. Only one may live at a time.
class SystemClock {
public:
    SystemClock(const QDateTime& now, const QByteArray& zone);
    ~SystemClock();
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    /// Sets the clock to `now`, from where it goes on.
    void set(const QDateTime& now);

private:
    QByteArray m_zoneBefore;
    bool m_hadZone;
};

#endif
