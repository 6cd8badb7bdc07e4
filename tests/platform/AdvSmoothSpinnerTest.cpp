// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvSmoothSpinner.h"

#include "AlarmControls.h"
#include "Artefacts.h"
#include "Fixture.h"
#include "HintBalloon.h"

#include <QSignalSpy>
#include <vector>

namespace {

using tindra::AlarmControls;
using tindra::TAdvSmoothSpinner;
using tindra::THintBalloon;
namespace L = tindra::AlarmLayout;

// Turns the three drums of a time spinner by wheel, click, drag and keys, and checks the chosen
// values and the reports sent for them. Hours run from 0 to 12, minutes and seconds from 0 to 59,
// and all three wrap round. Wheel events go in through the host window and count only while the
// spinner has the focus. A new value holds as soon as the input is handled, while the drum still
// scrolls towards it, so tests read values() straight away and use settle() where the movement
// itself must end. Assigned values are silent, so setValues() can prepare a test without adding to
// changes.
class SpinnerTest : public WidgetFixture
{
protected:
    TAdvSmoothSpinner* spinner = show(AlarmControls::TimeSpinner(nullptr), L::Spinner);
    // Connects to spinner, so it must stay declared after it.
    QSignalSpy changes{spinner, &TAdvSmoothSpinner::selectedValueChangedByUser};

    void setValues(int h, int m, int s)
    {
        spinner->setSelectedValue(0, h);
        spinner->setSelectedValue(1, m);
        spinner->setSelectedValue(2, s);
    }
    std::vector<int> values() const
    {
        return {spinner->selectedValue(0), spinner->selectedValue(1), spinner->selectedValue(2)};
    }
    // Gives the point to click or grab for a row. Positive offsets lie below the chosen row and
    // hold higher values: with 10 chosen, offset 2 is the row of 12.
    QPoint rowCentre(int column, int rowsFromSelected) const
    {
        return QPoint(spinner->columnRect(column).center().x(),
                      spinner->selectedRowRect().center().y() +
                          rowsFromSelected * spinner->rowHeight());
    }
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !spinner->isScrolling(); }));
    }
};

struct WheelCase
{
    const char* name;
    int column;
    int start;
    std::vector<int> deltas; // one wheel event each; -120 is a notch towards the user
    int expected;
    // Counts signals, not steps: one event of two notches moves two values but reports once.
    int reports;
};

