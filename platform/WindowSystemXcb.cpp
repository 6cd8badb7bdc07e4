// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
            nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<uint32_t> Cardinal(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// An EWMH request to the window manager, which listens on the root window.
void AskTheWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void MoveToTheUsersDesktop(QWindow& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_window_t id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &free);
    if (!tree)
        return;
    // Source 2: the request comes from the user, as a pager's does, so that the
    // window manager's focus-stealing rules do not keep the window back.
    constexpr uint32_t fromTheUser = 2;
    if (const auto desktop =
            Cardinal(connection, tree->root, Atom(connection, "_NET_CURRENT_DESKTOP")))
        AskTheWindowManager(connection, tree->root, id, Atom(connection, "_NET_WM_DESKTOP"),
                            {*desktop, fromTheUser});
    AskTheWindowManager(connection, tree->root, id, Atom(connection, "_NET_ACTIVE_WINDOW"),
                        {fromTheUser, XCB_CURRENT_TIME, XCB_WINDOW_NONE});
    xcb_flush(connection);
}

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
