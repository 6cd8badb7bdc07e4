// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a Linux desktop meets it: the window manager's close and
// minimise, dialog keys, the tab order, what the window and the tray show of
// the choices and of the next alarm.

#include "AeroButtons.h"
#include "AlarmClockIcon.h"
#include "AlarmsWindow.h"
#include "NextAlarm.h"
#include "WindowSupport.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QSystemTrayIcon>
#include <QToolTip>

namespace tindra::test {
namespace {

// Drives a shown alarm window with keys, clicks, close requests and tooltip events, then checks
// the window, the alarm records on file, the recorded sleeps and terminations, and the tray's icon
// and text. Alarms come due on a fake clock: a test moves it and calls the timer's handler itself,
// so nobody waits for a real alarm. ArmedShownWindow needs its steps in order, since the record
// must be on file before the scan that arms it. This moment is also where the fixture's clock
// starts, so expected texts such as "9:00:10 AM Tue" are worked out from it.
const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0, 0); // a Tuesday

// A shown window whose alarm file holds one alarm ten seconds ahead.
struct ArmedShownWindow : ShownWindow
{
    ArmedShownWindow()
    {
        // Written straight to the file, behind the window's back, so the window learns of the
        // alarm only at its next scan. It is due at 9:00:10, ten seconds after the clock's start.
        AppendRecord(QFile::encodeName(AlarmPath()).toStdString(),
                     MakeRecord(false, IncMilliSecond(Start, 10'000), DayMask{}, "Wake up", ""));
        alarm->BtnCancelClick(); // hides, scans and arms for that alarm
        // The cancel above left the window hidden, so it is shown again; the alarm stays armed.
        alarm->SetAnAlarm1Click();
    }
    void Ring()
    {
        // The clock moves first, exactly onto the due time, because the handler called next
        // compares the alarm with the clock. Calling the handler directly keeps the ring
        // independent of real timer ticks.
        clock.AdvanceMs(10'000);
        alarm->Timer1Timer();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : alarm.get(),
                        Qt::Key(key), modifiers);
    }
};

// What the window manager sends for its close button or Alt+F4 reaches the
// platform window, not the widget.
void CloseFromWindowManager(QWidget* window)
{
    // The window must have been shown before: windowHandle() is null until the platform window
    // exists. sendEvent delivers at once, so the effects can be checked as soon as this function
    // returns.
    QCloseEvent close;
    QApplication::sendEvent(window->windowHandle(), &close);
}

TEST(WindowManager, ACloseRequestIsACancelThatEndsARingAndRearms)
{
    ArmedShownWindow w;
    w.Ring();
    // Timer2 running is what these tests take as the mark of a ring; without this check the later
    // "not active" could pass with no ring at all.
    ASSERT_TRUE(w.alarm->Timer2().isActive());

    CloseFromWindowManager(w.alarm.get());
    EXPECT_TRUE(w.alarm->isHidden());
    EXPECT_FALSE(w.alarm->Timer2().isActive()) << "the ring ended";
    EXPECT_TRUE(w.alarm->Timer1().Enabled()) << "the next alarm is armed";
    EXPECT_TRUE(w.events.filter("terminate").isEmpty()) << "the program runs on";
    // The settings file tells a cancel from a real close: the Exit test below finds it written,
    // and here it must be absent.
    EXPECT_FALSE(QFile::exists(w.SettingsPath())) << "no settings written: nothing closed";
    EXPECT_EQ(w.alarm->windowTitle(), "Alarm");
}

TEST(WindowManager, ExitStillEndsTheProgramThroughTheClose)
{
    ShownWindow w;
    // Exit goes through a close as well, yet must not be taken for the cancel that a window
    // manager's request becomes. Both traces of a real end are checked, the terminate call and the
    // settings file.
    w.alarm->Exit1Click();
    EXPECT_FALSE(w.events.filter("terminate").isEmpty());
    EXPECT_TRUE(QFile::exists(w.SettingsPath()));
}

TEST(WindowManager, EveryShowingRestoresAMinimisedWindow)
{
    struct Case
    {
        const char* way;
        // Each way of showing starts from an armed window, so that a ring is possible without
        // further preparation.
        std::function<void(ArmedShownWindow&)> show;
    };
    const Case cases[] = {
        {"Set An Alarm", [](ArmedShownWindow& w) { w.alarm->SetAnAlarm1Click(); }},
        {"a ring", [](ArmedShownWindow& w) { w.Ring(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // A fresh window for each way, so that the first showing cannot leave the second one
        // already restored.
        ArmedShownWindow w;
        w.alarm->showMinimized();
        // Makes sure there is something to restore; if minimising had no effect, the check after
        // the showing would prove nothing.
        ASSERT_TRUE(w.alarm->isMinimized());
        c.show(w);
        EXPECT_FALSE(w.alarm->isMinimized());
        // Qt counts a minimised window as visible too, so this check alone would not do; it adds
        // that the window was not hidden on the way.
        EXPECT_TRUE(w.alarm->isVisible());
    }
}

TEST(Keys, EscapeCancelsFromEveryControlAndEnterPressesOkFromTheInputs)
{
    ShownWindow w;
    w.alarm->ExpandClick();
    // The window itself is the last entry, for keys that arrive while no input has the focus.
    QWidget* const inputs[] = {w.c.AdvSmoothSpinner1, w.c.AdvSmoothSlider2, w.c.HTMLCheckList1,
                               w.c.AdvDateTimePicker1->editor(), w.alarm.get()};
    // Clock-time mode, so that every input is enabled and can have the focus.
    auto open = [&] {
        // Both Escape and Return hide the window, so each round opens it anew and sets mode and
        // time again.
        w.Reopen();
        w.Click(w.c.AdvSmoothSlider2);
        w.SetTime(0, 0, 5);
    };
    for (QWidget* input : inputs) {
        SCOPED_TRACE(input->metaObject()->className());
        open();
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Escape);
        EXPECT_TRUE(w.alarm->isHidden()) << "Escape is Cancel";
        // Nothing in this loop may set an alarm, so the file stays empty from the first input to
        // the last.
        EXPECT_TRUE(w.Records().empty());
    }
    for (QWidget* input : inputs) {
        SCOPED_TRACE(input->metaObject()->className());
        open();
        input->setFocus();
        // Records pile up from one input to the next, so the count is taken afresh each time: the
        // first Return goes from 0 to 1, the fifth from 4 to 5.
        const std::size_t before = w.Records().size();
        QTest::keyClick(input, Qt::Key_Return);
        EXPECT_TRUE(w.alarm->isHidden()) << "Return is OK";
        EXPECT_EQ(w.Records().size(), before + 1);
    }
}

TEST(Keys, ReturnInTheMessageBoxEndsTheEntryAndSetsNothing)
{
    ShownWindow w;
    w.alarm->ExpandClick();
    w.SetTime(0, 0, 5);
    w.Click(w.c.AdvGlassButton2);
    // The click on the message button must have opened the box and moved the focus there, or the
    // typed text would go elsewhere.
    ASSERT_TRUE(w.c.CurvyEdit1->hasFocus());
    QTest::keyClicks(w.c.CurvyEdit1, "Tea");
    QTest::keyClick(w.c.CurvyEdit1, Qt::Key_Return);
    EXPECT_TRUE(w.c.CurvyEdit1->isHidden()) << "the entry ended";
    EXPECT_TRUE(w.c.AdvGlassButton2->isVisible());
    EXPECT_TRUE(w.alarm->isVisible()) << "not OK";
    EXPECT_TRUE(w.Records().empty());
    EXPECT_EQ(w.c.CurvyEdit1->text(), "Tea") << "kept for the alarm";
    EXPECT_EQ(w.NoticeTexts().size(), 1) << "the entry's own notice";
    // The focus went to OK: a second Return sets the alarm.
    ASSERT_TRUE(w.c.AdvGlassButtonOK->hasFocus());
    QTest::keyClick(w.c.AdvGlassButtonOK, Qt::Key_Return);
    // The button may act on the key only after the key event has returned, so the event loop runs
    // until the window hides, for at most qWaitFor's default of five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.alarm->isHidden(); }));
    ASSERT_EQ(w.Records().size(), 1u);
    EXPECT_EQ(w.Records()[0].MessageText(), "Tea");
}

// The names of the controls Tab visits, once round from the play/stop button.
QStringList TabRound(ShownWindow& w)
{
    const AlarmControls& c = w.c;
    // Maps widgets to short names so that a wrong order reads well in a failure. The date field is
    // listed twice, since the focus may be on the picker or on its editor, and both count as
    // "Date".
    const std::pair<QWidget*, const char*> names[] = {{c.AdvGlassButton1, "PlayStop"},
                                                      {c.AdvGlassButtonOK, "OK"},
                                                      {c.AdvGlassButtonCancel, "Cancel"},
                                                      {c.AdvSmoothSlider2, "Mode"},
                                                      {c.AdvSmoothSlider1, "AmPm"},
                                                      {c.AdvDateTimePicker1->editor(), "Date"},
                                                      {c.AdvDateTimePicker1, "Date"},
                                                      {c.HTMLCheckList1, "Weekdays"},
                                                      {c.AdvSmoothSlider3, "Repeat"},
                                                      {c.AdvGlassButtonPlay, "Play"},
                                                      {c.AdvGlassButtonStop, "Stop"},
                                                      {c.AdvSmoothSpinner1, "Spinner"},
                                                      {c.Expand, "Expand"},
                                                      {c.AdvGlassButton2, "Message"},
                                                      {c.AdvGlassButton3, "Sound"},
                                                      {c.Shrink, "Shrink"}};
    c.AdvGlassButton1->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // The limit ends the walk if Tab never comes back to the start; the longest round expected
    // here has 14 stops.
    for (int i = 0; i < 30; ++i) {
        QWidget* f = QApplication::focusWidget();
        // A widget missing from the table stays "?", so an unexpected stop shows up in the
        // comparison instead of being passed over.
        QString name = "?";
        for (const auto& [widget, n] : names)
            if (widget == f)
                name = n;
        // The round is complete when the first name returns, and that name is not added again. In
        // the narrow view the sixth stop is PlayStop, so five names come back.
        if (!visited.isEmpty() && name == visited.first())
            break;
        // Every stop counts: the date field is one, not its day, month and year.
        visited << name;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return visited;
}

TEST(Keys, TabSkipsWhatTheNarrowViewCutsOffAndReachesTheArrows)
{
    ShownWindow w;
    // Clock-time mode, so that every input could take the focus.
    w.Click(w.c.AdvSmoothSlider2);
    // The controls cut off by the narrow width must be missing here although they are enabled;
    // only their place outside the view keeps them out.
    EXPECT_EQ(TabRound(w), QStringList({"PlayStop", "OK", "Cancel", "Spinner", "Expand"}));

    w.c.Expand->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.c.Expand, Qt::Key_Space);
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::WideWidth) << "Space on Expand widens";
    // Once widened, Expand drops out of the round and Shrink takes its place at the end.
    EXPECT_EQ(TabRound(w),
              QStringList({"PlayStop", "OK", "Cancel", "Mode", "AmPm", "Date", "Weekdays", "Repeat",
                           "Play", "Stop", "Spinner", "Message", "Sound", "Shrink"}));
    w.c.Shrink->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.c.Shrink, Qt::Key_Return);
    EXPECT_EQ(w.alarm->OuterWidth(), TAlarm::NarrowWidth) << "Return on Shrink narrows";
}

// An XEmbed tray is out of the keyboard's reach: each of its functions is a key of
// the window, handed on from whichever control has the focus.
TEST(Keys, EveryTrayFunctionHasAKeyInTheWindow)
{
    ArmedShownWindow w;
    auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        // Asks the window for its own focus widget, not the application, because the window
        // remembers its focus child even while another window or a menu is active.
        QWidget* focus = w.alarm->focusWidget();
        QTest::keyClick(focus ? focus : w.alarm.get(), Qt::Key(key), modifiers);
    };
    // Starts on a button, so the keys have to get past a control that has the focus before the
    // window can act on them.
    w.c.AdvGlassButtonOK->setFocus(Qt::TabFocusReason);

    press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(w.alarm->TrayIcon1().LastBalloon().title, "Alarm") << "Ctrl+T: the time left";
    EXPECT_TRUE(w.alarm->TrayIcon1().BalloonText().contains("Wake up"));

    // Puts values other than zero on the spinner first; otherwise the zero expected after Ctrl+N
    // would have been there all along.
    w.SetTime(1, 2, 3);
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w.c.AdvSmoothSpinner1->selectedValue(0), 0) << "Ctrl+N: Set An Alarm afresh";

    press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(w.alarm->TrayIcon1().PopupMenu1().isVisible()) << "Shift+F10: the tray's menu";
    EXPECT_EQ(w.alarm->TrayIcon1().PopupMenu1().activeAction(), w.alarm->TrayIcon1().SetAnAlarm1())
        << "on its first item, where a screen reader starts reading it";
    // An open menu is a popup and takes the keyboard, so it has to go before the next keys are
    // meant for the window.
    w.alarm->TrayIcon1().PopupMenu1().hide();

    const std::size_t before = w.Records().size();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.Records().size(), before) << "Ctrl+S snoozes nothing while nothing rings";
    w.Ring();
    ASSERT_TRUE(w.alarm->Ringing());
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.alarm->Ringing()) << "Ctrl+S: Snooze";
    // A snooze is kept as a record of its own: one more than before the ring, while the same key
    // without a ring added none.
    EXPECT_EQ(w.Records().size(), before + 1);

