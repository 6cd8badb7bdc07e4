// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "Requests.h"
#include "TempDir.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// Tuesday 2026-12-15, 20:00.
const TDateTime Tuesday8pm = EncodeDateTime(2026, 12, 15, 20, 0);

// Stands in for the alarm window: inputs as plain fields, every operation logged,
// records appended to a real file.
class FakeHost : public RequestHost
{
public:
    explicit FakeHost(std::string path) : path_(std::move(path)) {}

    // Hours, minutes and seconds in that order, the indexes SpinnerValue is asked for. They are
    // doubles, so a test can enter fractions and see how they are rounded.
    double spinner[3] = {0, 0, 0};
    // Interval mode is on from the start; tests of a clock time or a date have to switch it off
    // with ClockMode.
    bool pm = false, interval = true, recurring = false, dateChosen = false;
    DayMask ticks{};
    TDateTime pickerDate = DateOf(Tuesday8pm), now = Tuesday8pm;
    std::string message, selectedSound = "/chosen.wav", defaultSound = "/default.wav", playerFile;
    TBackGroundSymbol symbol = TBackGroundSymbol::bsPlay;
    // Holds window, timer, file and scan operations in call order. Plain setters do not write to
    // it, so the exact lists below are unaffected by them.
    std::vector<std::string> log;
    std::vector<std::string> notices;
    // Stays at -1 until ArmTimer is called.
    std::int64_t timerMs = -1;
    // -1 matches no append, as the count starts at 0.
    int failAppendAt = -1; // 0-based append that fails
    int appends = 0;

    double SpinnerValue(int c) const override { return spinner[c]; }
    bool PmSelected() const override { return pm; }
    bool IntervalMode() const override { return interval; }
    bool RecurringSelected() const override { return recurring; }
    DayMask WeekdayTicks() const override { return ticks; }
    bool DateChosen() const override { return dateChosen; }
    void SetDateChosen(bool c) override { dateChosen = c; }
    TDateTime PickerDate() const override { return pickerDate; }
    void SetPickerDate(TDateTime d) override { pickerDate = d; }
    std::string MessageText() const override { return message; }
    void SetMessageText(const std::string& t) override { message = t; }
    TBackGroundSymbol PlayStopSymbol() const override { return symbol; }
    void SetPlayStopSymbol(TBackGroundSymbol s) override { symbol = s; }
    std::string SelectedSound() const override { return selectedSound; }
    void SetSelectedSound(const std::string& p) override { selectedSound = p; }
    std::string DefaultSound() const override { return defaultSound; }
    TDateTime Now() const override { return now; }
    // Day first and without leading zeros, so 2 January 2027 reads 2/1/2027.
    std::string ShortDateText(TDateTime d) const override
    {
        const auto p = DecodeDateTime(d);
        return std::to_string(p.day) + "/" + std::to_string(p.month) + "/" + std::to_string(p.year);
    }
    void HideWindow() override { log.push_back("hide"); }
    void StopRepeatTimer() override { log.push_back("stop-repeat"); }
    void Notice(const std::string& text) override
    {
        log.push_back("notice");
        notices.push_back(text);
    }
    void ArmTimer(std::int64_t ms) override
    {
        log.push_back("arm-interval");
        timerMs = ms;
    }
    void SetPlayerFileName(const std::string& p) override { playerFile = p; }
    // The attempt is counted before the comparison, so a failed one counts too. It throws before
    // logging or writing: the log then has no "append" for it and the file keeps what it had.
    void AppendToAlarmFile(const TAlarms& r) override
    {
        if (appends++ == failAppendAt)
            throw EInOutError("Cannot write to the alarm file", path_, 28);
        log.push_back("append");
        AppendRecord(path_, r);
    }
    // Only logged. No scan runs here, so these tests check that it is requested, and in which
    // order.
    void GetNextAlarm() override { log.push_back("scan"); }
    void ArmAlarmTimer() override { log.push_back("arm"); }

    void Time(double h, double m, double s)
    {
        spinner[0] = h;
        spinner[1] = m;
        spinner[2] = s;
    }
    void ClockMode() { interval = false; }

private:
    std::string path_;
};

class Requests : public ::testing::Test
{
protected:
    // The order of these three members matters: path is built from dir, and host from path. Each
    // test gets its own folder and a fresh host.
    TempDir dir;
    std::string path = dir.File(AlarmFileName);
    FakeHost host{path};

