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
// The focus event for a part, once Qt has sent its own for the control that took
// the focus: assistive technology follows the last one, so the part is what it reads.
void NotifyAccessibleFocusLater(QWidget* control, int child);
// That a window showed: Qt tells of none of the tooltip kind, where notices and the
// tray's balloon belong, and a screen reader reads a notification as it shows.
void NotifyAccessibleShown(QWidget* window);

// What kind of window a top-level widget is to assistive technology: a frame
// (QAccessible::Window), a dialog, an alert. Plain widgets made into windows would
// otherwise read as nameless panels. Call it before the window is named or shown.
void SetAccessibleWindowRole(QWidget* window, QAccessible::Role role);
// A window that appears on its own to tell the user something: read as a
// notification named by its title, with its text as a label inside, so that a
// screen reader speaks both when it shows.
void SetAccessibleNotification(QWidget* window, const QString& title, const QString& text);

// A control that the window's edge cuts off entirely (the wide view's controls
// in the narrow window) is not showing, though it is visible to Qt.
bool OutOfSight(const QWidget* control);

} // namespace tindra
