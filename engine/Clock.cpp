// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tindra {

namespace {

constexpr std::string_view ZoneDatabase = "/usr/share/zoneinfo/";

// The part of a path into the zone database that names the zone.
std::string ZoneOfPath(const std::string& path)
{
    const std::size_t at = path.find("zoneinfo/");
    return at == std::string::npos ? std::string() : path.substr(at + 9);
}

} // namespace

std::string SystemZoneName()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* tz = std::getenv("TZ")) {
        std::string name = tz;
        if (!name.empty() && name.front() == ':')
            name.erase(0, 1);
        if (name.empty())
            return "UTC";
        if (name.front() == '/')
            return ZoneOfPath(name);
        // A rule such as "CET-1CEST" names no file of the database.
        return fs::is_regular_file(std::string(ZoneDatabase) + name, ec) ? name : std::string();
    }
    const fs::path target = fs::read_symlink("/etc/localtime", ec);
    return ec ? std::string() : ZoneOfPath(target.string());
}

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

namespace {

// The instant at which the wall clock shows tm with the given daylight-saving
// flag, when it ever does so: the C library moves a time that the flag does not
// fit to one that it does.
std::optional<std::time_t> InstantAsShown(std::tm tm, int isDst)
{
    const std::tm asked = tm;
    tm.tm_isdst = isDst;
    const std::time_t secs = mktime(&tm);
    if (secs == static_cast<std::time_t>(-1) || tm.tm_year != asked.tm_year ||
        tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday || tm.tm_hour != asked.tm_hour ||
        tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return std::nullopt;
    return secs;
}

} // namespace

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
    // A time the autumn change repeats is shown twice; left to itself the C
    // library picks either pass, by what it was asked before. It is the second
    // (standard time), always, so that a time set and a time measured agree.
    const std::optional<std::time_t> standard = InstantAsShown(tm, 0);
    const std::optional<std::time_t> daylight = InstantAsShown(tm, 1);
    std::time_t secs = 0;
    if (standard && daylight) {
        secs = std::max(*standard, *daylight);
    } else if (standard || daylight) {
        secs = standard ? *standard : *daylight;
    } else {
        // A time the spring change skips: as the C library resolves it.
        tm.tm_isdst = -1;
        secs = mktime(&tm);
    }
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
