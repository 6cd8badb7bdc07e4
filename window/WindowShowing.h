// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every way the program shows its alarm window: out of a minimised state too,
// on top, on the screen and with the keyboard focus; kept against another
// program that takes it away while an alarm rings; and for a notification's
// Open, onto the desktop the user is on.

#include "WindowSystem.h"

#include <QString>
#include <functional>

class QWidget;

namespace tindra {

class DesktopNotifications;
class WindowWidth;

class WindowShowing
{
public:
    struct Parts
    {
        QWidget& window;
        WindowWidth& width;
        // Where the focus goes the first time the window opens: where Tab starts.
        QWidget& firstFocus;
        // Whose Open shows the window.
        DesktopNotifications& notifications;
        std::function<bool()> ringing;
    };
    explicit WindowShowing(Parts parts);

    void Show();
    // With the token a Wayland compositor activates the window by, where the
    // asking side gave one.
    void Open(const QString& activationToken);

private:
    Parts p_;
    // What another program does to the window does not keep it away.
    WindowKeeper keeper_;
};

} // namespace tindra
