// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page showing every platform widget in each of its states, on a glass-coloured
// backdrop, with the alarm window's own controls at the top.

#include <QWidget>

namespace tindra::Gallery {

// A backdrop painted like the window's glass, for widgets to sit on.
QWidget* backdrop(QWidget* parent = nullptr);

// The alarm window's own controls, as the window makes and places them.
QWidget* alarmWindow(QWidget* parent = nullptr);

// Everything, in every state.
QWidget* create(QWidget* parent = nullptr);

} // namespace tindra::Gallery