void PrintTo(const WheelCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpinnerWheel : public SpinnerTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(SpinnerWheel, TurnsTheColumnUnderThePointerOneStepPerNotch)
{
    const WheelCase& c = GetParam();
    setValues(5, 30, 30);
    spinner->setSelectedValue(c.column, c.start);
    // Taken from the spinner after the start value is set, with just the tested column replaced,
    // so a turn that also moved a neighbour would fail.
    std::vector<int> expected = values();
    expected[c.column] = c.expected;
    // Without the focus the wheel would turn nothing.
    spinner->setFocus();

    for (int delta : c.deltas)
        wheel(spinner, spinner->columnRect(c.column).center(), delta);

    EXPECT_EQ(values(), expected);
    // Fatal on a mismatch, because last() below must not be called on an empty spy.
    ASSERT_EQ(changes.count(), c.reports);
    if (c.reports > 0) {
        EXPECT_EQ(changes.last().at(0).toInt(), c.column);
        EXPECT_EQ(changes.last().at(1).toInt(), c.expected);
    }
}

// A notch of -120 adds one and +120 takes one off, so 240 brings 10 to 8. Parts of a notch are
// kept between events: two of -60 make one step from 10 to 11, while a single one changes and
// reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Notches, SpinnerWheel,
    ::testing::Values(WheelCase{"HoursWrapFromTopToZero", 0, 12, {-120}, 0, 1},
                      WheelCase{"HoursWrapBackFromZeroToTop", 0, 0, {120}, 12, 1},
                      WheelCase{"MinutesWrapFromTopToZero", 1, 59, {-120}, 0, 1},
                      WheelCase{"SecondsWrapBackFromZeroToTop", 2, 0, {120}, 59, 1},
                      WheelCase{"ThreeNotchesThreeSteps", 1, 58, {-120, -120, -120}, 1, 3},
                      WheelCase{"OneEventOfTwoNotches", 2, 10, {240}, 8, 1},
                      WheelCase{"HalfNotchesAddUp", 2, 10, {-60, -60}, 11, 1},
                      WheelCase{"HalfANotchIsNoStep", 0, 5, {-60}, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerTest, WheelTurnsNothingWithoutTheFocus)
{
    other->setFocus();
    wheel(spinner, spinner->columnRect(1).center(), -120);
    EXPECT_EQ(values(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SpinnerTest, WheelBetweenColumnsTurnsTheNearerOne)
{
    spinner->setFocus();
    const QRect first = spinner->columnRect(0);
    // Two pixels past the right edge of the hours, in the gap before the minutes.
    wheel(spinner, QPoint(first.right() + 2, first.center().y()), -120);
    EXPECT_EQ(values(), (std::vector<int>{1, 0, 0}));
}

TEST_F(SpinnerTest, ProgramAssignmentsAreSilentAndOffRangeOnesIgnored)
{
    setValues(12, 59, 7);
    // Ignored means neither clamped nor wrapped: a wrapped 13 would turn the hours to 0, and a
    // clamped -1 would turn the minutes to 0.
    spinner->setSelectedValue(0, 13);
    spinner->setSelectedValue(1, -1);
    EXPECT_EQ(values(), (std::vector<int>{12, 59, 7}));
    EXPECT_FALSE(spinner->isScrolling());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SpinnerTest, ClickOnARowChoosesItsValue)
{
    setValues(3, 10, 0);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, rowCentre(1, 2));
    EXPECT_EQ(spinner->selectedValue(1), 12);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, rowCentre(0, -1));
    EXPECT_EQ(spinner->selectedValue(0), 2);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, rowCentre(2, 0)); // the chosen row itself
    EXPECT_EQ(values(), (std::vector<int>{2, 12, 0}));
    // The third click met the row already chosen, so it adds no report to the first two.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(SpinnerTest, DragFollowsThePointerAndLandsOnTheNearestRow)
{
    setValues(0, 0, 58);
    const QPoint start = rowCentre(2, 0);
    const int row = spinner->rowHeight();
    QTest::mousePress(spinner, Qt::LeftButton, {}, start);
    // Moving up brings higher values into the chosen row. The drag stops a third of a row short of
    // three rows: with rows of 18 pixels that is 54 - 6 = 48, or 2.67 rows, which must round to 3.
    for (int dy = 4; dy <= 3 * row - row / 3; dy += 4)
        QTest::mouseMove(spinner, start - QPoint(0, dy));
    EXPECT_EQ(changes.count(), 0); // nothing is chosen until the drum is let go
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, start - QPoint(0, 3 * row - row / 3));
    EXPECT_EQ(spinner->selectedValue(2), 1); // three rows on from 58, wrapping past 59
    // One report for the whole drag, not one for each of the values passed.
    ASSERT_EQ(changes.count(), 1);
    settle();
}

TEST_F(SpinnerTest, DrumHeldByThePointerStaysWhileAnotherOneScrolls)
{
    spinner->setFocus();
    wheel(spinner, spinner->columnRect(0).center(), -120);
    // The test means nothing unless the hours are still moving when the seconds are grabbed, so
    // stop here if they are not.
    ASSERT_TRUE(spinner->isScrolling());
    const QPoint start = rowCentre(2, 0);
    const QPoint end = start - QPoint(0, 2 * spinner->rowHeight());
    QTest::mousePress(spinner, Qt::LeftButton, {}, start);
    // Steps of four pixels may not meet the end exactly, hence the separate move to it afterwards.
    for (QPoint at = start; at.y() > end.y(); at.ry() -= 4)
        QTest::mouseMove(spinner, at);
    QTest::mouseMove(spinner, end);
    // The other drum scrolls on to its new value meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinner->isScrolling(); }));
    // The seconds were held still two rows up throughout the wait, so letting go must choose 2.
    // The wait could end at all because a held drum does not count as scrolling.
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, end);
    EXPECT_EQ(values(), (std::vector<int>{1, 0, 2}));
    settle();
}

