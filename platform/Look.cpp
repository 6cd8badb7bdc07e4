// SPDX-License-Identifier: GPL-3.0-or-later
#include "Look.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>

namespace tindra::Look {

QFont captionFont(int pixelSize, bool bold)
{
    QFont font;
    // DejaVu Sans Condensed is as narrow as Tahoma, so captions laid out for Tahoma still fit.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void registerTahoma()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        return;
    // Only the regular face: Wine's bold one draws no heavier than it at caption
    // sizes, so bold text (a notice's title) would not look bold. Without a bold
    // face Qt emboldens the regular one.
    const QString path = QString::fromLatin1(WineFontsFolder) + QStringLiteral("/tahoma.ttf");
    if (QFile::exists(path))
        QFontDatabase::addApplicationFont(path);
}

QLinearGradient vertical(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QLinearGradient windowTint(const QRectF& rect, bool translucent)
{
    return vertical(rect, QColor(201, 219, 240, translucent ? 150 : 255),
                    QColor(160, 188, 222, translucent ? 170 : 255));
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawFocusMark(QPainter& p, const QPainterPath& ring)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 230), 1));
    p.drawPath(ring);
    p.setPen(QPen(focusMark, 1, Qt::DotLine));
    p.drawPath(ring);
    p.restore();
}

} // namespace tindra::Look
