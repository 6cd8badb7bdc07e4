// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window's controls and their rules, driven through the real widgets.

#include "AeroButtons.h"
#include "AeroLabel.h"
#include "WindowSupport.h"

#include <QDir>
#include <QImage>
#include <functional>
#include <numeric>

namespace tindra::test {
namespace {

// ShownWindow brings the window up without any input, so these values come from start-up alone.
// The mode slider is off, which means interval mode, and it is the one input of the five checked
// here that is enabled.
TEST(AlarmWindowLayout, FreshStartIsNarrowIdleInIntervalModeOnToday)
{
    ShownWindow w;
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::NarrowWidth);
    EXPECT_EQ(w.alarm->height(), TAlarm::ClientHeight);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(column), 0) << column;
    EXPECT_EQ(w.c.AdvSmoothSlider2->state(), TAdvSmoothSliderState::ssOff);
    EXPECT_TRUE(w.c.AdvSmoothSlider2->isEnabled());
    for (QWidget* input :
         {static_cast<QWidget*>(w.c.HTMLCheckList1), static_cast<QWidget*>(w.c.AdvDateTimePicker1),
          static_cast<QWidget*>(w.c.AdvSmoothSlider1), static_cast<QWidget*>(w.c.AdvSmoothSlider3)})
        EXPECT_FALSE(input->isEnabled()) << input->metaObject()->className();
    // Enabled and grey are checked apart: a slider could refuse clicks and still be painted as if
    // it took them.
    EXPECT_TRUE(w.Grey(w.c.AdvSmoothSlider1));
    EXPECT_TRUE(w.Grey(w.c.AdvSmoothSlider3));
    // The picker displays the fixture clock's day, but displaying a date is not choosing one.
    // DateChosen stays false until the picker is moved, which is why a time already past can still
    // roll on to tomorrow in the OK button's ClockTimeTomorrow row.
    EXPECT_EQ(w.c.AdvDateTimePicker1->date(), QDate(2026, 3, 10));
    EXPECT_FALSE(w.alarm->DateChosen());
    EXPECT_TRUE(w.c.AdvGlassButton2->isVisible());
    EXPECT_FALSE(w.c.CurvyEdit1->isVisible());
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm");
    EXPECT_TRUE(w.alarm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.alarm->windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

// The window asks the desktop it is given, not the one the tests run on.
TEST(AlarmWindowLayout, GlassOnlyWhereTheGivenDesktopComposites)
{
    const struct
    {
        const char* name;
        std::shared_ptr<const GlassEnvironment> desktop;
        bool translucent;
    } cases[] = {{"classic", FixedGlassEnvironment::classic(), false},
                 {"themed", FixedGlassEnvironment::themed(), false},
                 {"glass", FixedGlassEnvironment::glass(), true}};
    // The desktop is handed over in the fixture's constructor, so each row needs a window of its
    // own. The row's name is printed on failure, since the loop would not otherwise tell which
    // desktop went wrong.
    for (const auto& c : cases) {
        WindowFixture w(c.desktop);
        EXPECT_EQ(w.alarm->testAttribute(Qt::WA_TranslucentBackground), c.translucent) << c.name;
    }
}

// Compares each control's rectangle with a fixed table, then walks Qt's focus chain and compares
// the order found with the expected one. Moving a control or changing the tab order therefore
// means changing the tables here too.
TEST(AlarmWindowLayout, ControlsSitInPlaceAndTakeTheTabInOrder)
{
    ShownWindow w;
    const AlarmControls& c = w.c;
    // AdvGlassButton2 and CurvyEdit1 share one rectangle on purpose of the table: they occupy the
    // same place, and a fresh window shows the button and hides the edit box.
    const struct
    {
        QWidget* control;
        QRect geometry;
    } places[] = {
        {c.AeroLabel2, {30, 0, 49, 25}},
        {c.AeroLabel3, {88, 0, 49, 25}},
        {c.AeroLabel4, {155, 0, 51, 25}},
        {c.AdvSmoothSpinner1, {16, 30, 200, 123}},
        {c.Expand, {219, 66, 17, 54}},
        {c.AdvGlassButtonCancel, {29, 168, 75, 26}},
        {c.AdvGlassButton1, {102, 168, 25, 25}},
        {c.AdvGlassButtonOK, {125, 168, 75, 26}},
        {c.AdvGlassButton2, {237, 31, 195, 22}},
        {c.CurvyEdit1, {237, 31, 195, 22}},
        {c.AdvSmoothSlider1, {238, 79, 49, 26}},
        {c.AdvSmoothSlider2, {293, 79, 140, 26}},
        {c.AdvGlassButtonPlay, {238, 130, 22, 22}},
        {c.AdvGlassButtonStop, {261, 130, 22, 22}},
        {c.AdvGlassButton3, {283, 130, 150, 22}},
        {c.AdvDateTimePicker1, {450, 3, 84, 21}},
        {c.HTMLCheckList1, {450, 30, 84, 123}},
        {c.AdvSmoothSlider3, {450, 159, 84, 20}},
        {c.Shrink, {537, 66, 17, 54}},
        {c.AeroSpeedButton1, {559, 66, 17, 54}},
    };
    for (const auto& p : places)
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->metaObject()->className();
    // Both narrow buttons fit the narrow view; the hidden third lies beyond the wide one.
    EXPECT_LE(c.Expand->geometry().right(), TAlarm::NarrowWidth - TAlarm::BorderWidth - 1);
    EXPECT_GE(c.AeroSpeedButton1->x(), TAlarm::WideWidth - TAlarm::BorderWidth);
    EXPECT_EQ(c.AeroLabel3->caption(), "Minutes");

    // This is the order of the tab key, not of the positions: the spinner comes near the end
    // although it is the largest control at the left of the window.
    const std::vector<QWidget*> order = {
        c.AdvGlassButton1,    c.AdvGlassButtonOK,   c.AdvGlassButtonCancel, c.AdvSmoothSlider2,
        c.AdvSmoothSlider1,   c.AdvDateTimePicker1, c.HTMLCheckList1,       c.AdvSmoothSlider3,
        c.AdvGlassButtonPlay, c.AdvGlassButtonStop, c.AdvSmoothSpinner1,    c.AdvGlassButton2,
        c.AdvGlassButton3};
    std::vector<QWidget*> chain;
    QWidget* at = order.front();
    // The focus chain is a ring that also holds widgets which are no tab stops, so those not
    // listed in the expected order are skipped. The walk ends when it is back at the first button
    // or has collected as many controls as are expected, whichever comes first.
    do {
        if (std::find(order.begin(), order.end(), at) != order.end())
            chain.push_back(at);
        at = at->nextInFocusChain();
    } while (at != order.front() && chain.size() < order.size());
    EXPECT_EQ(chain, order);
    EXPECT_EQ(c.CurvyEdit1->focusPolicy() & Qt::TabFocus, 0) << "the message box is no tab stop";
}

// The enabled-state table: how each situation leaves the inputs the rules govern.
struct Situation
{
    // The situation is brought about by real clicks in a function, and the flags after it say what
    // must hold then. The rows fill the fields by position, so a flag added or moved here shifts
    // the meaning of the values in each row.
    const char* name;
    std::function<void(ShownWindow&)> bringAbout;
    bool listEnabled, pickerEnabled, ampmEnabled, repeatEnabled, repeatOn;
    bool ampmGrey, repeatGrey, anyTick;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to print the
// parameter. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Situation& s, std::ostream* os)
{
    *os << s.name;
}

class EnabledState : public ::testing::TestWithParam<Situation>
{
};

// Runs once for each row on a fresh window, so no row depends on what another left behind. Repeat
// is checked for being on as well as for being enabled, because a slider can be on while it is
// disabled, as after a date change.
TEST_P(EnabledState, FollowsTheTable)
{
    ShownWindow w;
    GetParam().bringAbout(w);
    const Situation& s = GetParam();
    EXPECT_EQ(w.c.HTMLCheckList1->isEnabled(), s.listEnabled);
    EXPECT_EQ(w.c.AdvDateTimePicker1->isEnabled(), s.pickerEnabled);
    EXPECT_EQ(w.c.AdvSmoothSlider1->isEnabled(), s.ampmEnabled);
    EXPECT_EQ(w.c.AdvSmoothSlider3->isEnabled(), s.repeatEnabled);
    EXPECT_EQ(w.c.AdvSmoothSlider3->state() == TAdvSmoothSliderState::ssOn, s.repeatOn);
    EXPECT_EQ(w.Grey(w.c.AdvSmoothSlider1), s.ampmGrey);
    EXPECT_EQ(w.Grey(w.c.AdvSmoothSlider3), s.repeatGrey);
    // The seven days are folded into one flag: the table states whether a tick is left at all, not
    // which day has it.
    bool ticked = false;
    for (int day = 0; day < 7; ++day)
        ticked |= w.c.HTMLCheckList1->checked(day);
    EXPECT_EQ(ticked, s.anyTick);
    EXPECT_TRUE(w.c.AdvSmoothSlider2->isEnabled());
}

// The mode slider must be clicked first, because the day list and the repeat slider are disabled
// in interval mode. Day 0 is Sunday, so the ticks fall on Monday and Thursday.
void ClockTimeWithTicksAndRepeat(ShownWindow& w)
{
    w.Click(w.c.AdvSmoothSlider2);
    w.Tick(1);
    w.Tick(4);
    w.Click(w.c.AdvSmoothSlider3);
}

// Each row's values are, in order: list, picker, AM/PM and repeat enabled, repeat on, AM/PM and
// repeat grey, any tick. The last argument names the tests after the rows, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnabledState,
    ::testing::Values(Situation{"IntervalModeByTheModeRule",
                                [](ShownWindow& w) {
                                    // A fresh window is already in interval mode, but no click has
                                    // led there. Going to clock time and back makes the slider's
                                    // own rule produce the state.
                                    w.Click(w.c.AdvSmoothSlider2);
                                    w.Click(w.c.AdvSmoothSlider2);
                                },
                                false, false, false, false, false, true, true, false},
                      Situation{"ClockTimeModeByTheModeRule",
                                [](ShownWindow& w) { w.Click(w.c.AdvSmoothSlider2); }, true, true,
                                true, true, false, false, false, false},
                      Situation{"DateChangeInClockTimeMode",
                                [](ShownWindow& w) {
                                    // Ticks and repeat are set beforehand so that the row can show
                                    // what choosing a date does to them: the ticks go and the list
                                    // is disabled, while repeat is disabled and grey but stays on.
                                    ClockTimeWithTicksAndRepeat(w);
                                    w.StepDate();
                                },
                                false, true, true, false, true, false, true, false},
                      Situation{"OpeningIdleAfterClockTimeMode",
                                [](ShownWindow& w) {
                                    // Reopening clears the ticks and turns repeat off, yet leaves
                                    // the picker enabled. That is the one flag in which this row
                                    // differs from the interval mode row.
                                    ClockTimeWithTicksAndRepeat(w);
                                    w.Reopen();
                                },
                                false, true, false, false, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmWindowRules, ModeSliderOffPutsAmPmAndRepeatBackAndOnRestoresCaptions)
{
    ShownWindow w;
    w.Click(w.c.AdvSmoothSlider2);
    w.Click(w.c.AdvSmoothSlider1);
    w.Click(w.c.AdvSmoothSlider3);
    w.Tick(3);
    // These are preconditions: if the clicks had not turned both sliders on, finding them off
    // later would prove nothing. Slider1 on means AM and off means PM.
    ASSERT_EQ(w.c.AdvSmoothSlider1->state(), TAdvSmoothSliderState::ssOn);
    ASSERT_EQ(w.c.AdvSmoothSlider3->state(), TAdvSmoothSliderState::ssOn);

    w.Click(w.c.AdvSmoothSlider2);
    EXPECT_EQ(w.c.AdvSmoothSlider1->state(), TAdvSmoothSliderState::ssOff) << "back to PM";
    EXPECT_EQ(w.c.AdvSmoothSlider3->state(), TAdvSmoothSliderState::ssOff) << "back to One Time";
    EXPECT_TRUE(w.c.HTMLCheckList1->checked(3)) << "ticks are left as they are";

    w.Click(w.c.AdvSmoothSlider2);
    // The expected colour is read from the slider's own palette instead of being written out, so
    // the check holds under whatever theme the test runs with.
    const QColor windowText = w.c.AdvSmoothSlider1->palette().color(QPalette::WindowText);
    EXPECT_EQ(w.c.AdvSmoothSlider1->offCaptionColor(), windowText);
    EXPECT_EQ(w.c.AdvSmoothSlider3->offCaptionColor(), windowText);
}

// AM, one tick and clock time mode are set up before the repeat slider is clicked, so that each
// has a value which a careless reset would change. The four inputs must then still be enabled and
// the captions not grey.
TEST(AlarmWindowRules, RepeatSliderReappliesTheClockTimeRuleAndChangesNothingElse)
{
    ShownWindow w;
    w.Click(w.c.AdvSmoothSlider2);
    w.Click(w.c.AdvSmoothSlider1);
    w.Tick(2);
    w.Click(w.c.AdvSmoothSlider3);
    EXPECT_EQ(w.c.AdvSmoothSlider3->state(), TAdvSmoothSliderState::ssOn);
    EXPECT_EQ(w.c.AdvSmoothSlider2->state(), TAdvSmoothSliderState::ssOn);
    EXPECT_EQ(w.c.AdvSmoothSlider1->state(), TAdvSmoothSliderState::ssOn);
    EXPECT_TRUE(w.c.HTMLCheckList1->checked(2));
    EXPECT_TRUE(w.c.HTMLCheckList1->isEnabled() && w.c.AdvDateTimePicker1->isEnabled() &&
                w.c.AdvSmoothSlider1->isEnabled() && w.c.AdvSmoothSlider3->isEnabled());
    EXPECT_FALSE(w.Grey(w.c.AdvSmoothSlider1));
    EXPECT_FALSE(w.Grey(w.c.AdvSmoothSlider3));
}

// One chosen date is carried through two mode changes, a cancel and a reopening, and is finally
// used up by OK. The steps build on each other, so their order matters.
TEST(AlarmWindowRules, ChosenDateSurvivesModeChangesCancelAndReopeningAndMakesADateRequest)
{
    ShownWindow w;
    w.Click(w.c.AdvSmoothSlider2);
    w.StepDate();
    const QDate chosen = w.c.AdvDateTimePicker1->date();
    // Guards the rest of the test: had the step left the picker on today's date, the later
    // comparisons could not tell a kept date from a reset one.
    ASSERT_NE(chosen, QDate(2026, 3, 10));
    EXPECT_TRUE(w.alarm->DateChosen());

    // Off and on again. Choosing the date had disabled the list and the repeat slider; returning
    // to clock time enables both, while the choice itself is kept.
    w.Click(w.c.AdvSmoothSlider2);
    w.Click(w.c.AdvSmoothSlider2);
    EXPECT_TRUE(w.c.HTMLCheckList1->isEnabled());
    EXPECT_TRUE(w.c.AdvSmoothSlider3->isEnabled());
    EXPECT_TRUE(w.alarm->DateChosen());

    w.Click(w.c.AdvGlassButtonCancel);
    ASSERT_FALSE(w.alarm->isVisible());
    w.Reopen();
    EXPECT_EQ(w.c.AdvDateTimePicker1->date(), chosen);
    EXPECT_TRUE(w.alarm->DateChosen());

    // Reopening put the mode slider off, so this click turns clock time on again. AM/PM is left at
    // PM, and 7:30 is therefore stored as 19:30 on the chosen day.
    w.Click(w.c.AdvSmoothSlider2);
    w.SetTime(7, 30, 0);
    w.Ok();
    const std::vector<TAlarms> records = w.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Time, EncodeDateTime(chosen.year(), chosen.month(), chosen.day(), 19, 30));
    EXPECT_FALSE(records[0].Recurring);
    // A request that was accepted ends the choice: the picker goes back to the clock's day, unlike
    // after the cancel above.
    EXPECT_FALSE(w.alarm->DateChosen());
    EXPECT_EQ(w.c.AdvDateTimePicker1->date(), QDate(2026, 3, 10));
}

// After a fresh start the picker is disabled in interval mode, but after a clock time request the
// window opens in that same mode with the picker enabled. The test holds on to this difference.
TEST(AlarmWindowRules, OpeningIdleAfterAClockTimeRequestLeavesThePickerEnabled)
{
    ShownWindow w;
    w.Click(w.c.AdvSmoothSlider2);
    w.SetTime(11, 0, 0);
    w.Ok();
    ASSERT_EQ(w.Records().size(), 1u);
    ASSERT_FALSE(w.alarm->isVisible());
    w.Reopen();
    EXPECT_EQ(w.c.AdvSmoothSlider2->state(), TAdvSmoothSliderState::ssOff);
    EXPECT_TRUE(w.c.AdvDateTimePicker1->isEnabled());
    EXPECT_FALSE(w.c.HTMLCheckList1->isEnabled());
}

// Changes a set of things first, then calls the menu's handler directly while the window is
// visible. Time, mode, ticks and title go back; the play button's symbol, the picker's state and
// the player are left alone.
TEST(AlarmWindowRules, SetAnAlarmWhileShownResetsTheInputsAndCaptionOnly)
{
    ShownWindow w;
    w.Click(w.c.AdvSmoothSlider2);
    w.SetTime(3, 4, 5);
    w.Tick(0);
    w.c.AdvGlassButton1->setBackGroundSymbol(TBackGroundSymbol::bsStop);
    w.alarm->setWindowTitle("Alarm - Tea");
    // Drops the calls recorded during the set-up, so that the check at the end sees just what the
    // handler itself causes.
    w.player.calls.clear();

    w.alarm->SetAnAlarm1Click();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(column), 0);
    EXPECT_EQ(w.c.AdvSmoothSlider2->state(), TAdvSmoothSliderState::ssOff);
    EXPECT_FALSE(w.c.HTMLCheckList1->checked(0));
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm");
    EXPECT_TRUE(w.c.AdvDateTimePicker1->isEnabled()) << "no show rule ran";
    EXPECT_EQ(w.c.AdvGlassButton1->BackGroundSymbol(), TBackGroundSymbol::bsStop);
    EXPECT_TRUE(w.player.calls.isEmpty()) << w.player.calls.join(",").toStdString();
}

// The four requests and the refusal, made with the window's own controls.
struct Request
{
    // An empty list of records stands for a refused request, for which the notice still has to
    // appear.
    const char* name;
    std::function<void(ShownWindow&)> enter;
    std::vector<TAlarms> records; // Message and Sound are filled in by the test
    QString notice;
};

// Prints the row's name in place of the struct's bytes, as for Situation.
void PrintTo(const Request& r, std::ostream* os)
{
    *os << r.name;
}

class OkButton : public ::testing::TestWithParam<Request>
{
};

// Builds an expected record from the fields the rows differ in and leaves the others at their
// defaults. Days are indexes from 0 for Sunday: {0, 5} marks Sunday and Friday.
TAlarms Record(bool recurring, TDateTime time, std::initializer_list<int> days = {})
{
    TAlarms r;
    r.Recurring = recurring;
    r.Time = time;
    for (int d : days)
        r.Days[static_cast<std::size_t>(d)] = true;
    return r;
}

TEST_P(OkButton, AppendsTheRecordsShowsTheNoticeAndRearms)
{
    ShownWindow w;
    GetParam().enter(w);
    w.Ok();
    // The parameter is constant, so a copy is completed. The sound's path depends on the window's
    // own folder and is not known when the table of rows is built.
    std::vector<TAlarms> expected = GetParam().records;
    for (TAlarms& r : expected)
        r.Sound = w.DefaultAlarmPath().toStdString();
    EXPECT_EQ(w.Records(), expected);
    ASSERT_FALSE(w.NoticeTexts().isEmpty());
    EXPECT_EQ(w.NoticeTexts().last(), GetParam().notice);
    EXPECT_FALSE(w.alarm->isVisible());
    // Holds for the refusal too, where nothing was stored: the timer runs even when no alarm lies
    // ahead.
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    // The first record is the earliest in these rows, so it must be the next due. The emptiness
    // test has to come first, because front() on an empty vector is undefined.
    if (!expected.empty() && !expected.front().Recurring) {
        EXPECT_EQ(w.alarm->NextDue(), expected.front().Time);
    }
}

// The clock stands at Tuesday 2026-03-10 9:00:00. An interval of 1:05:30 is thus due at 10:05:30
// on the same day.
INSTANTIATE_TEST_SUITE_P(
    Requests, OkButton,
    ::testing::Values(
        Request{"Interval",
                [](ShownWindow& w) { w.SetTime(1, 5, 30); },
                {Record(false, EncodeDateTime(2026, 3, 10, 10, 5, 30))},
                NoticeText("Alarm Set For", "1 Hours 5 Minutes 30 Seconds")},
        Request{"ClockTimeTomorrow",
                [](ShownWindow& w) {
                    // Clock time, then AM. At 9:00 the time 8:45 AM has passed, so the alarm goes
                    // to the 11th and the notice says Tomorrow.
                    w.Click(w.c.AdvSmoothSlider2);
                    w.Click(w.c.AdvSmoothSlider1);
                    w.SetTime(8, 45, 0);
                },
                {Record(false, EncodeDateTime(2026, 3, 11, 8, 45))},
                NoticeText("Alarm Set For", "Tomorrow at 8:45:00 AM")},
        Request{"WeekdaysOnce",
                [](ShownWindow& w) {
                    // AM/PM stays at PM, so 6 becomes 18:00. From Tuesday the next Friday is the
                    // 13th and the next Sunday the 15th: one record for each, ordered by date and
                    // each carrying both days, while the notice names the days from Sunday on.
                    w.Click(w.c.AdvSmoothSlider2);
                    w.Tick(0);
                    w.Tick(5);
                    w.SetTime(6, 0, 0);
                },
                {Record(false, EncodeDateTime(2026, 3, 13, 18, 0), {0, 5}),
                 Record(false, EncodeDateTime(2026, 3, 15, 18, 0), {0, 5})},
                NoticeText("Alarm Set For", "6:00:00 PM<br> on <br> Sunday<br> Friday")},
        Request{"WeekdaysRecurring",
                [](ShownWindow& w) {
                    // Twelve with PM is noon and is not raised to 24. Tuesday is today and
                    // 12:00:05 is still ahead, so the one recurring record gets today's date.
                    w.Click(w.c.AdvSmoothSlider2);
                    w.Tick(2);
                    w.Click(w.c.AdvSmoothSlider3);
                    w.SetTime(12, 0, 5);
                },
                {Record(true, EncodeDateTime(2026, 3, 10, 12, 0, 5), {2})},
                NoticeText("Alarm Set For", "12:00:05 PM<br> on <br> Tuesdays")},
        Request{"AllZeroIsRefused", [](ShownWindow&) {}, {}, NoticeText("Alarm", "Alarm Not Set")}),
    [](const auto& info) { return std::string(info.param.name); });

// Picks the pauses out of the log of events and ignores the other entries. The number starts after
// the six characters of the prefix: "sleep 17" gives 17.
std::vector<int> Sleeps(const QStringList& events)
{
    std::vector<int> sleeps;
    for (const QString& e : events)
        if (e.startsWith("sleep "))
            sleeps.push_back(e.mid(6).toInt());
    return sleeps;
}

// Animations are measured without waiting: the hook runs at each logged pause and notes how far
// the width has moved since the one before. The steps add up to 81 * 3 + 29 * 2 + 16 * 1 = 317.
TEST(AlarmWindowWidth, WideningAndNarrowingStepToExactWidthsWithTheirPauses)
{
    ShownWindow w;
    int paints = 0;
    int lastWidth = w.alarm->OuterWidth();
    std::vector<int> steps;
    w.onSleep = [&] {
        steps.push_back(w.alarm->OuterWidth() - lastWidth);
        lastWidth = w.alarm->OuterWidth();
    };
    PaintCounter counter(w.alarm.get());

    w.Click(w.c.Expand);
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::WideWidth);
    EXPECT_EQ(w.alarm->width(), AlarmLayout::Client.width()) << "the client area as laid out";
    EXPECT_FALSE(w.c.Expand->isVisible());
    EXPECT_TRUE(w.c.Shrink->isVisible());
    std::vector<int> sleeps = Sleeps(w.events);
    ASSERT_EQ(sleeps.size(), 126u);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 3), 81);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 2), 29);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 16);
    // The 110 pauses of zero match the 81 + 29 larger steps in number. The last 16 pauses then
    // grow from 2 to 17 ms, which makes 152 in total.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 0), 110);
    EXPECT_EQ(std::vector<int>(sleeps.end() - 16, sleeps.end()),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(std::accumulate(sleeps.begin(), sleeps.end(), 0), 152);
    paints = counter.count;
    EXPECT_GE(paints, 126) << "a repaint at every step";

    // The log is emptied so that narrowing is counted alone; the paint counter runs on, and its
    // value so far is subtracted below instead. The 27 pauses run from 1 to 27, which adds up to
    // 378.
    w.events.clear();
    steps.clear();
    w.onSleep = {};
    w.Click(w.c.Shrink);
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::NarrowWidth);
    EXPECT_TRUE(w.c.Expand->isVisible());
    sleeps = Sleeps(w.events);
    ASSERT_EQ(sleeps.size(), 27u);
    EXPECT_EQ(sleeps.front(), 1);
    EXPECT_EQ(sleeps.back(), 27);
    EXPECT_EQ(std::accumulate(sleeps.begin(), sleeps.end(), 0), 378);
    EXPECT_GE(counter.count - paints, 172);
}

