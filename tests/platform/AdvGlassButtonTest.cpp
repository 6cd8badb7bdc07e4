// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvGlassButton.h"

#include "AlarmControls.h"
#include "Artefacts.h"
#include "Fixture.h"
#include "Look.h"

#include <QPainterPath>
#include <QSignalSpy>

namespace {

using tindra::AlarmControls;
using tindra::TAdvGlassButton;
using tindra::TBackGroundSymbol;
using tindra::TButtonDirection;
using tindra::TGlassButtonShape;
namespace L = tindra::AlarmLayout;

// Tests the glass button's clicks, focus, hover glow, symbols and outline. The fixture's tests act
// on one shown button with a click spy, while the later ones build buttons on a host that is never
// shown and look at their pixels or intersect their outlines at the places the alarm window gives
// them. Many looks are also saved as artefacts, and there the checks compare one state with
// another rather than with a stored picture.
class GlassButtonTest : public WidgetFixture
{
protected:
    TAdvGlassButton* button = show(new TAdvGlassButton, QRect(20, 20, 75, 26));
    QSignalSpy clicks{button, &QAbstractButton::clicked};

    void SetUp() override
    {
        button->setText(QStringLiteral("OK"));
        button->setButtonShape(TGlassButtonShape::btsCurvedRectangle);
    }
};

TEST_F(GlassButtonTest, CheckStyleStaysPressedUntilTheNextClick)
{
    const QPoint middle = button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(button->isChecked()); // a plain button springs back
    button->setCheckStyle(true);
    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(button->isChecked());
    const QImage pressed = button->grab().toImage();
    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(button->isChecked());
    // The released look is compared with the pressed one taken while the button was checked, so
    // the state has to be visible and not just stored.
    EXPECT_GT(DifferingPixels(button->grab().toImage(), pressed), 50);
    // Checking, unchecking and the plain click before them count as one click each.
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(GlassButtonTest, KeyboardClicksTheFocusedButton)
{
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(button, Qt::Key_Return);
    // Space is checked at once, but the click from Return is waited for, as it may come after the
    // key call has returned.
    EXPECT_TRUE(QTest::qWaitFor([this] { return clicks.count() == 2; }));
    other->setFocus();
    // The same key sent to the other widget must leave the count at two.
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(GlassButtonTest, ClickTakesTheFocus)
{
    other->setFocus();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(GlassButtonTest, DisabledButtonIgnoresTheUser)
{
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(GlassButtonTest, ReportsThePointerComingAndGoingAndGlowsMeanwhile)
{
    QSignalSpy entered(button, &TAdvGlassButton::pointerEntered);
    QSignalSpy left(button, &TAdvGlassButton::pointerLeft);
    // The pointer is parked on the host first, so that the resting picture has no glow in it.
    QTest::mouseMove(&host, QPoint(2, 2));
    const QImage resting = button->grab().toImage();
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return entered.count() == 1; }));
    const QImage lit = button->grab().toImage();
    EXPECT_GT(DifferingPixels(lit, resting), 100);
    Artefacts::shoot(button, QStringLiteral("button-ok-hover"));
    QTest::mouseMove(&host, QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.count() == 1; }));
    EXPECT_EQ(entered.count(), 1);
    // No pixel may differ once the pointer has gone: the glow has to vanish completely, not just
    // fade to something close.
    EXPECT_EQ(DifferingPixels(button->grab().toImage(), resting), 0);
}

TEST_F(GlassButtonTest, ShineColourIsSettable)
{
    EXPECT_EQ(button->shineColor(), QColor(210, 230, 255));
    const QPoint top(button->width() / 2, 3);
    const QColor resting = button->grab().toImage().pixelColor(top);
    // The default shine has 255 - 210 = 45 more blue than red. More than 20 of that must survive
    // in the drawn pixel near the top edge, which leaves room for blending.
    EXPECT_GT(resting.blue(), resting.red() + 20);
    button->setShineColor(Qt::white);
    const QColor white = button->grab().toImage().pixelColor(top);
    EXPECT_GT(white.red(), 230);
    EXPECT_GT(white.green(), 230);
}

