// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include <chrono>
#include <ctime>

namespace tindra {

TDateTime WallClockAfter(const Clock& clock, TDateTime now, std::int64_t intervalMs)
{
    return clock.ToLocal(clock.ToInstantMs(now) + intervalMs);
}

TDateTime SystemClock::Now() const
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return ToLocal(duration_cast<milliseconds>(sinceEpoch).count());
}

TDateTime SystemClock::ToLocal(std::int64_t instantMs) const
{
    const std::int64_t msOfSecond = ((instantMs % 1000) + 1000) % 1000;
    const std::time_t secs = static_cast<std::time_t>((instantMs - msOfSecond) / 1000);
    std::tm local{};
    if (!localtime_r(&secs, &local))
        return FromMs(instantMs + UnixEpochMs);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, static_cast<int>(msOfSecond));
}

std::int64_t SystemClock::ToInstantMs(TDateTime local) const
{
    const DateTimeParts p = DecodeDateTime(local);
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_isdst = -1;
    const std::time_t secs = mktime(&tm);
    if (secs == static_cast<std::time_t>(-1)) {
        // Outside what the C library can represent: fall back to the wall clock as UTC.
        return ToMs(local) - UnixEpochMs;
    }
    return static_cast<std::int64_t>(secs) * 1000 + p.msec;
}

std::int64_t FixedClock::ToInstantMs(TDateTime local) const
{
    return ToMs(local) - UnixEpochMs - offsetMs_;
}

TDateTime FixedClock::ToLocal(std::int64_t instantMs) const
{
    return FromMs(instantMs + UnixEpochMs + offsetMs_);
}

} // namespace tindra
