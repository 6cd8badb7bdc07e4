// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Snooze" control of a ringing alarm: a glass button in the part of the
// alarm window that only its wide view shows, under the sound button, so
// that the window's own controls keep their places.

class QWidget;

namespace tindra {

class TAdvGlassButton;

TAdvGlassButton* MakeSnoozeButton(QWidget* window);

} // namespace tindra
