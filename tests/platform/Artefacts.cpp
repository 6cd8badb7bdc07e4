// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artefacts.h"

#include "Look.h"
#include "Pictures.h"

#include <QPainter>
#include <QWidget>

namespace Artefacts {

namespace Look = tindra::Look;

namespace {
// Renders a widget with a margin of window tint around it, optionally enlarged, and hands the
// picture to the shared artefact store under the platform folder.
constexpr int kMargin = 6;
}

QImage onGlass(QWidget* widget, int scale)
{
    const QSize size = widget->size() + QSize(2 * kMargin, 2 * kMargin);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Filled before the painter is scaled, as image.rect() is already in enlarged pixels: a 140 by
    // 26 widget at scale 2 gives 304 by 76.
    p.fillRect(image.rect(), Look::windowTint(image.rect(), false));
    p.scale(scale, scale);
    // DrawChildren alone leaves out the widget's window background, which would cover the tint.
    widget->render(&p, QPoint(kMargin, kMargin), QRegion(), QWidget::DrawChildren);
    return image;
}

void save(const QImage& image, const QString& name)
{
    tindra::test::SaveArtefact(image, QStringLiteral("platform/") + name + QStringLiteral(".png"));
}

void shoot(QWidget* widget, const QString& name)
{
    save(onGlass(widget), name);
    save(onGlass(widget, 2), name + QStringLiteral("@2x"));
}

} // namespace Artefacts
