// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvDateTimePicker.h"

#include "Artefacts.h"
#include "Fixture.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeySequence>
#include <QSignalSpy>

// Key combinations in test names as people write them.
void PrintTo(QKeyCombination keys, std::ostream* os)
{
    *os << QKeySequence(keys).toString().toStdString();
}

namespace {

using tindra::TAdvDateTimePicker;

// Drives a date picker by program calls, by keyboard and through its popup calendar, and tells a
// user's change from an assignment by counting dateChangedByUser. Every test starts on 24 December
// 2026 with a spy already attached, so the counts hold only while setDate in SetUp stays silent.
// The spy is declared after the picker because members are built in that order and it needs the
// finished object.
class DatePickerTest : public WidgetFixture
{
protected:
    TAdvDateTimePicker* picker = show(new TAdvDateTimePicker, QRect(20, 20, 84, 21));
    QSignalSpy changes{picker, &TAdvDateTimePicker::dateChangedByUser};
    const QDate start{2026, 12, 24};

    void SetUp() override { picker->setDate(start); }
};

TEST_F(DatePickerTest, ProgramAssignmentIsSilent)
{
    picker->setDate(QDate(2027, 1, 1));
    picker->setDate(QDate::currentDate());
    EXPECT_EQ(picker->date(), QDate::currentDate());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DatePickerTest, SteppingAFieldWithTheKeyboardIsAUserChange)
{
    picker->setFocus();
    QTest::keyClick(picker->editor(), Qt::Key_Up);
    // Which field steps is left open; the date has to move and the signal has to carry the new
    // one.
    EXPECT_NE(picker->date(), start);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDate(), picker->date());
}

TEST_F(DatePickerTest, ChoosingADayInTheCalendarIsAUserChange)
{
    const QColor maroon(128, 0, 0);
    picker->setColor(maroon);
    // A point six pixels in from the right edge at mid-height, where the drop arrow is. It is
    // worked out from the picker's size but used in the editor's coordinates, so it relies on the
    // editor filling the picker.
    const QPoint arrow(picker->width() - 6, picker->height() / 2);
    QTest::mouseMove(picker->editor(), arrow);
    QTest::mouseClick(picker->editor(), Qt::LeftButton, {}, arrow);
    QCalendarWidget* calendar = picker->calendar();
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
    EXPECT_EQ(calendar->selectedDate(), start);
    const QImage popup = calendar->grab().toImage();
    Artefacts::save(popup, QStringLiteral("date-calendar"));
    EXPECT_EQ(popup.pixelColor(popup.width() / 2, 2), maroon); // the title bar takes the colour
    // Keys go to the child that holds the focus inside the calendar, so the popup must be visible
    // first.
    QWidget* days = calendar->focusWidget();
    ASSERT_NE(days, nullptr);
    // Right moves from the 24th to the 25th and Return accepts it. The two keys together must
    // report one change, not one each.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([calendar] { return !calendar->isVisible(); }));
    EXPECT_EQ(picker->date(), start.addDays(1));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDate(), start.addDays(1));
}

class DatePickerDropKey : public DatePickerTest,
                          public ::testing::WithParamInterface<QKeyCombination>
{
};

TEST_P(DatePickerDropKey, OpensTheCalendar)
{
    picker->setFocus();
    QTest::keyClick(picker->editor(), GetParam().key(), GetParam().keyboardModifiers());
    QCalendarWidget* calendar = picker->calendar();
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
    // Escape closes the calendar without choosing, so neither the date nor the count may move.
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([calendar] { return !calendar->isVisible(); }));
    EXPECT_EQ(picker->date(), start);
    EXPECT_EQ(changes.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, DatePickerDropKey,
                         ::testing::Values(QKeyCombination(Qt::Key_F4),
                                           QKeyCombination(Qt::AltModifier, Qt::Key_Down)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // plus is dropped: Alt+Down becomes AltDown.
                             return QKeySequence(info.param).toString().remove('+').toStdString();
                         });

TEST_F(DatePickerTest, ShowsTheDateOnlyWithoutAFrame)
{
    EXPECT_FALSE(picker->editor()->hasFrame());
    EXPECT_TRUE(picker->editor()->calendarPopup());
    EXPECT_EQ(picker->editor()->displayedSections() &
                  (QDateTimeEdit::HourSection | QDateTimeEdit::MinuteSection),
              0);
    Artefacts::shoot(picker, QStringLiteral("date-enabled"));
    picker->setEnabled(false);
    Artefacts::shoot(picker, QStringLiteral("date-disabled"));
}

} // namespace
