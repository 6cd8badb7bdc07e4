// SPDX-License-Identifier: GPL-3.0-or-later
#include "Wake.h"

#include <gtest/gtest.h>

using namespace tindra;

// The parser takes a bare number of milliseconds or the exact word "none" and refuses the rest,
// including signs, spaces, a carriage return and an embedded zero byte. The table walks both ends
// of the accepted range, from 1 to LatestWakeInstantMs.
TEST(WakeLine, InstantsNoneAndWhatIsRefused)
{
    using Kind = WakeInstruction::Kind;
    struct Case
    {
        std::string_view line;
        Kind kind;
        // Zero for anything that does not arm, so a refused line never leaves a half-read number
        // behind.
        std::int64_t instantMs;
    } cases[] = {
        {"1767254400000", Kind::Arm, 1767254400000},    // 2026-01-01 08:00 UTC
        {"1", Kind::Arm, 1},                            // the first instant that arms
        {"0001767254400000", Kind::Arm, 1767254400000}, // leading zeros are digits too
        {"253402300799999", Kind::Arm, LatestWakeInstantMs},
        {"none", Kind::Disarm, 0},
        {"253402300800000", Kind::Refused, 0},         // the year 10000
        {"99999999999999999999999", Kind::Refused, 0}, // beyond 64 bits
        {"9223372036854775807", Kind::Refused, 0},     // 64 bits' largest
        {"-1", Kind::Refused, 0},
        {"-1767254400000", Kind::Refused, 0},
        {"0", Kind::Refused, 0}, // would disarm, not arm
        {"", Kind::Refused, 0},
        {"None", Kind::Refused, 0},
        {"none ", Kind::Refused, 0},
        {" 1767254400000", Kind::Refused, 0},
        {"+1767254400000", Kind::Refused, 0},
        {"1767254400000\r", Kind::Refused, 0},
        {"1767254400.5", Kind::Refused, 0},
        {"0x1000", Kind::Refused, 0},
        {"2026-01-01 08:00:00", Kind::Refused, 0},
        {"rm -rf /", Kind::Refused, 0},
        {std::string_view("17672\0"
                          "54400000",
                          14),
         Kind::Refused, 0},
        {"000000000000000000000000000000001", Kind::Refused, 0}, // longer than any instruction
    };
    for (const auto& c : cases) {
        const WakeInstruction got = ParseWakeLine(c.line);
        // The line is streamed as a string_view, so the case with a zero byte inside is compared
        // and printed at its full length of 14.
        EXPECT_EQ(got.kind, c.kind) << '"' << c.line << '"';
        EXPECT_EQ(got.instantMs, c.instantMs) << '"' << c.line << '"';
        // Every refusal says why.
        EXPECT_EQ(got.problem.empty(), c.kind != Kind::Refused) << '"' << c.line << '"';
    }
    // The three refusals have different reasons: below the range, above it, and no number at all.
    EXPECT_EQ(ParseWakeLine("-5").problem, "the instant is before 1970");
    EXPECT_EQ(ParseWakeLine("999999999999999999").problem, "the instant is after the year 9999");
    EXPECT_EQ(ParseWakeLine("soon").problem,
              "expected milliseconds since 1970 in digits, or \"none\"");
}

// The writer and the reader must agree on the form: an instant arms with the same number, and no
// instant becomes the line that disarms.
TEST(WakeLine, WhatTheProgramWritesIsWhatTheHelperReads)
{
    for (const std::optional<std::int64_t> instant :
         {std::optional<std::int64_t>(1767254370000), std::optional<std::int64_t>()}) {
        const std::string line = WakeLine(instant);
        ASSERT_EQ(line.back(), '\n');
        // WakeLine ends its text with a line feed, while the parser is given the line without it,
        // so the last character is cut off first.
        const WakeInstruction got =
            ParseWakeLine(std::string_view(line).substr(0, line.size() - 1));
        EXPECT_EQ(got.kind, instant ? WakeInstruction::Kind::Arm : WakeInstruction::Kind::Disarm);
        EXPECT_EQ(got.instantMs, instant.value_or(0));
    }
}

// Spaces around the text are ignored and the rest is compared as text, not as a number: "00" and
// "-0" leave waking on, as an empty setting does.
TEST(WakeSetting, OnlyZeroTurnsItOff)
{
    const struct
    {
        const char* text;
        bool on;
    } cases[] = {{"1", true},  {"", true},    {"0", false}, {" 0 ", false},
                 {"00", true}, {"yes", true}, {"2", true},  {"-0", true}};
    for (const auto& c : cases)
        EXPECT_EQ(WakeComputerSetting(c.text), c.on) << '"' << c.text << '"';
}

// Each status is written as a reply and read back. State and both instants must survive the trip.
// The problem text is not compared here, because writing can change it, as the fourth status
// shows.
TEST(WakeStatusReply, EachStateGoesAcrossTheChannelAndBack)
{
    const WakeStatus statuses[] = {
        {WakeState::Waking, 1767254400000, 1767254370000, {}},
        {WakeState::TurnedOff, 0, 0, {}},
        {WakeState::NoHelper, 0, 0, "/usr/lib/tindra/tindra-wake: No such file or directory"},
        {WakeState::NoCapability, 0, 0, "tindra-wake: cannot set a timer\nthat wakes"},
        {WakeState::HelperEnded, 0, 0, "killed by signal 9"},
        {WakeState::Starting, 0, 0, {}},
        {WakeState::NoAlarm, 0, 0, {}},
    };
    for (const WakeStatus& status : statuses) {
        // The first line feed in the reply has to be its last character, which proves both that
        // there is one and that none comes earlier.
        const std::string reply = WakeStatusReply(status);
        // One line, so that the channel's reader takes it whole.
        EXPECT_EQ(reply.find('\n'), reply.size() - 1) << reply;
        const auto back = ParseWakeStatusReply(reply);
        ASSERT_TRUE(back) << reply;
        EXPECT_EQ(back->state, status.state) << reply;
        EXPECT_EQ(back->alarmMs, status.alarmMs) << reply;
        EXPECT_EQ(back->wakeMs, status.wakeMs) << reply;
    }
    // The line feed inside the problem became a space. Left as it was, it would have split the
    // reply into two lines for the channel's reader.
    EXPECT_EQ(WakeStatusReply(statuses[3]),
              "not-waking no-capability tindra-wake: cannot set a timer that wakes\n");
    EXPECT_EQ(WakeStatusReply(statuses[0]), "waking 1767254400000 1767254370000\n");
    // Missing, surplus or non-numeric instants, an unknown state and the reply to another request
    // all give no status.
    for (const char* bad : {"", "waking", "waking 1", "waking 1 2 3", "waking x 2", "not-waking",
                            "not-waking sleepy", "not-waking waking", "snoozed 1"})
        EXPECT_FALSE(ParseWakeStatusReply(bad)) << '"' << bad << '"';
}
