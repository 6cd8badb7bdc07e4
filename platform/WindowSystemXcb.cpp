#include "WindowSystem.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace tindra {

void FlushWindowSystem()
{
    // Other platforms (Wayland's own, or none in tests) send on their own terms;
    // the offscreen one answers as X but has no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
}

} // namespace tindra