    // Reads the file anew on each call, so it shows what was really stored. Some tests call it
    // before anything was appended and expect an empty list.
    std::vector<TAlarms> Records() const
    {
        std::vector<TAlarms> out;
        ScanRecords(path, ScanOpen::ReadOnly,
                    [&](const TAlarms& r, std::size_t) { out.push_back(r); });
        return out;
    }
    // Returns the text inside the frame of the latest notice, so at least one notice must have
    // been shown.
    std::string Body() const
    {
        const std::string n = host.notices.back();
        const std::string head = "<P align=\"center\"><B><U>Alarm Set For</U></B><br><br>";
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(n.rfind(head, 0), 0u) << n;
        EXPECT_EQ(n.substr(n.size() - 8), "<br></P>");
        // 8 is the length of the closing "<br></P>".
        return n.substr(head.size(), n.size() - head.size() - 8);
    }
};

} // namespace

TEST(NoticeFrame, ExactMarkup)
{
    EXPECT_EQ(NoticeText("Alarm", "Alarm Not Set"),
              "<P align=\"center\"><B><U>Alarm</U></B><br><br>Alarm Not Set<br></P>");
    EXPECT_EQ(NoticeText("T", ""), "<P align=\"center\"><B><U>T</U></B><br><br><br></P>");
}

