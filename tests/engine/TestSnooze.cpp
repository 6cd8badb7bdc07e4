// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snooze.h"

#include <gtest/gtest.h>

using namespace tindra;

namespace {

// Tuesday 2026-03-10 09:00.
const TDateTime Now = EncodeDateTime(2026, 3, 10, 9, 0, 0);

} // namespace

// A setting is forgiving where a request is not: "2000" in a setting is pulled down to 1440 and
// "ten" falls back to 10, while the lines "snooze 1441" and "snooze x" further down are marked bad
// and yield no minutes.
TEST(Snooze, SettingRecordAndRequest)
{
    struct Setting
    {
        const char* text;
        int minutes;
    } settings[] = {{"", 10},
                    {"5", 5},
                    {" 15 ", 15},
                    {"0", 1},
                    {"-3", 1},
                    {"1440", 1440},
                    {"2000", 1440},
                    {"ten", 10},
                    {"7m", 10},
                    // Too many digits for any integer still lie past one end.
                    {"99999999999999999999999", 1440},
                    {"-99999999999999999999999", 1}};
    for (const Setting& s : settings)
        EXPECT_EQ(SnoozeMinutesSetting(s.text), s.minutes) << '"' << s.text << '"';

    TAlarms ringing; // every Tuesday at 9:00
    ringing.Recurring = true;
    ringing.Time = EncodeDateTime(2020, 1, 1, 9, 0);
    ringing.Days[2] = true;
    ringing.Message = "Tea";
    ringing.Sound = "/sounds/bell.wav";
    // The snooze counts from Now and not from the alarm's own time: 2026-03-10 09:00 plus 10
    // minutes gives 09:10, although ringing.Time carries a date in 2020.
    const TAlarms snoozed = SnoozeRecord(ringing, Now, 10);
    EXPECT_FALSE(snoozed.Recurring);
    EXPECT_EQ(snoozed.Time, EncodeDateTime(2026, 3, 10, 9, 10));
    EXPECT_EQ(snoozed.Message, "Tea");
    EXPECT_EQ(snoozed.Sound, "/sounds/bell.wav");
    // The weekday set above must not be carried over, since the snoozed record is due once, on a
    // date.
    EXPECT_EQ(snoozed.Days, DayMask{});

    struct Request
    {
        const char* line;
        // Absence has two levels here. An empty optional means the line is no snooze request at
        // all; a request with empty Minutes either named none (BadMinutes false) or named an
        // unusable one (BadMinutes true). "snooze" without its "\n" is of the first kind, as the
        // line is not whole.
        std::optional<SnoozeRequest> parsed;
    } requests[] = {
        {"snooze\n", SnoozeRequest{}},
        {"snooze 5\n", SnoozeRequest{5, false}},
        {"snooze 1440\n", SnoozeRequest{1440, false}},
        {"snooze 0\n", SnoozeRequest{std::nullopt, true}},
        {"snooze 1441\n", SnoozeRequest{std::nullopt, true}},
        {"snooze x\n", SnoozeRequest{std::nullopt, true}},
        {"snooze", std::nullopt},
        {"snoozed\n", std::nullopt},
        {"rescan\n", std::nullopt},
    };
    for (const Request& r : requests) {
        const auto got = ParseSnoozeRequest(r.line);
        // Ends the test on a mismatch, because r.parsed is dereferenced below as soon as got holds
        // a value.
        ASSERT_EQ(got.has_value(), r.parsed.has_value()) << r.line;
        if (got) {
            EXPECT_EQ(got->Minutes, r.parsed->Minutes) << r.line;
            EXPECT_EQ(got->BadMinutes, r.parsed->BadMinutes) << r.line;
        }
    }
    // The 700 ms are cut off, not rounded up to 9:10:06.
    EXPECT_EQ(SnoozedNoticeBody(EncodeDateTime(2026, 3, 10, 9, 10, 5, 700), Now), "9:10:05 AM");
    EXPECT_EQ(SnoozedNoticeBody(EncodeDateTime(2026, 3, 10, 12, 0), Now), "12:00:00 PM");
    // 00:05 is only some 15 hours after Now, so "Tomorrow" goes by the calendar date and not by 24
    // hours having passed.
    EXPECT_EQ(SnoozedNoticeBody(EncodeDateTime(2026, 3, 11, 0, 5), Now), "Tomorrow at 12:05:00 AM");
    EXPECT_EQ(SnoozedReply(EncodeDateTime(2026, 3, 10, 9, 10, 5, 700)),
              "snoozed 2026-03-10 09:10:05\n");
    // A reply ends at its "\n", so a line break inside the reason would split it in two; it
    // becomes a space instead.
    EXPECT_EQ(NotSnoozedReply("Cannot write \"x\":\nNo space left on device"),
              "not-snoozed Cannot write \"x\": No space left on device\n")
        << "one line whatever the reason";
}

