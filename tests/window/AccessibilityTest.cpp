// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns about the alarm window's controls, read through
// Qt's accessibility interfaces as the AT-SPI bridge reads them.

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AeroButtons.h"
#include "AeroLabel.h"
#include "AlarmControls.h"
#include "CurvyEdit.h"
#include "HTMLCheckList.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDateEdit>
#include <QSignalSpy>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace tindra;

namespace {

class AccessibilityTest : public ::testing::Test
{
protected:
    AccessibilityTest() : controls_(&window_) { window_.resize(AlarmLayout::Client); }

    static QAccessibleInterface* iface(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }

    QWidget window_;
    AlarmControls controls_;
};

struct Expected
{
    const char* control;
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
         "Fewer options"},
        {"cancel", [](auto& c) { return c.AdvGlassButtonCancel; }, QAccessible::Button, "Cancel"},
        {"ok", [](auto& c) { return c.AdvGlassButtonOK; }, QAccessible::Button, "OK"},
        {"play/stop", [](auto& c) { return c.AdvGlassButton1; }, QAccessible::Button, "Play"},
        {"play", [](auto& c) { return c.AdvGlassButtonPlay; }, QAccessible::Button, "Play"},
        {"stop", [](auto& c) { return c.AdvGlassButtonStop; }, QAccessible::Button, "Stop"},
        {"message button", [](auto& c) { return c.AdvGlassButton2; }, QAccessible::Button,
         "Enter a Message for This Alarm"},
        {"sound", [](auto& c) { return c.AdvGlassButton3; }, QAccessible::Button,
         "Select an Alarm Sound"},
        {"message", [](auto& c) { return c.CurvyEdit1; }, QAccessible::EditableText, "Message"},
        {"date", [](auto& c) { return c.AdvDateTimePicker1->editor(); }, QAccessible::SpinBox,
         "Date"},
        {"weekdays", [](auto& c) { return c.HTMLCheckList1; }, QAccessible::List, "Weekdays"},
        // A slider reads as the caption it shows; all start off.
        {"am/pm", [](auto& c) { return c.AdvSmoothSlider1; }, QAccessible::CheckBox, "PM"},
        {"kind", [](auto& c) { return c.AdvSmoothSlider2; }, QAccessible::CheckBox,
         "In So Many Minutes"},
        {"repeat", [](auto& c) { return c.AdvSmoothSlider3; }, QAccessible::CheckBox, "One Time"},
    };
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
    for (QWidget* w : window_.findChildren<QWidget*>()) {
        // The spin box's own line edit is read as part of the spin box; a widget that
        // hands its focus on is read through the one it hands it to.
        if (w->focusPolicy() == Qt::NoFocus || w->window() != &window_ || w->focusProxy() ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        SCOPED_TRACE(w->metaObject()->className());
        QAccessibleInterface* a = iface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a->role(), QAccessible::Client);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
    }
}

TEST_F(AccessibilityTest, TheSpinnerIsThreeSpinBoxesWithTheirValues)
{
    TAdvSmoothSpinner* spinner = controls_.AdvSmoothSpinner1;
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
    const Column columns[] = {{"Hours", 7, 12}, {"Minutes", 30, 59}, {"Seconds", 5, 59}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* column = a->child(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->role(), QAccessible::SpinBox);
        EXPECT_EQ(column->text(QAccessible::Name), columns[i].name);
        EXPECT_EQ(column->text(QAccessible::Value), QString::number(columns[i].value));
        ASSERT_NE(column->valueInterface(), nullptr);
        EXPECT_EQ(column->valueInterface()->currentValue().toInt(), columns[i].value);
        EXPECT_EQ(column->valueInterface()->minimumValue().toInt(), 0);
        EXPECT_EQ(column->valueInterface()->maximumValue().toInt(), columns[i].max);
        EXPECT_EQ(column->parent(), a);
        EXPECT_EQ(a->indexOfChild(column), i);
        EXPECT_EQ(a->child(i), column) << "a column keeps one interface";
    }
}

