// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Snooze" control of a ringing alarm: a glass button in the part of the
// alarm window that only its wide view shows, under the sound button, so
// that the window's own controls keep their places. A click snoozes for the
// setting's minutes; its menu, the tray's and the notification's offer the
// other lengths beside it.

#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace tindra {

class TAdvGlassButton;

TAdvGlassButton* MakeSnoozeButton(QWidget* window);

// "For 15 Minutes".
QString SnoozeChoiceText(int minutes);
// The setting's minutes first, as the default, then each of SnoozeChoices;
// snooze is called with the minutes chosen, 0 for the setting's.
void AddSnoozeChoices(QMenu& menu, int defaultMinutes, const std::function<void(int)>& snooze);
// The button's menu of them, on a right-click and the menu key.
void OfferSnoozeChoices(TAdvGlassButton* button, std::function<int()> defaultMinutes,
                        std::function<void(int)> snooze);

} // namespace tindra