// 0 and 12 both stand for the start of a half day: 12 AM is hour 0, 12 PM is hour 12, and 7 PM is
// 19. In the text both are written as 12.
TEST(HourAndClockText, TwelveHourInputs)
{
    struct Case
    {
        unsigned hour;
        bool pm;
        unsigned hourOfDay;
        const char* text; // for minute 5, second 0
    } cases[] = {
        {0, false, 0, "12:05:00 AM"},  {0, true, 12, "12:05:00 PM"}, {12, false, 0, "12:05:00 AM"},
        {12, true, 12, "12:05:00 PM"}, {7, true, 19, "7:05:00 PM"},  {11, true, 23, "11:05:00 PM"},
        {1, false, 1, "1:05:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HourOfDay(c.hour, c.pm), c.hourOfDay) << c.hour << (c.pm ? " PM" : " AM");
        EXPECT_EQ(ClockText(c.hour, 5, 0, c.pm), c.text);
    }
}

TEST_F(Requests, AllZeroIsRefusedInEveryMode)
{
    // Mode 0 is an interval, mode 1 a clock time, and mode 2 a ticked Tuesday. The refusal has to
    // come before the request is told apart by kind, or 12:00 AM would be taken as a valid clock
    // time.
    for (int mode = 0; mode < 3; ++mode) {
        host.interval = mode == 0;
        host.ticks = {};
        host.ticks[2] = mode == 2;
        // Set to the other symbol first, so that the change back to bsPlay can be seen.
        host.symbol = TBackGroundSymbol::bsStop;
        host.message = "kept";
        host.log.clear();
        host.Time(0.4, 0, 0.2); // rounds to zero
        ButtonOKClick(host);
        EXPECT_EQ(host.notices.back(),
                  "<P align=\"center\"><B><U>Alarm</U></B><br><br>Alarm Not Set<br></P>");
        EXPECT_EQ(host.symbol, TBackGroundSymbol::bsPlay);
        // No "append" appears, yet the closing steps still run: the window hides, the repeat timer
        // stops, and the alarm timer is armed from a new scan.
        EXPECT_EQ(host.log,
                  (std::vector<std::string>{"notice", "hide", "stop-repeat", "scan", "arm"}));
        EXPECT_EQ(host.message, "kept");
        EXPECT_EQ(host.selectedSound, "/chosen.wav");
    }
    EXPECT_TRUE(Records().empty());
}

// At 20:00, 7:05 PM has gone by and moves to tomorrow, while 9:30:15 PM is still today. 12 AM is
// the coming midnight and so belongs to tomorrow.
TEST_F(Requests, ClockTimeTodayOrTomorrow)
{
    struct Case
    {
        double h, m, s;
        bool pm;
        TDateTime due;
        const char* body;
    } cases[] = {
        {7, 5, 0, true, EncodeDateTime(2026, 12, 16, 19, 5), "Tomorrow at 7:05:00 PM"},
        {8, 0, 0, true, EncodeDateTime(2026, 12, 15, 20, 0), "Today at 8:00:00 PM"}, // equal: today
        {9, 30, 15, true, EncodeDateTime(2026, 12, 15, 21, 30, 15), "Today at 9:30:15 PM"},
        {12, 0, 0, false, EncodeDateTime(2026, 12, 16, 0, 0), "Tomorrow at 12:00:00 AM"},
        {0, 15, 0, true, EncodeDateTime(2026, 12, 16, 12, 15), "Tomorrow at 12:15:00 PM"},
    };
    host.ClockMode();
    for (const auto& c : cases) {
        host.Time(c.h, c.m, c.s);
        host.pm = c.pm;
        host.log.clear();
        ButtonOKClick(host);
        EXPECT_EQ(Body(), c.body);
        // The cases share one file, so the latest record is the last one.
        EXPECT_EQ(DecodeDateTime(Records().back().Time), DecodeDateTime(c.due)) << c.body;
        // The clock-time request hides before its notice.
        EXPECT_EQ(host.log, (std::vector<std::string>{"hide", "notice", "append", "hide",
                                                      "stop-repeat", "scan", "arm"}));
    }
    EXPECT_EQ(Records().size(), 5u);
}

// The inputs go back to their defaults only after they have been stored in the record.
TEST_F(Requests, RecordCarriesMessageAndSoundThenDefaultsComeBack)
{
    host.ClockMode();
    host.Time(9, 0, 0);
    host.message = "Dentist";
    ButtonOKClick(host);
    const TAlarms r = Records().at(0);
    EXPECT_EQ(r.Message, "Dentist");
    EXPECT_EQ(r.Sound, "/chosen.wav");
    EXPECT_FALSE(r.Recurring);
    EXPECT_FALSE(r.AnyDay());
    EXPECT_EQ(host.message, "");
    EXPECT_EQ(host.selectedSound, "/default.wav");
    // The player is given the default sound too, so it does not stay on the one picked for the
    // alarm just set.
    EXPECT_EQ(host.playerFile, "/default.wav");
}

TEST_F(Requests, RecurringWithoutADayRingsEveryDay)
{
    host.ClockMode();
    host.recurring = true;
    host.Time(6, 30, 0);
    ButtonOKClick(host);
    const TAlarms r = Records().at(0);
    EXPECT_TRUE(r.Recurring);
    // A recurring record without any day could not be projected and would not ring, so an empty
    // selection is stored as all seven.
    EXPECT_EQ(r.Days, (DayMask{true, true, true, true, true, true, true}));
}

TEST_F(Requests, DateRequest)
{
    host.ClockMode();
    host.recurring = true; // a date is always one time
    host.dateChosen = true;
    host.pickerDate = EncodeDateTime(2027, 1, 2, 13, 45); // its time of day is replaced
    host.Time(12, 0, 0);
    host.pm = true;
    ButtonOKClick(host);
    EXPECT_EQ(Body(), "2/1/2027 at 12:00:00 PM");
    const TAlarms r = Records().at(0);
    EXPECT_EQ(r.Time, EncodeDateTime(2027, 1, 2, 12, 0));
    EXPECT_FALSE(r.Recurring);
    // Once the date is used, the choice is cleared and the picker returns to today, so the next
    // request does not pick up the old date.
    EXPECT_FALSE(host.dateChosen);
    EXPECT_EQ(host.pickerDate, DateOf(Tuesday8pm));
}

// Unlike a plain clock time, a date cannot roll over to tomorrow, so a moment at or before now is
// refused. At 20:00:00 exactly it is refused; one second later it is accepted.
TEST_F(Requests, DateRequestForAPassedMomentIsRefused)
{
    host.ClockMode();
    struct Case
    {
        TDateTime date;
        double h, m, s;
        bool pm;
        const char* refusal; // empty: set
    } cases[] = {
        {DateOf(Tuesday8pm), 7, 0, 0, false, "15/12/2026 at 7:00:00 AM has already passed"},
        {EncodeDateTime(2026, 12, 14), 9, 0, 0, true,
         "14/12/2026 at 9:00:00 PM has already passed"},
        {DateOf(Tuesday8pm), 8, 0, 0, true, "15/12/2026 at 8:00:00 PM has already passed"}, // now
        {EncodeDateTime(1999, 1, 1), 1, 0, 0, true, "1/1/1999 at 1:00:00 PM has already passed"},
        {DateOf(Tuesday8pm), 8, 0, 1, true, ""},
    };
    // The host is shared between cases, so every input is set again; a refusal leaves them as they
    // were.
    for (const auto& c : cases) {
        host.dateChosen = true;
        host.pickerDate = c.date;
        host.Time(c.h, c.m, c.s);
        host.pm = c.pm;
        host.symbol = TBackGroundSymbol::bsStop;
        host.message = "kept";
        host.log.clear();
        // The number of records before the click shows that a refusal adds none and the accepted
        // case adds one.
        const std::size_t before = Records().size();
        ButtonOKClick(host);
        if (*c.refusal) {
            EXPECT_EQ(host.notices.back(), NoticeText("Alarm Not Set", c.refusal));
            EXPECT_EQ(Records().size(), before) << c.refusal;
            EXPECT_EQ(host.symbol, TBackGroundSymbol::bsPlay);
            EXPECT_EQ(host.message, "kept") << "the inputs stay for the user to mend";
            EXPECT_TRUE(host.dateChosen);
            EXPECT_EQ(host.log,
                      (std::vector<std::string>{"notice", "hide", "stop-repeat", "scan", "arm"}));
        } else {
            EXPECT_EQ(Records().size(), before + 1);
            EXPECT_EQ(Records().back().Time, EncodeDateTime(2026, 12, 15, 20, 0, 1));
        }
    }
}

// On the spring day, two hours from 01:30 end at 04:30, as the clock skips an hour. On the autumn
// day, three hours from 01:30 end at 03:30, as 02:30 comes twice.
TEST_F(Requests, IntervalIsRealTimeAcrossADaylightSavingChange)
{
    // Europe/Berlin: clocks go 02:00 -> 03:00 on 2026-03-29 and 03:00 -> 02:00 on
    // 2026-10-25; the interval is real time on either day.
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    struct Case
    {
        TDateTime now;
        int hours;
        TDateTime expected;
    } cases[] = {
        {EncodeDateTime(2026, 3, 29, 1, 30), 2, EncodeDateTime(2026, 3, 29, 4, 30)},
        {EncodeDateTime(2026, 10, 25, 1, 30), 3, EncodeDateTime(2026, 10, 25, 3, 30)},
        {EncodeDateTime(2026, 10, 25, 3, 30), 2, EncodeDateTime(2026, 10, 25, 5, 30)},
        {EncodeDateTime(2026, 7, 1, 1, 30), 2, EncodeDateTime(2026, 7, 1, 3, 30)},
    };
    // Results are gathered first and checked after the zone is restored.
    std::vector<TDateTime> stored;
    for (const auto& c : cases) {
        host.now = c.now;
        host.Time(c.hours, 0, 0);
        ButtonOKClick(host);
        stored.push_back(Records().back().Time);
    }
    // The instants must be worked out while Berlin is in force; in another zone the same wall
    // clock times could be a different distance apart.
    const SystemClock clock;
    std::vector<std::int64_t> real;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        real.push_back(clock.ToInstantMs(stored[i]) - clock.ToInstantMs(cases[i].now));
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(DecodeDateTime(stored[i]), DecodeDateTime(cases[i].expected)) << i;
        EXPECT_EQ(real[i], cases[i].hours * MSecsPerHour) << i;
    }
}

