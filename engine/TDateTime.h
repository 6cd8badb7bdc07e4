// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moments as the alarm file stores them: local wall-clock time as days since
// 1899-12-30 (the fraction is the time of day). All arithmetic goes through
// whole milliseconds so that adding 24 hours lands on the same clock time of
// the next calendar day, with no floating-point drift.

#include <cmath>
#include <cstdint>
#include <string>

namespace tindra {

using TDateTime = double;

inline constexpr std::int64_t MSecsPerDay = 86'400'000;
inline constexpr std::int64_t MSecsPerHour = 3'600'000;

struct DateTimeParts
{
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// The first moment of 0001-01-01 and the first of 10000-01-01, in days.
inline constexpr double FirstDay = -693594.0;
inline constexpr double EndDay = 2958466.0;

// Whether a moment read from a file can stand for a date at all: finite and
// within the years 1 to 9999. Anything else is a damaged record's time.
inline bool IsDamagedTime(TDateTime t)
{
    // Before the epoch the date is the integer part, so all of day -693593 is
    // still year 1: the bound is exclusive.
    return !std::isfinite(t) || !(t > FirstDay) || !(t < EndDay);
}

namespace detail {

// Milliseconds to the nearest whole one, halves away from zero as llround
// does, for the amounts from none to a day that a time of day is.
inline std::int64_t RoundMs(double ms)
{
    const auto whole = static_cast<std::int64_t>(ms);
    return ms - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

struct DayAndTime
{
    std::int64_t day;  // the whole part, towards zero
    std::int64_t time; // the fraction's size in ms, 0 .. MSecsPerDay (rounded up to a whole day)
};

// Inline, as the scan takes apart the time of every weekly record it weighs.
inline DayAndTime Split(TDateTime t)
{
    if (std::isnan(t))
        t = 0.0;
    else if (!(t > FirstDay))
        t = FirstDay + 1.0; // 0001-01-01 00:00
    else if (!(t < EndDay))
        t = EndDay - 1.0 / MSecsPerDay; // the last millisecond of 9999
    const auto day = static_cast<std::int64_t>(t);
    return {day, RoundMs(std::fabs(t - static_cast<double>(day)) * MSecsPerDay)};
}

} // namespace detail

// Milliseconds since 1899-12-30 00:00 on the wall clock, rounded to the nearest
// millisecond. Negative moments keep their date in the integer part and their
// time of day in the magnitude of the fraction, as the file format has it.
// A damaged time is held to the nearest end of the years 1 to 9999 (NaN to the
// epoch), so that no arithmetic on it is undefined.
inline std::int64_t ToMs(TDateTime t)
{
    const detail::DayAndTime s = detail::Split(t);
    return s.day * MSecsPerDay + s.time;
}
TDateTime FromMs(std::int64_t ms);

TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int msec = 0);
DateTimeParts DecodeDateTime(TDateTime t);

TDateTime DateOf(TDateTime t); // midnight of the same day
// 0 .. MSecsPerDay-1; on either side of the epoch it counts up from the date.
inline std::int64_t TimeOfDayMs(TDateTime t)
{
    const std::int64_t time = detail::Split(t).time;
    return time == MSecsPerDay ? 0 : time;
}
TDateTime IncMilliSecond(TDateTime t, std::int64_t ms);
TDateTime IncHour(TDateTime t, std::int64_t hours);
// Absolute distance in whole milliseconds between the two moments, each rounded first.
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
// Monday 1 .. Sunday 7.
int DayOfTheWeek(TDateTime t);
// Sunday 0 .. Saturday 6, the index of the weekday flags of a record.
int DayMaskIndex(TDateTime t);

// "YYYY-MM-DD HH:MM:SS" on the wall clock, with ".mmm" after it when
// milliseconds are asked for: the form the companion and the socket give moments in.
std::string DateTimeText(TDateTime t, bool milliseconds = false);

bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);

} // namespace tindra
