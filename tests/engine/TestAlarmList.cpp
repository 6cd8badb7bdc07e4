// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm file seen as a list.

#include "AlarmList.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tindra;

namespace {

// Tuesday 2026-03-10 09:00.
const TDateTime Now = EncodeDateTime(2026, 3, 10, 9, 0, 0);

// Sets only the time and message and leaves the other fields at the record's defaults; the tests
// count on that making a one-time alarm.
TAlarms Once(TDateTime t, const char* message = "")
{
    TAlarms r;
    r.Time = t;
    r.Message = message;
    return r;
}

// Days as "SMTWTFS" with x for a ticked day.
TAlarms Weekly(int hour, int minute, const char* days, const char* message = "")
{
    TAlarms r;
    r.Recurring = true;
    // The date lies years before the moments under test, so an expected 2026 date can come only
    // from the clock time and the ticked days. A result that kept this stored date would fail.
    r.Time = EncodeDateTime(2020, 1, 1, hour, minute);
    r.Message = message;
    // Reads seven characters, so a shorter string must not be passed. Position 0 is Sunday, which
    // makes "..x...." Tuesday, the weekday of Now. Any character other than x leaves the day
    // unticked.
    for (std::size_t d = 0; d < 7; ++d)
        r.Days[d] = days[d] == 'x';
    return r;
}

// Keeps the order of the list, so one comparison checks both which records were chosen and how
// they were sorted.
std::vector<std::size_t> Indices(const std::vector<ListedAlarm>& list)
{
    std::vector<std::size_t> out;
    for (const ListedAlarm& a : list)
        out.push_back(a.Index);
    return out;
}

} // namespace

// An alarm counts as ahead only when it lies strictly after the given moment: one at Now yields
// nothing, one a millisecond later yields its own time. An empty optional stands for a record with
// no further ring, whether it is past, has no weekday or holds a damaged time.
TEST(AlarmList, NextOccurrenceOfEachKindOfRecord)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The recurring cases turn on the same strict comparison. With Tuesday and Thursday ticked at
    // 8:00, Tuesday's ring is already an hour old at 9:00, so Thursday 12 March is next. With only
    // Tuesday ticked at 9:00, today's ring equals Now and the search must go a full week on, to 17
    // March.
    struct Case
    {
        const char* name;
        TAlarms record;
        std::optional<TDateTime> when;
    } cases[] = {
        {"one-time ahead", Once(IncHour(Now, 2)), IncHour(Now, 2)},
        {"one-time at exactly now is over", Once(Now), std::nullopt},
        {"one-time a millisecond ahead", Once(IncMilliSecond(Now, 1)), IncMilliSecond(Now, 1)},
        {"one-time past", Once(IncHour(Now, -1)), std::nullopt},
        {"recurring later today", Weekly(10, 0, "..x...."), EncodeDateTime(2026, 3, 10, 10, 0)},
        {"recurring at exactly now comes round next week", Weekly(9, 0, "..x...."),
         EncodeDateTime(2026, 3, 17, 9, 0)},
        {"recurring earlier today: its next weekday", Weekly(8, 0, "..x.x.."),
         EncodeDateTime(2026, 3, 12, 8, 0)},
        {"recurring without a weekday never rings", Weekly(10, 0, "......."), std::nullopt},
        {"damaged: not a number", Once(nan), std::nullopt},
        {"damaged: past the year 9999", Once(EncodeDateTime(9999, 12, 31) + 1.0), std::nullopt},
        {"damaged recurring",
         [&] {
             // Every day is ticked, so the infinite time is the one thing that can keep this
             // record from ringing.
             TAlarms r = Weekly(10, 0, "xxxxxxx");
             r.Time = std::numeric_limits<double>::infinity();
             return r;
         }(),
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextOccurrence(c.record, Now), c.when) << c.name;
}