    // The keys belong to the window, so it is shown before the next one is pressed.
    w.alarm->SetAnAlarm1Click();
    press(Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(w.alarm->AlarmsList(), nullptr);
    EXPECT_TRUE(w.alarm->AlarmsList()->isVisible()) << "Ctrl+L: Show Alarms";

    w.events.clear(); // the ring's widening slept
    QTest::keyClick(w.alarm.get(), Qt::Key_Q, Qt::ControlModifier);
    // The whole list is compared, so the order counts: a sleep of 2000 ms, then the end. The
    // fixture's sleep only notes the call, so no time passes.
    EXPECT_EQ(w.events, QStringList({"sleep 2000", "terminate"})) << "Ctrl+Q: Exit";
}

// The tooltip that a control without one of its own hands on to the window, at
// a point of the window: what shows, or an empty text.
QString ToolTipOver(QWidget& window, QWidget& under, const QPoint& at)
{
    // A tooltip goes some moments after it is told to.
    QToolTip::hideText();
    // A tooltip still fading from an earlier call would otherwise be read as the answer to this
    // one.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    // The event carries the point twice, in the receiving widget's coordinates and on the screen.
    // The mapping requires that the widget lies inside the window or is the window itself.
    QHelpEvent help(QEvent::ToolTip, under.mapFrom(&window, at), window.mapToGlobal(at));
    // Qt hands a tooltip event that a widget ignores to its parent, with the position mapped
    // along, until one accepts it. Sending it to the control therefore tests both the control and
    // the window behind it.
    QCoreApplication::sendEvent(&under, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(Keys, TheWindowIsAWindowToScreenReadersAndItsTooltipListsTheKeys)
{
    // Away from where the spinner shows: the pointer entering it gives it the focus.
    QCursor::setPos(0, 0);
    ShownWindow w;
    EXPECT_EQ(w.alarm->focusWidget(), w.c.AdvGlassButton1)
        << "it opens where Tab starts, not on "
        << (w.alarm->focusWidget() ? w.alarm->focusWidget()->metaObject()->className() : "-");
    // Qt keeps this interface and owns it, so the test must not delete it.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.alarm.get());
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->text(QAccessible::Name), "Alarm");
    // Over the window's bare background, between its controls.
    QPoint background;
    // Scans rows from the top left in steps of two pixels and stops at the first point with no
    // child. QPoint(0, 0) counts as null, so a bare corner is not taken as found and the scan goes
    // on to (2, 0).
    for (int y = 0; y < w.alarm->height() && background.isNull(); y += 2)
        for (int x = 0; x < w.alarm->width() && background.isNull(); x += 2)
            if (!w.alarm->childAt(QPoint(x, y)))
                background = QPoint(x, y);
    ASSERT_FALSE(background.isNull()) << "no background between the controls";
    const QString keys = ToolTipOver(*w.alarm, *w.alarm, background);
    for (const char* line : {"Ctrl+N  Set An Alarm", "Ctrl+L  Show Alarms", "Ctrl+S  Snooze",
                             "Ctrl+Q  Exit", "Shift+F10  Menu", "F1  Help"}) {
        EXPECT_TRUE(keys.contains(line)) << line << " in " << keys.toStdString();
        EXPECT_TRUE(a->text(QAccessible::Description).contains(line)) << line;
    }
    // The XEmbed tray's menu has no Time Left, nor the list its key.
    EXPECT_FALSE(keys.contains("Time Left")) << keys.toStdString();
    // Never over the spinner, the "Hours" heading above its drums included.
    QWidget& spinner = *w.c.AdvSmoothSpinner1;
    for (const QPoint at : {QPoint(spinner.width() / 6, 4), spinner.rect().center()}) {
        // The point is mapped to the window here and back to the spinner in ToolTipOver, so the
        // event meets the spinner first. An empty text means that no tooltip showed at all.
        EXPECT_EQ(ToolTipOver(*w.alarm, spinner, spinner.mapTo(w.alarm.get(), at)), QString())
            << at.x() << "," << at.y();
    }
    QToolTip::hideText();
    // The panel's menu shows no keys: they work in the window, not there.
    for (QAction* action : w.alarm->TrayIcon1().PopupMenu1().actions()) {
        // Separators are in the menu's action list too, but have neither text nor key.
        if (action->isSeparator())
            continue;
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    // Time Left is not in this menu, so the loop above does not reach it and it is checked by
    // itself.
    EXPECT_TRUE(w.alarm->TrayIcon1().TimeLeft()->shortcut().isEmpty());
}

TEST(Keys, ARingPutsTheFocusOnThePlayStopButtonSoSpaceStopsIt)
{
    ArmedShownWindow w;
    // Puts the focus where Space would do harm: if the ring left it on OK, the key would set
    // another alarm.
    w.c.AdvGlassButtonOK->setFocus(Qt::TabFocusReason);
    w.Ring();
    EXPECT_EQ(w.alarm->focusWidget(), w.c.AdvGlassButton1);
    QTest::keyClick(w.c.AdvGlassButton1, Qt::Key_Space);
    EXPECT_FALSE(w.alarm->Timer2().isActive()) << "Space stopped the ring";
    // The one record is the alarm that rang; a press on OK would have made it two.
    EXPECT_TRUE(w.Records().size() == 1) << "and set no alarm";
}

TEST(Choices, TheButtonsTellTheMessageAndTheSoundAndTheBoxAsksForAMessage)
{
    ShownWindow w;
    EXPECT_EQ(w.c.AdvGlassButton3->toolTip(), "DefaultAlarm.wav");
    EXPECT_TRUE(w.c.AdvGlassButton2->toolTip().isEmpty());
    EXPECT_FALSE(w.c.CurvyEdit1->placeholderText().isEmpty());

    const QString sound = w.documents.path() + "/rooster.wav";
    // Opening for writing creates an empty file, and the temporary closes it at the end of the
    // statement. The name is then queued, so the faked dialog confirms it when the sound button is
    // clicked; with an empty queue it would cancel.
    QFile(sound).open(QIODevice::WriteOnly);
    w.fileDialog.next.push_back(sound);
    w.alarm->ExpandClick();
    w.SetTime(0, 0, 5);
    w.Click(w.c.AdvGlassButton3);
    EXPECT_EQ(w.c.AdvGlassButton3->toolTip(), "rooster.wav");
    EXPECT_EQ(w.c.AdvGlassButton3->text(), "Select an Alarm Sound") << "caption unchanged";

    w.Click(w.c.AdvGlassButton2);
    QTest::keyClicks(w.c.CurvyEdit1, "Feed the cat");
    QTest::keyClick(w.c.CurvyEdit1, Qt::Key_Return);
    EXPECT_EQ(w.c.AdvGlassButton2->toolTip(), "Feed the cat");
    EXPECT_EQ(w.c.AdvGlassButton2->text(), "Enter a Message for This Alarm");

    // The alarm takes both; the window shows the defaults again.
    w.Ok();
    ASSERT_EQ(w.Records().size(), 1u);
    EXPECT_TRUE(w.c.AdvGlassButton2->toolTip().isEmpty());
    // The next alarm's sound is the one an alarm set now would carry.
    EXPECT_EQ(w.c.AdvGlassButton3->toolTip(), QFileInfo(w.alarm->SelectedSound()).fileName());
}

TEST(Tray, TheTooltipAddsTheNextAlarmAndTheIconRingsWithIt)
{
    ArmedShownWindow w;
    QSystemTrayIcon& icon = w.alarm->TrayIcon1().Icon();
    EXPECT_EQ(icon.toolTip(), "Create An Alarm\nNext: 9:00:10 AM Tue - Wake up");
    // Icons cannot be compared in Qt, so the tests compare the pixels drawn at 16, the size also
    // used below.
    const QImage plain = icon.icon().pixmap(16).toImage();

    w.Ring();
    EXPECT_TRUE(w.alarm->TrayIcon1().Ringing());
    EXPECT_NE(icon.icon().pixmap(16).toImage(), plain) << "a ringing picture";
    EXPECT_EQ(icon.toolTip(), "Create An Alarm\nRinging: 9:00:10 AM - Wake up")
        << "the ringing alarm in place of the next";

    // Cancelling ends the ring and scans again. With no alarm left to come, the tooltip falls back
    // to its first line alone.
    w.alarm->BtnCancelClick();
    EXPECT_FALSE(w.alarm->TrayIcon1().Ringing());
    EXPECT_EQ(icon.icon().pixmap(16).toImage(), plain);
    EXPECT_EQ(icon.toolTip(), "Create An Alarm") << "the one alarm has passed";
}

TEST(Tray, TheNextAlarmLineNamesTheDayWithinAWeekAndTheDateBeyond)
{
    struct Case
    {
        TDateTime due;
        std::string message;
        QString line;
    };
    WindowFixture probe; // for the picker's date text
    // The date is asked of the picker instead of being spelled out, so the test holds whatever
    // format the picker uses; only the choice between day and date is tested.
    const QString farDate =
        probe.alarm->Controls().AdvDateTimePicker1->dateText(QDate(2026, 3, 20));
    // Seen from Tuesday 10 March, the 16th is six days on and gets its day name, while the 20th is
    // ten days on and gets its date. The times also cover both ends of the 12-hour clock: one
    // second past midnight is 12:00:01 AM, half past noon is 12:30:00 PM. An empty message leaves
    // out the dash.
    const Case cases[] = {
        {EncodeDateTime(2026, 3, 10, 19, 5, 0), "", "Next: 7:05:00 PM Tue"},
        {EncodeDateTime(2026, 3, 16, 0, 0, 1), "Bins", "Next: 12:00:01 AM Mon - Bins"},
        {EncodeDateTime(2026, 3, 20, 12, 30, 0), "", "Next: 12:30:00 PM " + farDate},
    };
    for (const Case& c : cases) {
        WindowFixture w;
        w.MakeAlarmFile();
        // The record has to be in the file before FormCreate runs below, since the line is read
        // straight afterwards with no further scan asked for.
        AppendRecord(QFile::encodeName(w.AlarmPath()).toStdString(),
                     MakeRecord(false, c.due, DayMask{}, c.message, ""));
        w.alarm->FormCreate();
        EXPECT_EQ(w.alarm->NextAlarmLine(), c.line);
    }
    WindowFixture none;
    // An alarm file without records: there is nothing to name, so the line must be empty and not
    // show some far-off time.
    none.MakeAlarmFile();
    none.alarm->FormCreate();
    EXPECT_TRUE(none.alarm->NextAlarmLine().isEmpty()) << "the horizon is no alarm";
}

TEST(Tray, RingingPictureDiffersFromThePlainOneAtTraySize)
{
    const QImage plain = AlarmClockImage(16);
    const QImage ringing = RingingAlarmClockImage(16);
    test::SaveArtefact(ringing, "tray-ringing-16.png");
    // The larger picture is only saved for looking at; the checks use the one at 16 pixels.
    test::SaveArtefact(RingingAlarmClockImage(64), "tray-ringing-64.png");
    int red = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = ringing.pixelColor(x, y);
            // Adds one for each pixel that is mostly opaque and clearly red. For example, red 200
            // with green and blue 40 counts, but red 255 with green 150 does not, as green must
            // stay below 100.
            red += c.alpha() > 128 && c.red() > 160 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_GE(red, 6) << "the strokes of sound show at 16 pixels";
    EXPECT_NE(plain, ringing);
}

} // namespace
} // namespace tindra::test
