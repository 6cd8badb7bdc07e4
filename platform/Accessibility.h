// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers learn about the painted controls: each control's accessible
// interface (name, role, state, value, actions) and the events that tell assistive
// technology a value, state or name changed. Kept apart from the controls' painting;
// the controls only call the notifications below where their state changes.

#include <QAccessible>

class QWidget;

namespace tindra {

// Registers the interfaces of the platform's controls with Qt; safe to call often.
void InstallPlatformAccessibility();

// `child` is the index of a part (a spinner column, a list item), -1 for the
// control itself.
void NotifyAccessibleValue(QWidget* control, int child = -1);
void NotifyAccessibleName(QWidget* control, int child = -1);
void NotifyAccessibleState(QWidget* control, QAccessible::State changed, int child = -1);
void NotifyAccessibleFocus(QWidget* control, int child);

} // namespace tindra
