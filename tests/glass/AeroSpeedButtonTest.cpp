// SPDX-License-Identifier: GPL-3.0-or-later
#include "AeroButtons.h"
#include "GlassTestSupport.h"

#include <QAction>
#include <QCursor>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tindra {
namespace {

using test::Host;
using test::render;
using test::renderIn;

// A shown window with one arrow button at (20, 20), 17 x 54, in the given way.
struct Scene
{
    // The environment and the glass flag are separate inputs: a test of drawing on glass must pass
    // both a glass environment and true, because either one alone leaves the button off glass (see
    // DrawingWay). The button keeps its default group index 0, so a test that wants it down must
    // set a group first.
    explicit Scene(std::shared_ptr<const GlassEnvironment> environment, bool glass = false,
                   QColor paint = QColor())
        : host(glass, QSize(240, 140), paint), button(&host, environment)
    {
        // The button covers x 20 to 36 and y 20 to 73 of the 240 x 140 host, so (0, 0) and (16,
        // 53) are its corner pixels in the rendered images, and host points such as (200, 130) lie
        // well clear of it.
        button.setGeometry(20, 20, 17, 54);
        button.setGlyph(test::arrowGlyph(true));
    }
    // Returns void because ASSERT_ macros need that. A failed assertion here leaves only this
    // function; the calling test carries on, with the failure recorded.
    void show()
    {
        // The pointer away from where the window appears, as an earlier test may have
        // left it where this button will be.
        QCursor::setPos(QPoint(1000, 1000));
        // Lets the pointer's move be handled before the window exists on screen, so that it is not
        // mixed up with events for the new window.
        QCoreApplication::processEvents();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Puts the pointer inside the window but off the button, a known start for the hover
        // tests: the next move onto the button is then a real entry.
        QTest::mouseMove(&host, QPoint(200, 130));
        ASSERT_FALSE(button.mouseInControl());
    }
    // The background to compare edge pixels with: a pixel of this colour means the button drew
    // nothing there.
    QRgb windowColour() const { return host.palette().color(QPalette::Window).rgb(); }

