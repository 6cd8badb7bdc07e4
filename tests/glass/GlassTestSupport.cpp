#include "GlassTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tindra::test {

QImage arrowGlyph(bool pointsRight)
{
    QImage image(13, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int column = 0; column < 13; ++column) {
        // The triangle's height shrinks from 48 at its base to 2 at its tip; the
        // top and bottom rows stay white.
        const int fromBase = pointsRight ? column : 12 - column;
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
    return false;
}

QString artefactPath(const QString& fileName)
{
    QString folder = qEnvironmentVariable("TINDRA_ARTEFACTS");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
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
    if (paint_.isValid())
        QPainter(this).fillRect(rect(), paint_);
}

QImage renderIn(Host& host, QWidget& widget)
{
    return render(host).copy(widget.geometry());
}

} // namespace tindra::test
