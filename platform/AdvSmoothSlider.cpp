// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvSmoothSlider.h"

#include "Accessibility.h"
#include "Look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tindra {

namespace {
// Draws and runs a two-state switch whose knob slides along a track. state_ is the logical setting
// and changes at once, while position_ is where the knob is drawn, from 0 to 1, and catches up
// through slideTick on a 15 ms timer. Mouse and keys end in changeByUser, which starts the slide
// and emits the signal; setState puts the knob straight at its end without it. A drag writes
// position_ itself, so it stops the timer first, and the release hands the knob back to the timer.
constexpr double kRadius = 4;
// Top colour of the on side's gradient; both sides end in the same light blue.
const QColor kOnTop(247, 255, 255);
} // namespace

TAdvSmoothSlider::TAdvSmoothSlider(QWidget* parent) : QWidget(parent)
{
    InstallPlatformAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    slideTimer_.setInterval(15);
    connect(&slideTimer_, &QTimer::timeout, this, &TAdvSmoothSlider::slideTick);
}

// Screen readers still hear of a change made here, through announceState, but stateChangedByUser
// is not emitted, so a handler may call this without setting itself off again.
void TAdvSmoothSlider::setState(TAdvSmoothSliderState state)
{
    slideTimer_.stop();
    dragging_ = false;
    const bool changed = state != state_;
    state_ = state;
    position_ = state == TAdvSmoothSliderState::ssOn ? 1 : 0;
    update();
    if (changed)
        announceState();
}

void TAdvSmoothSlider::toggleByUser()
{
    changeByUser(state_ == TAdvSmoothSliderState::ssOn ? TAdvSmoothSliderState::ssOff
                                                       : TAdvSmoothSliderState::ssOn);
}

// Call this after state_ has been assigned: the side that takes the focus is worked out from it.
void TAdvSmoothSlider::announceState()
{
    QAccessible::State checked;
    // The bit is set for off as well as for on, so it tells which state changed and not its new
    // value.
    checked.checked = true;
    NotifyAccessibleState(this, checked);
    NotifyAccessibleName(this);
    // The side now in effect takes the focus, which a screen reader speaks.
    NotifyAccessibleFocus(this, state_ == TAdvSmoothSliderState::ssOn ? 1 : 0);
}

void TAdvSmoothSlider::setCaptionOn(const QString& caption)
{
    if (caption == captionOn_)
        return;
    captionOn_ = caption;
    update();
}

void TAdvSmoothSlider::setCaptionOff(const QString& caption)
{
    if (caption == captionOff_)
        return;
    captionOff_ = caption;
    update();
}

QColor TAdvSmoothSlider::offCaptionColor() const
{
    // The fallback is looked up on each call, so an unset colour follows later palette changes.
    return offCaptionColor_.isValid() ? offCaptionColor_ : palette().color(QPalette::WindowText);
}

void TAdvSmoothSlider::setOffCaptionColor(const QColor& color)
{
    if (color == offCaptionColor_)
        return;
    offCaptionColor_ = color;
    update();
}

void TAdvSmoothSlider::setKnobWidth(int width)
{
    // Zero and negative widths are ignored. position_ is a fraction of the travel, so it stays
    // valid when the width changes.
    if (width == knobWidth_ || width <= 0)
        return;
    knobWidth_ = width;
    update();
}

double TAdvSmoothSlider::travel() const
{
    // A widget 80 wide with a knob of 26 leaves 54 pixels to travel. One narrower than its knob
    // gives 0, which a division must check for.
    return std::max(0, width() - knobWidth_);
}

QRectF TAdvSmoothSlider::knobRect() const
{
    return QRectF(position_ * travel(), 0, knobWidth_, height());
}

void TAdvSmoothSlider::changeByUser(TAdvSmoothSliderState state)
{
    const bool changed = state != state_;
    state_ = state;
    // The timer starts even when the state stays the same, because a knob dragged a little and let
    // go still has to slide back to its end.
    slideTimer_.start();
    if (changed) {
        announceState();
        emit stateChangedByUser(state);
    }
}

void TAdvSmoothSlider::slideTick()
{
    const double target = state_ == TAdvSmoothSliderState::ssOn ? 1 : 0;
    const double d = target - position_;
    // Closer than a fiftieth of the way, the knob snaps to the exact end, which lets the timer
    // stop.
    if (std::abs(d) < 0.02) {
        position_ = target;
        slideTimer_.stop();
    } else {
        // Eases in, but never slower than a twentieth of the way per tick nor past the end.
        position_ += std::copysign(std::min(std::abs(d), std::max(0.05, std::abs(d) * 0.35)), d);
    }
    update();
}

void TAdvSmoothSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressX_ = event->position().x();
    // The press may catch the knob in mid-slide, so a drag starts from where it is drawn and not
    // from an end.
    pressPosition_ = position_;
}

void TAdvSmoothSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const double dx = event->position().x() - pressX_;
    // The threshold only decides when a drag begins; after that even the smallest move counts,
    // also back near the press point.
    if (!dragging_ && std::abs(dx) < QApplication::startDragDistance())
        return;
    dragging_ = true;
    slideTimer_.stop();
    // Measured from the press and not from the last move, so overshoot past an end does not build
    // up. With 54 pixels of travel, 27 to the right from off gives 0.5, which a release turns into
    // on.
    position_ = std::clamp(pressPosition_ + (travel() > 0 ? dx / travel() : 0), 0.0, 1.0);
    update();
}

void TAdvSmoothSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // The flag is cleared as it is read, so the next press starts as a plain click. Without a
    // drag, a release outside the widget changes nothing.
    if (std::exchange(dragging_, false)) {
        // A drag lands on the end the knob is nearer to.
        changeByUser(position_ >= 0.5 ? TAdvSmoothSliderState::ssOn : TAdvSmoothSliderState::ssOff);
    } else if (rect().contains(event->position().toPoint())) {
        changeByUser(state_ == TAdvSmoothSliderState::ssOn ? TAdvSmoothSliderState::ssOff
                                                           : TAdvSmoothSliderState::ssOn);
    }
}

void TAdvSmoothSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Return is the window's: it presses OK.
    case Qt::Key_Space:
        changeByUser(state_ == TAdvSmoothSliderState::ssOn ? TAdvSmoothSliderState::ssOff
                                                           : TAdvSmoothSliderState::ssOn);
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        // These keys name an end instead of toggling, so pressing one again at that end emits
        // nothing.
        changeByUser(TAdvSmoothSliderState::ssOn);
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        changeByUser(TAdvSmoothSliderState::ssOff);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TAdvSmoothSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!isEnabled())
        p.setOpacity(0.7);
    // Half a pixel inwards puts the one-pixel pen on whole pixels and keeps the line inside the
    // widget.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath outline = Look::roundedRect(track, kRadius);
    const QRectF knob = knobRect().adjusted(0.5, 0.5, -0.5, -0.5);

    // The two sides slide with the knob: the on side left of it, the off side right of it.
    const QRectF onSide(knob.left() - travel(), track.top(), travel(), track.height());
    // Both sides are a full travel wide, so a caption keeps its place relative to the knob, and
    // the clip cuts off what has slid out of the track.
    const QRectF offSide(knob.right(), track.top(), travel(), track.height());
    p.save();
    p.setClipPath(outline);
    // Each fill reaches one corner radius under the knob, so that no gap shows behind its rounded
    // corners.
    p.fillRect(onSide.adjusted(0, 0, kRadius, 0), Look::vertical(track, kOnTop, Look::lightBlue));
    p.fillRect(offSide.adjusted(-kRadius, 0, 0, 0),
               Look::vertical(track, Look::paleBlue, Look::lightBlue));
    p.setFont(Look::captionFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(onSide, Qt::AlignCenter, captionOn_);
    p.setPen(offCaptionColor());
    p.drawText(offSide, Qt::AlignCenter, captionOff_);
    p.restore();

    p.setPen(QPen(Look::edgeBlue, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);

    p.setBrush(Look::vertical(knob, Look::paleBlue, Look::knobBlue));
    p.drawRoundedRect(knob, kRadius, kRadius);
    // A soft highlight along the knob's top edge gives it some relief.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(knob.left() + kRadius, knob.top() + 1),
               QPointF(knob.right() - kRadius, knob.top() + 1));
    // Grip lines in the middle of the knob.
    p.setPen(QPen(QColor(116, 152, 204, 170), 1));
    const double cx = knob.center().x();
    // The lines shorten on a low knob: 20 pixels of height give 5 above and 5 below the middle.
    const double grip = std::min(6.0, knob.height() / 4);
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(cx + i * 3, knob.center().y() - grip),
                   QPointF(cx + i * 3, knob.center().y() + grip));
    if (hasFocus())
        Look::drawFocusMark(p, Look::roundedRect(knob.adjusted(2, 2, -2, -2), kRadius - 1));
}

} // namespace tindra
