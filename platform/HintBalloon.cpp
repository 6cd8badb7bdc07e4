// SPDX-License-Identifier: GPL-3.0-or-later
#include "HintBalloon.h"

#include "Look.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

namespace tindra {

namespace {
// Shows a small tool-tip window with a tail, sized to its title and optional body, and hides it by
// a timer. setHint only stores the text; popUp measures it, so a new hint needs a popUp to get the
// right size. Fonts, padding and the gap of 4 between the lines must agree in popUp and
// paintEvent, or the text no longer fits.
constexpr int kPadding = 8;
constexpr int kTail = 10; // height of the tail that points at the hinted spot
constexpr int kRadius = 6;
constexpr int kTailX = 18; // where the tail leaves the balloon, from its left edge
} // namespace

THintBalloon::THintBalloon(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(1000);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void THintBalloon::setTranslucent(bool on)
{
    setAttribute(Qt::WA_TranslucentBackground, on);
    // A mask left by an earlier opaque popUp would still cut off the blended edges.
    if (on)
        clearMask();
}

void THintBalloon::setHint(const QString& hint)
{
    // Only the first bar splits: "a|b|c" gives the title "a" and the body "b|c".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    title_ = (bar < 0 ? hint : hint.left(bar)).trimmed();
    body_ = bar < 0 ? QString() : hint.mid(bar + 1).trimmed();
}

void THintBalloon::popUp(const QPoint& globalPos)
{
    const QFontMetrics titleMetrics(Look::captionFont(11, true));
    const QFontMetrics bodyMetrics(Look::captionFont(11));
    const int textWidth =
        std::max(titleMetrics.horizontalAdvance(title_), bodyMetrics.horizontalAdvance(body_));
    int textHeight = titleMetrics.height();
    if (!body_.isEmpty())
        textHeight += 4 + bodyMetrics.height();
    // Text 100 wide and 14 high without a body gives 100 + 16 + 1 = 117 by 14 + 16 + 10 + 1 = 41.
    // This must come before the mask, since shape() is built from rect().
    resize(textWidth + 2 * kPadding + 1, textHeight + 2 * kPadding + kTail + 1);
    if (!translucent())
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
    QPoint topLeft = globalPos - QPoint(kTailX, 0);
    // Near the right edge of the screen the balloon moves left rather than leave it.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect room = screen->availableGeometry();
        // On a screen whose last column is 1919, a balloon 200 wide starts at 1720 at most. The
        // left bound is applied last, so it wins if the balloon is wider than the screen.
        topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - width())));
    }
    move(topLeft);
    show();
    raise();
    update();
    // Starting a running timer restarts it, so a repeated popUp gets the full time again.
    hideTimer_.start();
}

QPainterPath THintBalloon::shape() const
{
    const QRectF box = QRectF(rect()).adjusted(0.5, kTail + 0.5, -0.5, -0.5);
    QPainterPath tail;
    tail.moveTo(kTailX + 0.5, 0.5);
    // Reaches 1 into the box so that the two shapes overlap and unite into a single outline.
    tail.lineTo(kTailX + 0.5, box.top() + 1);
    tail.lineTo(kTailX + 12.5, box.top() + 1);
    tail.closeSubpath();
    return Look::roundedRect(box, kRadius).united(tail);
}

void THintBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, kTail + 0.5, -0.5, -0.5);
    if (!translucent())
        p.fillRect(rect(), QColor(118, 118, 118)); // what the mask's edge lets show
    p.setPen(QPen(QColor(118, 118, 118), 1));
    p.setBrush(Look::vertical(box, Qt::white, QColor(228, 229, 240)));
    p.drawPath(shape());

    QRectF text = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    p.setPen(QColor(87, 87, 87));
    p.setFont(Look::captionFont(11, true));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, title_);
    if (!body_.isEmpty()) {
        text.setTop(text.top() + QFontMetrics(p.font()).height() + 4);
        p.setFont(Look::captionFont(11));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop, body_);
    }
}

} // namespace tindra
