// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns about the alarm window's controls, read through
// Qt's accessibility interfaces as the AT-SPI bridge reads them.

#include "Accessibility.h"

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AeroLabel.h"
#include "AlarmControls.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"
#include "MissedAlarmsWindow.h"
#include "SmartMessageBox.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDateEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace tindra;

namespace {

// Builds the alarm controls on a bare window for each fixture test and queries Qt's accessible
// interfaces in the same process, with no bridge or screen reader taking part. The checks run in
// two directions: a test sets a widget's state and reads back role, name, value and state flags,
// or it acts through an accessible interface and looks at the widget and its signals. Many tests
// rely on the state of freshly built controls, such as sliders that start off, so each one sets
// whatever else it needs. The two WindowKinds tests make their own windows and do without the
// fixture.
class AccessibilityTest : public ::testing::Test
{
protected:
    // The size is part of the setup: the controls lie at fixed places in the wide view, and
    // whether one counts as offscreen depends on how much of them the window covers. The window is
    // not shown here; tests that need visibility or focus show it themselves.
    AccessibilityTest() : controls_(&window_) { window_.resize(AlarmLayout::Client); }

    // Qt owns the interface and caches it per object, so callers must not delete it and a second
    // query gives the same one. The result is null for an object that has none, which is why
    // several tests assert on it before going on.
    static QAccessibleInterface* iface(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }

    // Must stay declared before controls_: members are built in this order and destroyed in
    // reverse, so the window exists when the controls are put on it and outlives the holder.
    QWidget window_;
    AlarmControls controls_;
};

// One row of the table below: where to find a control, and what a screen reader must be told about
// it.
struct Expected
{
    // Goes only into the failure trace; nothing is looked up by it.
    const char* control;
    // A function rather than a pointer, so that a row can be written without the fixture's object.
    // The generic lambdas return the member's own pointer type, which std::function converts to
    // QWidget*.
    std::function<QWidget*(const AlarmControls&)> widget;
    QAccessible::Role role;
    QString name;
};

TEST_F(AccessibilityTest, EveryControlHasARoleAndAName)
{
    const Expected table[] = {
        {"heading", [](auto& c) { return c.AeroLabel2; }, QAccessible::StaticText, "Hours"},
        {"spinner", [](auto& c) { return c.AdvSmoothSpinner1; }, QAccessible::Grouping, "Time"},
        {"widen", [](auto& c) { return c.Expand; }, QAccessible::Button, "More options"},
        {"narrow", [](auto& c) { return c.Shrink; }, QAccessible::Button, "Fewer options"},
        {"unseen narrow", [](auto& c) { return c.AeroSpeedButton1; }, QAccessible::Button,
         "Fewer options, beyond the edge"},
        {"cancel", [](auto& c) { return c.AdvGlassButtonCancel; }, QAccessible::Button, "Cancel"},
        {"ok", [](auto& c) { return c.AdvGlassButtonOK; }, QAccessible::Button, "OK"},
        {"play/stop", [](auto& c) { return c.AdvGlassButton1; }, QAccessible::Button, "Play"},
        {"preview", [](auto& c) { return c.AdvGlassButtonPlay; }, QAccessible::Button,
         "Preview sound"},
        {"stop preview", [](auto& c) { return c.AdvGlassButtonStop; }, QAccessible::Button,
         "Stop sound"},
        {"message button", [](auto& c) { return c.AdvGlassButton2; }, QAccessible::Button,
         "Enter a Message for This Alarm"},
        {"sound", [](auto& c) { return c.AdvGlassButton3; }, QAccessible::Button,
         "Select an Alarm Sound"},
        {"message", [](auto& c) { return c.CurvyEdit1; }, QAccessible::EditableText, "Message"},
        {"date", [](auto& c) { return c.AdvDateTimePicker1; }, QAccessible::SpinBox, "Date"},
        {"weekdays", [](auto& c) { return c.HTMLCheckList1; }, QAccessible::List, "Weekdays"},
        // A slider reads as what it chooses and the side in effect; all start off.
        {"am/pm", [](auto& c) { return c.AdvSmoothSlider1; }, QAccessible::Button,
         "Time of day: PM"},
        {"kind", [](auto& c) { return c.AdvSmoothSlider2; }, QAccessible::Button,
         "Alarm kind: In So Many Minutes"},
        {"repeat", [](auto& c) { return c.AdvSmoothSlider3; }, QAccessible::Button,
         "Repeat: One Time"},
    };
    // The assertion on null ends the whole test, because the lines after it dereference the
    // interface. A wrong role or name only marks its row as failed, and the remaining rows are
    // still checked.
    for (const Expected& e : table) {
        SCOPED_TRACE(e.control);
        QAccessibleInterface* a = iface(e.widget(controls_));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), e.role);
        EXPECT_EQ(a->text(QAccessible::Name), e.name);
    }
}

