// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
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

// Other platforms (Wayland's own, or none in tests) have none; the offscreen
// one answers as X but has no connection.
xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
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
    // Other platforms send on their own terms.
    xcb_connection_t* connection = XConnection();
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

// Qt selects the structure events of its own windows, so every unmapping,
// move and destruction of the window passes through here, whoever asked for it.
namespace {

bool OnAnotherDesktop(xcb_window_t window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::optional<uint32_t> current =
        Cardinal(connection, screen->root, Atom(connection, "_NET_CURRENT_DESKTOP"));
    const std::optional<uint32_t> its =
        Cardinal(connection, window, Atom(connection, "_NET_WM_DESKTOP"));
    // 0xFFFFFFFF: on every desktop.
    return current && its && *its != 0xFFFFFFFFu && *its != *current;
}

} // namespace

class WindowKeeper::Watch final : public QAbstractNativeEventFilter
{
public:
    Watch(QWidget& window, std::function<void()> lost) : window_(window), lost_(std::move(lost))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        window_.installEventFilter(&hides_);
    }
    ~Watch() override
    {
        window_.removeEventFilter(&hides_);
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Unmapped while Qt still shows it: only another program (or its window
    // manager iconifying it) does that.
    bool UnmappedBehindQt() const { return unmapped_ && window_.isVisible(); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Not creating one: a window without its native window yet has nothing to lose.
        const auto own = static_cast<xcb_window_t>(window_.internalWinId());
        if (own == XCB_WINDOW_NONE)
            return false;
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == own) {
                unmapped_ = false;
                // Mapped: no unmapping of ours is still on its way.
                hides_.pending = 0;
            }
            break;
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == own) {
                // The program's own hiding, reported after a show may have
                // followed it, is no loss.
                if (hides_.pending > 0) {
                    --hides_.pending;
                    break;
                }
                // A window manager unmaps a window on another desktop than the
                // user's: it is not lost, and Open brings it to the user.
                unmapped_ = window_.isVisible() && !OnAnotherDesktop(own);
                // Asked once the events that came with it are in.
                if (unmapped_)
                    QMetaObject::invokeMethod(
                        &window_,
                        [this] {
                            if (UnmappedBehindQt() && !gone_ && lost_)
                                lost_();
                        },
                        Qt::QueuedConnection);
            }
            break;
        case XCB_CONFIGURE_NOTIFY:
            // Asked once Qt has taken the new place in.
            if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == own &&
                !placeCheckPending_) {
                placeCheckPending_ = true;
                QMetaObject::invokeMethod(
                    &window_,
                    [this] {
                        placeCheckPending_ = false;
                        if (window_.isVisible() && !gone_ && OffEveryScreen() && lost_)
                            lost_();
                    },
                    Qt::QueuedConnection);
            }
            break;
        case XCB_DESTROY_NOTIFY:
            // After the event has been dealt with: hiding sends requests of its own.
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == own) {
                gone_ = true;
                QMetaObject::invokeMethod(
                    &window_, [this, own] { LetGo(own); }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool OffEveryScreen() const
    {
        const QRect frame = window_.frameGeometry();
        const QList<QScreen*> screens = QGuiApplication::screens();
        return std::none_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
            return screen->geometry().intersects(frame);
        });
    }

    // Hidden first, so that Qt no longer counts it shown, then without its
    // native window, so that showing it makes a new one.
    void LetGo(xcb_window_t gone)
    {
        if (window_.internalWinId() != gone)
            return; // made anew meanwhile
        unmapped_ = false;
        gone_ = false;
        window_.hide();
        if (QWindow* handle = window_.windowHandle())
            handle->destroy();
        if (lost_)
            lost_();
    }

    // Counts the program's own hidings: each asks the server to unmap.
    struct Hides final : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && !event->spontaneous())
                ++pending;
            return false;
        }
        int pending = 0;
    };

    QWidget& window_;
    std::function<void()> lost_;
    Hides hides_;
    bool unmapped_ = false;
    // Destroyed: the unmapping that came first is dealt with as part of it.
    bool gone_ = false;
    bool placeCheckPending_ = false;
};

WindowKeeper::WindowKeeper(QWidget& window, std::function<void()> lost) : window_(window)
{
    if (XConnection())
        watch_ = std::make_unique<Watch>(window, std::move(lost));
}

WindowKeeper::~WindowKeeper() = default;

void WindowKeeper::Show()
{
    // Hidden as Qt sees it, so that showing maps it again.
    if (watch_ && watch_->UnmappedBehindQt())
        window_.hide();
    window_.show();
}

} // namespace tindra
