// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDateTime.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tindra;

TEST(DateTime, SerialNumbersMatchTheFileFormat)
{
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDateTime(2026, 12, 15), 46371.0);
    EXPECT_EQ(EncodeDateTime(2026, 12, 15, 7, 30), 46371.3125);
    // Below zero the fraction still counts forward from midnight. The day is -1 and 6:00 is 0.25,
    // written -1.25, where plain addition would give -0.75.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25); // before the epoch: date down, time up
    // The parentheses around the braced value keep the macro from splitting it at its commas.
    EXPECT_EQ((DecodeDateTime(-1.25)), (DateTimeParts{1899, 12, 29, 6, 0, 0, 0}));
}

TEST(DateTime, RoundTripsThroughWholeMilliseconds)
{
    // Includes a leap day, the last millisecond of a day, and 1 March 1900, which follows 28
    // February because 1900 was no leap year.
    const DateTimeParts cases[] = {{2024, 2, 29, 23, 59, 59, 999},
                                   {2000, 1, 1, 0, 0, 0, 0},
                                   {2099, 12, 31, 12, 0, 0, 1},
                                   {1900, 3, 1, 0, 0, 0, 500},
                                   {1999, 12, 31, 23, 0, 0, 0}};
    for (const auto& p : cases) {
        const TDateTime t =
            EncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
        EXPECT_EQ(DecodeDateTime(t), p) << p.year << "-" << p.month << "-" << p.day;
        // Compared without a tolerance: a time built from whole milliseconds must come back as the
        // very same double.
        EXPECT_EQ(FromMs(ToMs(t)), t);
    }
}

TEST(DateTime, TwentyFourHoursLaterIsTheSameClockTimeNextDay)
{
    // Repeated addition must not drift the way adding 1.0 to a double fraction can.
    TDateTime t = EncodeDateTime(2026, 12, 15, 9, 0, 0, 0);
    // 400 steps of 24 hours lead from 15 December 2026 to 19 January 2028, and the clock must
    // still read exactly 9:00.
    for (int i = 0; i < 400; ++i)
        t = IncHour(t, 24);
    EXPECT_EQ(DecodeDateTime(t), (DateTimeParts{2028, 1, 19, 9, 0, 0, 0}));
    EXPECT_EQ(DecodeDateTime(IncHour(EncodeDateTime(2026, 2, 28, 23, 30), 1)),
              (DateTimeParts{2026, 3, 1, 0, 30, 0, 0}));
}

// Two numberings are in use: the mask index runs from Sunday 0 to Saturday 6, DayOfTheWeek from
// Monday 1 to Sunday 7. They differ only on Sunday, so mixing them up goes unnoticed on the other
// six days.
TEST(DateTime, WeekdaysAndDayMaskIndex)
{
    // 2026-12-13 is a Sunday.
    for (int i = 0; i < 7; ++i) {
        // The last millisecond of the day must not round over into the next weekday.
        const TDateTime t = EncodeDateTime(2026, 12, 13 + i, 23, 59, 59, 999);
        EXPECT_EQ(DayMaskIndex(t), i);
        EXPECT_EQ(DayOfTheWeek(t), i == 0 ? 7 : i);
    }
    EXPECT_EQ(DayMaskIndex(0.0), 6); // 1899-12-30 was a Saturday
}

// The distance is never negative, so the order of the two arguments does not matter.
TEST(DateTime, MillisecondsBetweenRoundsBothThenTakesTheDistance)
{
    const TDateTime a = EncodeDateTime(2026, 12, 15, 10, 0, 0, 0);
    EXPECT_EQ(MilliSecondsBetween(a, IncMilliSecond(a, 1500)), 1500);
    EXPECT_EQ(MilliSecondsBetween(IncMilliSecond(a, 1500), a), 1500);
    EXPECT_EQ(TimeOfDayMs(a), 10 * MSecsPerHour);
    EXPECT_EQ(DateOf(a), EncodeDateTime(2026, 12, 15));
}

TEST(DateTime, DamagedTimesAreBoundedAndDefined)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The accepted range runs from the start of 0001-01-01 to the end of 9999-12-31. The last two
    // rows are the first whole days outside it on either side.
    struct Case
    {
        TDateTime t;
        bool damaged;
    } cases[] = {
        {0.0, false},
        {EncodeDateTime(1, 1, 1), false},
        {EncodeDateTime(1, 1, 1, 23, 59, 59), false},
        {EncodeDateTime(9999, 12, 31, 23, 59, 59), false},
        {nan, true},
        {inf, true},
        {-inf, true},
        {1e300, true},
        {-1e300, true},
        {2958466.0, true}, // 10000-01-01
        {-693594.0, true}, // the day before 0001-01-01
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDamagedTime(c.t), c.damaged) << c.t;
        // Every helper gives a date within the years 1 to 9999, whatever it was fed.
        const DateTimeParts p = DecodeDateTime(c.t);
        EXPECT_GE(p.year, 1) << c.t;
        EXPECT_LE(p.year, 10000) << c.t;
        EXPECT_GE(TimeOfDayMs(c.t), 0) << c.t;
        EXPECT_LT(TimeOfDayMs(c.t), MSecsPerDay) << c.t;
        EXPECT_GE(DayOfTheWeek(c.t), 1) << c.t;
        EXPECT_LE(DayOfTheWeek(c.t), 7) << c.t;
        EXPECT_GE(MilliSecondsBetween(IncHour(c.t, 576), c.t), 0) << c.t;
    }
    // Values too large to be dates are pulled to the nearer end of the range, by their sign.
    EXPECT_EQ(DecodeDateTime(1e300).year, 9999);
    EXPECT_EQ(DecodeDateTime(-1e300).year, 1);
}

TEST(DateTime, TextOnTheWallClockWithOrWithoutMilliseconds)
{
    const TDateTime t = EncodeDateTime(2026, 3, 9, 7, 5, 4, 32);
    EXPECT_EQ(DateTimeText(t), "2026-03-09 07:05:04");
    EXPECT_EQ(DateTimeText(t, true), "2026-03-09 07:05:04.032");
    EXPECT_EQ(DateTimeText(EncodeDateTime(1, 1, 1), true), "0001-01-01 00:00:00.000");
    // Milliseconds that are not shown are dropped, not rounded; rounding up here would carry into
    // the year 10000.
    EXPECT_EQ(DateTimeText(EncodeDateTime(9999, 12, 31, 23, 59, 59, 999)), "9999-12-31 23:59:59");
}