// The two functions split the file between them: indices 2, 4, 0 and 1, 3, 5, 6 together name each
// of the seven records once. A change to what counts as upcoming has to be made in both, or a
// record would show up twice or not at all.
TEST(AlarmList, UpcomingInRingingOrderWithTiesInFileOrderAndPastRecordsApart)
{
    // Records 2 and 4 both ring today at 9:30 though one is weekly and the other one-time, so only
    // their place in the file can put 2 first. Record 0 follows at 14:00 although it stands first
    // in the file.
    const std::vector<TAlarms> records = {
        Once(IncHour(Now, 5), "later"),                 // 0
        Once(IncHour(Now, -5), "past"),                 // 1
        Weekly(9, 30, "..x...."),                       // 2: today 9:30
        Weekly(7, 0, "......."),                        // 3: no weekday
        Once(EncodeDateTime(2026, 3, 10, 9, 30)),       // 4: ties with 2
        Once(std::numeric_limits<double>::quiet_NaN()), // 5: damaged
        Once(Now),                                      // 6: exactly now
    };
    const auto upcoming = UpcomingAlarms(records, Now);
    EXPECT_EQ(Indices(upcoming), (std::vector<std::size_t>{2, 4, 0}));
    EXPECT_EQ(upcoming[0].When, EncodeDateTime(2026, 3, 10, 9, 30));
    // When holds the computed 2026-03-10 9:30, while Record still carries the 2020 date that
    // Weekly stored.
    EXPECT_EQ(upcoming[0].Record, records[2]) << "the record as stored, not as projected";
    EXPECT_EQ(PastRecords(records, Now), (std::vector<std::size_t>{1, 3, 5, 6}));
    EXPECT_TRUE(UpcomingAlarms({}, Now).empty());
}

