// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon and menu: the balloon's countdown, opening the window idle,
// Exit; and the tips dialog itself.

#include "AdvGlassButton.h"
#include "AlarmFile.h"
#include "Fixtures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

// Drives the tray's real signals and menu actions and checks what the user would see, mostly from
// tables of cases run by one test body each. The window tests build a WindowFixture, put any alarm
// in its file and then call FormCreate, so the window starts with that alarm. The tray's own tests
// build a bare TTrayIcon or TrayMouse and count signals or outcomes. No real clicks are needed: a
// report from the tray is imitated by emitting the icon's activated signal. The last test runs the
// tips dialog's modal loop and acts on it from a timer.
struct BalloonCase
{
    // Also becomes the suffix of the test's name through the lambda at the end of the table, so it
    // must be unique there and hold only letters, digits and underscores.
    const char* name;
    std::int64_t aheadMs; // from now to the alarm
    const char* message;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const BalloonCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrayBalloon : public ::testing::TestWithParam<BalloonCase>
{
};

TEST_P(TrayBalloon, ClickShowsTheTimeLeftUntilTheNextAlarm)
{
    const BalloonCase& c = GetParam();
    WindowFixture f;
    f.MakeAlarmFile();
    // Written before FormCreate, so the alarm is already in the file when the window starts up.
    // The time is counted from the fixture's clock, not the computer's, which keeps the countdown
    // exact.
    AppendRecord(QFile::encodeName(f.AlarmPath()).toStdString(),
                 MakeRecord(false, IncMilliSecond(f.clock.Now(), c.aheadMs), {}, c.message, ""));
    f.alarm->FormCreate();

    // Qt signals are public, so the test can emit the icon's own signal and take the same path as
    // a left click reported by the system.
    emit f.alarm->TrayIcon1().Icon().activated(QSystemTrayIcon::Trigger);
    const TTrayIcon::Balloon& balloon = f.alarm->TrayIcon1().LastBalloon();
    EXPECT_EQ(balloon.text, QString::fromUtf8(c.text));
    EXPECT_EQ(balloon.title, "Alarm");
    EXPECT_EQ(balloon.icon, QSystemTrayIcon::Information);
    EXPECT_EQ(balloon.timeoutMs, 50000);
    // A single click only informs; opening the window is left to the double click and the menu.
    EXPECT_FALSE(f.alarm->isVisible());
}

// One hour in milliseconds. The 64-bit type keeps sums such as 192 * H, which is 691,200,000, in
// the type of aheadMs.
constexpr std::int64_t H = 3'600'000;

// 26 hours and 184,400 ms are 1 day, 2 hours, 3 minutes and 4.4 seconds: the fraction is dropped.
// Units that are zero are left out, so 48 hours and 59 seconds name neither hours nor minutes, and
// 400 ms leave no unit, just "until Wake up". Without a message the text ends in "Remaining".
// Eight days lie beyond the week the balloon looks at, so that alarm is not named.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TrayBalloon,
    ::testing::Values(BalloonCase{"DaysToSeconds", 26 * H + 184'400, "Dentist",
                                  "1 Days 2 Hours 3 Minutes 4 Seconds until Dentist"},
                      BalloonCase{"ExactlyTwoHours", 2 * H, "", "2 Hours Remaining"},
                      BalloonCase{"DaysAndSeconds", 48 * H + 59'000, "",
                                  "2 Days 59 Seconds Remaining"},
                      BalloonCase{"UnderASecond", 400, "Wake up", "until Wake up"},
                      BalloonCase{"EightDays", 192 * H, "x",
                                  "No alarms set for this week. Right Click to Set Alarm"}),
    [](const auto& info) { return std::string(info.param.name); });

// One activation reason under one kind of tray, with how often Click and DoubleClick must then be
// emitted. A row of 0 and 0 states that the report is ignored here.
struct ActivationCase
{
    const char* name;
    TrayKind kind;
    QSystemTrayIcon::ActivationReason reason;
    int clicks;
    int opens;
};

