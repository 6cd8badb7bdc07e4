// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlassTestSupport.h"

#include "Look.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace tindra::test {

// Makes pictures for the glass tests to draw with, replays input and turns widgets into plain ARGB
// images whose pixels can be compared by value. Host provides the surface the controls stand on;
// parentUnder goes through renderIn, and that through render, to look at one part of it.
QImage arrowGlyph(bool pointsRight)
{
    QImage image(13, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int column = 0; column < 13; ++column) {
        // The triangle's height shrinks from 48 at its base to 2 at its tip; the
        // top and bottom rows stay white.
        const int fromBase = pointsRight ? column : 12 - column;
        // Integer division takes half from 24 down to 1. For a right arrow, column 0 fills rows 1
        // to 48, column 6 gives 24 - 138 / 12 = 13 and fills rows 12 to 37, and column 12 fills
        // rows 24 and 25.
        const int half = 24 - (fromBase * 23) / 12;
        const QColor colour = column % 2 == 0 ? kStripeDark : kStripeLight;
        for (int y = 25 - half; y < 25 + half; ++y)
            image.setPixelColor(column, y, colour);
    }
    return image;
}

QImage solidImage(QSize size, const QColor& fill, const QColor& corner)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixelColor(0, size.height() - 1, corner);
    return image;
}

QImage render(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int inkDifference(const QImage& a, const QImage& b)
{
    return DifferingPixels(
        a, b, [](const QColor& p, const QColor& q) { return isInk(p.rgba()) == isInk(q.rgba()); });
}

void doubleClick(QWidget& widget, QPoint at)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, at); // sends only the second press
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
}

// The whole palette is copied before it changes, and the destructor puts that copy back. Nested
// objects must therefore end in reverse order, as locals do.
ScopedButtonColours::ScopedButtonColours(const QColor& face, const QColor& highlight,
                                         const QColor& shadow)
    : saved_(QApplication::palette())
{
    QPalette palette = saved_;
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Light, highlight);
    palette.setColor(QPalette::Dark, shadow);
    QApplication::setPalette(palette);
}

ScopedButtonColours::~ScopedButtonColours()
{
    QApplication::setPalette(saved_);
}

PaintCounter::PaintCounter(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++count;
    // False lets the event go on to the widget, which still paints.
    return false;
}

} // namespace tindra::test

namespace tindra::test {

Host::Host(bool glass, QSize size, QColor paint) : paint_(paint)
{
    if (glass)
        setAttribute(Qt::WA_TranslucentBackground);
    resize(size);
}

void Host::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (paint_.isValid()) {
        painter.fillRect(rect(), paint_);
    } else if (testAttribute(Qt::WA_TranslucentBackground)) {
        // Source mode replaces the pixels instead of blending with them, so the tint's own alpha
        // ends up in the window.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Look::windowTint(rect(), true));
    }
}

QImage renderIn(Host& host, QWidget& widget)
{
    // The geometry is in the parent's coordinates, so the widget has to be a direct child of the
    // host.
    return render(host).copy(widget.geometry());
}

QImage parentUnder(Host& host, QWidget& widget)
{
    widget.hide();
    const QImage under = renderIn(host, widget);
    widget.show();
    return under;
}

QImage renderAt(QWidget& host, qreal ratio)
{
    QImage image(host.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image's ratio is changed and its pixels are
        // read.
        QPainter painter(&image);
        host.render(&painter);
    }
    // Looked at pixel by pixel from here on.
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace tindra::test