TEST_F(Requests, OneTimeWeekdaysCoverTomorrowToAWeekAhead)
{
    // All seven days: seven records, tomorrow to today + 7, message on every one,
    // the chosen sound only on the first.
    host.ticks = {true, true, true, true, true, true, true};
    host.Time(7, 0, 0);
    host.message = "Walk";
    ButtonOKClick(host);
    const auto rs = Records();
    // Fatal on purpose, because the loop below indexes seven records.
    ASSERT_EQ(rs.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // From Wednesday the 16th to Tuesday the 22nd: today's own weekday gets the date a week
        // on.
        EXPECT_EQ(rs[i].Time, EncodeDateTime(2026, 12, 16 + static_cast<int>(i), 7, 0));
        EXPECT_FALSE(rs[i].Recurring);
        // Every record carries the whole selection, not just its own day.
        EXPECT_EQ(rs[i].Days, host.ticks);
        EXPECT_EQ(rs[i].Message, "Walk");
        EXPECT_EQ(rs[i].Sound, i == 0 ? "/chosen.wav" : "/default.wav");
    }
    EXPECT_EQ(host.message, "");
    // The notice lists days from Sunday on, in mask order, although the first record is for
    // Wednesday.
    EXPECT_EQ(Body(),
              "7:00:00 AM<br> on <br> Sunday<br> Monday<br> Tuesday<br> Wednesday<br> Thursday<br> "
              "Friday<br> Saturday");
}

