// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDateTime.h"

#include <cmath>
#include <cstdio>

namespace tindra {

namespace {

// Days from 0001-01-01 to 1899-12-30 in the proleptic Gregorian calendar.
constexpr std::int64_t DateDelta = 693593;

// Century years are leap only when 400 divides them: 2000 is, 1900 is not.
bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since 0001-01-01 (day 0) for a civil date.
std::int64_t DaysFromCivil(int y, int m, int d)
{
    // Howard Hinnant's algorithm, shifted to our epoch afterwards.
    y -= m <= 2 ? 1 : 0;
    // Truncating division would round negative years up; subtracting 399 first makes the 400-year
    // era a floor, keeping yoe in 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The year runs from March, so the leap day comes last and shifts no other month. April has
    // month number 1: (153 * 1 + 2) / 5 = 31, the days of March before it.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t unixDays = era * 146097 + doe - 719468;
    return unixDays + 719162; // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d)
{
    // Counts from 0000-03-01, 306 days before day 0, undoing DaysFromCivil's shift.
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460, the leap day ending year 3, gives
    // 1459 / 365 = 3, where a plain division would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// Rounds down where / truncates: one millisecond before the epoch is day -1, not day 0, so the
// remainder left for the time of day is never negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

// Six hours before the epoch, -21600000 ms, is day -1 plus 18 hours, stored as -1.75; ToMs turns
// that back into the same count.
TDateTime FromMs(std::int64_t ms)
{
    const std::int64_t day = FloorDiv(ms, MSecsPerDay);
    const std::int64_t time = ms - day * MSecsPerDay;
    const double frac = static_cast<double>(time) / MSecsPerDay;
    // Before the epoch the date is the integer part and the time of day the
    // fraction's magnitude, counted away from zero.
    return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

// Without milliseconds the seconds are cut, not rounded: 12:00:59.999 shows as 12:00:59.
std::string DateTimeText(TDateTime t, bool milliseconds)
{
    const DateTimeParts p = DecodeDateTime(t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    std::string out = text;
    if (milliseconds) {
        std::snprintf(text, sizeof text, ".%03d", p.msec);
        out += text;
    }
    return out;
}

bool IsValidDate(int year, int month, int day)
{
    // The month is checked before DaysInMonth uses it as a table index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeap(year))
        return 29;
    return days[(month - 1) % 12];
}

// Fields are summed unchecked, so hour 24 becomes midnight of the next day.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const std::int64_t days = DaysFromCivil(year, month, day) - DateDelta;
    const std::int64_t time =
        ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    return FromMs(days * MSecsPerDay + time);
}

DateTimeParts DecodeDateTime(TDateTime t)
{
    // Rounding comes before the split, so a time that rounds up to 24:00 carries into the next
    // date.
    const std::int64_t ms = ToMs(t);
    const std::int64_t day = FloorDiv(ms, MSecsPerDay);
    std::int64_t time = ms - day * MSecsPerDay;
    DateTimeParts p;
    CivilFromDays(day + DateDelta, p.year, p.month, p.day);
    p.msec = static_cast<int>(time % 1000);
    time /= 1000;
    p.second = static_cast<int>(time % 60);
    time /= 60;
    p.minute = static_cast<int>(time % 60);
    p.hour = static_cast<int>(time / 60);
    return p;
}

TDateTime DateOf(TDateTime t)
{
    return FromMs(FloorDiv(ToMs(t), MSecsPerDay) * MSecsPerDay);
}

TDateTime IncMilliSecond(TDateTime t, std::int64_t ms)
{
    // Added in milliseconds because the raw doubles run backwards within a day before the epoch:
    // -1.25 is 06:00 and -1.75 is 18:00 of the same date.
    return FromMs(ToMs(t) + ms);
}

TDateTime IncHour(TDateTime t, std::int64_t hours)
{
    return IncMilliSecond(t, hours * MSecsPerHour);
}

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b)
{
    const std::int64_t d = ToMs(a) - ToMs(b);
    return d < 0 ? -d : d;
}

int DayOfTheWeek(TDateTime t)
{
    // 1899-12-30 was a Saturday (ISO 6).
    const std::int64_t day = FloorDiv(ToMs(t), MSecsPerDay);
    // The second + 7 keeps days before the epoch in range: day -6 gives -1, then 6, a Sunday.
    const std::int64_t iso = ((day + 5) % 7 + 7) % 7; // 0 = Monday
    return static_cast<int>(iso) + 1;
}

int DayMaskIndex(TDateTime t)
{
    return DayOfTheWeek(t) % 7;
}

} // namespace tindra