// The range leaves out its start and includes its end. If the end of one call becomes the start of
// the next, an alarm exactly on the border is reported once, neither lost nor repeated.
// NextOccurrence agrees with this, since it treats an alarm at the given moment as over.
TEST(AlarmList, OccurrencesBetweenTwoMoments)
{
    const TDateTime from = EncodeDateTime(2026, 3, 8, 12, 0); // Sunday noon
    const TDateTime to = EncodeDateTime(2026, 3, 10, 9, 0);   // Tuesday 9:00
    // In the seven-day case the mark is 1 January, but the search starts no earlier than 3 March
    // 9:00, a week before the end. So 8:59 that day is dropped and 9:01 kept, and the Tuesday
    // alarm gives 3 March 10:00 only, because 10 March 10:00 is past the end. For the daily 8:00
    // alarm, Sunday's ring falls before the noon mark, which leaves Monday and Tuesday.
    struct Case
    {
        const char* name;
        std::vector<TAlarms> records;
        // Set for each case because two of them move the start; the end is the same for all.
        TDateTime from;
        std::vector<TDateTime> expected;
    } cases[] = {
        {"one-time inside",
         {Once(EncodeDateTime(2026, 3, 9, 7, 0))},
         from,
         {EncodeDateTime(2026, 3, 9, 7, 0)}},
        {"one-time at the mark was handled", {Once(from)}, from, {}},
        {"one-time at exactly the end is missed", {Once(to)}, from, {to}},
        {"one-time after the end is still to come", {Once(IncMilliSecond(to, 1))}, from, {}},
        {"recurring every day at 8:00: Monday and Tuesday",
         {Weekly(8, 0, "xxxxxxx")},
         from,
         {EncodeDateTime(2026, 3, 9, 8, 0), EncodeDateTime(2026, 3, 10, 8, 0)}},
        {"recurring on Sunday at 13:00 after the mark",
         {Weekly(13, 0, "x......")},
         from,
         {EncodeDateTime(2026, 3, 8, 13, 0)}},
        {"recurring on Sunday at 11:00, before the mark", {Weekly(11, 0, "x......")}, from, {}},
        {"recurring without a weekday", {Weekly(8, 0, ".......")}, from, {}},
        {"damaged", {Once(std::numeric_limits<double>::infinity())}, from, {}},
        {"no further back than seven days",
         {Once(EncodeDateTime(2026, 3, 3, 8, 59)), Once(EncodeDateTime(2026, 3, 3, 9, 1)),
          Weekly(10, 0, "..x....")},
         EncodeDateTime(2026, 1, 1),
         {EncodeDateTime(2026, 3, 3, 9, 1), EncodeDateTime(2026, 3, 3, 10, 0)}},
        {"a mark after the end (the clock went back)", {Once(IncHour(to, -1))}, IncHour(to, 1), {}},
    };
    for (const Case& c : cases) {
        // Only the moments are compared here, in the order returned. Which record each one belongs
        // to is checked in the next test.
        std::vector<TDateTime> got;
        for (const ListedAlarm& a : OccurrencesBetween(c.records, c.from, to))
            got.push_back(a.When);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(AlarmList, OccurrencesAreInTimeOrderAndNameTheirRecord)
{
    const TDateTime from = EncodeDateTime(2026, 3, 9, 0, 0);
    // The weekly record rings on Monday and Tuesday at 6:00, with the one-time alarm on Monday at
    // 20:00 between them. Sorting by time across records therefore gives 1, 0, 1: a recurring
    // record appears once for each ring and its entries need not be adjacent.
    const std::vector<TAlarms> records = {Once(EncodeDateTime(2026, 3, 9, 20, 0), "late"),
                                          Weekly(6, 0, ".xx....", "early")};
    const auto list = OccurrencesBetween(records, from, Now);
    EXPECT_EQ(Indices(list), (std::vector<std::size_t>{1, 0, 1}));
    EXPECT_EQ(list[1].Record.Message, "late");
}

// The expected words are English, so this test needs the engine's language to be English. The
// language tests set it back after each of their own for that reason.
TEST(AlarmList, Texts)
{
    // The text runs from Monday to Sunday although the mask starts with Sunday, so ticking the
    // first and last positions reads "Sat Sun". A full mask collapses to one phrase and an empty
    // one gives an empty text.
    struct Days
    {
        const char* days;
        const char* text;
    } days[] = {{"xxxxxxx", "Every day"},
                {".x.x.x.", "Mon Wed Fri"},
                {"x.....x", "Sat Sun"},
                {".......", ""}};
    for (const Days& d : days)
        EXPECT_EQ(WeekdaysText(Weekly(0, 0, d.days).Days), d.text) << d.days;

    // Time is cut down to whole minutes and units that are zero are left out. 59,999 ms is still
    // under a minute, the 59 seconds after 5 minutes vanish, and a day and a minute reads "1 d 1
    // min" with no hours.
    struct Until
    {
        std::int64_t ms;
        const char* text;
    } untils[] = {{0, "under a minute"},
                  {59'999, "under a minute"},
                  {60'000, "1 min"},
                  {3 * MSecsPerHour, "3 h"},
                  {2 * MSecsPerDay + 3 * MSecsPerHour + 5 * 60'000 + 59'000, "2 d 3 h 5 min"},
                  {MSecsPerDay + 60'000, "1 d 1 min"}};
    for (const Until& u : untils)
        EXPECT_EQ(TimeUntilText(IncMilliSecond(Now, u.ms), Now), u.text) << u.ms;
}

// The answer must agree with NextOccurrence: true for the same kinds of record for which that
// gives an empty optional, including a one-time alarm at exactly Now.
TEST(AlarmList, WhatCanNeverRingAgainIsWhatHasNoNextMoment)
{
    const struct
    {
        const char* name;
        TAlarms record;
        bool never;
    } cases[] = {
        {"one-time ahead", Once(IncHour(Now, 1)), false},
        {"one-time at exactly now", Once(Now), true},
        {"one-time past", Once(IncHour(Now, -1)), true},
        {"recurring on a weekday", Weekly(8, 0, "x......"), false},
        {"recurring without a weekday", Weekly(10, 0, "......."), true},
        {"damaged", Once(std::numeric_limits<double>::quiet_NaN()), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanNeverRingAgain(c.record, Now), c.never) << c.name;
}
