// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of widgets for people to look at, kept beside the test results.

#include <QImage>
#include <QString>

class QWidget;

namespace Artefacts {

// The widget as it would appear on the window's glass, enlarged by scale.
QImage onGlass(QWidget* widget, int scale = 1);

// Saves under $TINDRA_ARTEFACTS/platform/<name>.png; without that folder, nowhere.
void save(const QImage& image, const QString& name);

// Both of the above, at true size and twice enlarged (<name>@2x.png).
void shoot(QWidget* widget, const QString& name);

} // namespace Artefacts