TEST_F(Requests, OneTimeWeekdayNeverUsesToday)
{
    host.now = EncodeDateTime(2026, 12, 14, 6, 0); // a Monday, before the chosen time
    host.ticks[1] = true;
    host.Time(9, 0, 0);
    ButtonOKClick(host);
    const auto rs = Records();
    ASSERT_EQ(rs.size(), 1u);
    // 09:00 is still three hours ahead on this Monday, but the search begins tomorrow, so the
    // record is for the 21st.
    EXPECT_EQ(rs[0].Time, EncodeDateTime(2026, 12, 21, 9, 0));
    // Notice before the first record; the window is hidden only afterwards.
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"notice", "append", "hide", "stop-repeat", "scan", "arm"}));
}

TEST_F(Requests, RecurringWeekdayIsOneRecordDatedToday)
{
    host.now = EncodeDateTime(2026, 12, 17, 10, 0); // Thursday
    host.recurring = true;
    host.ticks[2] = true;   // Tuesday
    host.interval = true;   // weekdays win over interval mode
    host.dateChosen = true; // and over a chosen date
    host.Time(6, 15, 0);
    host.pm = true;
    ButtonOKClick(host);
    const auto rs = Records();
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_TRUE(rs[0].Recurring);
    // The date is today's, a Thursday, though only Tuesday is ticked. For a recurring record the
    // time of day and the mask decide; ProjectRecurring finds the real date later.
    EXPECT_EQ(rs[0].Time, EncodeDateTime(2026, 12, 17, 18, 15));
    EXPECT_EQ(rs[0].Days, (DayMask{false, false, true, false, false, false, false}));
    EXPECT_EQ(Body(), "6:15:00 PM<br> on <br> Tuesdays");
    EXPECT_TRUE(host.dateChosen) << "only a date request clears it";
}

// Parts that are zero are left out of the text, while hours and minutes keep a space after them.
// 12:59:59 is 43,200 + 3,540 + 59 = 46,799 seconds.
TEST_F(Requests, Interval)
{
    struct Case
    {
        double h, m, s;
        const char* body;
        std::int64_t ms;
    } cases[] = {
        {1, 0, 0, "1 Hours ", 3'600'000},
        {0, 0, 45, "45 Seconds", 45'000},
        {12, 59, 59, "12 Hours 59 Minutes 59 Seconds", 46'799'000},
        {0, 1, 0, "1 Minutes ", 60'000},
    };
    host.dateChosen = true; // interval wins over a chosen date
    host.pm = true;         // and ignores PM
    for (const auto& c : cases) {
        host.Time(c.h, c.m, c.s);
        host.log.clear();
        ButtonOKClick(host);
        EXPECT_EQ(Body(), c.body);
        EXPECT_EQ(host.timerMs, c.ms);
        EXPECT_EQ(MilliSecondsBetween(Records().back().Time, Tuesday8pm), c.ms);
        // The interval timer is started before the record is written, and the ordinary closing
        // steps follow.
        EXPECT_EQ(host.log, (std::vector<std::string>{"notice", "arm-interval", "append", "hide",
                                                      "stop-repeat", "scan", "arm"}));
    }
}

TEST_F(Requests, WriteFailureKeepsEarlierRecordsAndStopsTheRequest)
{
    // From Tuesday the 15th, the days come in the order Wednesday 16th, Monday 21st, Tuesday 22nd.
    // The second append fails, so only Wednesday is stored and the third is not tried.
    host.ticks = {false, true, true, true, false, false, false};
    host.Time(7, 0, 0);
    host.message = "m";
    host.failAppendAt = 1;
    // The error must reach the caller instead of being swallowed by the request.
    EXPECT_THROW(ButtonOKClick(host), EInOutError);
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(host.log, (std::vector<std::string>{"notice", "append"}))
        << "no hide, scan or re-arm";
    EXPECT_EQ(host.message, "m") << "the message box is not cleared by the failed record";
}

// Arming comes before the append, so when the write fails the 30 seconds are already running. The
// chosen sound is kept because the reset to the default follows a successful append.
TEST_F(Requests, IntervalWriteFailureLeavesTheIntervalArmed)
{
    host.Time(0, 0, 30);
    host.failAppendAt = 0;
    EXPECT_THROW(ButtonOKClick(host), EInOutError);
    EXPECT_EQ(host.timerMs, 30'000);
    EXPECT_EQ(host.selectedSound, "/chosen.wav");
}
