// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmTimer.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using tindra::TAlarmTimer;

TEST(AlarmTimer, FiresAtTheWallClockDeadlineThenPeriodically)
{
    TAlarmTimer timer;
    ASSERT_TRUE(timer.UsesWallClockWake()) << "Linux has timerfd";
    QSignalSpy fired(&timer, &TAlarmTimer::Timer);
    timer.SetInterval(150);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    timer.SetEnabled(true);
    const qint64 enabled = QDateTime::currentMSecsSinceEpoch();
    // 150 ms from the moment it was enabled, however long that call took.
    EXPECT_GE(timer.Deadline(), start + 150);
    EXPECT_LE(timer.Deadline(), enabled + 150);
    ASSERT_TRUE(fired.wait(2000));
    EXPECT_GE(QDateTime::currentMSecsSinceEpoch(), start + 150) << "never early";
    ASSERT_TRUE(fired.wait(2000));
    EXPECT_EQ(fired.count(), 2);

    timer.SetEnabled(false);
    EXPECT_FALSE(fired.wait(400)) << "disabled timers stay silent";
}

TEST(AlarmTimer, NewIntervalRestartsTheCount)
{
    TAlarmTimer timer;
    QSignalSpy fired(&timer, &TAlarmTimer::Timer);
    timer.SetInterval(100'000);
    timer.SetEnabled(true);
    timer.SetInterval(50);
    EXPECT_TRUE(fired.wait(2000));
}

// The polling backend, as used where there is no timerfd, on a wall clock we step.
TEST(AlarmTimer, PollingFollowsTheWallClockThroughStepsAndSleep)
{
    qint64 wall = 1'000'000;
    TAlarmTimer timer(nullptr, TAlarmTimer::Backend::Polling, [&wall] { return wall; });
    ASSERT_FALSE(timer.UsesWallClockWake());
    QSignalSpy fired(&timer, &TAlarmTimer::Timer);
    timer.SetInterval(3'600'000); // an hour
    timer.SetEnabled(true);
    EXPECT_EQ(timer.Deadline(), 1'000'000 + 3'600'000);

    wall += 1'000'000; // time passes, not yet due
    timer.Recheck();
    EXPECT_EQ(fired.count(), 0);

    wall += 20'000'000; // the clock is set forward past the deadline (or we slept through it)
    timer.Recheck();
    EXPECT_EQ(fired.count(), 1) << "fires at once";
    EXPECT_EQ(timer.Deadline(), wall + 3'600'000) << "one firing for the missed hours, not several";
    timer.Recheck();
    EXPECT_EQ(fired.count(), 1);

    wall -= 10'000'000; // the clock is set back: the deadline stays on the wall clock
    timer.Recheck();
    EXPECT_EQ(fired.count(), 1);
}
