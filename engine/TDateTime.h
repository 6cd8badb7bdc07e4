// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moments as the alarm file stores them: local wall-clock time as days since
// 1899-12-30 (the fraction is the time of day). All arithmetic goes through
// whole milliseconds so that adding 24 hours lands on the same clock time of
// the next calendar day, with no floating-point drift.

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

// Whether a moment read from a file can stand for a date at all: finite and
// within the years 1 to 9999. Anything else is a damaged record's time.
bool IsDamagedTime(TDateTime t);

// Milliseconds since 1899-12-30 00:00 on the wall clock, rounded to the nearest
// millisecond. Negative moments keep their date in the integer part and their
// time of day in the magnitude of the fraction, as the file format has it.
// A damaged time is held to the nearest end of the years 1 to 9999 (NaN to the
// epoch), so that no arithmetic on it is undefined.
std::int64_t ToMs(TDateTime t);
TDateTime FromMs(std::int64_t ms);

TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int msec = 0);
DateTimeParts DecodeDateTime(TDateTime t);

TDateTime DateOf(TDateTime t);         // midnight of the same day
std::int64_t TimeOfDayMs(TDateTime t); // 0 .. MSecsPerDay-1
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
