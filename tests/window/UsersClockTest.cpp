// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own clock: on the 24-hour clock the window counts hours 0 to 23
// without the AM/PM slider, and the notices, the lists and the tray write
// 24-hour times; the records are the 12-hour window's.

#include "AlarmsWindow.h"
#include "HourClock.h"
#include "MissedAlarmsWindow.h"
#include "TrayIcon.h"
#include "WindowSupport.h"

namespace tindra::test {
namespace {

// Runs the alarm window, the lists and the tray's lines under both settings of the clock and
// compares what is shown with what is stored. The choice is held for the whole process: a window
// takes it from its settings text, while the last test sets it directly through SetHourClock. Each
// test therefore has to put the twelve-hour clock back. The same moment must give the same record
// on either clock; only the texts differ.
const QByteArray TwentyFour = "[Alarm]\r\nClock=24\r\n";
const QByteArray Twelve = "[Alarm]\r\nClock=12\r\n";

// The clock the window chose stays the process's until the next test.
struct ClockWindow : ShownWindow
{
    using ShownWindow::ShownWindow;
    // Done in the destructor, so the clock is put back even when an assertion leaves the test
    // early.
    ~ClockWindow() { SetHourClock(HourClock::Twelve); }
};

// Goes through both settings so that the twelve-hour window serves as the contrast: its hour
// column ends at 12 and its AM/PM slider is visible.
TEST(UsersClock, TheTwentyFourHourWindowCountsHoursToTwentyThreeWithoutTheAmPmSlider)
{
    for (const QByteArray& settings : {TwentyFour, Twelve}) {
        ClockWindow w(settings);
        const bool twentyFour = settings == TwentyFour;
        EXPECT_EQ(w.c.AdvSmoothSpinner1->column(0).RangeTo, twentyFour ? 23 : 12);
        // Switches from an interval to a time of day. This has to come first, as the AM/PM slider
        // is expected on the twelve-hour clock only after it.
        w.Click(w.c.AdvSmoothSlider2);
        EXPECT_EQ(w.c.AdvSmoothSlider1->isVisible(), !twentyFour) << settings.constData();
        // The wheel goes on past the last hour to the first.
        w.SetTime(twentyFour ? 23 : 12, 0, 0);
        // One notch of the wheel over the first column, the hours. It goes from 23, or from 12,
        // round to 0.
        w.Wheel(0, -120);
        EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(0), 0);
    }
}

// What the user sets, and the record and notice that must follow. Minutes and seconds are 30 and 0
// in each case, so only the hour and the slider vary.
struct ClockRequest
{
    const char* name;
    // Points at one of the two settings texts above, which live as long as the program.
    const QByteArray* settings;
    int hour;
    bool clickAm; // the 12-hour slider's other side
    TDateTime time;
    const char* notice;
};

void PrintTo(const ClockRequest& r, std::ostream* os)
{
    *os << r.name;
}

class ClockTimeRequest : public ::testing::TestWithParam<ClockRequest>
{
};

// The fixture's clock stands at 09:00.
TEST_P(ClockTimeRequest, MakesTheTwelveHourRecordAndNamesTheUsersTime)
{
    const ClockRequest& r = GetParam();
    ClockWindow w(*r.settings);
    // Time-of-day mode has to be on before the other slider is used. That slider begins on PM
    // here: hour 7 without a further click gives 19:30.
    w.Click(w.c.AdvSmoothSlider2);
    if (r.clickAm)
        w.Click(w.c.AdvSmoothSlider1);
    w.SetTime(r.hour, 30, 0);
    w.Ok();
    // Only the time and sound are set; the other fields keep their defaults, so the comparison
    // also shows that nothing else was stored.
    TAlarms expected;
    expected.Time = r.time;
    expected.Sound = w.DefaultAlarmPath().toStdString();
    EXPECT_EQ(w.Records(), std::vector<TAlarms>{expected});
    // Ends the test if there is no notice, since last() must not be called on an empty list.
    ASSERT_FALSE(w.NoticeTexts().isEmpty());
    EXPECT_EQ(w.NoticeTexts().last().toStdString(),
              NoticeText("Alarm Set For", QString::fromUtf8(r.notice)).toStdString());
}

// With the clock at 09:00, 19:30 and 12:30 are still to come and fall today, while 07:30 and 00:30
// have passed and move to 11 March. Hour 12 is the special one on the twelve-hour clock: with PM
// it stays 12:30, with AM it becomes 00:30. Times on the 24-hour clock have two-digit hours, as in
// "07:30:00".
INSTANTIATE_TEST_SUITE_P(
    Table, ClockTimeRequest,
    ::testing::Values(ClockRequest{"Evening24", &TwentyFour, 19, false,
                                   EncodeDateTime(2026, 3, 10, 19, 30), "Today at 19:30:00"},
                      ClockRequest{"Evening12", &Twelve, 7, false,
                                   EncodeDateTime(2026, 3, 10, 19, 30), "Today at 7:30:00 PM"},
                      ClockRequest{"Noon24", &TwentyFour, 12, false,
                                   EncodeDateTime(2026, 3, 10, 12, 30), "Today at 12:30:00"},
                      ClockRequest{"Noon12", &Twelve, 12, false,
                                   EncodeDateTime(2026, 3, 10, 12, 30), "Today at 12:30:00 PM"},
                      ClockRequest{"AfterMidnight24", &TwentyFour, 0, false,
                                   EncodeDateTime(2026, 3, 11, 0, 30), "Tomorrow at 00:30:00"},
                      ClockRequest{"AfterMidnight12", &Twelve, 12, true,
                                   EncodeDateTime(2026, 3, 11, 0, 30), "Tomorrow at 12:30:00 AM"},
                      ClockRequest{"Morning24", &TwentyFour, 7, false,
                                   EncodeDateTime(2026, 3, 11, 7, 30), "Tomorrow at 07:30:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// An interval keeps every hour the column counts.
TEST(UsersClock, AnIntervalOnTheTwentyFourHourClockTakesItsHoursAsThey)
{
    ClockWindow w(TwentyFour);
    // The mode slider is left alone, so 15 is a length of time: 09:00 plus 15 hours is midnight at
    // the start of 11 March. The value lies above 12 to show that it is not folded into a
    // twelve-hour one.
    w.SetTime(15, 0, 0);
    w.Ok();
    ASSERT_EQ(w.Records().size(), 1u);
    EXPECT_EQ(w.Records().front().Time, EncodeDateTime(2026, 3, 11, 0, 0));
    EXPECT_EQ(w.NoticeTexts().last(), NoticeText("Alarm Set For", "15 Hours "));
}

struct ListTimes
{
    HourClock clock;
    const char* time;
};

// The lists, the tray's next alarm and its ringing alarm write the user's clock.
TEST(UsersClock, TheListsAndTheTrayWriteTheUsersClock)
{
    // The five seconds show that each text writes the seconds too, not just hours and minutes.
    const TDateTime evening = EncodeDateTime(2026, 3, 10, 19, 30, 5);
    for (const ListTimes& c : {ListTimes{HourClock::TwentyFour, "19:30:05"},
                               ListTimes{HourClock::Twelve, "7:30:05 PM"}}) {
        SetHourClock(c.clock);
        const QString time = QString::fromLatin1(c.time);
        // A new folder for each pass, so the file holds just the one record and the row count of 1
        // is right both times.
        QTemporaryDir dir;
        const std::string file = QFile::encodeName(dir.path() + "/Alarms.alm").toStdString();
        AppendRecord(file, MakeRecord(false, evening, {}, "Evening", ""));
        AlarmSources sources = FileSources(file);
        FixedClock clock{EncodeDateTime(2026, 3, 10, 9, 0)};
        RecordingErrorBox errors;
        AlarmsWindow alarms(sources, clock, errors);
        alarms.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alarms));
        ASSERT_EQ(alarms.List()->model()->rowCount(), 1);
        // The space before the time makes the match exact at its start: a row ending in "07:30:05
        // PM" would not pass for "7:30:05 PM".
        EXPECT_TRUE(
            alarms.List()->model()->index(0, 0).data().toString().endsWith(QLatin1Char(' ') + time))
            << alarms.List()->model()->index(0, 0).data().toString().toStdString();

        // This list is handed its entries directly, so the missed alarm needs no file and no
        // clock.
        Occurrence missed;
        missed.When = evening;
        missed.Message = "Evening";
        MissedAlarmsWindow missedWindow({missed});
        ASSERT_EQ(missedWindow.List()->model()->rowCount(), 1);
        EXPECT_TRUE(missedWindow.List()->model()->index(0, 0).data().toString().endsWith(
            QLatin1Char(' ') + time))
            << missedWindow.List()->model()->index(0, 0).data().toString().toStdString();

        EXPECT_TRUE(NextAlarmLine(evening, EncodeDateTime(2026, 3, 10, 9, 0), "", {})
                        .startsWith("Next: " + time + ' '));
        EXPECT_EQ(RingingAlarmLine(evening, ""), "Ringing: " + time);
    }
    SetHourClock(HourClock::Twelve);
}

} // namespace
} // namespace tindra::test