TEST_F(SpinnerTest, KeysTurnTheColumnChosenWithLeftAndRight)
{
    spinner->setFocus();
    QTest::keyClick(spinner, Qt::Key_Right);
    QTest::keyClick(spinner, Qt::Key_Right);
    QTest::keyClick(spinner, Qt::Key_Right); // stays on the last column
    // The spinner starts on column 0, so two presses reach the seconds and the third has nowhere
    // to go.
    EXPECT_EQ(spinner->currentColumn(), 2);
    QTest::keyClick(spinner, Qt::Key_Up);
    EXPECT_EQ(spinner->selectedValue(2), 1) << "Up raises, as in every spin box";
    QTest::keyClick(spinner, Qt::Key_Down);
    QTest::keyClick(spinner, Qt::Key_Down);
    EXPECT_EQ(spinner->selectedValue(2), 59) << "Down lowers, from 0 round to the top";
    QTest::keyClick(spinner, Qt::Key_Left);
    QTest::keyClick(spinner, Qt::Key_End);
    QTest::keyClick(spinner, Qt::Key_Up);
    EXPECT_EQ(values(), (std::vector<int>{0, 0, 59})) << "up from the top round to 0";
    // Up, Down, Down, End and Up each changed a value. The four presses of Left and Right moved
    // between columns and are not reported.
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(SpinnerTest, ScrollsSmoothlyToTheNewValue)
{
    spinner->setFocus();
    const QImage before = spinner->grab().toImage();
    wheel(spinner, spinner->columnRect(0).center(), -120);
    ASSERT_TRUE(spinner->isScrolling());
    // The first step of the scroll drawn, the drum still on its way.
    QImage between;
    // Each failed check lets the event loop run before the next grab, so between ends up holding
    // the first picture that clearly differs from the one at rest.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        between = spinner->grab().toImage();
        return DifferingPixels(between, before) > 50;
    }));
    ASSERT_TRUE(spinner->isScrolling()) << "the drum jumped to its new value";
    settle();
    Artefacts::shoot(spinner, QStringLiteral("spinner-after-a-notch"));
    const QImage after = spinner->grab().toImage();
    EXPECT_GT(DifferingPixels(between, before), 50);
    // Differing from both ends shows that between caught the drum on its way, not an early view of
    // the final position.
    EXPECT_GT(DifferingPixels(between, after), 50);
    Artefacts::save(between, QStringLiteral("spinner-scrolling"));
}

TEST_F(SpinnerTest, HintShowsTitleAndBodyInABalloonForOneSecond)
{
    THintBalloon* balloon = spinner->balloon();
    EXPECT_EQ(balloon->title(), QStringLiteral("Time Spinner"));
    EXPECT_EQ(balloon->body(), QStringLiteral("Use Mouse Wheel to Change Values"));
    EXPECT_EQ(balloon->hideAfter(), 1000);

    const QPoint pos = spinner->columnRect(1).center();
    // Sent directly, so the test need not hover and wait for Qt's own tooltip delay.
    QHelpEvent help(QEvent::ToolTip, pos, spinner->mapToGlobal(pos));
    QCoreApplication::sendEvent(spinner, &help);
    ASSERT_TRUE(balloon->isVisible());
    Artefacts::shoot(balloon, QStringLiteral("spinner-hint"));
    QTest::qWait(300);
    EXPECT_TRUE(balloon->isVisible());
    // This bounds the time loosely: the balloon must outlast the 300 ms above and then go within
    // another three seconds.
    EXPECT_TRUE(QTest::qWaitFor([balloon] { return !balloon->isVisible(); }, 3000));
}

TEST_F(SpinnerTest, ReportsThePointerComingAndGoing)
{
    QSignalSpy entered(spinner, &TAdvSmoothSpinner::pointerEntered);
    QSignalSpy left(spinner, &TAdvSmoothSpinner::pointerLeft);
    QTest::mouseMove(&host, QPoint(2, 2));
    QTest::mouseMove(spinner, spinner->rect().center());
    // Crossing events may arrive only once the event loop runs, so the count is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return entered.count() == 1; }));
    QTest::mouseMove(&host, QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.count() == 1; }));
}

TEST_F(SpinnerTest, Pictures)
{
    Artefacts::shoot(spinner, QStringLiteral("spinner-zero"));
    setValues(12, 59, 30);
    spinner->setFocus();
    QTest::keyClick(spinner, Qt::Key_Right);
    Artefacts::shoot(spinner, QStringLiteral("spinner-focused-minutes"));
    // The chosen row is the middle one, across all three columns.
    const QRect row = spinner->selectedRowRect();
    // One pixel of tolerance for the rounding of the integer centre.
    EXPECT_NEAR(row.center().y(), spinner->height() / 2, 1);
    EXPECT_LT(row.left(), spinner->columnRect(0).left());
    EXPECT_GT(row.right(), spinner->columnRect(2).right());
}

} // namespace
