// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's picture: an alarm clock with two bells, drawn at any size with
// a transparent background, for the tray, the tips and the desktop entry.

#include <QIcon>
#include <QImage>

class QPainter;

namespace tindra {

// The picture is drawn on a grid of this many units a side, so every size, and
// the scalable drawing of the desktop's icon theme, keep the same proportions.
inline constexpr int AlarmClockGrid = 64;
// Draws the clock onto the grid's square at the painter's origin, whatever the
// painter paints on: an image for the tray and the hicolor sizes, an SVG
// document for the scalable icon.
void DrawAlarmClock(QPainter& painter);

QImage AlarmClockImage(int size);
// The picture at the sizes trays and menus ask for.
QIcon AlarmClockIcon();
// The same clock shaking with sound, shown in the tray while an alarm rings;
// installed in the hicolor sizes under this name, so that a StatusNotifier
// panel is given a name for it as for the plain icon ("tindra").
QImage RingingAlarmClockImage(int size);
QIcon RingingAlarmClockIcon();
inline constexpr const char* RingingIconName = "tindra-ringing";
// The icon of that name in the desktop's icon theme, by name, where the theme has
// one (a StatusNotifier panel then draws the theme's own); the picture's
// pixmaps stand in wherever the name is not found.
QIcon ThemeNamedIcon(const QIcon& picture, const QString& name);

} // namespace tindra
