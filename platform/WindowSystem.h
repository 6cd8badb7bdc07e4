// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWindow;

namespace tindra {

// Sends what the program has asked of the window system so far, then waits at
// most waitMs for the tray to show the program's icon. Start-up uses it so that
// the tray docks the icon before the program builds its window: on a machine
// with few cores the two would otherwise take turns. Returns at once where the
// icon is no X window (a StatusNotifier tray, Wayland, no tray).
void LetTheTrayShowTheIcon(int waitMs);

// The user asked for the window from elsewhere (a notification's Open): an X window
// manager moves it onto the desktop the user is on and activates it, as a pager
// would ask; nothing where the window is no X window.
void MoveToTheUsersDesktop(QWindow& window);

// Raises and activates the window for the user who asked for it: on X on the
// desktop the user is on; on Wayland with the activation token the asking side
// (a notification server) handed on, where it gave one.
void BringToTheUser(QWindow& window, const QString& activationToken);

} // namespace tindra
