// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

namespace tindra {

void BringToTheUser(QWindow& window, const QString& activationToken)
{
    MoveToTheUsersDesktop(window);
    // Qt's Wayland activation takes the token from the environment, and a
    // compositor activates a window only with a token from the user's action.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.raise();
    window.requestActivate();
}

bool MappedAnewToReachTheUser()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace tindra
