// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdvGlassButton.h"

#include "Accessibility.h"
#include "Look.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tindra {

// Paints a glass-look button and answers the pointer and the keyboard on top of QAbstractButton,
// which keeps the down, checked and click state. The setters store a value and ask for a repaint,
// and paintEvent reads the stored values back, working in layers: rim, body, glow, shine, border,
// symbol, caption, focus mark. shapePath gives the outline for the painting, the hit test and the
// focus ring alike, so the clickable area follows the drawn form. The caption is the costly layer
// and is kept as a pixmap between paints, under a key made of what it depends on.
TAdvGlassButton::TAdvGlassButton(QWidget* parent)
    : QAbstractButton(parent), backColor_(Look::skyBlue), foreColor_(Qt::white),
      glowColor_(Look::glassGlow), shineColor_(Look::shineAtRest), innerBorderColor_(Look::skyBlue),
      outerBorderColor_(Qt::white)
{
    InstallPlatformAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(Look::captionFont());
}

void TAdvGlassButton::setButtonShape(TGlassButtonShape shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    update();
}

void TAdvGlassButton::setButtonDirection(TButtonDirection direction)
{
    if (direction == direction_)
        return;
    direction_ = direction;
    update();
}

void TAdvGlassButton::setCornerRadius(int radius)
{
    // A negative radius is ignored and the old one stays. The upper limit depends on the button's
    // size, so shapePath applies it.
    if (radius == cornerRadius_ || radius < 0)
        return;
    cornerRadius_ = radius;
    update();
}

void TAdvGlassButton::setBackGroundSymbol(TBackGroundSymbol symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    update();
    // A button without a caption is named after its symbol.
    NotifyAccessibleName(this);
}

void TAdvGlassButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void TAdvGlassButton::setColor(QColor& field, const QColor& color)
{
    // The field is a reference to one of the colour members, so the comparison and the assignment
    // work on the member itself.
    if (field == color)
        return;
    field = color;
    update();
}

void TAdvGlassButton::setBackColor(const QColor& color)
{
    setColor(backColor_, color);
}

void TAdvGlassButton::setForeColor(const QColor& color)
{
    setColor(foreColor_, color);
}

void TAdvGlassButton::setGlowColor(const QColor& color)
{
    setColor(glowColor_, color);
}

void TAdvGlassButton::setShineColor(const QColor& color)
{
    setColor(shineColor_, color);
}

void TAdvGlassButton::setInnerBorderColor(const QColor& color)
{
    setColor(innerBorderColor_, color);
}

void TAdvGlassButton::setOuterBorderColor(const QColor& color)
{
    setColor(outerBorderColor_, color);
}

QPainterPath TAdvGlassButton::shapePath(const QRectF& r) const
{
    if (shape_ == TGlassButtonShape::btsRectangle) {
        // Capped at half the shorter side: on a button 100 by 22 a radius of 4 stays 4, while 20
        // becomes 11.
        const qreal radius = std::min<qreal>(cornerRadius_, std::min(r.width(), r.height()) / 2);
        return Look::roundedRect(r, radius);
    }
    // Round end on the side the button points to; a shallow bite out of the other end,
    // where the round play/stop button sits against it.
    const qreal h = r.height();
    // Worked for a rectangle of 100 by 22 at the origin, pointing right: the outline starts with
    // both ends rounded by 11, the left half is squared off again, and a circle of radius 12.5
    // around x = -9 is cut out of the left edge.
    const bool right = direction_ == TButtonDirection::bdRight;
    QPainterPath path = Look::roundedRect(r, h / 2);
    const QRectF flatHalf = right ? QRectF(r.left(), r.top(), r.width() / 2, h)
                                  : QRectF(r.center().x(), r.top(), r.width() / 2, h);
    // The union fills the corners of this half out to a radius of 3; the other half keeps its full
    // round end.
    path = path.united(Look::roundedRect(flatHalf, 3));
    const qreal biteRadius = h / 2 + 1.5;
    // Whatever the height, the bite goes 3.5 deep at the middle: the centre lies h / 2 - 2 outside
    // the edge and the radius is h / 2 + 1.5.
    const qreal biteX = right ? r.left() - h / 2 + 2 : r.right() + h / 2 - 2;
    QPainterPath bite;
    bite.addEllipse(QPointF(biteX, r.center().y()), biteRadius, biteRadius);
    return path.subtracted(bite);
}

QSize TAdvGlassButton::sizeHint() const
{
    // The 20 matches paintCaption: 16 for the picture and 4 for the gap. A caption 60 wide with a
    // picture asks for 60 + 20 + 24 = 104.
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return QSize(textWidth + (picture_.isNull() ? 0 : 20) + 24, 22);
}

