// SPDX-License-Identifier: GPL-3.0-or-later
#include "AeroLabel.h"

#include "AeroAccessibility.h"
#include "GlassPaint.h"
#include "ImageList.h"
#include "Rects.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tindra {

// Lays out, paints and reports mouse input for a one-line caption with an optional image from an
// image list. Setters store a value and request a repaint. Each paint asks currentLayout for fresh
// measurements, which labelLayout turns into an image point and a caption rectangle, so no
// geometry is kept between paints. FIsAeroVista, set in the constructor, picks between the
// glowing, keyed drawing and the plain one. The mouse handlers share FClickArmed, which ties a
// click to an earlier left press.
LabelLayout labelLayout(const QRect& client, QSize text, int captionLength, bool imageValid,
                        QSize image, TImagePos imagePos, int spacing, bool glass)
{
    const int W = client.width();
    const int H = client.height();
    const int L = client.left();
    const int T = client.top();
    const int R = L + W;
    const int B = T + H;
    const int IW = image.width();
    const int IH = image.height();
    int TW = captionLength > 0 ? text.width() : 0;
    const int TH = captionLength > 0 ? text.height() : 0;

    if (!imageValid)
        return {QPoint(0, 0), ltrb(L + 7, T + 6, W, H)};
    // An image alone is not centred: it sits one pixel in from the corner, with an empty caption
    // rectangle.
    if (captionLength == 0)
        return {QPoint(1, 1), ltrb(0, 0, 0, 0)};

    // The allowance counts UTF-16 units, not pixels: a 10-unit caption measured at 50 pixels is
    // laid out as 55. Captions above or below the image get none.
    if (glass && (imagePos == ipLeft || imagePos == ipRight))
        TW += captionLength / 2;
    switch (imagePos) {
    case ipLeft: {
        // Image, gap and caption are centred as one block. With W 100, TW 55, spacing 4 and IW 16
        // the image starts at (100 - 55 - 4 - 16) / 2 = 12 and the caption at 12 + 16 + 4 = 32.
        const QPoint p(L + (W - TW - spacing - IW) / 2, T + 5);
        return {p, ltrb(p.x() + IW + spacing, T + 5, W, H)};
    }
    case ipRight: {
        // Mirrors ipLeft: the same numbers put the image at 100 - 16 - 12 = 72, and the caption
        // runs from 13 to 68.
        const QPoint p(R - IW - (W - TW - spacing - IW) / 2, T + 5);
        const int right = p.x() - spacing;
        return {p, ltrb(right - TW, T + 5, right, H)};
    }
    case ipTop: {
        // Image and caption are centred separately across, but as one block down. With H 60, IH
        // 16, spacing 4 and TH 13 the image is at y 13 and the caption at 33.
        const QPoint p(L + (W - IW) / 2, T + (H - IH - spacing - TH) / 2);
        return {p, ltrb(L - 4 + (W - TW) / 2, p.y() + IH + spacing, W, H)};
    }
    case ipBottom: {
        const QPoint p(L + (W - IW) / 2, B - IH - (H - IH - spacing - TH) / 2);
        const int bottom = p.y() - spacing;
        return {p, ltrb(L - 4 + (W - TW) / 2, bottom - TH, W, bottom)};
    }
    }
    // Reached only when imagePos holds a value outside the enum.
    return {};
}

TAeroLabel::TAeroLabel(QWidget* parent, std::shared_ptr<const GlassEnvironment> environment)
    : QWidget(parent)
{
    InstallGlassAccessibility();
    if (!environment)
        environment = GlassEnvironment::system();
    // Read once and not kept as an environment, so later theme or composition changes do not
    // switch an existing label's drawing.
    FIsAeroVista = environment->themesEnabled() && environment->compositionEnabled();
    setGeometry(0, 0, 100, 32);
    setMouseTracking(true); // moves are reported with no button held too
    QFont tahoma = font();  // only the family is set here; the rest follows the parent
    tahoma.setFamily(QStringLiteral("Tahoma"));
    setFont(tahoma);
}

void TAeroLabel::setCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    update();
}

