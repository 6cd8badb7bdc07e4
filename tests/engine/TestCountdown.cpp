// SPDX-License-Identifier: GPL-3.0-or-later
#include "Countdown.h"

#include <gtest/gtest.h>

using namespace tindra;

TEST(Countdown, WorkedExamplesAndEdges)
{
    const TDateTime now = EncodeDateTime(2026, 12, 15, 10, 0);
    // A negative offset puts the alarm before now, which the last case uses.
    const auto ahead = [&](std::int64_t ms) { return IncMilliSecond(now, ms); };
    constexpr std::int64_t S = 1000, M = 60 * S, H = 60 * M, D = 24 * H;
    // Parts of a second are cut off and zero units left out: 4400 ms shows 4 seconds, and 400 ms
    // leaves no unit at all, just "until Wake up". The limit is strict: exactly seven days gives
    // the fallback text, one millisecond less still counts down. An unarmed alarm gives the
    // fallback however near it is.
    struct Case
    {
        bool armed;
        std::int64_t ms;
        const char* message;
        const char* text;
    } cases[] = {
        {true, D + 2 * H + 3 * M + 4400, "Dentist",
         "1 Days 2 Hours 3 Minutes 4 Seconds until Dentist"},
        {true, 2 * H, "", "2 Hours Remaining"},
        {true, 2 * D + 59 * S, "", "2 Days 59 Seconds Remaining"},
        {true, H + 500, "", "1 Hours Remaining"},
        {true, 400, "Wake up", "until Wake up"},
        {true, 3 * H + 5 * S, "", "3 Hours 5 Seconds Remaining"},
        {true, 8 * D, "x", NoCountdownText},
        {false, H, "x", NoCountdownText},
        {true, 7 * D, "", NoCountdownText},
        {true, 7 * D - 1, "", "6 Days 23 Hours 59 Minutes 59 Seconds Remaining"},
        {true, -(90 * S), "late", "1 Minutes 30 Seconds until late"}, // passed: time since
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountdownText(c.armed, ahead(c.ms), now, c.message), c.text) << c.ms;
    // Spells the wording out, since the cases above compare with the constant itself and would
    // pass whatever it said.
    EXPECT_EQ(std::string(NoCountdownText),
              "No alarms set for this week. Right Click to Set Alarm");
}
