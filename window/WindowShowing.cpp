// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowShowing.h"

#include "DesktopNotifications.h"
#include "WindowWidth.h"

#include <QWidget>
#include <QWindow>
#include <utility>

namespace tindra {

WindowShowing::WindowShowing(Parts parts)
    : p_(std::move(parts)),
      // A ring is the user's to end: its window comes back for it.
      keeper_(p_.window, [this] {
          if (p_.ringing())
              Show();
      })
{
    QObject::connect(&p_.notifications, &DesktopNotifications::OpenRequested, &p_.window,
                     [this](const QString& token) { Open(token); });
}

void WindowShowing::Show()
{
    QWidget& w = p_.window;
    // A window the window manager minimised stays so through show() alone. Its
    // way back is the state the manager is asked for: unmapped and mapped anew
    // meanwhile, as the keeper brings back a window another program took, it
    // raced the manager's own mapping and now and then stayed minimised.
    const bool minimised = w.windowState() & Qt::WindowMinimized;
    if (minimised)
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    // Opened for the first time, it starts where Tab does, so that a keyboard user
    // knows where the keys go; told before it shows, it is what activation focuses.
    if (!w.focusWidget())
        p_.firstFocus.setFocus(Qt::ActiveWindowFocusReason);
    if (minimised)
        w.show();
    else
        keeper_.Show();
    p_.width.KeepOnScreen(w.size());
    w.raise();
    w.activateWindow();
}

// The user may be on another desktop than the ringing window by now.
void WindowShowing::Open(const QString& activationToken)
{
    if (MappedAnewToReachTheUser())
        p_.window.hide();
    Show();
    if (QWindow* window = p_.window.windowHandle())
        BringToTheUser(*window, activationToken);
}

} // namespace tindra
