// SPDX-License-Identifier: GPL-3.0-or-later
// An image list: images of one size, each with a mask, drawn by index. The mask is
// kept as the alpha channel: a masked pixel is fully transparent.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <vector>

class QPainter;

namespace tindra {

// The image with every pixel of the mask colour made fully transparent and every
// other pixel opaque. An invalid mask colour means the image's own bottom-left
// pixel, the automatic transparent colour of a bitmap.
QImage maskedByColour(const QImage& image, const QColor& maskColour);

// The automatic transparent colour of a bitmap: its bottom-left pixel, opaque.
QColor autoTransparentColour(const QImage& image);

class TImageList : public QObject
{
    Q_OBJECT

public:
    TImageList(int width, int height, QObject* parent = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    int imageCount() const { return static_cast<int>(images_.size()); }

    // Appends the image (placed at (0, 0) on a slot of the list's size; a null image
    // gives an empty, fully transparent slot) and returns its index.
    int add(const QImage& image);
    // Appends the image masked by the colour (see maskedByColour).
    int addMasked(const QImage& image, const QColor& maskColour);
    // Replaces the image at the index; its alpha is the mask.
    void replace(int index, const QImage& image);
    void replaceMasked(int index, const QImage& image, const QColor& maskColour);

    // The stored image, masked pixels transparent; a null image for a bad index.
    QImage image(int index) const;

    // Draws the image with its top-left corner at the point, unscaled: masked
    // pixels leave what is beneath. An index outside the list draws nothing.
    void draw(QPainter& painter, QPoint at, int index) const;
    // The same over a fill of the background colour: masked pixels show it.
    void draw(QPainter& painter, QPoint at, int index, const QColor& background) const;

private:
    QImage fitted(const QImage& image) const;

    int width_;
    int height_;
    std::vector<QImage> images_;
};

} // namespace tindra
