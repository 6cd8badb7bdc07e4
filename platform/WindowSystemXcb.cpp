// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <memory>
#include <xcb/xcb.h>

namespace tindra {

namespace {

// Qt's XEmbed tray icon is the one window it names so; a StatusNotifier icon
// has no window at all.
xcb_window_t TrayIconWindow()
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->objectName() == QLatin1String("QSystemTrayIconSysWindow"))
            return static_cast<xcb_window_t>(window->winId());
    return XCB_WINDOW_NONE;
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &free);
    // A window that is gone will not dock either.
    return !reply || reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

void LetTheTrayShowTheIcon(int waitMs)
{
    // Other platforms (Wayland's own, or none in tests) send on their own terms;
    // the offscreen one answers as X but has no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    xcb_flush(connection);
    const xcb_window_t icon = TrayIconWindow();
    if (icon == XCB_WINDOW_NONE)
        return;
    // The tray maps the icon in its own time; asking every few milliseconds
    // leaves it the processor meanwhile.
    const QDeadlineTimer deadline(waitMs);
    while (!Viewable(connection, icon) && !deadline.hasExpired())
        QThread::msleep(2);
}

} // namespace tindra
