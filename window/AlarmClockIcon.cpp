// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmClockIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <map>

namespace tindra {

void DrawAlarmClock(QPainter& p)
{
    const QColor rim(28, 84, 160);
    const QColor bell(240, 176, 40);
    const QColor bellDark(170, 110, 10);

    // Legs.
    p.setPen(QPen(rim, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 52), QPointF(12, 60));
    p.drawLine(QPointF(46, 52), QPointF(52, 60));

    // Bells, tilted outwards, and the hammer between them.
    for (int side : {-1, 1}) {
        p.save();
        p.translate(32 + side * 18, 13);
        p.rotate(side * 35);
        QPainterPath dome;
        dome.moveTo(-11, 6);
        dome.cubicTo(-11, -10, 11, -10, 11, 6);
        dome.closeSubpath();
        QLinearGradient g(-11, 0, 11, 0);
        g.setColorAt(0, bell.lighter(130));
        g.setColorAt(1, bellDark);
        p.setPen(QPen(bellDark, 1.5));
        p.setBrush(g);
        p.drawPath(dome);
        p.restore();
    }
    p.setPen(QPen(bellDark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 12), QPointF(32, 6));
    p.setBrush(bell);
    p.drawEllipse(QPointF(32, 5), 3, 3);

    // Case and face.
    QRadialGradient body(QPointF(26, 28), 30);
    body.setColorAt(0, rim.lighter(170));
    body.setColorAt(1, rim);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QPointF(32, 35), 23, 23);
    QRadialGradient face(QPointF(28, 30), 22);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(215, 230, 250));
    p.setBrush(face);
    p.drawEllipse(QPointF(32, 35), 18, 18);

    // Hour marks.
    p.setPen(QPen(rim, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        p.drawLine(QPointF(32 + 14 * std::sin(a), 35 - 14 * std::cos(a)),
                   QPointF(32 + 16 * std::sin(a), 35 - 16 * std::cos(a)));
    }
    // Hands at ten past ten, the clockmaker's smile.
    p.setPen(QPen(QColor(30, 30, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 35), QPointF(32 - 8 * std::sin(M_PI / 3), 35 - 8 * std::cos(M_PI / 3)));
    p.setPen(QPen(QColor(30, 30, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 35),
               QPointF(32 + 12 * std::sin(M_PI / 3), 35 - 12 * std::cos(M_PI / 3)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(32, 35), 2.2, 2.2);
}

QImage AlarmClockImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(AlarmClockGrid), size / double(AlarmClockGrid));
    DrawAlarmClock(p);
    return image;
}

QImage RingingAlarmClockImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size / 64.0, size / 64.0);
    // The clock a little smaller and tipped over, as a ringing clock shakes...
    p.save();
    p.translate(32, 36);
    p.rotate(-14);
    p.scale(0.8, 0.8);
    p.drawImage(QRectF(-32, -32, 64, 64), AlarmClockImage(std::max(64, size)));
    p.restore();
    // ...with red strokes of sound off both bells, thick enough to read at 16 pixels.
    p.setPen(QPen(QColor(220, 30, 30), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, 4, 22, 22), 100 * 16, 80 * 16);
    p.drawArc(QRectF(38, 4, 22, 22), 0 * 16, 80 * 16);
    p.drawLine(QPointF(5, 38), QPointF(5, 48));
    p.drawLine(QPointF(59, 38), QPointF(59, 48));
    return image;
}

namespace {

// Draws the picture at the size it is asked for, when it is asked for: drawing
// every size up front at start-up cost more than everything else the tray icon
// needs.
class DrawnIconEngine final : public QIconEngine
{
public:
    explicit DrawnIconEngine(QImage (*draw)(int)) : draw_(draw) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto drawn = drawn_.find(side);
        if (drawn == drawn_.end())
            drawn = drawn_.emplace(side, QPixmap::fromImage(draw_(side))).first;
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return drawn->second;
        // Disabled and selected looks as the style makes them.
        QStyleOption option;
        return QApplication::style()->generatedIconPixmap(mode, drawn->second, &option);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    // The sizes trays, menus and desktop entries ask for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("tindra-drawn"); }

private:
    QImage (*draw_)(int);
    std::map<int, QPixmap> drawn_;
};

QIcon IconOf(QImage (*draw)(int))
{
    return QIcon(new DrawnIconEngine(draw));
}

// A picture that also tells the name it has in the icon theme.
class NamedIconEngine final : public QIconEngine
{
public:
    NamedIconEngine(QIcon picture, QString name)
        : picture_(std::move(picture)), name_(std::move(name))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        picture_.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture_.pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return picture_.availableSizes(mode, state);
    }
    QString iconName() override { return name_; }
    QIconEngine* clone() const override { return new NamedIconEngine(*this); }
    QString key() const override { return QStringLiteral("tindra-named"); }

private:
    QIcon picture_;
    QString name_;
};

// Every theme falls back on hicolor, where the package puts its icon; looking
// for the files is quicker than loading the theme.
bool ThemeHas(const QString& name)
{
    for (const QString& file : {QStringLiteral("icons/hicolor/48x48/apps/%1.png"),
                                QStringLiteral("icons/hicolor/scalable/apps/%1.svg")})
        if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, file.arg(name)).isEmpty())
            return true;
    return false;
}

} // namespace

QIcon AlarmClockIcon()
{
    return IconOf(AlarmClockImage);
}

QIcon RingingAlarmClockIcon()
{
    return IconOf(RingingAlarmClockImage);
}

QIcon ThemeNamedIcon(const QIcon& picture, const QString& name)
{
    return ThemeHas(name) ? QIcon(new NamedIconEngine(picture, name)) : picture;
}

} // namespace tindra
