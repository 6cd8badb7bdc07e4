// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlassPaint.h"

#include "ImageList.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tindra {

namespace {

QImage newImage(QSize size, QImage::Format format)
{
    QImage image(size, format);
    if (image.isNull())
        throw std::runtime_error(
            QCoreApplication::translate("tindra::GlassPaint", kImageAllocationError).toStdString());
    return image;
}

// One pass of a box blur of the given radius along rows (step 1) or columns.
void boxBlur(std::vector<int>& values, int width, int height, int radius, bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int stride = alongRows ? 1 : width;
    const int window = 2 * radius + 1;
    std::vector<int> source(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        const int base = alongRows ? line * width : line;
        for (int i = 0; i < length; ++i)
            source[static_cast<size_t>(i)] = values[static_cast<size_t>(base + i * stride)];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            values[static_cast<size_t>(base + i * stride)] = sum / window;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0)
                sum -= source[static_cast<size_t>(leaving)];
            if (entering < length)
                sum += source[static_cast<size_t>(entering)];
        }
    }
}

} // namespace

void drawGlassText(QPainter& painter, const QRect& rect, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    for (QString& line : lines) {
        line = metrics.elidedText(line, Qt::ElideRight, std::max(0, rect.width()),
                                  Qt::TextShowMnemonic | Qt::TextExpandTabs);
    }
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs,
                     lines.join(QLatin1Char('\n')));
}

QImage glowOf(const QImage& caption, int glowSize)
{
    if (glowSize <= 0 || caption.isNull())
        return {};
    const int width = caption.width();
    const int height = caption.height();
    std::vector<int> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(caption.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] = qAlpha(line[x]);
    }
    // Three box passes each way come close to a Gaussian whose reach is the glow size.
    const int radius = std::max(1, glowSize / 3);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, radius, true);
        boxBlur(alpha, width, height, radius, false);
    }
    QImage glow = newImage(caption.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Thin strokes spread thin: strengthen them so that the glow is a milky
            // cloud close to the letters that fades out at the glow size.
            const int a = std::min(230, alpha[static_cast<size_t>(y * width + x)] * 4);
            line[x] = qPremultiply(qRgba(255, 255, 255, a));
        }
    }
    return glow;
}

qreal deviceRatio(const QPainter& painter)
{
    // A widget's painter paints into its backing store, or into the image of a grab:
    // that device, not the widget, knows how many pixels a point is.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : painter.device();
    return device != nullptr ? device->devicePixelRatio() : 1.0;
}

void PaintGlowCaption(QPainter& painter, const QString& text, const QRect& area,
                      const QRect& textRect, int glowSize, const QFont& font, const QColor& colour)
{
    if (area.isEmpty() || text.isEmpty())
        return;
    const qreal ratio = deviceRatio(painter);
    QImage caption(QSize(qCeil(area.width() * ratio), qCeil(area.height() * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
    if (caption.isNull())
        return; // like a bitmap the system could not create: nothing drawn
    caption.setDevicePixelRatio(ratio);
    caption.fill(Qt::transparent);
    {
        QPainter textPainter(&caption);
        textPainter.setFont(font);
        textPainter.setPen(colour);
        drawGlassText(textPainter, textRect.translated(-area.topLeft()), text);
    }
    // Over whatever the window painted there, its tinted glass included: only the
    // letters and their glow are added.
    QImage glow = glowOf(caption, qRound(glowSize * ratio));
    if (!glow.isNull()) {
        glow.setDevicePixelRatio(ratio);
        painter.drawImage(area.topLeft(), glow);
    }
    painter.drawImage(area.topLeft(), caption);
}

void PaintListImageKeyed(QPainter& painter, QPoint at, const TImageList* list, int index)
{
    if (list == nullptr || index < 0)
        return;
    QImage bitmap = newImage(QSize(list->width(), list->height()), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter bitmapPainter(&bitmap);
        list->draw(bitmapPainter, QPoint(0, 0), index);
    }
    painter.drawImage(at, maskedByColour(bitmap, autoTransparentColour(bitmap)));
}

void PaintBitmapKeyed(QPainter& painter, QPoint at, bool keying, const QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    if (!keying) {
        painter.drawImage(at, bitmap);
        return;
    }
    QColor key = bitmap.pixelColor(0, 0);
    key.setAlpha(255);
    const QImage keyed = maskedByColour(bitmap, key);
    if (keyed.isNull())
        throw std::runtime_error(
            QCoreApplication::translate("tindra::GlassPaint", kImageAllocationError).toStdString());
    painter.drawImage(at, keyed);
}

} // namespace tindra