void PrintTo(const ActivationCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrayActivation : public ::testing::TestWithParam<ActivationCase>
{
};

// Both signals are counted in every case, so a report that raised the wrong signal, or both at
// once, fails too. The connections are direct, so the counts are final when the emit returns.
TEST_P(TrayActivation, WhatEachReportOfTheTrayDoes)
{
    const ActivationCase& c = GetParam();
    TTrayIcon tray(QIcon(), c.kind);
    int clicks = 0;
    int opens = 0;
    QObject::connect(&tray, &TTrayIcon::Click, [&] { ++clicks; });
    QObject::connect(&tray, &TTrayIcon::DoubleClick, [&] { ++opens; });
    emit tray.Icon().activated(c.reason);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(opens, c.opens);
}

// A middle click opens the window only where the panel keeps the double click
// from us; in an XEmbed tray the middle button is paired like the right one.
INSTANTIATE_TEST_SUITE_P(
    Reports, TrayActivation,
    ::testing::Values(
        ActivationCase{"xembedClick", TrayKind::XEmbed, QSystemTrayIcon::Trigger, 1, 0},
        ActivationCase{"xembedDoubleClick", TrayKind::XEmbed, QSystemTrayIcon::DoubleClick, 0, 1},
        ActivationCase{"xembedMiddleClick", TrayKind::XEmbed, QSystemTrayIcon::MiddleClick, 0, 0},
        ActivationCase{"xembedContext", TrayKind::XEmbed, QSystemTrayIcon::Context, 0, 0},
        ActivationCase{"sniClick", TrayKind::StatusNotifier, QSystemTrayIcon::Trigger, 1, 0},
        ActivationCase{"sniMiddleClick", TrayKind::StatusNotifier, QSystemTrayIcon::MiddleClick, 0,
                       1},
        ActivationCase{"sniContext", TrayKind::StatusNotifier, QSystemTrayIcon::Context, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One press or release on the icon: the button, and for a press its time stamp;
// or a press elsewhere (on the menu's item, on another window).
struct TrayStep
{
    // True for a press and false for a release.
    bool press;
    Qt::MouseButton button;
    // Read for presses only: Release takes no time, so the release steps in the table carry a 0
    // that has no effect.
    quint64 ms;
    // When set, the step becomes PressElsewhere and the other three fields are ignored.
    bool elsewhere = false;
};

struct TrayMouseCase
{
    const char* name;
    std::vector<TrayStep> steps;
    // What each step does: '.' nothing, 'M' the menu opens, 'O' the window opens.
    const char* outcomes;
};

void PrintTo(const TrayMouseCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrayMouseTable : public ::testing::TestWithParam<TrayMouseCase>
{
};

// Feeds the steps in order to one TrayMouse, which remembers earlier presses between calls, and
// adds one character for each step. Comparing whole strings shows at which step a sequence went
// wrong.
TEST_P(TrayMouseTable, PairsPressesAndOpensTheMenuOnRelease)
{
    const TrayMouseCase& c = GetParam();
    TrayMouse mouse;
    std::string outcomes;
    for (const TrayStep& step : c.steps) {
        if (step.elsewhere) {
            // Returns no outcome, so the test adds a '.' itself to keep the string as long as the
            // list of steps.
            mouse.PressElsewhere();
            outcomes += '.';
            continue;
        }
        // The 400 is the double-click interval in milliseconds, handed over with each press, so
        // the table does not depend on the desktop's own setting.
        const TrayMouse::Outcome o =
            step.press ? mouse.Press(step.button, step.ms, 400) : mouse.Release(step.button);
        outcomes += o == TrayMouse::Outcome::Menu         ? 'M'
                    : o == TrayMouse::Outcome::OpenWindow ? 'O'
                                                          : '.';
    }
    EXPECT_EQ(outcomes, c.outcomes);
}

constexpr auto R = Qt::RightButton;
constexpr auto M = Qt::MiddleButton;
constexpr auto L = Qt::LeftButton;

// The interval is inclusive: presses at 1000 and 1400 pair, 1000 and 1401 do not. A press with the
// same stamp as the one before is the same press reported again, so it never completes a pair. A
// completed pair is used up: with presses at 1000, 1200, 1300 and 1400 the window opens at 1200,
// the press at 1300 begins a new pair and 1400 completes it. The release after an opening gives no
// menu, and only the right button's release gives one at all.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TrayMouseTable,
    ::testing::Values(
        TrayMouseCase{"rightClickMenuOnRelease", {{true, R, 1000}, {false, R, 0}}, ".M"},
        TrayMouseCase{"rightDoubleClickOpensAndNoMenuAfter",
                      {{true, R, 1000}, {false, R, 0}, {true, R, 1300}, {false, R, 0}},
                      ".MO."},
        TrayMouseCase{"rightTooSlowIsTwoClicks",
                      {{true, R, 1000}, {false, R, 0}, {true, R, 1401}, {false, R, 0}},
                      ".M.M"},
        TrayMouseCase{"rightAtTheInterval", {{true, R, 1000}, {true, R, 1400}}, ".O"},
        TrayMouseCase{"middleDoubleClickOpens",
                      {{true, M, 1000}, {false, M, 0}, {true, M, 1200}, {false, M, 0}},
                      "..O."},
        TrayMouseCase{"middleClickAlone", {{true, M, 1000}, {false, M, 0}}, ".."},
        TrayMouseCase{"aPressSeenTwiceCountsOnce",
                      {{true, R, 1000}, {false, R, 0}, {true, R, 1000}, {false, R, 0}},
                      ".M.M"},
        TrayMouseCase{"theSecondPressSeenTwiceOpensOnce",
                      {{true, R, 1000}, {true, R, 1200}, {true, R, 1200}, {false, R, 0}},
                      ".O.."},
        TrayMouseCase{"aThirdPressStartsAgain",
                      {{true, R, 1000}, {true, R, 1200}, {true, R, 1300}, {true, R, 1400}},
                      ".O.O"},
        TrayMouseCase{
            "differentButtonsAreNoPair", {{true, M, 1000}, {true, R, 1100}, {false, R, 0}}, "..M"},
        TrayMouseCase{
            "theLeftButtonIsQts", {{true, L, 1000}, {true, L, 1100}, {false, L, 0}}, "..."},
        TrayMouseCase{"leftThenRightIsNoPair", {{true, L, 1000}, {true, R, 1100}}, ".."},
        // The menu's item chosen quickly, and the icon right-clicked again at
        // once: the menu again, not the window.
        TrayMouseCase{
            "aMenuChoiceBetweenEndsThePair",
            {{true, R, 1000}, {false, R, 0}, {true, L, 1100, true}, {true, R, 1300}, {false, R, 0}},
            ".M..M"}),
    [](const auto& info) { return std::string(info.param.name); });

class TrayOpen : public ::testing::TestWithParam<int>
{
};

// Three ways in, one result: the window is visible and shows its idle title. The parameter picks
// the way.
TEST_P(TrayOpen, DoubleClickAndMenuOpenTheWindowIdle)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    // Stands for a title left by an earlier alarm. Without it the last check would pass even if
    // opening did not reset the title.
    f.alarm->setWindowTitle("Dentist");
    ASSERT_FALSE(f.alarm->isVisible());
    switch (GetParam()) {
    case 0:
        emit f.alarm->TrayIcon1().Icon().activated(QSystemTrayIcon::DoubleClick);
        break;
    case 1:
        // Emitted on TTrayIcon itself rather than on its icon, so this way skips the translation
        // of activation reasons.
        emit f.alarm->TrayIcon1().DoubleClick(); // a right or middle double click
        break;
    case 2:
        f.alarm->TrayIcon1().SetAnAlarm1()->trigger();
        break;
    }
    EXPECT_TRUE(f.alarm->isVisible());
    EXPECT_EQ(f.alarm->windowTitle(), "Alarm");
}

INSTANTIATE_TEST_SUITE_P(Ways, TrayOpen, ::testing::Values(0, 1, 2));

TEST(TrayMenu, SetAnAlarmBoldDefaultSeparatorExitAndTooltip)
{
    WindowFixture f;
    TTrayIcon& tray = f.alarm->TrayIcon1();
    const QList<QAction*> items = tray.PopupMenu1().actions();
    // An assertion that ends the test, because the lines below index the list up to 5.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->text(), "Set An Alarm");
    EXPECT_EQ(tray.PopupMenu1().defaultAction(), items[0]);
    EXPECT_EQ(items[1]->text(), "Show Alarms");
    EXPECT_EQ(items[2]->text(), "Snooze");
    EXPECT_TRUE(items[2]->isVisible()) << "in its place whether an alarm rings or not";
    EXPECT_FALSE(items[2]->isEnabled()) << "usable only while an alarm rings";
    EXPECT_EQ(items[3]->text(), "Stop");
    EXPECT_TRUE(items[3]->isVisible()) << "in its place whether an alarm rings or not";
    EXPECT_FALSE(items[3]->isEnabled()) << "usable only while an alarm rings";
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(items[5]->text(), "Exit");
    EXPECT_EQ(tray.Icon().toolTip(), "Create An Alarm");
    EXPECT_EQ(tray.Icon().contextMenu(), &tray.PopupMenu1());
    const QImage icon = tray.Icon().icon().pixmap(16, 16).toImage();
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_TRUE(icon.hasAlphaChannel());
    // The corner pixel must be fully transparent; an alpha channel alone would not rule out a
    // filled square behind the picture.
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
    test::SaveArtefact(tray.Icon().icon().pixmap(64, 64).toImage(), "tray-icon.png");
}

// The icon reaches the tray first: it is shown before the slower building of the
// window's controls, and only when the program asks for it (tests do not).
TEST(TrayStart, TheIconShowsBeforeTheControlsAreBuilt)
{
    for (const bool trayThere : {true, false}) {
        SCOPED_TRACE(trayThere ? "a tray" : "no tray");
        int asked = 0;
        // Starts at -1 so that a callback that never ran cannot be mistaken for one that found no
        // buttons.
        int buttonsWhenAsked = -1;
        // The callback runs while the fixture is still building the window, so it can look at what
        // exists at that moment. Its answer says whether a tray is there.
        WindowFixture f(FixedGlassEnvironment::classic(), [&] {
            ++asked;
            buttonsWhenAsked = 0;
            // Looks through the widgets of the whole process, since the window is not yet
            // reachable through f. Each glass button adds 1, as the comparison yields a bool.
            for (QWidget* w : QApplication::allWidgets())
                buttonsWhenAsked += qobject_cast<TAdvGlassButton*>(w) != nullptr;
            return trayThere;
        });
        // Once even when the answer is no: the start does not ask again.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(buttonsWhenAsked, 0);
        EXPECT_EQ(f.alarm->TrayStarted(), trayThere);
        // Without a tray the icon still waits to appear in one that comes later.
        EXPECT_TRUE(f.alarm->TrayIcon1().Icon().isVisible());
    }
    // Built without a callback, so nothing asks for the icon and it stays hidden.
    WindowFixture quiet;
    EXPECT_FALSE(quiet.alarm->TrayStarted());
    EXPECT_FALSE(quiet.alarm->TrayIcon1().Icon().isVisible());
}

// The extra entry stands fifth, after Stop, and choosing it raises the same Click signal as a left
// click on the icon, so both lead to the same handler.
TEST(TrayMenu, AStatusNotifierTrayGetsTheTimeLeftInItsMenu)
{
    TTrayIcon tray(QIcon(), TrayKind::StatusNotifier);
    const QList<QAction*> items = tray.PopupMenu1().actions();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], tray.SetAnAlarm1());
    EXPECT_EQ(items[1], tray.ShowAlarms1());
    EXPECT_EQ(items[2], tray.Snooze1());
    EXPECT_EQ(items[3], tray.Stop1());
    EXPECT_EQ(items[4], tray.TimeLeft());
    int clicks = 0;
    QObject::connect(&tray, &TTrayIcon::Click, [&] { ++clicks; });
    tray.TimeLeft()->trigger();
    EXPECT_EQ(clicks, 1);
    // Braces are needed: with parentheses this would declare a function, not an object. The kind
    // is left to its default, which gives the menu without the extra entry.
    TTrayIcon xembed{QIcon()};
    EXPECT_FALSE(xembed.PopupMenu1().actions().contains(xembed.TimeLeft()))
        << "an XEmbed tray's click is ours: its menu stays as it was";
}

// Checks the text in both directions that matter: the Time Left key is listed exactly when the
// menu has that entry, and each listed name belongs to an action of the menu.
TEST(TrayMenu, TheKeysListedAreThoseOfWhatTheTraysMenuOffers)
{
    for (const TrayKind kind : {TrayKind::XEmbed, TrayKind::StatusNotifier}) {
        SCOPED_TRACE(kind == TrayKind::XEmbed ? "XEmbed" : "StatusNotifier");
        TTrayIcon tray(QIcon(), kind);
        const QList<QAction*> menu = tray.PopupMenu1().actions();
        const bool offered = menu.contains(tray.TimeLeft());
        EXPECT_EQ(offered, kind == TrayKind::StatusNotifier);
        // One line for each key, in the form "Ctrl+T  Time Left": the key, two spaces, the
        // action's text.
        const QStringList keys = tray.KeysText().split(QLatin1Char('\n'));
        EXPECT_EQ(keys.contains(QStringLiteral("Ctrl+T  Time Left")), offered)
            << keys.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(keys.size(), offered ? 5 : 4) << keys.join(QLatin1Char('|')).toStdString();
        for (const QString& key : keys) {
            // Takes all that follows the first pair of spaces, so the single space inside "Time
            // Left" does not cut the name short.
            const QString name = key.section(QStringLiteral("  "), 1);
            EXPECT_TRUE(std::any_of(menu.begin(), menu.end(),
                                    [&](QAction* a) { return a->text() == name; }))
                << name.toStdString() << " is in the menu";
        }
    }
}

TEST(TrayMenu, ExitHidesShowsTheNoticeWaitsThenClosesWritingSettings)
{
    WindowFixture f;
    f.MakeAlarmFile();
    f.alarm->FormCreate();
    // Opens the window first; otherwise "hidden" during the wait would prove nothing.
    f.alarm->SetAnAlarm1Click();
    // The wait is where the notice must already stand, over the hidden window.
    QStringList duringWait;
    // Runs at the moment of the wait, so it records the state between hiding and closing, which
    // could not be seen once Exit has returned.
    f.onSleep = [&] {
        duringWait << (f.alarm->isVisible() ? "shown" : "hidden");
        for (TSmartMessage* m : f.alarm->AdvSmartMessageBox1().Showing())
            duringWait << m->Text();
        duringWait << (QFile::exists(f.SettingsPath()) ? "written" : "not written");
    };

    f.alarm->TrayIcon1().Exit1()->trigger();
    // Comparing the whole list also fixes the number of notices: a second one would add an entry.
    // "not written" shows that the settings are saved after the wait, not before it.
    EXPECT_EQ(duringWait,
              QStringList(
                  {"hidden", NoticeText("Exiting Program", "Alarms are disabled"), "not written"}));
    // The order counts: the two-second wait comes before the end of the program.
    EXPECT_EQ(f.events, QStringList({"sleep 2000", "terminate"}));
    EXPECT_TRUE(f.ReadSettings().startsWith("[Alarm]"));
}

TEST(TipsDialog, OkGivesOneClosingGivesOtherAndEscapeClosesNothing)
{
    TAdvSmoothMessageDialog dialog;
    dialog.SetText("Tindra lives on the System Tray (next to the time).");
    // exec blocks, so the checks are queued beforehand and run once its event loop turns, when the
    // dialog is on screen. The same closure must end the dialog, or exec would not return.
    QTimer::singleShot(0, &dialog, [&] {
        const QImage look = dialog.grab().toImage();
        test::SaveArtefact(look, "tips-dialog.png");
        // Light-blue gradient inside a sky-blue border, the clock picture at 5, 5.
        EXPECT_EQ(look.pixelColor(look.width() / 2, 1), QColor(135, 206, 235));
        // Sampled 20 pixels in from the right edge, away from the picture, near the top and the
        // bottom of the gradient. The blue values may differ by 2 to allow for rounding in the
        // drawing.
        const QColor top = look.pixelColor(look.width() - 20, 4);
        const QColor bottom = look.pixelColor(look.width() - 20, look.height() - 4);
        EXPECT_NEAR(top.blue(), 243, 2);
        EXPECT_NEAR(bottom.blue(), 240, 2);
        EXPECT_LT(bottom.red(), top.red());
        EXPECT_NE(look.pixelColor(21, 21), top) << "no picture in the caption area";
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Delivered before the call returns, so the next line already sees whether Escape had an
        // effect.
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.Button()->click();
    });
    EXPECT_EQ(dialog.exec(), TAdvSmoothMessageDialog::OkResult);

    // The same dialog is run again, which also shows that the first result does not linger.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    EXPECT_NE(dialog.exec(), TAdvSmoothMessageDialog::OkResult);
    EXPECT_EQ(dialog.windowTitle(), "Tindra");
    EXPECT_EQ(dialog.Button()->text(), "OK");
}

} // namespace
} // namespace tindra::test