TEST_F(AccessibilityTest, WhatAssistiveTechnologyDoesCountsAsTheUsersOwnChange)
{
    TAdvSmoothSpinner* spinner = controls_.AdvSmoothSpinner1;
    QSignalSpy turned(spinner, &TAdvSmoothSpinner::selectedValueChangedByUser);
    QAccessibleInterface* minutes = iface(spinner)->child(1);
    minutes->valueInterface()->setCurrentValue(45);
    ASSERT_EQ(turned.count(), 1);
    EXPECT_EQ(turned.at(0).at(1).toInt(), 45);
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
    EXPECT_TRUE(iface(slider)->state().checked);
    EXPECT_EQ(iface(slider)->text(QAccessible::Name), "Recurring");
    EXPECT_EQ(iface(slider)->text(QAccessible::Value), "Recurring");

    // A disabled control takes no action, as it takes no click.
    slider->setEnabled(false);
    iface(slider)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(slid.count(), 1);
    spinner->setEnabled(false);
    const auto turns = turned.count();
    minutes->valueInterface()->setCurrentValue(10);
    EXPECT_EQ(turned.count(), turns);

    THTMLCheckList* days = controls_.HTMLCheckList1;
    QSignalSpy ticked(days, &THTMLCheckList::checkChangedByUser);
    iface(days)->child(3)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_EQ(ticked.count(), 1);
    EXPECT_TRUE(days->checked(3));

    QSignalSpy pressed(controls_.AdvGlassButtonOK, &TAdvGlassButton::clicked);
    iface(controls_.AdvGlassButtonOK)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 1);

    QSignalSpy widened(controls_.Expand, &TAeroSpeedButton::clicked);
    iface(controls_.Expand)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(widened.count(), 1);
}

TEST_F(AccessibilityTest, SlidersReadTheirStateAndBothCaptions)
{
    struct Case
    {
        TAdvSmoothSlider* slider;
        QString off, on;
    };
    const Case cases[] = {
        {controls_.AdvSmoothSlider1, "PM", "AM"},
        {controls_.AdvSmoothSlider2, "In So Many Minutes", "At a Specific Time"},
        {controls_.AdvSmoothSlider3, "One Time", "Recurring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on.toStdString());
        QAccessibleInterface* a = iface(c.slider);
        EXPECT_TRUE(a->state().checkable);
        EXPECT_FALSE(a->state().checked);
        EXPECT_EQ(a->text(QAccessible::Value), c.off);
        EXPECT_TRUE(a->text(QAccessible::Description).contains(c.on));
        EXPECT_TRUE(a->text(QAccessible::Description).contains(c.off));
        c.slider->setState(TAdvSmoothSliderState::ssOn);
        EXPECT_TRUE(a->state().checked);
        EXPECT_EQ(a->text(QAccessible::Name), c.on);
    }
}

TEST_F(AccessibilityTest, TheWeekdaysAreCheckableItems)
{
    THTMLCheckList* days = controls_.HTMLCheckList1;
    days->setChecked(1, true);
    days->setChecked(5, true);
    days->setItemIndex(5);
    QAccessibleInterface* a = iface(days);
    const QString names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
    ASSERT_EQ(a->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* item = a->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), names[i]);
        EXPECT_TRUE(item->state().checkable);
        EXPECT_EQ(item->state().checked, i == 1 || i == 5);
        EXPECT_EQ(item->state().selected, i == 5);
        EXPECT_EQ(item->rect().size(), days->itemRect(i).size());
    }
}

TEST_F(AccessibilityTest, ButtonsWithoutCaptionsAreNamedAfterTheirSymbol)
{
    TAdvGlassButton* playStop = controls_.AdvGlassButton1;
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

TEST_F(AccessibilityTest, TheDatePickerReadsItsDate)
{
    controls_.AdvDateTimePicker1->setDate(QDate(2027, 3, 14));
    QDateEdit* editor = controls_.AdvDateTimePicker1->editor();
    QAccessibleInterface* a = iface(editor);
    EXPECT_EQ(a->text(QAccessible::Value), editor->text());
    EXPECT_TRUE(a->text(QAccessible::Value).contains("14"));
    EXPECT_TRUE(a->text(QAccessible::Value).contains("27"));
}

} // namespace
