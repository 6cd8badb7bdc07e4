// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QWidget>

namespace tindra {

// Without X the window system's own loop sends everything, and the tray's icon
// is no window of ours to wait for.
void LetTheTrayShowTheIcon(int) {}

// Nothing tells us of another program's doings: the window is shown as Qt sees it.
class WindowKeeper::Watch
{
};

WindowKeeper::WindowKeeper(QWidget& window, std::function<void()>) : window_(window) {}

WindowKeeper::~WindowKeeper() = default;

void WindowKeeper::Show()
{
    window_.show();
}

void MoveToTheUsersDesktop(QWindow&) {}

} // namespace tindra