void TAeroLabel::setGlowSize(int size)
{
    // Out-of-range sizes leave the old one in place instead of being clamped: 16 after 12 stays
    // 12.
    if (size == FGlowSize || size < 0 || size > 15)
        return;
    FGlowSize = size;
    update();
}

void TAeroLabel::setImageIndex(int index)
{
    if (index == FImageIndex)
        return;
    // Any index is stored, even one the list does not have. imageValid judges it at use, so index
    // and list can be set in either order.
    FImageIndex = index;
    update();
}

void TAeroLabel::setImages(TImageList* images)
{
    if (images == FImages)
        return;
    // Without this, the destruction of a list no longer in use would still run the handler below
    // and clear the pointer to its successor.
    if (FImages)
        disconnect(FImages, &QObject::destroyed, this, nullptr);
    FImages = images;
    if (images) {
        // The QPointer would clear itself; the handler is needed for the repaint. Passing this as
        // context drops the connection when the label goes first.
        connect(images, &QObject::destroyed, this, [this] {
            FImages = nullptr;
            update();
        });
    }
    update();
}

void TAeroLabel::setImagePos(TImagePos pos)
{
    if (pos == FImagePos)
        return;
    FImagePos = pos;
    update();
}

void TAeroLabel::setSpacing(int spacing)
{
    if (spacing == FSpacing)
        return;
    FSpacing = spacing;
    update();
}

quint32 TAeroLabel::GetVersionNr() const
{
    return 0x01000000;
}

QString TAeroLabel::version() const
{
    const quint32 nr = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(nr >> 24)
        .arg((nr >> 16) & 0xFF)
        .arg((nr >> 8) & 0xFF)
        .arg(nr & 0xFF);
}

bool TAeroLabel::imageValid() const
{
    return FImages && FImageIndex >= 0 && FImageIndex < FImages->imageCount();
}

QColor TAeroLabel::textColour() const
{
    // Disabling the label does not change its look.
    return palette().color(QPalette::Active, QPalette::WindowText);
}

LabelLayout TAeroLabel::currentLayout() const
{
    // The mnemonic flag keeps the ampersand out of the measured width, yet the length passed on
    // still counts it: "&Open" counts as 5.
    const QSize text =
        FCaption.isEmpty()
            ? QSize()
            : fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, FCaption);
    // Must be known before the list is asked for its size, as FImages may be null.
    const bool valid = imageValid();
    const QSize image = valid ? QSize(FImages->width(), FImages->height()) : QSize();
    return labelLayout(rect(), text, static_cast<int>(FCaption.size()), valid, image, FImagePos,
                       FSpacing, FIsAeroVista);
}

void TAeroLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const LabelLayout layout = currentLayout();
    if (FIsAeroVista) {
        PaintGlowCaption(painter, FCaption, rect(), layout.textRect, FGlowSize, font(),
                         textColour());
        // Drawn after the caption, so the image lies over the glow where the two meet.
        PaintListImageKeyed(painter, layout.imagePoint, FImages, FImageIndex);
        return;
    }
    if (imageValid())
        FImages->draw(painter, layout.imagePoint, FImageIndex);
    if (!FCaption.isEmpty() && layout.textRect.isValid()) {
        painter.setPen(textColour());
        // Set only after the image is drawn, so that it confines the caption alone.
        painter.setClipRect(layout.textRect);
        painter.drawText(layout.textRect,
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         FCaption);
    }
}

void TAeroLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
        update();
        break;
    default:
        break;
    }
}

void TAeroLabel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void TAeroLabel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void TAeroLabel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    // Only a left press arms a click; other buttons are still reported through mouseDown.
    if (event->button() == Qt::LeftButton)
        FClickArmed = true;
}

void TAeroLabel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TAeroLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton || !FClickArmed)
        return;
    // Disarmed wherever the release falls, so a press dragged off the label ends without a click
    // and leaves nothing for a later release.
    FClickArmed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void TAeroLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click gives the double-click event, not a click.
    QWidget::mouseDoubleClickEvent(event); // a press, for mouseDown
    // The base handler calls mousePressEvent, which emits mouseDown and arms a click. Disarming
    // must therefore come after it, or the second release would emit clicked as well as
    // doubleClicked.
    FClickArmed = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace tindra
