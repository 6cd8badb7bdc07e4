// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tindra {

// Sends what the program has asked of the window system so far, then waits at
// most waitMs for the tray to show the program's icon. Start-up uses it so that
// the tray docks the icon before the program builds its window: on a machine
// with few cores the two would otherwise take turns. Returns at once where the
// icon is no X window (a StatusNotifier tray, Wayland, no tray).
void LetTheTrayShowTheIcon(int waitMs);

} // namespace tindra
