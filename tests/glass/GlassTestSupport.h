// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the glass control tests: pictures to draw with, and ways to
// look at what was drawn.
#pragma once

#include "Pictures.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tindra::test {

// The alarm window's arrow: a triangle of vertical stripes, 13 x 50 on white,
// pointing right or left; black and slate stripes by turns.
QImage arrowGlyph(bool pointsRight);
inline const QColor kStripeDark(0, 0, 0);
inline const QColor kStripeLight(70, 90, 130);

// A solid image of the size with its bottom-left pixel in `corner`.
QImage solidImage(QSize size, const QColor& fill, const QColor& corner);

// What the widget draws, as an ARGB image the size of the widget.
QImage render(QWidget& widget);

// The bounding box of the pixels that satisfy the test.
template <typename Test> QRect boundingBox(const QImage& image, Test test)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

template <typename Test> int countPixels(const QImage& image, Test test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

// Dark enough to be text ink (on any background) and opaque.
inline bool isInk(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qGray(pixel) < 100;
}

// A left double click as the system delivers it: press, release, the second press
// as a double click, release.
void doubleClick(QWidget& widget, QPoint at);

// A pixel of the alarm window's translucent tint (from alpha 150 at the top to 170
// at the bottom).
inline bool isWindowTint(QRgb pixel)
{
    return qAlpha(pixel) >= 150 && qAlpha(pixel) <= 170;
}

// Pixels that are ink in one image and not in the other.
int inkDifference(const QImage& a, const QImage& b);

// Sets the application palette's button colours for the life of the object.
class ScopedButtonColours
{
public:
    ScopedButtonColours(const QColor& face, const QColor& highlight, const QColor& shadow);
    ~ScopedButtonColours();

private:
    QPalette saved_;
};

// Counts paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget);
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tindra::test

namespace tindra::test {

// A window for the controls: on glass it is translucent and, like any parent,
// paints its own background first: the alarm window's translucent tint, or the
// colour given; off glass it is an ordinary window in its palette's colour, or
// the colour given.
class Host : public QWidget
{
public:
    explicit Host(bool glass, QSize size = QSize(240, 140), QColor paint = QColor());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor paint_;
};

// The part of the host's rendering that the widget covers.
QImage renderIn(Host& host, QWidget& widget);
// The same part with the widget hidden: what its parent painted there.
QImage parentUnder(Host& host, QWidget& widget);

// The host's rendering at the given device pixel ratio, as on a screen of that
// ratio: an image of that many pixels a point, handed back as plain pixels.
QImage renderAt(QWidget& host, qreal ratio);

} // namespace tindra::test
