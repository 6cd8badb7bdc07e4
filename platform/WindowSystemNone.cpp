// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

namespace tindra {

// Without X the window system's own loop sends everything, and the tray's icon
// is no window of ours to wait for.
void LetTheTrayShowTheIcon(int) {}

void MoveToTheUsersDesktop(QWindow&) {}

} // namespace tindra
