// SPDX-License-Identifier: GPL-3.0-or-later
// The scheduler tells what it armed: the moment of an alarm, or nothing when
// the timer only runs to the horizon or is disarmed. What follows the arming
// (the tray, the wake from suspend) relies on exactly that.

#include "AlarmScheduler.h"

#include "AlarmFile.h"
#include "Fixtures.h"
#include "NextAlarm.h"
#include "RingSequence.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

struct SchedulerFixture : ::testing::Test
{
    QTemporaryDir folder;
    FixedClock clock{EncodeDateTime(2026, 3, 10, 9, 0, 0)};
    std::string file = (folder.path() + "/Alarms.alm").toStdString();
    std::string mark = (folder.path() + "/Alarms.handled").toStdString();
    AlarmSources sources = FileSources(file);
    AlarmScheduler scheduler{clock, sources};
    FakeMediaPlayer player;
    Ringer ringer{player};
    RingSequence sequence{scheduler, ringer, sources, clock, [] { return QString(); }};

    SchedulerFixture() { scheduler.SetHandledMarkFile(mark); }
    // The choice as the program makes it, which marks what was dealt with.
    void Scan() { sequence.Choose(); }
    TDateTime In(std::int64_t ms) const { return IncMilliSecond(clock.Now(), ms); }
    void Add(TDateTime due) const { AppendRecord(file, MakeRecord(false, due, {}, "Tea", "")); }
    // The moments the Armed signal carried, oldest first.
    static std::vector<std::optional<TDateTime>> Moments(const QSignalSpy& spy)
    {
        std::vector<std::optional<TDateTime>> moments;
        for (const QList<QVariant>& args : spy)
            moments.push_back(args.at(0).value<std::optional<TDateTime>>());
        return moments;
    }
};

TEST_F(SchedulerFixture, AnAlarmAheadIsArmedAndAnnouncedWithItsMoment)
{
    Add(In(1000));
    QSignalSpy armed(&scheduler, &AlarmScheduler::Armed);
    Scan();
    scheduler.Arm();
    EXPECT_TRUE(scheduler.IsArmed());
    EXPECT_FALSE(scheduler.AtHorizon());
    EXPECT_EQ(scheduler.Timer1().Interval(), 1000);
    ASSERT_EQ(Moments(armed).size(), 1u);
    EXPECT_EQ(Moments(armed)[0], In(1000));
    ASSERT_TRUE(scheduler.AlarmDeadlineMs());
    EXPECT_EQ(*scheduler.AlarmDeadlineMs(), scheduler.Timer1().Deadline());
    // The scan wrote the mark of what was dealt with.
    EXPECT_EQ(scheduler.HandledMark(), clock.Now());
}

TEST_F(SchedulerFixture, TheHorizonIsNoAlarm)
{
    Add(In(-1000)); // past: the timer runs to the horizon only
    QSignalSpy armed(&scheduler, &AlarmScheduler::Armed);
    Scan();
    scheduler.Arm();
    EXPECT_TRUE(scheduler.IsArmed());
    EXPECT_TRUE(scheduler.AtHorizon());
    EXPECT_EQ(scheduler.Timer1().Interval(), AlarmHorizonMs);
    ASSERT_EQ(Moments(armed).size(), 1u);
    EXPECT_FALSE(Moments(armed)[0]);
    EXPECT_FALSE(scheduler.AlarmDeadlineMs());
}

TEST_F(SchedulerFixture, AnIntervalArmsWithoutAScanAndDisarmingIsToldOnce)
{
    Scan();
    scheduler.Arm(); // the empty file: the horizon
    QSignalSpy armed(&scheduler, &AlarmScheduler::Armed);
    scheduler.ArmAfter(5000);
    EXPECT_FALSE(scheduler.AtHorizon());
    EXPECT_EQ(scheduler.Timer1().Interval(), 5000);
    scheduler.Disarm();
    scheduler.Disarm();
    EXPECT_FALSE(scheduler.IsArmed());
    const auto moments = Moments(armed);
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_EQ(moments[0], In(5000));
    EXPECT_FALSE(moments[1]);
}

TEST_F(SchedulerFixture, AReadOnlyAlarmFileIsStillScanned)
{
    Add(In(60'000));
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(file), QFile::ReadOwner));
    Scan();
    scheduler.Arm();
    EXPECT_EQ(scheduler.NextDue(), In(60'000));
    EXPECT_EQ(scheduler.NextAlarm().Message, "Tea");
}

// The clock runs through a week with a skipped occurrence: the alarm timer is
// armed past it, nothing rings then, and the occurrence after it rings.
TEST_F(SchedulerFixture, ASkippedWeeklyOccurrenceRingsNotAndTheNextDoes)
{
    DayMask tuesdays{};
    tuesdays[2] = true;
    AppendRecord(file, MakeRecord(true, EncodeDateTime(2026, 3, 3, 9, 30), tuesdays, "Run", ""));
    const TDateTime today = EncodeDateTime(2026, 3, 10, 9, 30);
    const TDateTime nextWeek = EncodeDateTime(2026, 3, 17, 9, 30);
    std::vector<TDateTime> rang;
    QObject::connect(&sequence, &RingSequence::RingStarted,
                     [&] { rang.push_back(scheduler.NextDue()); });
    Scan();
    scheduler.Arm();
    ASSERT_EQ(scheduler.NextDue(), today);
    const Occurrence run = sources.Upcoming(clock.Now()).at(0);
    ASSERT_EQ(sources.Find(run.Id.Source)->SkipNext(run.Id, clock.Now()), today);
    sequence.SourcesChanged();
    EXPECT_EQ(scheduler.NextDue(), nextWeek) << "armed past the skipped one";

    // The skipped moment comes and goes with nothing rung; the watcher's look
    // at the file then changes nothing either.
    clock.Set(IncMilliSecond(today, 60'000));
    sequence.SourcesChanged();
    EXPECT_TRUE(rang.empty());
    EXPECT_EQ(scheduler.NextDue(), nextWeek);
    clock.Set(nextWeek);
    sequence.TimerFired();
    EXPECT_EQ(rang, std::vector<TDateTime>{nextWeek});
    EXPECT_TRUE(sequence.Ringing());
    sequence.EndRing();
    sequence.RingNext();
    EXPECT_EQ(scheduler.NextDue(), EncodeDateTime(2026, 3, 24, 9, 30)) << "every week again";
}

} // namespace
} // namespace tindra::test
