// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvSmoothSlider.h"

#include "AlarmControls.h"
#include "Artefacts.h"
#include "Fixture.h"
#include "Look.h"

#include <QSignalSpy>

namespace {

using tindra::AlarmControls;
using tindra::TAdvSmoothSlider;
using tindra::TAdvSmoothSliderState;
namespace Look = tindra::Look;
namespace L = tindra::AlarmLayout;

// Drives a slider with simulated mouse and key input and checks that three things agree: the state
// it lands in, where the knob stands, and what stateChangedByUser reported. The fixture shows a
// slider 140 wide with a knob 26 wide and attaches a spy to that signal. User input changes the
// state at once and the knob slides after it, so settle() has to come before the knob is measured.
// setState() neither slides nor signals, which lets the drag and key tests set a starting state
// without upsetting the count. The last test needs no input and takes pictures of three kinds of
// slider instead.
class SliderTest : public WidgetFixture
{
protected:
    TAdvSmoothSlider* slider =
        show(AlarmControls::Slider(nullptr, QStringLiteral("At a Specific Time"),
                                   QStringLiteral("In So Many Minutes"), 26),
             QRect(20, 20, 140, 26));
    // Must stay declared after slider: members are initialised in order of declaration, and the
    // spy connects to the slider here.
    QSignalSpy changes{slider, &TAdvSmoothSlider::stateChangedByUser};

    TAdvSmoothSliderState reported(int i) const
    {
        // Check the count before asking, since at() must not be given an index past the end.
        return changes.at(i).at(0).value<TAdvSmoothSliderState>();
    }
    void settle()
    {
        // The slide needs a running event loop to advance, which qWaitFor provides; after its
        // default five seconds it gives up and the test fails.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !slider->isSliding(); }));
    }
    void drag(int dx)
    {
        const QPoint start = slider->knobRect().center().toPoint();
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        const int step = dx > 0 ? 3 : -3;
        // Steps of three pixels towards the target. With dx = -100 the moves run from -3 to -99,
        // and the release below supplies the last pixel.
        for (int x = step; std::abs(x) <= std::abs(dx); x += step)
            QTest::mouseMove(slider, start + QPoint(x, 0));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(dx, 0));
    }
};

TEST_F(SliderTest, ClickTogglesAndReportsTheNewState)
{
    // The knob of an off slider covers x 0 to 26, so this click meets the bare track. The later
    // one at x 130 meets the knob itself, then at 114 to 140. Both must toggle.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(30, 13));
    EXPECT_EQ(slider->state(), TAdvSmoothSliderState::ssOn);
    settle();
    // The rectangle is in floating point, so right() is left plus width, 114 + 26 = 140; an
    // integer QRect would give 139.
    EXPECT_EQ(slider->knobRect().right(), slider->width());
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(130, 13));
    EXPECT_EQ(slider->state(), TAdvSmoothSliderState::ssOff);
    settle();
    EXPECT_EQ(slider->knobRect().left(), 0);
    // Fatal on a mismatch, because reported() below would index past the end of the spy.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(reported(0), TAdvSmoothSliderState::ssOn);
    EXPECT_EQ(reported(1), TAdvSmoothSliderState::ssOff);
}

TEST_F(SliderTest, ProgramAssignmentIsSilentAndShownAtOnce)
{
    slider->setState(TAdvSmoothSliderState::ssOn);
    // No settle() in this test: the knob has to be at its end as soon as setState() returns.
    EXPECT_FALSE(slider->isSliding());
    EXPECT_EQ(slider->knobRect().right(), slider->width());
    slider->setState(TAdvSmoothSliderState::ssOff);
    EXPECT_EQ(slider->knobRect().left(), 0);
    EXPECT_EQ(changes.count(), 0);
}

