// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextAlarm.h"
#include "TempDir.h"
#include "TimeZone.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// Friday 2026-12-18.
const TDateTime Friday8am = EncodeDateTime(2026, 12, 18, 8, 0);

// Sets the time and the message and leaves the other fields, Recurring and Days among them, at the
// defaults of TAlarms.
TAlarms OneTime(TDateTime t, const char* msg = "")
{
    TAlarms r;
    r.Time = t;
    r.Message = msg;
    return r;
}

// The days are indexed from Sunday at 0 to Saturday at 6. An empty mask ticks no day, which gives
// a recurring record that never comes due.
TAlarms Weekly(int hour, int minute, DayMask days, const char* msg = "")
{
    TAlarms r;
    r.Recurring = true;
    r.Time = EncodeDateTime(2020, 1, 1, hour, minute); // only the time of day counts
    r.Days = days;
    r.Message = msg;
    return r;
}

// Monday to Friday: the flags at 0 and 6, Sunday and Saturday, stay off.
constexpr DayMask Weekdays{false, true, true, true, true, true, false};
constexpr DayMask Every{true, true, true, true, true, true, true};

// The choice both ways the program makes it, which must agree: from whole
// records, and from the file's bytes, where most records are passed over
// before their key is decoded.
NextChoice Choose(const std::vector<TAlarms>& records, TDateTime now)
{
    // Both choosers must get the same now and see the records under the same indexes, or their
    // results could not be compared.
    NextAlarmChooser whole(now);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < records.size(); ++i) {
        whole.Add(records[i], i);
        const RecordBytes b = EncodeRecord(records[i]);
        // Records are laid end to end without a gap, as AddBlock expects them for the given count.
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    NextAlarmChooser fromBytes(now);
    // The 0 is the index of the block's first record, which makes the indexes match those passed
    // to Add.
    fromBytes.AddBlock(bytes.data(), records.size(), 0);
    const NextChoice expected = whole.Finish({});
    const NextChoice got = fromBytes.Finish({});
    // These checks do not stop the test, so a disagreement between the two ways is reported along
    // with whatever the caller then finds wrong.
    EXPECT_EQ(got.Index, expected.Index);
    EXPECT_EQ(got.NextDue, expected.NextDue);
    EXPECT_EQ(got.NextAlarm, expected.NextAlarm);
    return got;
}

} // namespace

// ProjectRecurring keeps a record's time of day and moves its date to the first ticked day on
// which that moment lies after now. For Monday to Friday at 07:00 seen on Friday the 18th at
// 08:00, today's moment is past and Saturday and Sunday are not ticked, so it lands on Monday the
// 21st.
TEST(ProjectRecurring, MovesToTheNextTickedDay)
{
    struct Case
    {
        const char* name;
        TAlarms record;
        TDateTime now, expected;
    } cases[] = {
        {"Mon-Fri 07:00 seen Friday 08:00", Weekly(7, 0, Weekdays), Friday8am,
         EncodeDateTime(2026, 12, 21, 7, 0)},
        {"daily 09:00 seen just after", Weekly(9, 0, Every),
         EncodeDateTime(2026, 12, 18, 9, 0, 0, 500), EncodeDateTime(2026, 12, 19, 9, 0)},
        {"daily 09:00 seen just before", Weekly(9, 0, Every),
         EncodeDateTime(2026, 12, 18, 8, 59, 59), EncodeDateTime(2026, 12, 18, 9, 0)},
        // An occurrence at exactly now is over, as a one-time moment at now is.
        {"equal time of day is over: the next ticked day", Weekly(8, 0, Every), Friday8am,
         EncodeDateTime(2026, 12, 19, 8, 0)},
        {"only today at exactly now: a week on",
         Weekly(8, 0, {false, false, false, false, false, true, false}), Friday8am,
         EncodeDateTime(2026, 12, 25, 8, 0)},
        {"only today, time passed: a week on",
         Weekly(7, 0, {false, false, false, false, false, true, false}), Friday8am,
         EncodeDateTime(2026, 12, 25, 7, 0)},
    };
    // Taken by value because ProjectRecurring writes the new time into the record it is given.
    for (auto c : cases) {
        EXPECT_TRUE(ProjectRecurring(c.record, c.now)) << c.name;
        EXPECT_EQ(DecodeDateTime(c.record.Time), DecodeDateTime(c.expected)) << c.name;
    }
    // With no day ticked there is nothing to move to: the call returns false and must leave the
    // stored time as it was.
    TAlarms noDay = Weekly(7, 0, {});
    const TDateTime before = noDay.Time;
    EXPECT_FALSE(ProjectRecurring(noDay, Friday8am));
    EXPECT_EQ(noDay.Time, before);
}