bool TAdvGlassButton::hitButton(const QPoint& pos) const
{
    // A point names a pixel by its top left corner, so half a pixel is added to test its middle.
    // Presses in the cut-off corners or in the bite do not count as on the button.
    return shapePath(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void TAdvGlassButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
    emit pointerEntered();
}

void TAdvGlassButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
    emit pointerLeft();
}

// Only the first press of a held Return clicks; its repeats go to the base class like other keys.
void TAdvGlassButton::keyPressEvent(QKeyEvent* event)
{
    // Return clicks the focused button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        animateClick();
    else
        QAbstractButton::keyPressEvent(event);
}

void TAdvGlassButton::focusInEvent(QFocusEvent* event)
{
    // A click shows where it went by itself; focus given any other way (keys,
    // the program) is marked so the user can see what Space will press.
    keyboardFocus_ = event->reason() != Qt::MouseFocusReason;
    QAbstractButton::focusInEvent(event);
}

void TAdvGlassButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!isEnabled())
        p.setOpacity(0.55);

    // A checked button looks the same as one held down. It also keeps its glow when disabled,
    // whereas hovering lights only an enabled button.
    const bool pressed = isDown() || isChecked();
    const bool lit = pressed || (underMouse() && isEnabled());
    // The two outlines are one pixel apart, which leaves a rim of the outer border colour around
    // the body. The half pixels centre the one-pixel border pen on a row of pixels, so that
    // straight edges stay crisp.
    const QRectF outerRect = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF body = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QPainterPath outer = shapePath(outerRect);
    const QPainterPath inner = shapePath(body);

    p.fillPath(outer, outerBorderColor_);
    // The body deepens a little towards the bottom, under the glass.
    const QColor back = pressed ? backColor_.darker(118) : backColor_;
    p.fillPath(inner, Look::vertical(body, back, back.darker(112)));

    // Glow and shine are filled as plain rectangles, and the clip trims them to the outline. It is
    // lifted again before the border is drawn, because half the width of that pen lies outside the
    // path.
    p.save();
    p.setClipPath(inner);
    if (lit) {
        // The glow rises from the bottom edge, stretched to the button's shape.
        QRadialGradient glow(QPointF(0.5, 1.05), 0.85);
        // Coordinates are now fractions of the filled rectangle. The centre at 1.05 lies just
        // under the bottom edge, and with a radius of 0.85 the glow has faded out at 0.2 of the
        // height from the top.
        glow.setCoordinateMode(QGradient::ObjectBoundingMode);
        QColor middle = glowColor_;
        middle.setAlpha(210);
        // The same colour without opacity, so the glow fades in strength and not in hue.
        QColor none = glowColor_;
        none.setAlpha(0);
        glow.setColorAt(0, pressed ? glowColor_ : glowColor_.lighter(112));
        glow.setColorAt(0.45, middle);
        glow.setColorAt(1, none);
        p.fillRect(body, glow);
    }
    // The shine covers the upper half only. The alphas set here replace any alpha in the shine
    // colour, and are lower while pressed so that the glass looks duller.
    const QRectF shineRect(body.left(), body.top(), body.width(), body.height() * 0.5);
    QColor shineTop = shineColor_;
    shineTop.setAlpha(pressed ? 140 : 230);
    QColor shineBottom = shineColor_;
    shineBottom.setAlpha(pressed ? 20 : 60);
    p.fillRect(shineRect, Look::vertical(shineRect, shineTop, shineBottom));
    p.restore();

    p.setPen(QPen(innerBorderColor_, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);

    // Symbol and caption move down a pixel while pressed; the focus mark is placed by the body and
    // stays where it is.
    const QRectF content = pressed ? body.translated(0, 1) : body;
    paintSymbol(p, content);
    paintCaption(p, content);

    // keyboardFocus_ keeps its value after the focus has gone, so hasFocus() must be asked as
    // well.
    if (hasFocus() && keyboardFocus_)
        paintFocusMark(p, body);
}

// The smaller rectangle goes through shapePath again, so the ring gets the round end and the bite
// of a curved button too.
void TAdvGlassButton::paintFocusMark(QPainter& p, const QRectF& body) const
{
    // Drawn without the symbol's brush, which would fill the ring.
    Look::drawFocusMark(p, shapePath(body.adjusted(2, 2, -2, -2)));
}

