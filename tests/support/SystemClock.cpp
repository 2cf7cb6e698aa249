/*
 * Defines the process's own clock_gettime and gettimeofday, which call the C library's versions
 * and add one shared offset to real-time readings. A SystemClock object computes that offset and
 * switches TZ; its destructor clears the offset and restores the zone. While the offset is zero,
 * readings pass through unchanged.
 */
#include "support/SystemClock.h"

#include "support/NextDefinition.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <sys/time.h>

namespace {

/// Nanoseconds added to each reading of the real-time clock.
std::atomic<std::int64_t> shift { 0 };

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

/// The C library's clock_gettime.
int realClockGettime(clockid_t clock, timespec* time)
{
    static const auto real = nextDefinition<int (*)(clockid_t, timespec*)>("clock_gettime");
    return real(clock, time);
}

std::int64_t realNanoseconds()
{
    timespec now {};
    realClockGettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

void setZone(const QByteArray& zone)
{
    setenv("TZ", zone.constData(), 1);
    tzset();
}

} // namespace

// The program and its libraries read the clock through these; the process's own definitions
// come before the C library's.
extern "C" int clock_gettime(clockid_t clock, timespec* time)
{
    const int result = realClockGettime(clock, time);
    const std::int64_t by = shift.load();
    if (result != 0 || by == 0 || (clock != CLOCK_REALTIME && clock != CLOCK_REALTIME_COARSE))
        return result;
    // Adding in whole nanoseconds carries between the fields: 10 s 900,000,000 ns shifted by
    // 200,000,000 ns becomes 11 s 100,000,000 ns.
    const std::int64_t shifted = std::int64_t(time->tv_sec) * nanosecondsPerSecond + time->tv_nsec + by;
    time->tv_sec = shifted / nanosecondsPerSecond;
    time->tv_nsec = shifted % nanosecondsPerSecond;
    return result;
}

extern "C" int gettimeofday(timeval* time, void* zone)
{
    static const auto realGettimeofday = nextDefinition<int (*)(timeval*, void*)>("gettimeofday");
    const int result = realGettimeofday(time, zone);
    const std::int64_t by = shift.load();
    if (result != 0 || by == 0)
        return result;
    const std::int64_t shifted = (std::int64_t(time->tv_sec) * 1'000'000 + time->tv_usec) + by / 1000;
    time->tv_sec = shifted / 1'000'000;
    time->tv_usec = shifted % 1'000'000;
    return result;
}

SystemClock::SystemClock(const QDateTime& now, const QByteArray& zone)
    : m_zoneBefore(qgetenv("TZ"))
    , m_hadZone(qEnvironmentVariableIsSet("TZ"))
{
    setZone(zone);
    set(now);
}

SystemClock::~SystemClock()
{
    shift = 0;
    // qgetenv gives an empty array for both an unset and an empty TZ, so the flag decides whether
    // to restore or unset it.
    if (m_hadZone) {
        setZone(m_zoneBefore);
    } else {
        unsetenv("TZ");
        tzset();
    }
}

void SystemClock::set(const QDateTime& now)
{
    // Measured against the unshifted clock, so a second call replaces the offset instead of adding
    // to it: with the real clock at 1000 s and `now` at 1500 s, the shift is 500 s.
    shift = now.toMSecsSinceEpoch() * 1'000'000 - realNanoseconds();
}