TEST_F(AccessibilityTest, NoFocusableControlIsLeftNamelessOrRoleless)
{
    // The search goes through all levels of children, so a newly added focusable control is
    // covered without being listed here. Children that are windows of their own, such as popups,
    // are left out by the comparison with window().
    for (QWidget* w : window_.findChildren<QWidget*>()) {
        // The spin box's own line edit is read as part of the spin box; a widget that
        // hands its focus on is read through the one it hands it to.
        if (w->focusPolicy() == Qt::NoFocus || w->window() != &window_ || w->focusProxy() ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        SCOPED_TRACE(w->metaObject()->className());
        QAccessibleInterface* a = iface(w);
        ASSERT_NE(a, nullptr);
        // Client is the role Qt's plain widget interface falls back to, so finding it means that
        // nobody has said what the control is.
        EXPECT_NE(a->role(), QAccessible::Client);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
    }
}

TEST_F(AccessibilityTest, TheSpinnerIsThreeSpinBoxesWithTheirValues)
{
    TAdvSmoothSpinner* spinner = controls_.AdvSmoothSpinner1;
    // Three different values, so that a column which reads its neighbour's value is noticed.
    spinner->setSelectedValue(0, 7);
    spinner->setSelectedValue(1, 30);
    spinner->setSelectedValue(2, 5);
    QAccessibleInterface* a = iface(spinner);
    ASSERT_EQ(a->childCount(), 3);

    struct Column
    {
        QString name;
        int value;
        int max;
    };
    // The hour drum runs from 0 to 12 and so has 13 positions; minutes and seconds run from 0 to
    // 59.
    const Column columns[] = {{"Hours", 7, 12}, {"Minutes", 30, 59}, {"Seconds", 5, 59}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* column = a->child(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->role(), QAccessible::SpinBox);
        EXPECT_EQ(column->text(QAccessible::Name), columns[i].name);
        // The value is offered twice, as text and as a number, and both have to agree with the
        // drum.
        EXPECT_EQ(column->text(QAccessible::Value), QString::number(columns[i].value));
        ASSERT_NE(column->valueInterface(), nullptr);
        EXPECT_EQ(column->valueInterface()->currentValue().toInt(), columns[i].value);
        EXPECT_EQ(column->valueInterface()->minimumValue().toInt(), 0);
        EXPECT_EQ(column->valueInterface()->maximumValue().toInt(), columns[i].max);
        // The tree must lead back up as well as down: parent() and indexOfChild() have to undo
        // child(i).
        EXPECT_EQ(column->parent(), a);
        EXPECT_EQ(a->indexOfChild(column), i);
        EXPECT_EQ(a->child(i), column) << "a column keeps one interface";
    }
}

TEST_F(AccessibilityTest, WhatAssistiveTechnologyDoesCountsAsTheUsersOwnChange)
{
    TAdvSmoothSpinner* spinner = controls_.AdvSmoothSpinner1;
    // Listens to the signal for the user's own changes, so a value that reached the drum without
    // being reported as the user's would fail here.
    QSignalSpy turned(spinner, &TAdvSmoothSpinner::selectedValueChangedByUser);
    QAccessibleInterface* minutes = iface(spinner)->child(1);
    minutes->valueInterface()->setCurrentValue(45);
    ASSERT_EQ(turned.count(), 1);
    // The signal's second argument is the new value.
    EXPECT_EQ(turned.at(0).at(1).toInt(), 45);
    // The minutes end at 59. Were 61 clamped instead of ignored, the drum would go from 45 to 59
    // and a second signal would be counted.
    minutes->valueInterface()->setCurrentValue(61); // off the drum: nothing happens
    EXPECT_EQ(turned.count(), 1);
    // Hours are cyclic: one up from 12 is 0.
    spinner->setSelectedValue(0, 12);
    iface(spinner)->child(0)->actionInterface()->doAction(
        QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(spinner->selectedValue(0), 0);

    TAdvSmoothSlider* slider = controls_.AdvSmoothSlider3;
    QSignalSpy slid(slider, &TAdvSmoothSlider::stateChangedByUser);
    iface(slider)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_EQ(slid.count(), 1);
    EXPECT_EQ(slider->state(), TAdvSmoothSliderState::ssOn);
    EXPECT_EQ(iface(slider)->text(QAccessible::Name), "Repeat: Recurring");
    EXPECT_EQ(iface(slider)->text(QAccessible::Value), "Recurring");

    // A disabled control takes no action, as it takes no click.
    slider->setEnabled(false);
    iface(slider)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(slid.count(), 1);
    spinner->setEnabled(false);
    // Counted afresh, as the hour step above may have added to the same spy since the count was 1.
    const auto turns = turned.count();
    // 10 is within the range of the minutes, so unlike 61 above it can be held back only by the
    // spinner being disabled.
    minutes->valueInterface()->setCurrentValue(10);
    EXPECT_EQ(turned.count(), turns);

    THTMLCheckList* days = controls_.HTMLCheckList1;
    QSignalSpy ticked(days, &THTMLCheckList::checkChangedByUser);
    // Items count from Sunday as 0, so child 3 is Wednesday, the same index that checked() takes.
    iface(days)->child(3)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_EQ(ticked.count(), 1);
    EXPECT_TRUE(days->checked(3));

    // The window is not shown in this test, so the press has to reach clicked() without a real
    // mouse event on a visible button.
    QSignalSpy pressed(controls_.AdvGlassButtonOK, &TAdvGlassButton::clicked);
    iface(controls_.AdvGlassButtonOK)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 1);

    // Repeated for the arrow because it is of another class than the glass buttons, with a
    // clicked() signal of its own.
    QSignalSpy widened(controls_.Expand, &TAeroSpeedButton::clicked);
    iface(controls_.Expand)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(widened.count(), 1);
}

TEST_F(AccessibilityTest, SlidersReadTheirStateAndBothCaptions)
{
    struct Case
    {
        TAdvSmoothSlider* slider;
        QString purpose, off, on;
    };
    // Each row gives the caption for off before the one for on. The first goes from "Time of day:
    // PM" to "Time of day: AM" when set on, and back to PM with the toggle.
    const Case cases[] = {
        {controls_.AdvSmoothSlider1, "Time of day", "PM", "AM"},
        {controls_.AdvSmoothSlider2, "Alarm kind", "In So Many Minutes", "At a Specific Time"},
        {controls_.AdvSmoothSlider3, "Repeat", "One Time", "Recurring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on.toStdString());
        QAccessibleInterface* a = iface(c.slider);
        // No checked state to contradict the side its name says.
        EXPECT_FALSE(a->state().checkable);
        // Holds only because the fixture has just built the sliders and they start off.
        EXPECT_EQ(a->text(QAccessible::Value), c.off);
        EXPECT_TRUE(a->text(QAccessible::Description).contains(c.on));
        EXPECT_TRUE(a->text(QAccessible::Description).contains(c.off));
        c.slider->setState(TAdvSmoothSliderState::ssOn);
        // Read through the interface fetched before the change, so the name has to be worked out
        // at each reading and not stored when the interface was made.
        EXPECT_EQ(a->text(QAccessible::Name), c.purpose + ": " + c.on);
        EXPECT_EQ(a->text(QAccessible::Value), c.on);
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(a->text(QAccessible::Name), c.purpose + ": " + c.off);
    }
}

// What Orca says on a slide, tests/app/OrcaTest.py hears: the focus the slider
// tells of goes to these parts.
TEST_F(AccessibilityTest, ASliderHasItsSidesAsPartsReadAsItReadsWithThem)
{
    TAdvSmoothSlider* slider = controls_.AdvSmoothSlider1;
    QAccessibleInterface* a = iface(slider);
    ASSERT_EQ(a->childCount(), 2);
    // Part 0 is the off side and part 1 the on side, whichever of them is in effect.
    for (const int side : {0, 1}) {
        QAccessibleInterface* part = a->child(side);
        EXPECT_EQ(a->indexOfChild(part), side);
        EXPECT_EQ(part->parent(), a);
        EXPECT_EQ(part->role(), QAccessible::Button);
        EXPECT_FALSE(part->state().focusable) << "one control of its name, which Tab visits";
    }
    EXPECT_EQ(a->child(0)->text(QAccessible::Name), "Time of day: PM");
    EXPECT_EQ(a->child(1)->text(QAccessible::Name), "Time of day: AM");
    EXPECT_NE(a->child(0)->rect(), a->rect()) << "told apart from the slider by its place";
    EXPECT_NE(a->child(1)->rect(), a->child(0)->rect());
    // Needed for the visibility checks below: in Qt a widget whose window has not been shown is
    // not visible, so no side could be expected to show.
    window_.show();
    for (const TAdvSmoothSliderState state :
         {TAdvSmoothSliderState::ssOff, TAdvSmoothSliderState::ssOn}) {
        slider->setState(state);
        // Turns the state into the index of its part: on gives 1, so part 1 shows and part 0,
        // which is 1 - 1, is hidden.
        const int inEffect = state == TAdvSmoothSliderState::ssOn ? 1 : 0;
        EXPECT_EQ(a->child(inEffect)->text(QAccessible::Name), a->text(QAccessible::Name));
        EXPECT_FALSE(a->child(inEffect)->state().invisible) << "the side in effect shows";
        EXPECT_TRUE(a->child(1 - inEffect)->state().invisible);
    }
}

TEST_F(AccessibilityTest, TheWeekdaysAreCheckableItems)
{
    THTMLCheckList* days = controls_.HTMLCheckList1;
    days->setChecked(1, true);
    days->setChecked(5, true);
    // Selection is set apart from the ticks: Monday ends up ticked but not selected, Friday both.
    // A mix-up of the two states would therefore show at item 1.
    days->setItemIndex(5);
    QAccessibleInterface* a = iface(days);
    const QString names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
    ASSERT_EQ(a->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* item = a->child(i);
        EXPECT_EQ(item->role(), QAccessible::CheckBox);
        EXPECT_EQ(item->text(QAccessible::Name), names[i]);
        EXPECT_TRUE(item->state().checkable);
        EXPECT_EQ(item->state().checked, i == 1 || i == 5);
        EXPECT_EQ(item->state().selected, i == 5);
        // Only the sizes are compared, since an accessible rectangle is given in screen
        // coordinates and its position depends on where the window is.
        EXPECT_EQ(item->rect().size(), days->itemRect(i).size());
    }
}

TEST_F(AccessibilityTest, ButtonsWithoutCaptionsAreNamedAfterTheirSymbol)
{
    TAdvGlassButton* playStop = controls_.AdvGlassButton1;
    // Stop first and then Play again, so that the name is seen to follow the symbol both ways.
    playStop->setBackGroundSymbol(TBackGroundSymbol::bsStop);
    EXPECT_EQ(iface(playStop)->text(QAccessible::Name), "Stop");
    playStop->setBackGroundSymbol(TBackGroundSymbol::bsPlay);
    EXPECT_EQ(iface(playStop)->text(QAccessible::Name), "Play");

    // The sound button stays down while its dialog is open: a toggle.
    TAdvGlassButton* sound = controls_.AdvGlassButton3;
    EXPECT_TRUE(iface(sound)->state().checkable);
    sound->setChecked(true);
    EXPECT_TRUE(iface(sound)->state().checked);
}

TEST_F(AccessibilityTest, TheDatePickerIsOneControlReadInWords)
{
    TAdvDateTimePicker* picker = controls_.AdvDateTimePicker1;
    picker->setDate(QDate(2027, 3, 14)); // a Sunday
    QAccessibleInterface* a = iface(picker);
    const QString words = a->text(QAccessible::Value);
    // Qt numbers the days from Monday as 1 to Sunday as 7. The expected words come from the
    // default locale, so the test does not depend on the language it runs in.
    for (const QString& part : {QLocale().dayName(7), QLocale().monthName(3), QString("2027")})
        EXPECT_TRUE(words.contains(part)) << words.toStdString() << " lacks " << part.toStdString();
    ASSERT_NE(a->textInterface(), nullptr) << "what a screen reader reads of a field";
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), words);
    EXPECT_EQ(a->childCount(), 0) << "its editor and calendar are no controls of their own";

    // One day on is a Monday, day 1; the interface fetched before must tell of the new date.
    picker->setDate(QDate(2027, 3, 15));
    EXPECT_TRUE(a->text(QAccessible::Value).contains(QLocale().dayName(1)));
}