void TAdvGlassButton::paintSymbol(QPainter& p, const QRectF& body) const
{
    if (symbol_ == TBackGroundSymbol::bsNone)
        return;
    // Sized by the shorter side: a body 19 high gives a symbol of about 8.
    const qreal side = std::min(body.width(), body.height()) * 0.42;
    const QPointF c = body.center();
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    if (symbol_ == TBackGroundSymbol::bsPlay) {
        // A triangle pointing right, its weight nudged right to look centred.
        const qreal half = side / 2;
        // With a side of 10 the triangle runs from 4 left of the centre to 5.5 right of it and is
        // 11 high.
        const QPointF tip(c.x() + half * 1.1, c.y());
        QPolygonF triangle{QPointF(c.x() - half * 0.8, c.y() - half * 1.1),
                           QPointF(c.x() - half * 0.8, c.y() + half * 1.1), tip};
        p.drawPolygon(triangle);
    } else {
        // Every symbol other than none and play ends up as this square.
        const qreal s = side;
        p.drawRoundedRect(QRectF(c.x() - s / 2, c.y() - s / 2, s, s), 1, 1);
    }
}

void TAdvGlassButton::paintCaption(QPainter& p, const QRectF& body) const
{
    const QString caption = text();
    const bool hasPicture = !picture_.isNull();
    if (caption.isEmpty() && !hasPicture)
        return;
    p.setFont(font());
    const QFontMetricsF metrics(font());
    const qreal textWidth = metrics.horizontalAdvance(caption);
    // Picture and text are centred as one block, with the gap counted only when both are there:
    // text 40 wide makes a block of 60, which starts 30 left of the centre.
    const qreal pictureWidth = hasPicture ? 16 + (caption.isEmpty() ? 0 : 4) : 0;
    qreal x = body.center().x() - (textWidth + pictureWidth) / 2;
    if (hasPicture) {
        // Whole coordinates keep the picture sharp where they fall on whole device pixels. A
        // picture of another size is scaled to 16 by 16.
        const QRectF target(std::round(x), std::round(body.center().y() - 8), 16, 16);
        p.drawPixmap(target, picture_, QRectF(picture_.rect()));
        x += pictureWidth;
    }
    if (caption.isEmpty())
        return;
    // Centres the letters' full height: with an ascent of 11 and a descent of 3 the baseline lies
    // 4 below the middle, so the text reaches 7 up and 7 down.
    const QPointF baseline(
        std::round(x), std::round(body.center().y() + (metrics.ascent() - metrics.descent()) / 2));
    // The haloed text costs more than the rest of the button; the window repaints
    // at every step of its widening, so it is drawn once and kept.
    const qreal ratio = p.device()->devicePixelRatioF();
    // The key must name everything captionImage draws from: text, font, colour with its alpha, and
    // the screen's pixel ratio. Anything added there that is missing here would leave an outdated
    // image on the button.
    const QString key = caption + QLatin1Char('|') + font().key() + QLatin1Char('|') +
                        foreColor_.name(QColor::HexArgb) + QLatin1Char('|') +
                        QString::number(ratio);
    if (key != captionKey_) {
        captionKey_ = key;
        caption_ = captionImage(caption, metrics, ratio);
    }
    // Inside the image the baseline starts one margin in and one margin plus the ascent down;
    // taking that off puts it on the wanted point.
    p.drawPixmap(baseline - QPointF(CaptionMargin, CaptionMargin + metrics.ascent()), caption_);
}

QPixmap TAdvGlassButton::captionImage(const QString& caption, const QFontMetricsF& metrics,
                                      qreal ratio) const
{
    // The margin makes room for the halo, whose widest pen reaches 1.5 beyond the letters.
    const QSizeF size(metrics.horizontalAdvance(caption) + 2 * CaptionMargin,
                      metrics.height() + 2 * CaptionMargin);
    // Sized in device pixels: 46 by 20 at a ratio of 1.5 becomes 69 by 30. With the ratio set
    // before the painter opens, the drawing below stays in logical units.
    QPixmap pixmap((size * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const QPointF baseline(CaptionMargin, CaptionMargin + metrics.ascent());
    // White on sky blue is only readable with a soft dark halo around the letters, the way
    // glass text carries a glow.
    QPainterPath outline;
    outline.addText(baseline, font(), caption);
    p.setBrush(Qt::NoBrush);
    // Two strokes make the halo soft: a wide faint one, then a narrower, stronger one. The letters
    // come last and cover the part of the strokes that falls inside them.
    p.setPen(QPen(QColor(20, 52, 104, 70), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
    p.setPen(QPen(QColor(20, 52, 104, 150), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
    p.setPen(foreColor_);
    p.drawText(baseline, caption);
    return pixmap;
}

} // namespace tindra
