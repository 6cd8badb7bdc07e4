// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QWidget;
#include <QString>

class QWindow;

namespace tindra {

// Sends what the program has asked of the window system so far, then waits at
// most waitMs for the tray to show the program's icon. Start-up uses it so that
// the tray docks the icon before the program builds its window: on a machine
// with few cores the two would otherwise take turns. Returns at once where the
// icon is no X window (a StatusNotifier tray, Wayland, no tray).
void LetTheTrayShowTheIcon(int waitMs);

// Keeps a top-level window showable whatever another program does to it. Qt
// believes a window shows until the program hides it: one that another program
// unmapped (or its window manager iconified) or destroyed stays "visible" to it,
// so show() does nothing, and a destroyed one has no native window left to
// show. Where the window system tells us (X), the window is watched: a
// destroyed window is hidden and its native window let go at once, so that the
// next show makes a new one, and an unmapped one is mapped again by Show.
class WindowKeeper final
{
public:
    // lost: called from the event loop after another program unmapped or
    // destroyed the window while it showed (a destroyed one is hidden by then),
    // or moved it off every screen.
    WindowKeeper(QWidget& window, std::function<void()> lost);
    ~WindowKeeper();
    WindowKeeper(const WindowKeeper&) = delete;
    WindowKeeper& operator=(const WindowKeeper&) = delete;

    // Shows the window, mapped again if another program unmapped it.
    void Show();

    class Watch;

private:
    QWidget& window_;
    std::unique_ptr<Watch> watch_;
};
// The user asked for the window from elsewhere (a notification's Open): an X window
// manager moves it onto the desktop the user is on and activates it, as a pager
// would ask; nothing where the window is no X window.
void MoveToTheUsersDesktop(QWindow& window);

// Raises and activates the window for the user who asked for it: on X on the
// desktop the user is on; on Wayland with the activation token the asking side
// (a notification server) handed on, where it gave one.
void BringToTheUser(QWindow& window, const QString& activationToken);

// Whether a window that is to come to the user has to be mapped anew for it:
// on Wayland no program may move its window to another workspace, nor learn
// which one it is on, and a compositor puts a window that maps where the user
// is. Activation alone at most takes the user away to the window's workspace
// (sway: only when told to; by default it marks the window urgent).
bool MappedAnewToReachTheUser();

} // namespace tindra