// 0 and anything that is no number ring until stopped; any other number rings
// at least a minute.
TEST(Snooze, RingMinutesSetting)
{
    // "-5" is a number below the range and is raised to 1, whereas "2.5" is no whole number and
    // gives 0 rather than 2.
    struct Setting
    {
        const char* text;
        int minutes;
    } settings[] = {{"", 0},
                    {"0", 0},
                    {" 0 ", 0},
                    {"abc", 0},
                    {"1", 1},
                    {" 30 ", 30},
                    {"-5", 1},
                    {"1440", 1440},
                    {"1441", 1440},
                    {"2.5", 0},
                    {"99999999999999999999999", 1440}};
    for (const Setting& s : settings)
        EXPECT_EQ(RingMinutesSetting(s.text), s.minutes) << '"' << s.text << '"';
}

TEST(Snooze, TheCompanionsRequestIsTheOneTheProgramReads)
{
    for (const std::optional<int> minutes : {std::optional<int>(), std::optional<int>(1),
                                             std::optional<int>(25), std::optional<int>(1440)}) {
        const std::string line = SnoozeRequestLine(minutes);
        const auto parsed = ParseSnoozeRequest(line);
        ASSERT_TRUE(parsed.has_value()) << line;
        // An empty optional has to come back empty, so that a request naming no minutes stays
        // distinct from one naming a number.
        EXPECT_EQ(parsed->Minutes, minutes) << line;
        EXPECT_FALSE(parsed->BadMinutes) << line;
    }
    // The round trip would still pass if writer and parser changed together; these literals pin
    // the text itself.
    EXPECT_EQ(SnoozeRequestLine(std::nullopt), "snooze\n");
    EXPECT_EQ(SnoozeRequestLine(5), "snooze 5\n");
}

TEST(Snooze, TheProgramsRepliesAreTheOnesTheCompanionReads)
{
    const auto snoozed = ParseSnoozeReply(SnoozedReply(EncodeDateTime(2026, 3, 10, 9, 10, 5, 700)));
    ASSERT_TRUE(snoozed.has_value());
    EXPECT_EQ(snoozed->Outcome, SnoozeReply::Kind::Snoozed);
    // When holds whatever follows the reply's first word: the time here, the reason in the
    // not-snoozed case below.
    EXPECT_EQ(snoozed->When, "2026-03-10 09:10:05");

    const auto notRinging = ParseSnoozeReply(NotRingingReply);
    ASSERT_TRUE(notRinging.has_value());
    EXPECT_EQ(notRinging->Outcome, SnoozeReply::Kind::NotRinging);
    const auto badMinutes = ParseSnoozeReply(BadMinutesReply);
    ASSERT_TRUE(badMinutes.has_value());
    EXPECT_EQ(badMinutes->Outcome, SnoozeReply::Kind::BadMinutes);
    const auto notSnoozed = ParseSnoozeReply(NotSnoozedReply("No space left on device"));
    ASSERT_TRUE(notSnoozed.has_value());
    EXPECT_EQ(notSnoozed->Outcome, SnoozeReply::Kind::NotSnoozed);
    EXPECT_EQ(notSnoozed->When, "No space left on device");

    // Near misses: replies lacking their "\n", a request in place of a reply, and a known word
    // with extra text after it.
    for (const char* other : {"", "what?\n", "not-ringing", "snoozed 2026-03-10 09:10:05",
                              "snooze 5\n", "not-ringing now\n"})
        EXPECT_EQ(ParseSnoozeReply(other), std::nullopt) << other;
}
