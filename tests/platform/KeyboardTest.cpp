// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the window's widgets: a visible mark on whatever has the
// focus, digits typed into the spinner, Return left to the window where the
// widget has no use for it; and the date field's calendar and text.

#include "AdvDateTimePicker.h"
#include "AdvGlassButton.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AlarmControls.h"
#include "Artefacts.h"
#include "CurvyEdit.h"
#include "Fixture.h"
#include "HTMLCheckList.h"
#include "HintBalloon.h"
#include "Look.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <functional>
#include <vector>

namespace {

using tindra::AlarmControls;
using tindra::TAdvDateTimePicker;
using tindra::TAdvSmoothSpinner;
using tindra::TBackGroundSymbol;
using tindra::TButtonDirection;
using tindra::TCurvyEdit;
using tindra::THintBalloon;
namespace Look = tindra::Look;
namespace L = tindra::AlarmLayout;

// Counts the pixels for which the match holds: each bool adds 0 or 1 to the sum. An image without
// pixels gives 0.
int countPixels(const QImage& image, const std::function<bool(const QColor&)>& match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixelColor(x, y));
    return n;
}

// All three channels must be under 60, so (59, 59, 59) counts and (0, 0, 60) does not. No colour
// passes both this and focusDot, which wants blue above 80, so the mark's own blue never counts as
// covering the picture.
bool nearlyBlack(const QColor& c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

// The mark's dark blue, also where smoothing blends it with what lies under it;
// nothing else on these widgets is that dark a blue.
bool focusDot(const QColor& c)
{
    // The gap between blue and red rules out greys: (85, 85, 85) has red and blue in range but a
    // difference of 0, while (30, 60, 120) passes with 90. Green is not looked at.
    return c.red() < 90 && c.blue() > 80 && c.blue() - c.red() > 40;
}

// One widget to test. It holds a factory and not a widget because the cases are built when the
// tests are registered, while each test makes its own widget as it runs.
struct MarkCase
{
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    QRect geometry;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

// A control at the window's size, near the corner of the test's window.
QRect at(const QRect& place)
{
    // Only the size of the place is kept: one at (300, 150) of 80 by 80 becomes (20, 20) of 80 by
    // 80.
    return QRect(QPoint(20, 20), place.size());
}

std::function<QWidget*(QWidget*)> roundButton(int cornerRadius, TBackGroundSymbol symbol)
{
    // The captures are copies because the lambda outlives this call; references to the parameters
    // would dangle by the time a test runs it.
    return [=](QWidget* parent) {
        auto* button = AlarmControls::CircleButton(parent, cornerRadius);
        button->setBackGroundSymbol(symbol);
        return button;
    };
}

class FocusMark : public WidgetFixture, public ::testing::WithParamInterface<MarkCase>
{
};

// Focus from the keyboard (or given by the program, as a ring gives it to the
// play/stop button) shows as dark dots; the symbol keeps its size.
TEST_P(FocusMark, ShowsOnTheWidgetAndHidesNothing)
{
    const MarkCase& c = GetParam();
    QWidget* widget = show(c.make(nullptr), c.geometry);
    // The focus is put elsewhere first, so that the picture at rest holds no mark to compare
    // against itself.
    other->setFocus();
    const QImage rest = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    // Without the focus both pictures would show the widget at rest, and the counts below would
    // say nothing about the mark.
    ASSERT_TRUE(widget->hasFocus());
    const QImage focused = widget->grab().toImage();
    Artefacts::save(Artefacts::onGlass(widget, 4), QStringLiteral("focus-%1").arg(c.name));

    // The difference is what counts, since the widget may have pixels of its own that match: with
    // 3 at rest, at least 11 are needed with the focus.
    EXPECT_GE(countPixels(focused, focusDot) - countPixels(rest, focusDot), 8) << "no focus mark";
    // A black disc over the symbol would add some hundred dark pixels at 4x4 a side.
    EXPECT_LE(countPixels(focused, nearlyBlack), countPixels(rest, nearlyBlack) + 12)
        << "the mark covers the picture";
}

// The lambda at the end gives each test its name, as in
// Widgets/FocusMark.ShowsOnTheWidgetAndHidesNothing/Ok. GoogleTest wants these names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Widgets, FocusMark,
    ::testing::Values(
        MarkCase{"PlayStop", roundButton(L::PlayStopRadius, TBackGroundSymbol::bsPlay),
                 at(L::PlayStop)},
        MarkCase{"Stop", roundButton(L::SmallRadius, TBackGroundSymbol::bsStop), at(L::Stop)},
        MarkCase{"Ok",
                 [](QWidget* p) {
                     return AlarmControls::CurvedButton(p, "OK", TButtonDirection::bdRight);
                 },
                 at(L::Ok)},
        MarkCase{"ModeSlider",
                 [](QWidget* p) {
                     return AlarmControls::Slider(p, "At a Specific Time", "In So Many Minutes",
                                                  L::WideKnob);
                 },
                 at(L::Mode)},
        MarkCase{"RepeatSlider",
                 [](QWidget* p) {
                     return AlarmControls::Slider(p, "Recurring", "One Time", L::NarrowKnob);
                 },
                 at(L::Recurring)},
        MarkCase{"Weekdays", [](QWidget* p) { return AlarmControls::WeekdayList(p); },
                 at(L::Weekdays)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetFixture, AClickOnAGlassButtonShowsNoFocusMark)
{
    auto* button =
        show(AlarmControls::CurvedButton(nullptr, "OK", TButtonDirection::bdRight), at(L::Ok));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(button->hasFocus());
    // Taken while the button still has the focus. The glow is in both pictures and cancels out, so
    // a difference of 4 or more would have to come from the focus; a real mark gives at least 8 in
    // the test above.
    const int clicked = countPixels(button->grab().toImage(), focusDot);
    other->setFocus(); // the pointer stays, and with it the glow
    EXPECT_LT(clicked - countPixels(button->grab().toImage(), focusDot), 4);
}

class TypedDigits : public WidgetFixture
{
protected:
    // Declared before the spy, which connects to it: members are initialised in the order of their
    // declaration.
    TAdvSmoothSpinner* spinner = show(AlarmControls::TimeSpinner(nullptr), L::Spinner);
    QSignalSpy changes{spinner, &TAdvSmoothSpinner::selectedValueChangedByUser};

    // Types into whichever column is current and returns the values of all three, so a caller who
    // needs a known start has to set the column first.
    std::vector<int> type(const char* keys)
    {
        spinner->setFocus();
        QTest::keyClicks(spinner, QString::fromLatin1(keys));
        return {spinner->selectedValue(0), spinner->selectedValue(1), spinner->selectedValue(2)};
    }
};

TEST_F(TypedDigits, FillTheColumnAndMoveOnOnceNoFurtherDigitFits)
{
    struct Case
    {
        const char* keys;
        std::vector<int> values;
        int column; // where the keys go next
    };
    // In "15" the 1 could still become 10, 11 or 12, so the column waits; 15 is no hour here, so
    // the 5 replaces the 1, and as nothing can follow a 5 the keys move on. "12596" fills 12 and
    // 59 and leaves 6 in the last column, where the keys stay.
    const Case cases[] = {
        {"7", {7, 0, 0}, 1},       {"730", {7, 30, 0}, 2},  {"12", {12, 0, 0}, 1},
        {"1", {1, 0, 0}, 0},       {"15", {5, 0, 0}, 1},    {"0", {0, 0, 0}, 0},
        {"12596", {12, 59, 6}, 2}, {"07", {7, 0, 0}, 1},    {"123456", {12, 34, 56}, 2},
        {"99", {9, 9, 0}, 2},      {"00005", {0, 0, 5}, 2}, {"010", {1, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The cases share one spinner, and a short one such as "7" leaves the other columns
        // untouched, so values from the case before would show up in its result.
        for (int column = 0; column < 3; ++column)
            spinner->setSelectedValue(column, 0);
        for (int column = 0; column < 3; ++column)
            QTest::keyClick(spinner, Qt::Key_Left); // also forgets the digits typed
        EXPECT_EQ(type(c.keys), c.values);
        EXPECT_EQ(spinner->currentColumn(), c.column);
    }
    EXPECT_GT(changes.count(), 0) << "typing is the user's change";
}

TEST_F(TypedDigits, PageKeysTurnFiveStepsAndWrap)
{
    spinner->setFocus();
    // Right moves from the hours to the minutes, column 1, which the page keys then turn: 0 up to
    // 5, down to 0, and down again past zero to 55.
    QTest::keyClick(spinner, Qt::Key_Right);
    QTest::keyClick(spinner, Qt::Key_PageUp);
    EXPECT_EQ(spinner->selectedValue(1), 5);
    QTest::keyClick(spinner, Qt::Key_PageDown);
    QTest::keyClick(spinner, Qt::Key_PageDown);
    EXPECT_EQ(spinner->selectedValue(1), 55);
    // One change for each page key; the move with Right is not one.
    EXPECT_EQ(changes.count(), 3);
}

// Keys a widget has no use for go on to its window, where Return is OK.
TEST_F(WidgetFixture, ReturnReachesTheWindowFromTheSpinnerAndTheSliderNotFromTheMessageBox)
{
    struct Case
    {
        const char* name;
        QWidget* widget;
        bool reachesWindow;
    };
    auto* spinner = AlarmControls::TimeSpinner(&host);
    spinner->setGeometry(10, 10, 200, 123);
    auto* slider = AlarmControls::Slider(&host, "AM", "PM", 26);
    slider->setGeometry(220, 10, 49, 26);
    auto* edit = new TCurvyEdit(&host);
    edit->setGeometry(220, 50, 195, 22);
    QSignalSpy entered(edit, &QLineEdit::returnPressed);
    show(new QWidget, QRect(0, 200, 10, 10));

    // Counts the Return presses that arrive at the window itself. A press sent to a child gets
    // there only if the child ignores it and Qt passes it on to the parent.
    struct Listener : QObject
    {
        int returns = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The type is tested first, which makes the cast valid: && does not reach it for other
            // events. Releases are not counted, so one click of the key adds 1.
            returns += e->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return;
            return false;
        }
    } listener;
    host.installEventFilter(&listener);
    const Case cases[] = {
        {"spinner", spinner, true}, {"slider", slider, true}, {"message box", edit, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.returns = 0;
        c.widget->setFocus();
        QTest::keyClick(c.widget, Qt::Key_Return);
        EXPECT_EQ(listener.returns, c.reachesWindow ? 1 : 0);
    }
    EXPECT_EQ(entered.count(), 1) << "Return ends the message entry";
}

class CalendarTest : public WidgetFixture
{
protected:
    TAdvDateTimePicker* picker = show(new TAdvDateTimePicker, QRect(20, 20, 84, 21));
    // A fixed day keeps the results the same whenever the tests run.
    const QDate today{2026, 3, 10};

    void SetUp() override
    {
        picker->setToday([this] { return today; });
        picker->setDate(today);
        // The page and the day are in place before markDays is called, so the formats are made for
        // March 2026 as seen from the 10th.
        picker->calendar()->setCurrentPage(today.year(), today.month());
        picker->markDays();
    }
};

TEST_F(CalendarTest, GreysThePastAndMarksToday)
{
    QCalendarWidget* c = picker->calendar();
    // Yesterday, the first of the month shown, and a day of the month before, which has to be grey
    // as well.
    const QDate days[] = {today.addDays(-1), QDate(2026, 3, 1), QDate(2026, 2, 27)};
    for (const QDate& past : days) {
        SCOPED_TRACE(past.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(c->dateTextFormat(past).foreground().color(), Look::grayText);
    }
    EXPECT_EQ(c->dateTextFormat(today).fontWeight(), QFont::Bold);
    EXPECT_FALSE(c->dateTextFormat(today.addDays(1)).foreground().color() == Look::grayText);
    // The next page greys nothing of its own: everything there is ahead.
    c->setCurrentPage(2026, 4);
    // markDays is not called again here, so this checks the formats as the change of page leaves
    // them.
    EXPECT_FALSE(c->dateTextFormat(QDate(2026, 4, 2)).foreground().color() == Look::grayText);
}

// Sunday first, as the weekday list beside it has its days.
TEST_F(CalendarTest, StartsOnSundayAndNamesDatesAsTheFieldShowsThem)
{
    EXPECT_EQ(picker->calendar()->firstDayOfWeek(), Qt::Sunday);
    // SetUp has put today into the field, so its text is that of the same date.
    EXPECT_EQ(picker->dateText(today), picker->editor()->text());
    EXPECT_EQ(picker->dateText(today),
              QLocale().toString(today, picker->editor()->displayFormat()));
}

TEST(HintBalloonLook, OpaqueAndCutToItsShapeUnlessACompositorBlendsIt)
{
    THintBalloon balloon;
    balloon.setHint("Time Spinner | Use Mouse Wheel to Change Values");
    balloon.popUp(QPoint(100, 100));
    EXPECT_FALSE(balloon.translucent());
    // For Qt an empty mask means no mask at all, with the whole rectangle showing. That is wrong
    // here, but is what the translucent balloon below should have.
    EXPECT_FALSE(balloon.mask().isEmpty()) << "cut to its shape";
    EXPECT_FALSE(balloon.mask().contains(QPoint(0, 0))) << "the corner beside the tail is cut";
    const QImage opaque = balloon.grab().toImage();
    EXPECT_EQ(opaque.pixelColor(opaque.width() / 2, opaque.height() / 2).alpha(), 255);
    Artefacts::save(opaque, QStringLiteral("hint-balloon-opaque"));

    balloon.setTranslucent(true);
    // Shown again after the switch, so that the mask checked next is that of a balloon popped up
    // as translucent.
    balloon.popUp(QPoint(100, 100));
    EXPECT_TRUE(balloon.mask().isEmpty());
    balloon.hide();
}

} // namespace