// Every focusable control and part of the window, as the tree a screen reader walks.
void Focusable(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& out)
{
    // Depth first, with a control listed before its own parts; the node passed in is not listed
    // itself.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        if (child->state().focusable)
            out.push_back(child);
        // Descends whether or not the child can take the focus, or focusable controls inside a
        // plain container would be missed.
        Focusable(child, out);
    }
}

TEST_F(AccessibilityTest, NoTwoControlsShareANameIdleOrRinging)
{
    // The name of this button changes with its symbol, so each of its two names must be checked
    // against all the others.
    for (const TBackGroundSymbol symbol : {TBackGroundSymbol::bsPlay, TBackGroundSymbol::bsStop}) {
        controls_.AdvGlassButton1->setBackGroundSymbol(symbol);
        std::vector<QAccessibleInterface*> focusable;
        Focusable(iface(&window_), focusable);
        // Without a lower bound, an empty or broken tree would pass, as the loop below would have
        // nothing to compare.
        ASSERT_GT(focusable.size(), 15u);
        QStringList names;
        for (QAccessibleInterface* a : focusable) {
            const QString name = a->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << "a " << a->role() << " without a name";
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice";
            names << name;
        }
    }
}

TEST_F(AccessibilityTest, WhatTheNarrowWindowCutsOffIsNotShowing)
{
    // Only the width changes. The window is not shown in this test either, so what is offscreen
    // has to follow from the geometry.
    window_.resize(237, AlarmLayout::Client.height()); // the narrow view's client area
    const QWidget* inView[] = {controls_.AeroLabel2,      controls_.AdvSmoothSpinner1,
                               controls_.Expand,          controls_.AdvGlassButtonCancel,
                               controls_.AdvGlassButton1, controls_.AdvGlassButtonOK};
    const QWidget* cutOff[] = {controls_.AdvGlassButton2,    controls_.AdvSmoothSlider1,
                               controls_.AdvSmoothSlider2,   controls_.AdvGlassButtonPlay,
                               controls_.AdvGlassButtonStop, controls_.AdvGlassButton3,
                               controls_.AdvDateTimePicker1, controls_.HTMLCheckList1,
                               controls_.AdvSmoothSlider3,   controls_.Shrink,
                               controls_.AeroSpeedButton1};
    for (const QWidget* w : inView)
        EXPECT_FALSE(iface(const_cast<QWidget*>(w))->state().offscreen)
            << w->accessibleName().toStdString();
    for (const QWidget* w : cutOff)
        EXPECT_TRUE(iface(const_cast<QWidget*>(w))->state().offscreen)
            << iface(const_cast<QWidget*>(w))->text(QAccessible::Name).toStdString();
    // An item is not a widget, so it has to be told of the cut itself; the spinner's column below
    // is the counterpart that stays in view.
    EXPECT_TRUE(iface(controls_.HTMLCheckList1)->child(1)->state().offscreen) << "its items too";
    EXPECT_FALSE(iface(controls_.AdvSmoothSpinner1)->child(0)->state().offscreen);

    window_.resize(AlarmLayout::Client); // the wide view shows all but the far arrow
    // The same list serves again with the expectation turned round: true for AeroSpeedButton1
    // alone, false for the rest.
    for (const QWidget* w : cutOff)
        EXPECT_EQ(iface(const_cast<QWidget*>(w))->state().offscreen,
                  w == controls_.AeroSpeedButton1)
            << iface(const_cast<QWidget*>(w))->text(QAccessible::Name).toStdString();
}

