#pragma once
// The "Snooze" control of a ringing alarm: a glass button in the part of the
// alarm window that only its wide view shows, under the sound button, so
// that the window's own controls keep their places.

class TAdvGlassButton;
class QWidget;

namespace tindra {

TAdvGlassButton* MakeSnoozeButton(QWidget* window);

} // namespace tindra
