// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether clock times are read and written on the 12-hour or the 24-hour clock.
// The records never change with it: only the window's hour column, the AM/PM
// slider and the texts that name a time of day follow the user's clock. The
// program and the companion choose it by the same rule, once at start.

#include <functional>
#include <span>
#include <string_view>

namespace tindra {

enum class HourClock
{
    Twelve,
    TwentyFour
};

// [Alarm] Clock in the settings file: 12, 24, or locale (the default), which
// follows the user's locale.
inline constexpr const char* ClockKey = "Clock";
HourClock ClockSetting(std::string_view text, HourClock localeClock);

// The clock the locale writes its times on, by its name ("de_DE.UTF-8",
// "en_GB", "fr"). C and POSIX keep the program's 12-hour clock, and so does a
// locale Qt's locale data does not know.
HourClock LocaleHourClock(std::string_view localeName);
// The locale of times as the C library finds it: LC_ALL, else LC_TIME, else LANG.
HourClock EnvironmentHourClock();
HourClock EnvironmentHourClock(const std::function<const char*(const char*)>& lookup);

// Set once at start, before any other thread runs; the 12-hour clock until then.
void SetHourClock(HourClock clock);
HourClock CurrentHourClock();

// The table made at build time from Qt's locale data: each locale name
// ("en_US", and a language alone for its main territory) and whether its
// times are on the 12-hour clock, ordered by name (bytewise).
struct LocaleClockEntry
{
    const char* Name;
    bool TwelveHour;
};
std::span<const LocaleClockEntry> LocaleClockTable();

} // namespace tindra