struct DragCase
{
    const char* name;
    TAdvSmoothSliderState start;
    // The knob can travel 140 - 26 = 114 pixels, so halfway is 57.
    int dx;
    TAdvSmoothSliderState expected;
    bool reported;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DragCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderDrag : public SliderTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(SliderDrag, LandsOnTheNearerEnd)
{
    const DragCase& c = GetParam();
    slider->setState(c.start);
    drag(c.dx);
    EXPECT_EQ(slider->state(), c.expected);
    // A drag that falls back to where it started is no change and must not be reported.
    EXPECT_EQ(changes.count(), c.reported ? 1 : 0);
    settle();
}

// From off, 63 is past the halfway mark of 57 and 45 is short of it. From on, -100 leaves the knob
// at 114 - 100 = 14, nearer to off. The names become test names, so they must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drags, SliderDrag,
    ::testing::Values(DragCase{"OffAllTheWayOn", TAdvSmoothSliderState::ssOff, 114,
                               TAdvSmoothSliderState::ssOn, true},
                      DragCase{"OffPastHalfwayOn", TAdvSmoothSliderState::ssOff, 63,
                               TAdvSmoothSliderState::ssOn, true},
                      DragCase{"OffNotHalfwayStaysOff", TAdvSmoothSliderState::ssOff, 45,
                               TAdvSmoothSliderState::ssOff, false},
                      DragCase{"OnBackOff", TAdvSmoothSliderState::ssOn, -100,
                               TAdvSmoothSliderState::ssOff, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase
{
    const char* name;
    TAdvSmoothSliderState start;
    Qt::Key key;
    TAdvSmoothSliderState expected;
    bool reported;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderKey : public SliderTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(SliderKey, MovesTheKnob)
{
    const KeyCase& c = GetParam();
    slider->setState(c.start);
    slider->setFocus();
    QTest::keyClick(slider, c.key);
    EXPECT_EQ(slider->state(), c.expected);
    EXPECT_EQ(changes.count(), c.reported ? 1 : 0);
}

// Return starts from on, so a toggle would show up as off. Left on a slider already off checks
// that a key without effect sends no signal.
INSTANTIATE_TEST_SUITE_P(
    Keys, SliderKey,
    ::testing::Values(KeyCase{"SpaceToggles", TAdvSmoothSliderState::ssOff, Qt::Key_Space,
                              TAdvSmoothSliderState::ssOn, true},
                      KeyCase{"ReturnIsTheWindowsOk", TAdvSmoothSliderState::ssOn, Qt::Key_Return,
                              TAdvSmoothSliderState::ssOn, false},
                      KeyCase{"RightTurnsOn", TAdvSmoothSliderState::ssOff, Qt::Key_Right,
                              TAdvSmoothSliderState::ssOn, true},
                      KeyCase{"LeftWhenOffIsNoChange", TAdvSmoothSliderState::ssOff, Qt::Key_Left,
                              TAdvSmoothSliderState::ssOff, false},
                      KeyCase{"HomeTurnsOff", TAdvSmoothSliderState::ssOn, Qt::Key_Home,
                              TAdvSmoothSliderState::ssOff, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, DisabledSliderIgnoresTheUser)
{
    slider->setEnabled(false);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(30, 13));
    QTest::keyClick(slider, Qt::Key_Space);
    // The slider starts off, as no state has been assigned here.
    EXPECT_EQ(slider->state(), TAdvSmoothSliderState::ssOff);
    EXPECT_EQ(changes.count(), 0);
}

// Counts the pixels in area whose colour is near colour.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    // Both bounds are inclusive because QRect's right() and bottom() name the last pixel inside.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Sums the differences of the three channels, so the blended edges of letters count
            // too. Against pure red, (255, 50, 30) differs by 80 and counts, while (255, 60, 40)
            // differs by 100 and does not.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                90)
                n++;
        }
    return n;
}

TEST_F(SliderTest, OffCaptionTakesTheColourSet)
{
    // What the knob leaves free when off: x from 26, 114 wide, up to the full 140.
    const QRect offSide(26, 0, 114, 26);
    slider->setOffCaptionColor(Qt::red);
    const QImage red = slider->grab().toImage();
    EXPECT_GT(pixelsNear(red, offSide, Qt::red), 20);
    // An invalid colour hands the caption back to the palette, which the lines below then turn
    // red.
    slider->setOffCaptionColor(QColor());
    QPalette pal = slider->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    slider->setPalette(pal);
    EXPECT_EQ(slider->offCaptionColor(), QColor(Qt::red)); // the window text by default
    EXPECT_GT(pixelsNear(slider->grab().toImage(), offSide, Qt::red), 20);
}

TEST(SliderLook, EveryStateOfTheWindowsSliders)
{
    QWidget host;
    const struct
    {
        const char* name;
        const char* on;
        const char* off;
        int knob;
        QSize size;
    } kinds[] = {{"ampm", "AM", "PM", L::WideKnob, L::AmPm.size()},
                 {"mode", "At a Specific Time", "In So Many Minutes", L::WideKnob, L::Mode.size()},
                 {"repeat", "Recurring", "One Time", L::NarrowKnob, L::Recurring.size()}};
    for (const auto& k : kinds) {
        TAdvSmoothSlider* s = AlarmControls::Slider(&host, QString::fromLatin1(k.on),
                                                    QString::fromLatin1(k.off), k.knob);
        s->resize(k.size);
        const QString name = QStringLiteral("slider-") + QString::fromLatin1(k.name);
        Artefacts::shoot(s, name + QStringLiteral("-off"));
        // The picture and the knob checks can follow directly, since an assigned state is shown
        // without a slide.
        s->setState(TAdvSmoothSliderState::ssOn);
        EXPECT_EQ(s->knobRect().width(), k.knob);
        EXPECT_EQ(s->knobRect().right(), k.size.width());
        Artefacts::shoot(s, name + QStringLiteral("-on"));
        s->setState(TAdvSmoothSliderState::ssOff);
        s->setEnabled(false);
        s->setOffCaptionColor(Look::grayText);
        Artefacts::shoot(s, name + QStringLiteral("-disabled"));
    }
}

} // namespace