// The edges where date arithmetic tends to slip: midnight, the turn from Saturday's flag to
// Sunday's, the year's end, a leap day, and dates whose day number is negative.
TEST(ProjectRecurring, AcrossDayWeekAndYearBoundaries)
{
    constexpr DayMask Saturday{false, false, false, false, false, false, true};
    constexpr DayMask Sunday{true, false, false, false, false, false, false};
    TAlarms beforeTheEpoch = Weekly(0, 0, Every);
    beforeTheEpoch.Time = -1.25; // 1899-12-29 06:00: the time of day is the fraction's size
    struct Case
    {
        const char* name;
        TAlarms record;
        TDateTime now, expected;
    } cases[] = {
        {"midnight seen in the day's last millisecond", Weekly(0, 0, Every),
         EncodeDateTime(2026, 12, 18, 23, 59, 59, 999), EncodeDateTime(2026, 12, 19, 0, 0)},
        {"midnight seen at midnight: tomorrow", Weekly(0, 0, Every),
         EncodeDateTime(2026, 12, 18, 0, 0), EncodeDateTime(2026, 12, 19, 0, 0)},
        {"the day's last millisecond seen at midnight: today",
         [] {
             // Weekly takes hours and minutes alone, so the last millisecond of the day has to be
             // stored afterwards.
             TAlarms r = Weekly(23, 59, Every);
             r.Time = EncodeDateTime(2020, 1, 1, 23, 59, 59, 999);
             return r;
         }(),
         EncodeDateTime(2026, 12, 18, 0, 0), EncodeDateTime(2026, 12, 18, 23, 59, 59, 999)},
        // Saturday is the last weekday flag, Sunday the first.
        {"Sunday seen late on Saturday: over the week's end", Weekly(0, 30, Sunday),
         EncodeDateTime(2026, 12, 19, 23, 0), EncodeDateTime(2026, 12, 20, 0, 30)},
        {"Saturday seen on Sunday: six days on", Weekly(7, 0, Saturday),
         EncodeDateTime(2026, 12, 20, 6, 0), EncodeDateTime(2026, 12, 26, 7, 0)},
        {"Saturday seen on Saturday after it: a week on", Weekly(7, 0, Saturday),
         EncodeDateTime(2026, 12, 19, 7, 0, 0, 1), EncodeDateTime(2026, 12, 26, 7, 0)},
        {"Sunday seen on Sunday before it: today", Weekly(7, 0, Sunday),
         EncodeDateTime(2026, 12, 20, 6, 59, 59, 999), EncodeDateTime(2026, 12, 20, 7, 0)},
        {"weekdays seen on Friday evening: over the weekend into the next year",
         Weekly(6, 15, Weekdays), EncodeDateTime(2027, 1, 1, 20, 0),
         EncodeDateTime(2027, 1, 4, 6, 15)},
        {"daily seen on New Year's Eve after it", Weekly(0, 15, Every),
         EncodeDateTime(2026, 12, 31, 23, 30), EncodeDateTime(2027, 1, 1, 0, 15)},
        {"daily seen on the 28th of a leap February", Weekly(6, 0, Every),
         EncodeDateTime(2028, 2, 28, 7, 0), EncodeDateTime(2028, 2, 29, 6, 0)},
        // Before 1899-12-30 the day is the whole part and the time of day the
        // fraction's size, counted away from zero.
        {"a time stored before the epoch keeps its time of day", beforeTheEpoch,
         EncodeDateTime(2026, 12, 18, 8, 0), EncodeDateTime(2026, 12, 19, 6, 0)},
        {"seen before the epoch", Weekly(6, 0, Every), EncodeDateTime(1899, 12, 28, 8, 0),
         EncodeDateTime(1899, 12, 29, 6, 0)},
        {"seen before the epoch, ringing on it", Weekly(6, 0, Every),
         EncodeDateTime(1899, 12, 29, 8, 0), EncodeDateTime(1899, 12, 30, 6, 0)},
        {"seen in year 1", Weekly(6, 0, Saturday), EncodeDateTime(1, 1, 1, 8, 0),
         EncodeDateTime(1, 1, 6, 6, 0)},
    };
    for (auto c : cases) {
        EXPECT_TRUE(ProjectRecurring(c.record, c.now)) << c.name;
        EXPECT_EQ(DecodeDateTime(c.record.Time), DecodeDateTime(c.expected)) << c.name;
        // The raw value must match too, not just the decoded fields. A projected time with a
        // rounding remainder could lose or win a tie against a one-time alarm at the same moment.
        EXPECT_EQ(c.record.Time, c.expected) << c.name;
    }
}

