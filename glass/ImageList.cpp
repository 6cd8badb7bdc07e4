// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageList.h"

#include <QPainter>

namespace tindra {

// Turns bitmaps into premultiplied slots of one size and paints them by index. Masked images first
// pass through maskedByColour, which turns the key colour into alpha; every stored image then goes
// through fitted, so drawing needs neither mask nor scaling. An index is a position in the vector
// and keeps its meaning, because slots are appended or replaced but not removed.
QColor autoTransparentColour(const QImage& image)
{
    if (image.isNull())
        return QColor(Qt::black);
    QColor colour = image.pixelColor(0, image.height() - 1);
    colour.setAlpha(255);
    return colour;
}

QImage maskedByColour(const QImage& image, const QColor& maskColour)
{
    if (image.isNull())
        return {};
    const QRgb key =
        (maskColour.isValid() ? maskColour : autoTransparentColour(image)).rgb() & 0xFFFFFF;
    // Unpremultiplied pixels are needed here, since premultiplied colours would be scaled by alpha
    // and miss the key.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb rgb = line[x] & 0xFFFFFF;
            // The source's own alpha is dropped: with key 0x808000, 0xFF808000 becomes 0, but a
            // fully transparent 0x00FF0000 becomes opaque red, 0xFFFF0000.
            line[x] = rgb == key ? 0u : (rgb | 0xFF000000u);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent), width_(width), height_(height)
{}

QImage TImageList::fitted(const QImage& image) const
{
    QImage slot(width_, height_, QImage::Format_ARGB32_Premultiplied);
    slot.fill(Qt::transparent);
    // A list of zero width or height gives a null slot, which cannot be painted on; add still
    // stores it, so indexes keep counting.
    if (!image.isNull() && !slot.isNull()) {
        QPainter painter(&slot);
        // Source mode copies pixels together with their alpha. At a device pixel ratio of 1, a
        // 20x10 image in a 16x16 slot loses its last 4 columns and leaves rows 10 to 15
        // transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
    }
    return slot;
}

int TImageList::add(const QImage& image)
{
    images_.push_back(fitted(image));
    return imageCount() - 1;
}

int TImageList::addMasked(const QImage& image, const QColor& maskColour)
{
    return add(maskedByColour(image, maskColour));
}

void TImageList::replace(int index, const QImage& image)
{
    // A bad index changes nothing; even one equal to the count does not append.
    if (index >= 0 && index < imageCount())
        images_[static_cast<size_t>(index)] = fitted(image);
}

void TImageList::replaceMasked(int index, const QImage& image, const QColor& maskColour)
{
    replace(index, maskedByColour(image, maskColour));
}

QImage TImageList::image(int index) const
{
    if (index < 0 || index >= imageCount())
        return {};
    return images_[static_cast<size_t>(index)];
}

void TImageList::draw(QPainter& painter, QPoint at, int index) const
{
    if (index >= 0 && index < imageCount())
        painter.drawImage(at, images_[static_cast<size_t>(index)]);
}

void TImageList::draw(QPainter& painter, QPoint at, int index, const QColor& background) const
{
    // Checked before the fill, so a bad index leaves the background unpainted too.
    if (index < 0 || index >= imageCount())
        return;
    painter.fillRect(QRect(at, QSize(width_, height_)), background);
    painter.drawImage(at, images_[static_cast<size_t>(index)]);
}

} // namespace tindra