TEST_F(AccessibilityTest, TheFocusedColumnIsWhatHasTheFocusAndUpRaisesIt)
{
    window_.show();
    // Keyboard focus needs an active window. If it never becomes active, the test stops here, as
    // the focus and key checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    TAdvSmoothSpinner* spinner = controls_.AdvSmoothSpinner1;
    // Arriving by Tab puts the focus on the first column, the hours; the Right key then moves it
    // to the minutes.
    spinner->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* a = iface(spinner);
    EXPECT_FALSE(a->state().focused) << "the spinner as a whole is no place to type";
    EXPECT_TRUE(a->state().focusable);
    EXPECT_TRUE(a->child(0)->state().focused);
    EXPECT_EQ(a->focusChild(), a->child(0));
    QTest::keyClick(spinner, Qt::Key_Right);
    EXPECT_FALSE(a->child(0)->state().focused);
    EXPECT_TRUE(a->child(1)->state().focused);
    EXPECT_EQ(a->child(1)->actionInterface()->keyBindingsForAction(
                  QAccessibleActionInterface::increaseAction()),
              QStringList{"Up"});
    QTest::keyClick(spinner, Qt::Key_Up);
    // No value was set in this test, so the 1 comes from the minutes starting at 0 and a single
    // Up.
    EXPECT_EQ(a->child(1)->valueInterface()->currentValue().toInt(), 1);
}