namespace {

using tindra::test::TimeZone;

} // namespace

// These cases go through Choose, so the projection and the comparison between records are both
// tried in a zone whose clock changes.
TEST(ProjectRecurring, DaylightSavingChangesKeepTheWallClockTime)
{
    // Europe/Berlin: on 2026-03-29 the clock goes from 02:00 to 03:00, on
    // 2026-10-25 from 03:00 back to 02:00. Alarms are set on the wall clock, so
    // a daily 02:30 is due at 02:30 on the wall clock of both days, as it is on
    // any other, and the choice between alarms is made on the wall clock too.
    const TimeZone berlin("Europe/Berlin");
    // The index names the record expected to win; it matters in the case with two records, where
    // the weekly 02:30 must beat the one-time 03:15 listed before it.
    struct Case
    {
        const char* name;
        std::vector<TAlarms> records;
        TDateTime now, due;
        std::size_t index;
    } cases[] = {
        {"daily 02:30 on the spring day, seen the evening before",
         {Weekly(2, 30, Every)},
         EncodeDateTime(2026, 3, 28, 22, 0),
         EncodeDateTime(2026, 3, 29, 2, 30),
         0},
        {"daily 02:30 before a one-time 03:15 on the spring day",
         {OneTime(EncodeDateTime(2026, 3, 29, 3, 15), "once"), Weekly(2, 30, Every)},
         EncodeDateTime(2026, 3, 29, 1, 0),
         EncodeDateTime(2026, 3, 29, 2, 30),
         1},
        {"daily 03:30 seen at 03:05 on the spring day: today",
         {Weekly(3, 30, Every)},
         EncodeDateTime(2026, 3, 29, 3, 5),
         EncodeDateTime(2026, 3, 29, 3, 30),
         0},
        {"Sunday 02:30 on the autumn day, seen the evening before",
         {Weekly(2, 30, {true, false, false, false, false, false, false})},
         EncodeDateTime(2026, 10, 24, 22, 0),
         EncodeDateTime(2026, 10, 25, 2, 30),
         0},
        {"daily 02:30 seen at 02:45 on the autumn day: tomorrow",
         {Weekly(2, 30, Every)},
         EncodeDateTime(2026, 10, 25, 2, 45),
         EncodeDateTime(2026, 10, 26, 2, 30),
         0},
        {"weekly Monday 00:30 seen on the autumn Sunday",
         {Weekly(0, 30, {false, true, false, false, false, false, false})},
         EncodeDateTime(2026, 10, 25, 12, 0),
         EncodeDateTime(2026, 10, 26, 0, 30),
         0},
    };
    // Each due time lies within about a day of now, far inside the horizon, so none may come back
    // capped.
    for (const auto& c : cases) {
        const NextChoice got = Choose(c.records, c.now);
        EXPECT_EQ(DecodeDateTime(got.NextDue), DecodeDateTime(c.due)) << c.name;
        EXPECT_EQ(got.Index, c.index) << c.name;
        EXPECT_FALSE(got.Capped) << c.name;
    }
}