// Pixels of the window-text colour at spots relative to the centre, in eighths of the side.
bool inkAt(TAdvGlassButton* b, double dx, double dy)
{
    const QImage image = b->grab().toImage();
    // The shorter side sets the unit, so the spots stay inside a button that is not square. With a
    // side of 80 an eighth is 10 pixels, and (-1, -1) is read at (30, 30), up and left of the
    // centre at (40, 40).
    const double side = std::min(b->width(), b->height());
    const QColor c = image.pixelColor(int(b->width() / 2.0 + dx * side / 8),
                                      int(b->height() / 2.0 + dy * side / 8));
    // The limits are loose so that red still counts when it is slightly blended with what lies
    // under it.
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

TEST(GlassButtonSymbol, PlayAndStopInTheWindowTextColour)
{
    QWidget host;
    auto* b = AlarmControls::CircleButton(&host, L::PlayStopRadius);
    b->resize(L::PlayStop.size());
    QPalette pal = b->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    b->setPalette(pal);

    // Without a symbol the centre is not red, so the hits that follow come from the symbol and not
    // from the button's own face.
    EXPECT_FALSE(inkAt(b, 0, 0));
    b->setBackGroundSymbol(TBackGroundSymbol::bsPlay);
    EXPECT_TRUE(inkAt(b, 0, 0));
    EXPECT_TRUE(inkAt(b, -1, -1));
    // The spot up and right of the centre tells the two symbols apart: it lies outside the
    // triangle but inside the square.
    EXPECT_FALSE(inkAt(b, 1, -1)); // the triangle narrows to its tip
    b->setBackGroundSymbol(TBackGroundSymbol::bsStop);
    EXPECT_TRUE(inkAt(b, 0, 0));
    EXPECT_TRUE(inkAt(b, 1, -1)); // the square fills its corners
    EXPECT_EQ(b->BackGroundSymbol(), TBackGroundSymbol::bsStop);
}

// The outline of a button placed where the window places it.
QPainterPath placed(TAdvGlassButton* b, const QRect& geometry)
{
    // The outline is inset by half a pixel on each side: a 75 by 26 button gives a path from (0.5,
    // 0.5) to (74.5, 25.5). Moving it by the top-left corner puts all outlines into the window's
    // coordinates, without which they could not be intersected. The button itself is not resized.
    return b->shapePath(QRectF(0.5, 0.5, geometry.width() - 1, geometry.height() - 1))
        .translated(geometry.topLeft());
}

TEST(GlassButtonShape, CurvedEndsClearTheRoundButtonsBesideThem)
{
    QWidget host;
    auto curved = [&host](TButtonDirection direction) {
        auto* b = new TAdvGlassButton(&host);
        b->setButtonShape(TGlassButtonShape::btsCurvedRectangle);
        b->setButtonDirection(direction);
        return b;
    };
    auto circle = [&host](int radius, const QRect& geometry) {
        return placed(AlarmControls::CircleButton(&host, radius), geometry);
    };
    const QPainterPath playStop = circle(L::PlayStopRadius, L::PlayStop);
    const QPainterPath stop = circle(L::SmallRadius, L::Stop);
    const QPainterPath cancel = placed(curved(TButtonDirection::bdLeft), L::Cancel);
    const QPainterPath ok = placed(curved(TButtonDirection::bdRight), L::Ok);
    const QPainterPath sound = placed(curved(TButtonDirection::bdRight), L::Sound);
    auto overlap = [](const QPainterPath& a, const QPainterPath& b) {
        // This is the area of the box around the intersection, which is never smaller than the
        // intersection itself, so a result below 1.0 also bounds the real overlap. Outlines that
        // do not meet give an empty box and 0.
        const QRectF r = a.intersected(b).boundingRect();
        return r.width() * r.height();
    };
    EXPECT_LT(overlap(cancel, playStop), 1.0);
    EXPECT_LT(overlap(ok, playStop), 1.0);
    EXPECT_LT(overlap(sound, stop), 1.0);
    // Without the bite, the OK button would cover part of the round one.
    auto* plain = new TAdvGlassButton(&host);
    // A button with neither shape nor direction set has to overlap here, which shows that the
    // measure can fail and that the checks above are not met by distance alone.
    EXPECT_GT(overlap(placed(plain, L::Ok), playStop), 1.0);
}

TEST(GlassButtonLook, EveryKindAtTheWindowsSizes)
{
    QWidget host;
    auto* ok = AlarmControls::CurvedButton(&host, QStringLiteral("OK"), TButtonDirection::bdRight);
    ok->resize(L::Ok.size());
    Artefacts::shoot(ok, QStringLiteral("button-ok"));
    const QImage resting = ok->grab().toImage();
    // setDown gives the pressed look without a click, so the picture can be taken while the button
    // is held.
    ok->setDown(true);
    Artefacts::shoot(ok, QStringLiteral("button-ok-down"));
    EXPECT_GT(DifferingPixels(ok->grab().toImage(), resting), 50);

    auto* cancel =
        AlarmControls::CurvedButton(&host, QStringLiteral("Cancel"), TButtonDirection::bdLeft);
    cancel->resize(L::Cancel.size());
    Artefacts::shoot(cancel, QStringLiteral("button-cancel"));
    cancel->setEnabled(false);
    Artefacts::shoot(cancel, QStringLiteral("button-cancel-disabled"));

    for (TBackGroundSymbol symbol : {TBackGroundSymbol::bsPlay, TBackGroundSymbol::bsStop}) {
        const QString name =
            symbol == TBackGroundSymbol::bsPlay ? QStringLiteral("play") : QStringLiteral("stop");
        for (int side : {L::PlayStop.width(), L::Play.width()}) {
            // The radius follows from the side, as each of the two sizes has its own. With two
            // symbols this makes four pictures, and the side in the file name keeps them apart.
            auto* circle = AlarmControls::CircleButton(
                &host, side == L::PlayStop.width() ? L::PlayStopRadius : L::SmallRadius);
            circle->resize(side, side);
            circle->setBackGroundSymbol(symbol);
            Artefacts::shoot(circle, QStringLiteral("button-circle%1-").arg(side) + name);
        }
    }

    auto* message = AlarmControls::MessageButton(&host);
    message->resize(L::Message.size());
    Artefacts::shoot(message, QStringLiteral("button-message"));
    message->setShineColor(Qt::white);
    Artefacts::shoot(message, QStringLiteral("button-message-white-shine"));

    auto* sound = AlarmControls::SoundButton(&host);
    sound->resize(L::Sound.size());
    Artefacts::shoot(sound, QStringLiteral("button-sound"));
    // No check style is set here, so staying checked after one click shows that SoundButton has
    // already set it.
    QTest::mouseClick(sound, Qt::LeftButton, {}, sound->rect().center());
    EXPECT_TRUE(sound->isChecked());
    Artefacts::shoot(sound, QStringLiteral("button-sound-checked"));
}

} // namespace