    // Must stay declared before the button. The button needs a constructed parent, and members are
    // destroyed in reverse order, so the button detaches from the host first; the other way round
    // the host would delete a child that was never allocated with new.
    Host host;
    TAeroSpeedButton button;
};

TEST(AeroSpeedButton, StartsWithItsDefaults)
{
    TAeroSpeedButton button(nullptr, FixedGlassEnvironment::classic());
    EXPECT_EQ(button.geometry(), QRect(0, 0, 23, 22));
    EXPECT_TRUE(button.isFlat());
    EXPECT_TRUE(button.isTransparent());
    EXPECT_EQ(button.spacing(), 4);
    EXPECT_EQ(button.margin(), -1);
    EXPECT_EQ(button.glyphLayout(), blGlyphLeft);
    EXPECT_EQ(button.numGlyphs(), 1);
    EXPECT_EQ(button.groupIndex(), 0);
    EXPECT_FALSE(button.isDown());
    EXPECT_FALSE(button.allowAllUp());
    EXPECT_EQ(button.state(), bsUp);
    EXPECT_TRUE(button.caption().isEmpty());
}

TEST(AeroSpeedButton, IgnoresMarginsBelowMinusOneAndCapsCells)
{
    TAeroSpeedButton button(nullptr, FixedGlassEnvironment::classic());
    // A value other than the default goes in first. From the default -1, an ignored -2 and a -2
    // clamped to -1 would look the same.
    button.setMargin(3);
    button.setMargin(-2);
    EXPECT_EQ(button.margin(), 3);
    button.setMargin(-1);
    EXPECT_EQ(button.margin(), -1);
    // 80 x 16 would make five square cells, one more than the limit of four, so the count is
    // expected to be 1 instead of 5. Widths of 16, 32 and 64 at this height do give 1, 2 and 4 in
    // AGlyphFromTheActionsIconKeepsTheCellCount.
    button.setGlyph(test::solidImage({80, 16}, Qt::red, Qt::white));
    EXPECT_EQ(button.numGlyphs(), 1);
    // An explicit count is treated differently from a counted glyph: 5 is cut to 4 here, while the
    // five-cell image above fell back to 1.
    button.setNumGlyphs(5);
    EXPECT_EQ(button.numGlyphs(), 4);
    button.setGlyph(test::arrowGlyph(true));
    button.setNumGlyphs(1);
    button.setGlyph(test::arrowGlyph(false));
    EXPECT_EQ(button.numGlyphs(), 1);
}

// ---- Down ----

struct DownCase
{
    // Also becomes the suffix of the test's name through the lambda at the end of the suite, so it
    // must be unique within the suite and hold only letters, digits and underscores.
    const char* name;
    int group;
    bool allowAllUp;
    // Whether the button is already down before the value under test is set; down and state below
    // are what is expected afterwards.
    bool startDown;
    bool set;
    bool down;
    TButtonState state;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const DownCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownRules : public ::testing::TestWithParam<DownCase>
{
};

TEST_P(DownRules, HoldForEveryGroupSetting)
{
    const DownCase& c = GetParam();
    TAeroSpeedButton button(nullptr, FixedGlassEnvironment::classic());
    // The group comes before any setDown(), because a button in group 0 refuses to go down, as
    // plainStaysUp shows.
    button.setGroupIndex(c.group);
    if (c.startDown) {
        button.setAllowAllUp(true);
        button.setDown(true);
    }
    // Must follow the preparation above, which sets the flag to true; set earlier, the case's own
    // value would be overwritten. In heldDown the button goes down, the flag then turns false, and
    // setDown(false) must leave it down and bsExclusive.
    button.setAllowAllUp(c.allowAllUp);
    button.setDown(c.set);
    EXPECT_EQ(button.isDown(), c.down);
    EXPECT_EQ(button.state(), c.state);
}

// The cases differ in one step at a time: heldDown and allUpAllowed both start down and ask for
// up, and AllowAllUp alone decides between bsExclusive and bsUp.
INSTANTIATE_TEST_SUITE_P(
    AeroSpeedButton, DownRules,
    ::testing::Values(DownCase{"plainStaysUp", 0, false, false, true, false, bsUp},
                      DownCase{"groupGoesDown", 1, false, false, true, true, bsExclusive},
                      DownCase{"heldDown", 1, false, true, false, true, bsExclusive},
                      DownCase{"allUpAllowed", 1, true, true, false, false, bsUp},
                      DownCase{"alreadyDown", 1, true, true, true, true, bsExclusive}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the mouse ----

enum Action
{
    Press,
    MoveOut,
    MoveIn,
    MoveToBottomRow,
    ReleaseIn,
    ReleaseOut,
    ReleaseOnBottomRow
};

// One pointer action and the button state expected straight after it, so that a wrong state in the
// middle of a drag is caught even if the end comes out right.
struct Step
{
    Action action;
    TButtonState state;
};

struct MouseCase
{
    const char* name;
    int group;
    bool startDown;
    std::vector<Step> steps;
    // The number of clicked() signals for the whole sequence, not per step.
    int clicks;
    bool down;
};

void PrintTo(const MouseCase& c, std::ostream* os)
{
    *os << c.name;
}

class MouseStates : public ::testing::TestWithParam<MouseCase>
{
};

TEST_P(MouseStates, FollowThePointer)
{
    const MouseCase& c = GetParam();
    Scene scene(FixedGlassEnvironment::classic());
    TAeroSpeedButton& button = scene.button;
    button.setGroupIndex(c.group);
    // After the group index, since group 0 would refuse it. AllowAllUp is left at its default
    // false for the whole suite, so a button that starts down cannot be clicked up.
    button.setDown(c.startDown);
    scene.show();
    QSignalSpy clicked(&button, &TAeroSpeedButton::clicked);
    // Positions are in the button's own coordinates, where the columns run from 0 to 16 and the
    // rows from 0 to 53. The point in is the middle, and out is well to the right.
    const QPoint in(8, 27);
    const QPoint out(40, 27);
    // Row 54 is one below the last row, yet is expected to count as inside: the lower bound of the
    // button's hit test is inclusive.
    const QPoint bottomRow(8, 54);
    for (const Step& step : c.steps) {
        switch (step.action) {
        case Press:
            QTest::mousePress(&button, Qt::LeftButton, {}, in);
            break;
        case MoveOut:
            QTest::mouseMove(&button, out);
            break;
        case MoveIn:
            QTest::mouseMove(&button, in);
            break;
        case MoveToBottomRow:
            QTest::mouseMove(&button, bottomRow);
            break;
        case ReleaseIn:
            QTest::mouseRelease(&button, Qt::LeftButton, {}, in);
            break;
        case ReleaseOut:
            QTest::mouseRelease(&button, Qt::LeftButton, {}, out);
            break;
        case ReleaseOnBottomRow:
            QTest::mouseRelease(&button, Qt::LeftButton, {}, bottomRow);
            break;
        }
        // The step number is the zero-based distance of this element from the start of the vector,
        // which works only while the loop variable is a reference and not a copy.
        EXPECT_EQ(button.state(), step.state) << "after step " << (&step - c.steps.data());
    }
    EXPECT_EQ(clicked.count(), c.clicks);
    EXPECT_EQ(button.isDown(), c.down);
    // The sequences all end with a release, so no drag may be left over, wherever the button was
    // let go.
    EXPECT_FALSE(button.isDragging());
}

// The position of the release itself decides about a click: in downStaysExclusiveWhileDragged the
// last move is back inside, but the release comes outside and gives no click. In
// downClickedAgainWithoutAllUp the click is still reported although the button cannot come up.
INSTANTIATE_TEST_SUITE_P(
    AeroSpeedButton, MouseStates,
    ::testing::Values(
        MouseCase{"clickInside", 0, false, {{Press, bsDown}, {ReleaseIn, bsUp}}, 1, false},
        MouseCase{"releaseOutside",
                  0,
                  false,
                  {{Press, bsDown}, {MoveOut, bsUp}, {ReleaseOut, bsUp}},
                  0,
                  false},
        MouseCase{"dragOutAndBack",
                  0,
                  false,
                  {{Press, bsDown}, {MoveOut, bsUp}, {MoveIn, bsDown}, {ReleaseIn, bsUp}},
                  1,
                  false},
        MouseCase{"rowBelowCountsAsInside",
                  0,
                  false,
                  {{Press, bsDown}, {MoveToBottomRow, bsDown}, {ReleaseOnBottomRow, bsUp}},
                  1,
                  false},
        MouseCase{
            "groupClickGoesDown", 1, false, {{Press, bsDown}, {ReleaseIn, bsExclusive}}, 1, true},
        MouseCase{"groupReleasedOutsideStaysUp",
                  1,
                  false,
                  {{Press, bsDown}, {MoveOut, bsUp}, {ReleaseOut, bsUp}},
                  0,
                  false},
        MouseCase{"downStaysExclusiveWhileDragged",
                  1,
                  true,
                  {{Press, bsExclusive},
                   {MoveOut, bsExclusive},
                   {MoveIn, bsExclusive},
                   {ReleaseOut, bsExclusive}},
                  0,
                  true},
        MouseCase{"downClickedAgainWithoutAllUp",
                  1,
                  true,
                  {{Press, bsExclusive}, {ReleaseIn, bsExclusive}},
                  1,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AeroSpeedButton, RightButtonDoesNotPress)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.show();
    QSignalSpy clicked(&scene.button, &TAeroSpeedButton::clicked);
    QTest::mouseClick(&scene.button, Qt::RightButton, {}, QPoint(8, 27));
    EXPECT_EQ(scene.button.state(), bsUp);
    EXPECT_EQ(clicked.count(), 0);
}

// ---- groups ----

struct Group
{
    // Builds three buttons of group 1 in a row at x 10, 40 and 70, and one of group 2 below them
    // as a control, all under one host. They are up when the constructor ends.
    explicit Group(bool allowAllUp)
    {
        for (int i = 0; i < 3; ++i) {
            // The host owns the buttons as Qt children; the vector and outsider only point at them
            // and must not delete them.
            auto* b = new TAeroSpeedButton(&host, FixedGlassEnvironment::classic());
            b->setGeometry(10 + 30 * i, 10, 23, 22);
            b->setGroupIndex(1);
            buttons.push_back(b);
        }
        outsider = new TAeroSpeedButton(&host, FixedGlassEnvironment::classic());
        outsider->setGeometry(10, 60, 23, 22);
        outsider->setGroupIndex(2);
        // The flag is set on one button alone, and after the group index of all three is in place,
        // so that a test can see it reach the others.
        if (allowAllUp)
            buttons[2]->setAllowAllUp(true); // spreads to the group
        host.show();
        // EXPECT and not ASSERT: a fatal assertion cannot be used in a constructor. The tests
        // therefore run on even if the window was not exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void click(int i)
    {
        QTest::mouseClick(buttons[static_cast<size_t>(i)], Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Gives the whole group as one value, so that a comparison shows at once which buttons are
    // down, in creation order.
    std::vector<bool> downs() const
    {
        return {buttons[0]->isDown(), buttons[1]->isDown(), buttons[2]->isDown()};
    }

    Host host{false};
    std::vector<TAeroSpeedButton*> buttons;
    TAeroSpeedButton* outsider = nullptr;
};

TEST(AeroSpeedButtonGroup, AtMostOneIsDown)
{
    Group group(false);
    group.click(0);
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(group.downs(), (std::vector<bool>{true, false, false}));
    group.click(1);
    EXPECT_EQ(group.downs(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group.buttons[0]->state(), bsUp);
    EXPECT_EQ(group.buttons[1]->state(), bsExclusive);
    // A second click on the button that is down changes nothing, since without AllowAllUp the
    // group keeps its one down button.
    group.click(1);
    EXPECT_EQ(group.downs(), (std::vector<bool>{false, true, false}));
    group.outsider->setDown(true); // another group: no effect here
    EXPECT_EQ(group.downs(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(group.outsider->isDown());
}

TEST(AeroSpeedButtonGroup, AllowAllUpIsSharedAndReleases)
{
    Group group(true);
    for (TAeroSpeedButton* b : group.buttons)
        EXPECT_TRUE(b->allowAllUp());
    EXPECT_FALSE(group.outsider->allowAllUp());
    group.click(1);
    EXPECT_EQ(group.downs(), (std::vector<bool>{false, true, false}));
    // The same second click as in AtMostOneIsDown, now with AllowAllUp: it releases the button and
    // leaves the whole group up.
    group.click(1);
    EXPECT_EQ(group.downs(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group.buttons[1]->state(), bsUp);
}

TEST(AeroSpeedButtonGroup, SettingDownReleasesTheOthers)
{
    Group group(false);
    // No mouse is involved: releasing the others belongs to going down itself and not to the click
    // handling.
    group.buttons[0]->setDown(true);
    group.buttons[2]->setDown(true);
    EXPECT_EQ(group.downs(), (std::vector<bool>{false, false, true}));
}

// ---- double clicks ----

// What a double click delivers: press, release, the double-click press, release.
using test::doubleClick;

// The button is in group 0 and so is up again after the first click. The second press then counts
// as an ordinary one and its release as a second click.
TEST(AeroSpeedButton, DoubleClickOnAPlainButtonIsTwoClicks)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.show();
    QSignalSpy clicked(&scene.button, &TAeroSpeedButton::clicked);
    QSignalSpy doubled(&scene.button, &TAeroSpeedButton::doubleClicked);
    doubleClick(scene.button, QPoint(8, 27));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(doubled.count(), 0);
}

TEST(AeroSpeedButton, DoubleClickOnADownButtonIsReported)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.button.setGroupIndex(1);
    scene.button.setAllowAllUp(true);
    scene.show();
    QSignalSpy clicked(&scene.button, &TAeroSpeedButton::clicked);
    QSignalSpy doubled(&scene.button, &TAeroSpeedButton::doubleClicked);
    doubleClick(scene.button, QPoint(8, 27));
    // The first click puts it down, the second press is the double click.
    EXPECT_EQ(doubled.count(), 1);
    // The double click does not replace a click: both releases are reported, and the second one
    // also lets the button up, which AllowAllUp permits.
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_FALSE(scene.button.isDown());
}

// ---- keyboard ----

TEST(AeroSpeedButton, AmpersandMakesTheAccelerator)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.button.resize(60, 24);
    scene.button.setCaption("&Go");
    scene.show();
    QSignalSpy clicked(&scene.button, &TAeroSpeedButton::clicked);
    // The key goes to the window and not to the button, so the click can only come through the
    // accelerator taken from the caption.
    QTest::keyClick(&scene.host, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);

    // A disabled button and then a hidden one must ignore the key; the count therefore stays at 1
    // through both.
    scene.button.setEnabled(false);
    QTest::keyClick(&scene.host, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);
    scene.button.setEnabled(true);
    scene.button.hide();
    QTest::keyClick(&scene.host, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);
    // Visible and enabled again before the caption changes, so that a silent Alt+G can only mean
    // that the old accelerator is gone. Alt+S then brings the count to 2.
    scene.button.show();
    scene.button.setCaption("&Stop");
    QTest::keyClick(&scene.host, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(&scene.host, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 2);
}

// A style under which the window hides keyboard cues.
class HiddenCuesStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Only this hint is answered here; everything else goes to the base style, so that two
        // renderings differ by nothing but the underline.
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(AeroSpeedButton, NoUnderlineWhileTheWindowHidesKeyboardCues)
{
    for (const auto& environment :
         {FixedGlassEnvironment::classic(), FixedGlassEnvironment::themed()}) {
        Scene scene(environment);
        scene.button.resize(60, 24);
        // Sets the text and renders in one go, so that the images compared below come from the
        // same button at the same size.
        const auto caption = [&](const QString& text) {
            scene.button.setCaption(text);
            return renderIn(scene.host, scene.button);
        };
        const QImage plain = caption("Go");
        // With cues shown the two captions differ only by the underline. This also guards the
        // comparison further down: if the underline were never drawn, that one would pass for
        // nothing.
        EXPECT_NE(caption("&Go"), plain);
        EXPECT_EQ(TAeroSpeedButton::HidePrefixFlag(&scene.button), TextFlags());
        HiddenCuesStyle style;
        // Set on the host alone. Qt does not hand a widget's style down to its children, so the
        // flag asked for with the button must be taken from the host's style.
        scene.host.setStyle(&style);
        EXPECT_EQ(TAeroSpeedButton::HidePrefixFlag(&scene.button), TextFlags(TextFlag::HidePrefix));
        const QImage hidden = caption("&Go");
        // The reference is rendered again under the hiding style instead of reusing plain, so that
        // both images come from the same style. Equal images mean that neither underline nor
        // ampersand is drawn.
        scene.button.setCaption("Go");
        EXPECT_EQ(hidden, renderIn(scene.host, scene.button));
        // setStyle() does not take ownership, and the local style is destroyed before the scene.
        // The host must let go of it first or it would keep a dangling pointer.
        scene.host.setStyle(nullptr);
    }
}

// ---- hover ----

TEST(AeroSpeedButtonClassic, FlatEdgeShowsOnlyWhileTheMouseIsOver)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.show();
    const QRgb light = scene.button.palette().color(QPalette::Light).rgb();
    const QRgb dark = scene.button.palette().color(QPalette::Dark).rgb();
    const QRgb window = scene.windowColour();
    // If the two colours were equal, the edge checks below could not tell a drawn edge from bare
    // background.
    ASSERT_NE(light, window);

    EXPECT_FALSE(scene.button.mouseInControl());
    QImage image = renderIn(scene.host, scene.button);
    EXPECT_EQ(image.pixel(0, 0), window);
    EXPECT_EQ(image.pixel(16, 53), window);

    QTest::mouseMove(&scene.button, QPoint(8, 27));
    EXPECT_TRUE(scene.button.mouseInControl());
    image = renderIn(scene.host, scene.button);
    // A raised edge: light along the top and dark along the bottom, checked at a corner and at
    // mid-width of both sides.
    EXPECT_EQ(image.pixel(0, 0), light);
    EXPECT_EQ(image.pixel(8, 0), light);
    EXPECT_EQ(image.pixel(16, 53), dark);
    EXPECT_EQ(image.pixel(8, 53), dark);

    // Leaving must remove the edge again, so the hover state has to be reset as well as set.
    QTest::mouseMove(&scene.host, QPoint(200, 130));
    EXPECT_FALSE(scene.button.mouseInControl());
    image = renderIn(scene.host, scene.button);
    EXPECT_EQ(image.pixel(0, 0), window);
}

TEST(AeroSpeedButtonClassic, ExclusiveShowsACheckerboardAndSunkenEdge)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.button.setGroupIndex(1);
    scene.button.setDown(true);
    scene.show();
    const QImage image = renderIn(scene.host, scene.button);
    const QRgb light = scene.button.palette().color(QPalette::Light).rgb();
    const QRgb face = scene.button.palette().color(QPalette::Button).rgb();
    // The sunken edge is the raised one turned round: dark where hovering shows light.
    EXPECT_EQ(image.pixel(0, 0), scene.button.palette().color(QPalette::Dark).rgb());
    // Inside the edge, where the glyph does not reach: light and face by turns.
    const QRgb a = image.pixel(1, 1);
    const QRgb b = image.pixel(2, 1);
    // Either colour may come first, so that the test does not depend on where the pattern starts.
    EXPECT_TRUE((a == light && b == face) || (a == face && b == light));
    // The diagonal neighbour must match the first pixel. Together with the differing pixel beside
    // it this tells a checkerboard from vertical stripes.
    EXPECT_EQ(image.pixel(2, 2), a);
    // The press offset moves only a caption: the glyph's first stripe stays at x 2.
    EXPECT_EQ(image.pixel(2, 2 + 24), qRgb(0, 0, 0));
}

TEST(AeroSpeedButtonClassic, NotFlatDrawsAPushButtonFrame)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.button.setFlat(false);
    scene.show();
    const QImage image = renderIn(scene.host, scene.button);
    // The pointer is off the button after show(), so this frame is there at rest, unlike the flat
    // edge, which needs hovering.
    EXPECT_NE(image.pixel(0, 0), scene.windowColour());
    EXPECT_NE(image.pixel(16, 53), scene.windowColour());
}

TEST(AeroSpeedButtonThemed, FlatFaceOnlyOnHover)
{
    Scene scene(FixedGlassEnvironment::themed());
    scene.show();
    const QImage rest = renderIn(scene.host, scene.button);
    EXPECT_EQ(rest.pixel(0, 0), scene.windowColour());
    EXPECT_EQ(rest.pixel(1, 27), scene.windowColour());
    QTest::mouseMove(&scene.button, QPoint(8, 27));
    const QImage hot = renderIn(scene.host, scene.button);
    // Asks for a difference only, not for given colours, so the test makes no assumption about how
    // the themed face looks.
    EXPECT_NE(hot, rest);
    // The glyph stays where it was: the content rectangle is inset by 2.
    EXPECT_EQ(hot.pixel(2, 2 + 24), qRgb(0, 0, 0));
    EXPECT_EQ(rest.pixel(2, 2 + 24), qRgb(0, 0, 0));
}

// ---- the three ways ----

struct WayCase
{
    const char* name;
    bool themes;
    bool composition;
    // Passed to the host and not to the environment: this condition belongs to the window, the two
    // above to the system.
    bool translucent;
    bool onGlass;
};

void PrintTo(const WayCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawingWay : public ::testing::TestWithParam<WayCase>
{
};

TEST_P(DrawingWay, GlassNeedsThemesCompositionAndATranslucentWindow)
{
    const WayCase& c = GetParam();
    Host host(c.translucent);
    TAeroSpeedButton button(&host,
                            std::make_shared<FixedGlassEnvironment>(c.themes, c.composition));
    // The window is never shown: the way of drawing can be asked for before anything is painted.
    EXPECT_EQ(button.onGlass(), c.onGlass);
}

// The three cases after the first each take away exactly one of the conditions, which proves that
// every one of them is needed and not just some combination.
INSTANTIATE_TEST_SUITE_P(AeroSpeedButton, DrawingWay,
                         ::testing::Values(WayCase{"glass", true, true, true, true},
                                           WayCase{"opaqueWindow", true, true, false, false},
                                           WayCase{"noCompositor", true, false, true, false},
                                           WayCase{"themesOff", false, true, true, false},
                                           WayCase{"classic", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AeroSpeedButton, WithoutAWindowOfItsOwnThereIsNoGlass)
{
    TAeroSpeedButton button(nullptr, FixedGlassEnvironment::glass());
    // Even with a glass environment, translucency set on the parentless button itself does not
    // count.
    button.setAttribute(Qt::WA_TranslucentBackground);
    EXPECT_FALSE(button.onGlass());
}

TEST(AeroSpeedButtonGlass, KeepsTheTintedGlassAndKeysOutTheGlyphsWhite)
{
    Scene scene(FixedGlassEnvironment::glass(), true);
    const QImage under = test::parentUnder(scene.host, scene.button);
    // The check of the background below is only worth something if the window has painted a tint
    // there: a button that cleared its area to transparent would go unnoticed on clear glass.
    ASSERT_TRUE(test::isWindowTint(under.pixel(0, 0))) << "the window's tint, not clear glass";
    const QImage image = renderIn(scene.host, scene.button);
    const QImage glyph = test::arrowGlyph(true);
    for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < 17; ++x) {
            // From button to glyph coordinates: the glyph starts at (2, 2), so button pixel (2,
            // 26) is glyph pixel (0, 24), while (0, 0) becomes (-2, -2), lies outside and must
            // show the window.
            const QPoint g(x - 2, y - 2);
            // The bounds test has to come first, since QImage::pixel() is not valid outside the
            // image. White inside the glyph counts as background, as it is the colour keyed out.
            const bool stripe = glyph.rect().contains(g) && glyph.pixel(g) != qRgb(255, 255, 255);
            if (stripe)
                ASSERT_EQ(image.pixel(x, y), glyph.pixel(g)) << x << "," << y;
            else
                ASSERT_EQ(image.pixel(x, y), under.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(AeroSpeedButtonGlass, ReenabledButtonDrawsItsNormalGlyph)
{
    Scene scene(FixedGlassEnvironment::glass(), true);
    scene.show();
    const QImage normal = renderIn(scene.host, scene.button);
    scene.button.setEnabled(false);
    const QImage disabled = renderIn(scene.host, scene.button);
    // Read after a render with the button disabled, and again after one with it enabled: the state
    // has to follow in both directions, not just the picture.
    EXPECT_EQ(scene.button.state(), bsDisabled);
    EXPECT_NE(disabled, normal);
    scene.button.setEnabled(true);
    const QImage again = renderIn(scene.host, scene.button);
    EXPECT_EQ(again, normal);
    EXPECT_EQ(scene.button.state(), bsUp);
}

TEST(AeroSpeedButtonGlass, ReenabledDownButtonIsExclusiveAgain)
{
    Scene scene(FixedGlassEnvironment::glass(), true);
    scene.button.setGroupIndex(1);
    scene.button.setDown(true);
    scene.button.setEnabled(false);
    // The image is dropped; the call makes the button paint while disabled before its state is
    // read. Being disabled must not lose the down state, which returns as bsExclusive below.
    renderIn(scene.host, scene.button);
    EXPECT_EQ(scene.button.state(), bsDisabled);
    scene.button.setEnabled(true);
    renderIn(scene.host, scene.button);
    EXPECT_EQ(scene.button.state(), bsExclusive);
}

TEST(AeroSpeedButtonGlass, CaptionIsAntiAliasedWhereTheParentPaintsOnScreen)
{
    Scene scene(FixedGlassEnvironment::glass(), true);
    scene.button.setCaption("Go");
    renderIn(scene.host, scene.button);
    EXPECT_FALSE(scene.button.buttonGlyph().useGDIP());
    scene.host.setAttribute(Qt::WA_PaintOnScreen);
    // The second render is needed because the flag is checked as the last painting left it, after
    // the host's attribute has changed.
    renderIn(scene.host, scene.button);
    EXPECT_TRUE(scene.button.buttonGlyph().useGDIP());
}

// ---- repainting ----

TEST(AeroSpeedButton, RepaintsOnFontTextEnableAndColourChanges)
{
    Scene scene(FixedGlassEnvironment::themed());
    scene.show();
    test::PaintCounter paints(&scene.button);
    // Counts the paints caused by one change. Pending events are handled and the counter cleared
    // first, so that paints left over from earlier changes are not charged to this one.
    const auto paintsAfter = [&](const std::function<void()>& change) {
        QCoreApplication::processEvents();
        paints.count = 0;
        change();
        // Qt only schedules a repaint, so events must run before the count is read. Several rounds
        // leave room for events that are posted while others are handled.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return paints.count;
    };
    EXPECT_GE(paintsAfter([&] { scene.button.setCaption("Go"); }), 1);
    // Setting the value already held must not repaint; the spacing of 4 and the flat state further
    // down are the defaults and test the same rule.
    EXPECT_EQ(paintsAfter([&] { scene.button.setCaption("Go"); }), 0);
    EXPECT_GE(paintsAfter([&] {
                  QFont font = scene.button.font();
                  font.setPixelSize(17);
                  scene.button.setFont(font);
              }),
              1);
    EXPECT_GE(paintsAfter([&] { scene.button.setEnabled(false); }), 1);
    EXPECT_GE(paintsAfter([&] { scene.button.setEnabled(true); }), 1);
    // Held in an optional so that both making the colours and putting the old ones back can happen
    // inside a measured change.
    std::optional<test::ScopedButtonColours> colours;
    EXPECT_GE(paintsAfter([&] { colours.emplace(Qt::gray, Qt::white, Qt::darkGray); }), 1);
    EXPECT_GE(paintsAfter([&] { colours.reset(); }), 1);
    EXPECT_EQ(paintsAfter([&] { scene.button.setSpacing(4); }), 0);
    EXPECT_EQ(paintsAfter([&] { scene.button.setFlat(true); }), 0);
    EXPECT_GE(paintsAfter([&] { scene.button.setFlat(false); }), 1);
}

TEST(AeroSpeedButton, SystemColourChangeRemakesTheImages)
{
    Scene scene(FixedGlassEnvironment::themed());
    // Disabled, because this is the picture in which the shadow colour is looked for; the arrow
    // glyph gives it enough area to count.
    scene.button.setEnabled(false);
    scene.show();
    const auto shadowPixels = [&](QRgb shadow) {
        return test::countPixels(renderIn(scene.host, scene.button),
                                 [shadow](QRgb p) { return p == shadow; });
    };
    // Taken before the colours change, and expected to be 0, so that blue pixels found later must
    // come from the new shadow colour. This render also gives the button a chance to make its
    // images with the old colours.
    const int before = shadowPixels(qRgb(0, 0, 255));
    test::ScopedButtonColours colours(QColor(200, 200, 200), QColor(255, 255, 0),
                                      QColor(0, 0, 255));
    QCoreApplication::processEvents(); // the change reaches the widgets as an event
    EXPECT_EQ(before, 0);
    // An image kept from the first render would still hold no blue at all. The bound of 100 asks
    // for a real part of the picture and not a few stray edge pixels.
    EXPECT_GT(shadowPixels(qRgb(0, 0, 255)), 100);
}

// ---- the action ----

TEST(AeroSpeedButton, FollowsItsAction)
{
    Scene scene(FixedGlassEnvironment::classic());
    // Declared after the scene and so destroyed before it, while still set on the button: the
    // button has to outlive its action.
    QAction action("&Open");
    action.setToolTip("Open it");
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    action.setIcon(QIcon(icon));
    QSignalSpy triggered(&action, &QAction::triggered);
    // Removes the arrow that Scene set, so that the 16 x 16 red glyph found below can only come
    // from the action's icon.
    scene.button.setGlyph(QImage());
    scene.button.setAction(&action);
    scene.show();
    EXPECT_EQ(scene.button.caption(), "&Open");
    EXPECT_EQ(scene.button.toolTip(), "Open it");
    EXPECT_EQ(scene.button.glyph().size(), QSize(16, 16));
    EXPECT_EQ(scene.button.glyph().pixel(5, 5), qRgb(255, 0, 0));

    // Changes made to the action after it was set must reach the button too, not just the values
    // it had at that moment.
    action.setEnabled(false);
    EXPECT_FALSE(scene.button.isEnabled());
    action.setEnabled(true);
    action.setText("&Close");
    EXPECT_EQ(scene.button.caption(), "&Close");

    QTest::mouseClick(&scene.button, Qt::LeftButton, {}, QPoint(8, 27));
    EXPECT_EQ(triggered.count(), 1);
}

TEST(AeroSpeedButton, FollowsACheckedActionInAGroupThatMayBeAllUp)
{
    Scene scene(FixedGlassEnvironment::classic());
    scene.button.setGroupIndex(1);
    // Needed for the last check: without it the button would be held down when the action is
    // unchecked.
    scene.button.setAllowAllUp(true);
    QAction action("Toggle");
    action.setCheckable(true);
    scene.button.setAction(&action);
    action.setChecked(true);
    EXPECT_TRUE(scene.button.isDown());
    action.setChecked(false);
    EXPECT_FALSE(scene.button.isDown());
}

// ---- click and action ----

struct ActionCase
{
    const char* name;
    bool listener; // something is connected to clicked()
    bool checkable;
    int groupIndex;
    bool allowAllUp;
    // How many times the button is clicked; the fields below are the totals and the states after
    // the last click.
    int clicks;
    int clickedSignals;
    int triggers;
    bool down;
    bool checked;
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClickAndAction : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P(ClickAndAction, AClickTriggersTheActionOrEmitsTheClickAndDownStaysInStep)
{
    const ActionCase& c = GetParam();
    Scene scene(FixedGlassEnvironment::classic());
    scene.button.setGroupIndex(c.groupIndex);
    scene.button.setAllowAllUp(c.allowAllUp);
    QAction action("Go");
    action.setCheckable(c.checkable);
    scene.button.setAction(&action);
    int clickedSignals = 0;
    // Counted by a connection made on demand and not by a QSignalSpy, because a spy would itself
    // be connected to clicked(). The cases without a listener would then no longer test what a
    // click does on its own.
    if (c.listener)
        QObject::connect(&scene.button, &TAeroSpeedButton::clicked, [&] { ++clickedSignals; });
    QSignalSpy triggered(&action, &QAction::triggered);
    scene.show();
    for (int i = 0; i < c.clicks; ++i)
        QTest::mouseClick(&scene.button, Qt::LeftButton, {}, QPoint(8, 27));
    EXPECT_EQ(clickedSignals, c.clickedSignals);
    EXPECT_EQ(triggered.count(), c.triggers);
    EXPECT_EQ(scene.button.isDown(), c.down);
    EXPECT_EQ(action.isChecked(), c.checked);
    if (c.checkable && c.triggers > 0) {
        // The first argument of triggered() is the checked state, which must already be the final
        // one when the signal is sent.
        EXPECT_EQ(triggered.last().at(0).toBool(), c.checked) << "triggered with the new state";
    }
}

// Two cases go against QAction's plain toggling or the button's state. In
// checkableStaysDownWithoutAllUp two triggers still end checked, because the button is held down.
// In checkableOnAButtonThatCannotBeDown the action becomes checked although a button in group 0
// stays up.
INSTANTIATE_TEST_SUITE_P(
    AeroSpeedButton, ClickAndAction,
    ::testing::Values(
        //          name                 listen check group allUp clicks clicked trig  down   chk
        ActionCase{"plainAction", false, false, 0, false, 1, 0, 1, false, false},
        ActionCase{"listenerInsteadOfAction", true, false, 0, false, 1, 1, 0, false, false},
        ActionCase{"listenerOfAGroupButton", true, true, 1, true, 1, 1, 0, true, true},
        ActionCase{"checkableDown", false, true, 1, true, 1, 0, 1, true, true},
        ActionCase{"checkableUpAgain", false, true, 1, true, 2, 0, 2, false, false},
        ActionCase{"checkableStaysDownWithoutAllUp", false, true, 1, false, 2, 0, 2, true, true},
        ActionCase{"checkableOnAButtonThatCannotBeDown", false, true, 0, false, 1, 0, 1, false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AeroSpeedButton, DownSetByTheProgramOrByTheGroupReachesTheCheckableAction)
{
    Host host(false);
    TAeroSpeedButton a(&host, FixedGlassEnvironment::classic());
    TAeroSpeedButton b(&host, FixedGlassEnvironment::classic());
    a.setGroupIndex(1);
    b.setGroupIndex(1);
    QAction action("A");
    action.setCheckable(true);
    a.setAction(&action);
    a.setDown(true);
    EXPECT_TRUE(action.isChecked());
    // Pressing b releases a, as both share the host and group 1. The release must reach the action
    // of a as well, although a itself was never told to go up.
    b.setDown(true);
    EXPECT_FALSE(a.isDown());
    EXPECT_FALSE(action.isChecked());
}

TEST(AeroSpeedButton, AGlyphFromTheActionsIconKeepsTheCellCount)
{
    for (const int cells : {1, 2, 4}) {
        Host host(false);
        TAeroSpeedButton button(&host, FixedGlassEnvironment::classic());
        // Only the size matters here, so the pixels are left unset: 16, 32 or 64 wide at a height
        // of 16 gives the 1, 2 or 4 cells asserted next.
        button.setGlyph(QImage(16 * cells, 16, QImage::Format_RGB32));
        ASSERT_EQ(button.numGlyphs(), cells);
        QAction action("Go");
        QPixmap icon(32, 16); // two whole cells, were they counted again
        icon.fill(Qt::red);
        action.setIcon(QIcon(icon));
        button.setAction(&action);
        EXPECT_EQ(button.glyph().size(), QSize(32, 16)) << cells;
        // For 1 and 4 cells a recount of the 32 x 16 icon would give 2 and fail here; for 2 cells
        // both ways agree, so that round shows only that the count survives.
        EXPECT_EQ(button.numGlyphs(), cells);
    }
}

} // namespace
} // namespace tindra