TEST(ProjectRecurring, IsTheFirstTickedDayOfTheWeekAhead)
{
    // Against the plainest reading: the record's time of day on today and each
    // of the seven days after, the first one after now on a ticked weekday.
    std::mt19937 random(20260329);
    // Days from the year 1 to the year 7900; now on the quarter hour or a
    // millisecond after, record times often on the same quarter hours and at
    // the day's edges.
    const auto anyDay = [&] { return static_cast<std::int64_t>(random() % 3'600'000) - 693'000; };
    // 96 quarters of 900,000 ms make up one day, so the result runs from 00:00 to 23:45.
    const auto quarterHour = [&] { return static_cast<std::int64_t>(random() % 96) * 900'000; };
    // The generator has a fixed seed, so a failing round comes up again on the next run.
    for (int i = 0; i < 20000; ++i) {
        const TDateTime now =
            FromMs(anyDay() * MSecsPerDay + quarterHour() + (random() % 3 == 0 ? 1 : 0));
        std::int64_t timeOfDay = 0;
        switch (random() % 4) {
        case 0:
            // Midnight or the last millisecond of the day, the two times of day where a slip by
            // one would change the date.
            timeOfDay = random() % 2 ? 0 : MSecsPerDay - 1;
            break;
        case 1:
            timeOfDay = quarterHour();
            break;
        default:
            timeOfDay = static_cast<std::int64_t>(random() % MSecsPerDay);
        }
        AlarmKey key;
        key.Recurring = true;
        key.Time = FromMs(anyDay() * MSecsPerDay + timeOfDay);
        // Each day is ticked one time in three, so about six masks in a hundred, (2/3)^7, have no
        // day at all and exercise the false result.
        for (auto& d : key.Days)
            d = random() % 3 == 0;

        std::optional<TDateTime> expected;
        // Eight days are tried, not seven. When today is the one ticked weekday and its time is
        // not after now, the answer is the same weekday a week on, at ahead = 7.
        for (int ahead = 0; ahead <= 7 && !expected; ++ahead) {
            const TDateTime day = IncHour(DateOf(now), 24 * ahead);
            const TDateTime at = IncMilliSecond(day, TimeOfDayMs(key.Time));
            // Strictly after now, compared in whole milliseconds: an occurrence at now itself is
            // over.
            if (key.Days[static_cast<std::size_t>(DayMaskIndex(day))] && ToMs(at) > ToMs(now))
                expected = at;
        }
        // Projects a copy, since the original time is needed below as the expected value when no
        // day is ticked.
        AlarmKey projected = key;
        EXPECT_EQ(ProjectRecurring(projected, now), expected.has_value());
        // Where no day was found, the time must still be the record's own, so a refused projection
        // changes nothing.
        EXPECT_EQ(projected.Time, expected.value_or(key.Time))
            << "now " << ToMs(now) << " time " << ToMs(key.Time);
    }
}

// Records are weighed in file order. The earliest moment after now wins, and an equal one later in
// the file does not displace it. A result at or past the horizon is reported as the horizon and
// marked capped, yet the index still names a record if there was one: an alarm 30 days ahead gives
// the horizon, capped, index 0.
TEST(NextAlarm, ChoosesTheEarliestFutureMoment)
{
    const TDateTime now = Friday8am;
    // 576 hours are 24 days, the farthest ahead that a choice is reported as due.
    const TDateTime horizon = IncHour(now, 576);
    // The index is empty just for a file without records. When no record has a moment to come, the
    // first one stands for the horizon and its index and message are expected.
    struct Case
    {
        const char* name;
        std::vector<TAlarms> records;
        TDateTime due;
        bool capped;
        std::optional<std::size_t> index;
        const char* message;
    } cases[] = {
        {"empty", {}, horizon, true, std::nullopt, ""},
        {"one second ahead",
         {OneTime(IncMilliSecond(now, 1000), "soon")},
         IncMilliSecond(now, 1000),
         false,
         0,
         "soon"},
        {"only past alarms: first one stands for the horizon",
         {OneTime(now - 1, "first"), OneTime(now - 2, "second")},
         horizon,
         true,
         0,
         "first"},
        {"past first record, a later one wins",
         {OneTime(now - 1, "old"), OneTime(now + 1, "new")},
         now + 1,
         false,
         1,
         "new"},
        {"tie goes to the earlier record",
         {OneTime(now + 1, "a"), OneTime(now + 1, "b")},
         now + 1,
         false,
         0,
         "a"},
        {"earlier moment later in the file",
         {OneTime(now + 2, "a"), OneTime(now + 1, "b")},
         now + 1,
         false,
         1,
         "b"},
        {"30 days ahead: capped but chosen", {OneTime(now + 30, "far")}, horizon, true, 0, "far"},
        {"exactly at the horizon is capped", {OneTime(horizon, "edge")}, horizon, true, 0, "edge"},
        {"a moment equal to now is over", {OneTime(now, "now")}, horizon, true, 0, "now"},
        {"a first record at exactly now does not hide the alarms after it",
         {OneTime(now, "now"), OneTime(now + 1, "later")},
         now + 1,
         false,
         1,
         "later"},
        {"recurring projected against one-time",
         {OneTime(now + 5, "once"), Weekly(7, 0, Weekdays, "work")},
         EncodeDateTime(2026, 12, 21, 7, 0),
         false,
         1,
         "work"},
        {"recurring beats a one-time alarm a fraction of a millisecond later",
         {OneTime(EncodeDateTime(2026, 12, 21, 7, 0) + 0.4 / MSecsPerDay, "once"),
          Weekly(7, 0, Weekdays, "work")},
         EncodeDateTime(2026, 12, 21, 7, 0),
         false,
         1,
         "work"},
        {"recurring tied with an earlier record loses",
         {OneTime(EncodeDateTime(2026, 12, 21, 7, 0), "once"), Weekly(7, 0, Weekdays, "work")},
         EncodeDateTime(2026, 12, 21, 7, 0),
         false,
         0,
         "once"},
        {"weekly records tied with a weekly candidate lose, a sooner one after them wins",
         {Weekly(7, 0, Every, "first"), Weekly(7, 0, Every, "tie"), Weekly(7, 0, Weekdays, "tie"),
          Weekly(6, 59, Every, "sooner")},
         EncodeDateTime(2026, 12, 19, 6, 59),
         false,
         3,
         "sooner"},
        {"recurring tied with a one-time alarm a fraction of a millisecond sooner loses",
         {OneTime(EncodeDateTime(2026, 12, 21, 7, 0) - 0.4 / MSecsPerDay, "once"),
          Weekly(7, 0, Weekdays, "work")},
         EncodeDateTime(2026, 12, 21, 7, 0) - 0.4 / MSecsPerDay,
         false,
         0,
         "once"},
        {"recurring a millisecond after the candidate loses",
         {OneTime(EncodeDateTime(2026, 12, 21, 7, 0), "once"), Weekly(7, 0, Weekdays, "work"),
          [] {
              // One millisecond past 07:00 is the smallest step a projected time can be late by,
              // so this record must lose to both before it.
              TAlarms r = Weekly(7, 0, Weekdays, "late");
              r.Time = IncMilliSecond(r.Time, 1);
              return r;
          }()},
         EncodeDateTime(2026, 12, 21, 7, 0),
         false,
         0,
         "once"},
        {"recurring without a day first: stands for the horizon",
         {Weekly(9, 0, {}, "never"), OneTime(now + 30, "far")},
         horizon,
         true,
         0,
         "never"},
        {"recurring without a day later never wins",
         {OneTime(now + 3, "a"), Weekly(9, 0, {}, "never")},
         now + 3,
         false,
         0,
         "a"},
        {"one-time record's stored date is in the future, no day: still never",
         {OneTime(now + 3, "a"),
          [] {
              // The stored date is a day after now. Taken at its word it would beat the alarm
              // three days ahead, so the case shows that a recurring record without a ticked day
              // is not judged by its date.
              TAlarms r = Weekly(9, 0, {}, "never");
              r.Time = Friday8am + 1;
              return r;
          }()},
         now + 3,
         false,
         0,
         "a"},
    };
    // In the tie cases the rivals share the same due time, so the index and the message are what
    // show which record won.
    for (const auto& c : cases) {
        const NextChoice got = Choose(c.records, now);
        EXPECT_EQ(DecodeDateTime(got.NextDue), DecodeDateTime(c.due)) << c.name;
        EXPECT_EQ(got.Capped, c.capped) << c.name;
        EXPECT_EQ(got.Index, c.index) << c.name;
        EXPECT_EQ(got.NextAlarm.Message, c.message) << c.name;
    }
}

TEST(NextAlarm, RecurringAtExactlyNowDoesNotHideLaterAlarms)
{
    // Once a day at 08:00, seen at 08:00: tomorrow's occurrence is not sooner
    // than an alarm in an hour, and it does not stand in for 24 days either.
    const NextChoice c =
        Choose({Weekly(8, 0, Every, "daily"), OneTime(IncHour(Friday8am, 1), "soon")}, Friday8am);
    // The daily record comes first but its next moment is 24 hours off, against one hour for the
    // second.
    EXPECT_EQ(c.Index, 1u);
    EXPECT_EQ(c.NextAlarm.Message, "soon");
    EXPECT_FALSE(c.Capped);
}

// A time that is not a number, infinite or out of range must not upset the comparisons, whether
// the record is first, last or alone. NaN is the awkward one, since each ordered comparison with
// it is false.
TEST(NextAlarm, DamagedTimesAreNeverChosen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TDateTime now = Friday8am;
    const TAlarms valid = OneTime(IncHour(now, 2), "valid");
    for (const double bad : {nan, -nan, inf, -inf, 1e300, -1e300, 2958466.0, -693594.0}) {
        // One-time and recurring records are both tried because a recurring one is projected
        // before it is compared.
        for (const bool recurring : {false, true}) {
            TAlarms damaged = OneTime(bad, "damaged");
            damaged.Recurring = recurring;
            // With all days ticked, a refusal by ProjectRecurring must come from the damaged time
            // and not from an empty mask.
            damaged.Days = Every;
            EXPECT_TRUE(IsDamagedTime(bad)) << bad;
            TAlarms projected = damaged;
            EXPECT_FALSE(ProjectRecurring(projected, now)) << bad;

            // First in the file it only stands for the horizon; the valid one after it wins.
            const NextChoice first = Choose({damaged, valid}, now);
            // The damaged record has index 0, so an index of 1 shows that it gave way.
            EXPECT_EQ(first.Index, 1u) << bad << " recurring " << recurring;
            EXPECT_EQ(first.NextDue, valid.Time) << bad;
            // Alone it arms nothing sooner than the horizon.
            const NextChoice alone = Choose({damaged}, now);
            // Capped at the horizon, just as for a file that holds nothing but past alarms.
            EXPECT_TRUE(alone.Capped) << bad;
            EXPECT_EQ(alone.NextDue, IncHour(now, AlarmHorizonHours)) << bad;
            // After a valid one it never wins.
            EXPECT_EQ(Choose({valid, damaged}, now).Index, 0u) << bad;
        }
    }
}

// Runs the scan against a real file: first one that does not exist, then one with three whole
// records and a broken end.
TEST(NextAlarm, ScanOfTheFile)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    const TDateTime now = Friday8am;

    // ReadWriteCreate makes the missing file, and the new file has no records, so the choice is
    // the horizon.
    ScanOutcome first = ScanAlarmFile(path, now, ScanOpen::ReadWriteCreate);
    EXPECT_TRUE(first.File.Created);
    EXPECT_EQ(first.Choice.NextDue, IncHour(now, 576));

    // The winner is put last, behind a past alarm and a weekly one that is next due on Monday.
    AppendRecord(path, OneTime(now - 1, "past"));
    AppendRecord(path, Weekly(7, 0, Weekdays, "work"));
    AppendRecord(path, OneTime(IncHour(now, 1), "soon"));
    // Keeps the exact contents, broken end included, to compare with the file after the scan.
    auto bytes = tindra::test::ReadBytes(path);
    bytes.resize(bytes.size() + 50, 0xFF); // a cut-off write
    tindra::test::WriteBytes(path, bytes);

    const ScanOutcome s = ScanAlarmFile(path, now, ScanOpen::ReadWriteCreate);
    EXPECT_FALSE(s.File.Created);
    // The 50 extra bytes are less than one record, so they are counted as trailing and do not turn
    // into a fourth record.
    EXPECT_EQ(s.File.Records, 3u);
    EXPECT_EQ(s.File.TrailingBytes, 50u);
    EXPECT_EQ(s.Choice.NextDue, IncHour(now, 1));
    EXPECT_EQ(s.Choice.NextAlarm.Message, "soon");
    // The soonest alarm is also the last in the file, so the choice and the working record carry
    // the same message here.
    EXPECT_EQ(s.Working.Message, "soon") << "the working record holds the last record read";
    EXPECT_EQ(tindra::test::ReadBytes(path), bytes) << "a scan never changes the file";
}

TEST(NextAlarm, ScanOfTheFileChoosesAsRecordByRecord)
{
    // The scan weighs records from their bytes without decoding their strings;
    // its choice and working record are those of decoding every record whole.
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    std::mt19937 random(20261218);
    // The bytes go to the file and the records to the reference chooser; entry i of one must be
    // record i of the other.
    std::vector<TAlarms> records;
    std::vector<unsigned char> bytes;
    // More records than one read block holds, so the choice outlives its block.
    // Half the times lie on quarter hours, so that records often fall due at
    // the same moment, or at now; a few lie a fraction of a millisecond off one.
    const auto someTime = [&] {
        // The offsets reach about eleven and a half days either side of Friday8am, so past and
        // future alarms mix and those ahead stay within the 24-day horizon.
        if (random() % 2)
            return IncMilliSecond(Friday8am, static_cast<std::int64_t>(random() % 2'000'000'000) -
                                                 1'000'000'000);
        TDateTime t = IncMilliSecond(
            Friday8am, (static_cast<std::int64_t>(random() % 2'000) - 1'000) * 900'000);
        // One in five of the quarter-hour times is moved by 0.4 ms, less than the whole
        // milliseconds that weekly times are projected to.
        if (random() % 5 == 0)
            t += (random() % 2 ? 0.4 : -0.4) / MSecsPerDay;
        return t;
    };
    for (int i = 0; i < 1500; ++i) {
        TAlarms r;
        // Out of ten kinds, 0 to 3 are recurring, 4 to 8 one-time, and 9 is one-time with a time
        // that is not a number.
        const int kind = static_cast<int>(random() % 10);
        r.Recurring = kind < 4;
        r.Time = someTime();
        if (kind == 9)
            r.Time = std::numeric_limits<double>::quiet_NaN();
        // The number in the message and sound differs for each record, so a choice that names the
        // wrong record, or mixes the strings of two, shows up.
        r.Message = "m" + std::to_string(i);
        r.Sound = "/s/" + std::to_string(i) + ".wav";
        // Encoded first and patched afterwards, because the weekday bytes below include values
        // that a bool in the mask could not produce.
        RecordBytes b = EncodeRecord(r);
        // A weekday byte counts when it is not zero, whatever its value.
        static constexpr std::uint8_t flagBytes[] = {0, 0, 0, 1, 1, 2, 0x80, 0xFF};
        // The seven weekday bytes start at offset 378 of the record. Three of the eight choices
        // are zero, so a day is ticked five times in eight.
        for (std::size_t d = 0; d < 7; ++d)
            b[378 + d] = flagBytes[random() % std::size(flagBytes)];
        // Decoded from the patched bytes rather than taken from r, whose days were never set;
        // otherwise the reference would lack the weekdays that the file has.
        records.push_back(DecodeRecord(b.data()));
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    tindra::test::WriteBytes(path, bytes);
    // Each round picks a new now and a new file length, so the same records are weighed with
    // different ones past, tied or cut away.
    for (int k = 0; k < 50; ++k) {
        // Now on a quarter hour or between, and now and then before 1899-12-30,
        // where only the weekly records come round within the horizon.
        TDateTime now =
            k % 3 == 0
                ? IncMilliSecond(Friday8am, static_cast<std::int64_t>(random() % 1'000) * 900'000)
                : IncMilliSecond(Friday8am, static_cast<std::int64_t>(random() % 1'000'000'000));
        if (k % 10 == 9)
            now = IncMilliSecond(EncodeDateTime(1850, 3, 1),
                                 static_cast<std::int64_t>(random() % 1'000) * 900'000);
        // Every prefix length is a file the program may meet.
        const std::size_t n = random() % (records.size() + 1);
        // The first n records in memory match the file cut to n records below; n may be 0 or the
        // full count.
        std::vector<TAlarms> prefix(records.begin(), records.begin() + static_cast<long>(n));
        const std::string cut = dir.File("prefix.alm");
        std::filesystem::copy_file(path, cut, std::filesystem::copy_options::overwrite_existing);
        // Cuts on a record boundary, so the file has no trailing bytes; a broken end is tried in
        // ScanOfTheFile.
        std::filesystem::resize_file(cut, n * RecordSize);

        // The reference: each record goes in whole, through Add, with its place in the file as the
        // index.
        NextAlarmChooser whole(now);
        for (std::size_t i = 0; i < n; ++i)
            whole.Add(prefix[i], i);
        const NextChoice expected = whole.Finish({});
        const ScanOutcome s = ScanAlarmFile(cut, now, ScanOpen::ReadOnly);
        // The index alone would not prove that the strings came from the right record, so the
        // message and sound are compared as well.
        EXPECT_EQ(s.Choice.Index, expected.Index);
        EXPECT_EQ(s.Choice.NextDue, expected.NextDue);
        EXPECT_EQ(s.Choice.Capped, expected.Capped);
        EXPECT_EQ(s.Choice.NextAlarm.Message, expected.NextAlarm.Message);
        EXPECT_EQ(s.Choice.NextAlarm.Sound, expected.NextAlarm.Sound);
        EXPECT_EQ(DecodeDateTime(s.Choice.NextAlarm.Time), DecodeDateTime(expected.NextAlarm.Time));
        // Without a record nothing has been read last, so LastRead may be followed only when n is
        // above 0.
        if (n > 0) {
            EXPECT_EQ(s.Working.Message, whole.LastRead()->Message);
            EXPECT_EQ(DecodeDateTime(s.Working.Time), DecodeDateTime(whole.LastRead()->Time));
        }
    }
}

// A scan that reads no record falls back on the working record passed in: the texts stay, while
// Recurring is cleared and the time becomes the horizon.
TEST(NextAlarm, EmptyFileKeepsTheWorkingRecordsTexts)
{
    TempDir dir;
    const std::string path = dir.File(AlarmFileName);
    // The file exists with no bytes, so the scan must not report it as created.
    tindra::test::WriteBytes(path, {});
    TAlarms working = OneTime(1.0, "left over");
    // Set so that the check below can tell a cleared flag from one that was never on.
    working.Recurring = true;
    const ScanOutcome s = ScanAlarmFile(path, Friday8am, ScanOpen::ReadWriteCreate, working);
    EXPECT_FALSE(s.File.Created);
    EXPECT_TRUE(s.Choice.Capped);
    // There is no record to point at, although NextAlarm still carries a message.
    EXPECT_FALSE(s.Choice.Index.has_value());
    EXPECT_FALSE(s.Choice.NextAlarm.Recurring);
    EXPECT_EQ(s.Choice.NextAlarm.Message, "left over");
    EXPECT_EQ(s.Choice.NextAlarm.Time, IncHour(Friday8am, 576));
}

// The interval is the distance between the two times in milliseconds, whichever comes first: a due
// time 40 ms in the past gives 40, not -40.
TEST(ArmAlarmTimer, IntervalFitsAndIgnoresSign)
{
    const TDateTime now = Friday8am;
    EXPECT_EQ(ArmIntervalMs(IncMilliSecond(now, 1000), now), 1000);
    EXPECT_EQ(ArmIntervalMs(IncMilliSecond(now, -40), now), 40);
    // 576 hours times 3,600,000 ms is 2,073,600,000, which stays below 2,147,483,647, the largest
    // signed 32-bit value. A horizon of 25 days would be 2,160,000,000 and no longer fit.
    EXPECT_EQ(ArmIntervalMs(IncHour(now, 576), now), 2'073'600'000);
    EXPECT_LT(ArmIntervalMs(IncHour(now, 576), now), 2'147'483'647);
}

// InstantIntervalMs turns both wall clock times into instants through the clock and measures
// between those, so a fixed offset cancels out.
TEST(ArmAlarmTimer, InstantIntervalFollowsTheTimeZone)
{
    // A clock one hour east of UTC with no daylight saving: same distance either way.
    const FixedClock clock(Friday8am, MSecsPerHour);
    EXPECT_EQ(InstantIntervalMs(clock, IncHour(Friday8am, 5), Friday8am), 5 * MSecsPerHour);
    // 01:00 on a clock one hour ahead is midnight UTC, the start of Unix time, hence 0.
    EXPECT_EQ(clock.ToInstantMs(EncodeDateTime(1970, 1, 1, 1, 0)), 0);
}

TEST(ArmAlarmTimer, DaylightSavingChangeDoesNotMoveTheAlarm)
{
    // Europe/Berlin springs forward at 02:00 on 2026-03-29: from 00:00 to 06:00 on the
    // wall clock is five real hours, not six.
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may make the pointer from getenv invalid. The pointer itself is
    // used later just to tell whether TZ was set.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const SystemClock clock;
    // Measured while the Berlin zone is in force and kept, so that the check can wait until the
    // old zone is back. The wall clock shows six hours, of which 02:00 to 03:00 does not exist.
    const std::int64_t real = InstantIntervalMs(clock, EncodeDateTime(2026, 3, 29, 6, 0),
                                                EncodeDateTime(2026, 3, 29, 0, 0));
    // TZ belongs to the whole process, so later tests would run in Berlin without this. A variable
    // that was not set is removed again rather than left empty, and tzset makes the C library read
    // the change.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(real, 5 * MSecsPerHour);
}

// In the hour the autumn change repeats, 02:30 is its second pass whatever the
// C library was asked before: a time set and a time measured must agree.
TEST(ArmAlarmTimer, ARepeatedWallClockTimeIsAlwaysItsSecondPass)
{
    const char* old = std::getenv("TZ");
    // The text must outlive the setenv below, since it is what TZ is given back at the end.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const SystemClock clock;
    // 2026-10-25 01:30 UTC is 02:30 CET, the second time the clock shows 02:30.
    const std::int64_t second = ToMs(EncodeDateTime(2026, 10, 25, 1, 30)) - UnixEpochMs;
    // Results are collected first and checked after the zone is restored, one for each time asked
    // beforehand.
    std::vector<std::int64_t> got;
    // A summer time, a winter time and one shortly before the repeated hour: each could leave the
    // C library with a different idea of whether daylight saving applies.
    for (const TDateTime before :
         {EncodeDateTime(2026, 7, 1, 12, 0), EncodeDateTime(2026, 1, 1, 12, 0),
          EncodeDateTime(2026, 10, 25, 1, 30)}) {
        clock.ToInstantMs(before); // what the C library was asked last
        got.push_back(clock.ToInstantMs(EncodeDateTime(2026, 10, 25, 2, 30)));
    }
    // The way back: the second pass, as an instant, must show as 02:30 on the wall clock.
    const TDateTime shown = clock.ToLocal(second);
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // All three must be the same instant. Taking the first pass, 02:30 CEST, would give a value
    // one hour smaller.
    for (const std::int64_t instant : got)
        EXPECT_EQ(instant, second);
    EXPECT_EQ(DecodeDateTime(shown), DecodeDateTime(EncodeDateTime(2026, 10, 25, 2, 30)));
}

// IsExistingFile is true for a file and false for a directory, a missing name and an empty path.
TEST(ExistingFile, OnlyFilesCount)
{
    TempDir dir;
    // Three arbitrary bytes are enough, as the check does not look for real sound data.
    tindra::test::WriteBytes(dir.File("a.wav"), {1, 2, 3});
    EXPECT_TRUE(IsExistingFile(dir.File("a.wav")));
    EXPECT_FALSE(IsExistingFile(dir.Path().string()));
    EXPECT_FALSE(IsExistingFile(dir.File("missing.wav")));
    EXPECT_FALSE(IsExistingFile(""));
}