TEST(WindowKinds, EachWindowReadsAsWhatItIsNotAsAPanel)
{
    MissedAlarmsWindow missed({});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&missed);
    EXPECT_EQ(list->role(), QAccessible::Window);
    EXPECT_EQ(list->text(QAccessible::Name), "Missed Alarms");

    QMessageBox box(QMessageBox::Critical, "Tindra", "The disk is full");
    // Has to run before the box is first queried: Qt keeps the interface it first makes for an
    // object, so a later installation would not change what the box reads as.
    InstallPlatformAccessibility();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->role(), QAccessible::AlertMessage);
}

TEST(WindowKinds, ANoticeIsANotificationWithItsTitleAndItsText)
{
    // Inline markup, a line break and an empty body, the three shapes of text that the checks
    // below go through.
    const struct
    {
        QString title, body;
    } cases[] = {{"Alarm Message Entered", "Call <B>Ann</B>"},
                 {"Alarm Set For", "7:30:00 AM<br>Monday"},
                 {"Alarm", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        TSmartMessage notice(NoticeText(c.title, c.body), SmartMessageLook(), 0);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&notice);
        EXPECT_EQ(a->role(), QAccessible::Notification);
        EXPECT_EQ(a->text(QAccessible::Name), c.title);
        // Works out the expected text with Qt's own HTML reader: "Call <B>Ann</B>" becomes "Call
        // Ann", and the <br> becomes a line break.
        QTextDocument plain;
        plain.setHtml(c.body);
        const QString body = plain.toPlainText();
        EXPECT_EQ(a->text(QAccessible::Description), body);
        // The text part is there even when the body is empty; its name, and the notice's
        // description, are then empty strings.
        ASSERT_EQ(a->childCount(), 1);
        QAccessibleInterface* text = a->child(0);
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        EXPECT_EQ(text->text(QAccessible::Name), body);
        EXPECT_EQ(text->parent(), a);
        EXPECT_EQ(a->indexOfChild(text), 0);
        ASSERT_NE(text->textInterface(), nullptr);
        // Asks for the whole range from 0 to the character count, so a count that is too short
        // would cut the text and fail.
        EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()), body);
    }
}

} // namespace