TEST(AlarmWindowWidth, WideningAWideWindowOnlyHidesExpand)
{
    ShownWindow w;
    w.alarm->ExpandClick();
    w.events.clear();
    // Expand was hidden by the first widening. It is shown again by force, so that its being
    // hidden afterwards can be put down to the second call, which must neither pause nor change
    // the width.
    w.c.Expand->show();
    w.alarm->ExpandClick();
    EXPECT_TRUE(w.events.isEmpty());
    EXPECT_FALSE(w.c.Expand->isVisible());
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::WideWidth);
}

// One wheel notch is 120. Turning up from 0 leads to 12 and turning down from 12 leads to 0, so a
// downward turn raises the value.
TEST(AlarmWindowPointer, SpinnerTakesTheFocusUnderThePointerAndTheWheelWraps)
{
    ShownWindow w;
    w.Wheel(0, 120);
    EXPECT_TRUE(w.c.AdvSmoothSpinner1->hasFocus());
    EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(0), 12) << "from 0 back to the top";
    w.Wheel(0, -120);
    EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(0), 0) << "from the top on to 0";
    w.Wheel(2, -120, 3);
    EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(2), 3);

    // This point lies left of and below the spinner's rectangle, so the pointer has left it.
    QTest::mouseMove(w.alarm.get(), QPoint(5, 160));
    EXPECT_TRUE(w.alarm->hasFocus()) << "the window takes the focus back";
}

