// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's picture: an alarm clock with two bells, drawn at any size with
// a transparent background, for the tray, the tips and the desktop entry.

#include <QIcon>
#include <QImage>

namespace tindra {

QImage AlarmClockImage(int size);
// The picture at the sizes trays and menus ask for.
QIcon AlarmClockIcon();
// The same clock shaking with sound, shown in the tray while an alarm rings.
QImage RingingAlarmClockImage(int size);
QIcon RingingAlarmClockIcon();

} // namespace tindra