TEST(AlarmWindowPointer, GlassButtonsShineWhiteUnderThePointer)
{
    ShownWindow w;
    // Widening comes first, so that the buttons of the wide part are visible and not skipped by
    // the loop.
    w.alarm->ExpandClick();
    for (int i = 0; i < AlarmControls::GlassButtonCount; ++i) {
        TAdvGlassButton* button = w.c.GlassButtons()[i];
        if (!button->isVisible())
            continue;
        QTest::mouseMove(button, button->rect().center());
        EXPECT_EQ(button->shineColor(), QColor(Qt::white)) << button->text().toStdString();
        // The pointer is parked near the lower left corner, below the controls in the layout
        // table, so that the button loses it and must return to its usual colour.
        QTest::mouseMove(w.alarm.get(), QPoint(3, 203));
        EXPECT_EQ(button->shineColor(), QColor(210, 230, 255));
    }
}

// Pictures of the window for people to look at.
TEST(AlarmWindowPictures, NarrowAndWideIdleAndInClockTimeMode)
{
    ShownWindow w;
    // The @2x picture is the same grab enlarged, not a second rendering at a higher resolution.
    const auto shoot = [&](const QString& name) {
        const QImage image = w.alarm->grab().toImage();
        EXPECT_EQ(image.width(), w.alarm->width());
        EXPECT_TRUE(test::SaveArtefact(image, "window/" + name + ".png"));
        EXPECT_TRUE(
            test::SaveArtefact(image.scaled(image.size() * 2), "window/" + name + "@2x.png"));
        return image;
    };
    const QImage narrowIdle = shoot("alarm-narrow-idle");
    w.alarm->ExpandClick();
    shoot("alarm-wide-idle");
    w.Click(w.c.AdvSmoothSlider2);
    w.SetTime(7, 30, 0);
    w.Click(w.c.AdvSmoothSlider1);
    w.Tick(1);
    w.Tick(3);
    // Moves the pointer off the controls, so that no button is pictured shining.
    QTest::mouseMove(w.alarm.get(), QPoint(3, 203));
    // The sliders' knobs slid into place.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !w.c.AdvSmoothSlider1->isSliding() && !w.c.AdvSmoothSlider2->isSliding() &&
               !w.c.AdvSmoothSlider3->isSliding();
    }));
    shoot("alarm-wide-clock-time");
    w.alarm->ShrinkClick();
    const QImage narrowClock = shoot("alarm-narrow-clock-time");
    EXPECT_NE(narrowIdle, narrowClock) << "the spinner shows the time set";
}

} // namespace
} // namespace tindra::test
