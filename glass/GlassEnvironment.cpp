// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlassEnvironment.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QStyle>

#if TINDRA_GLASS_HAS_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace tindra {

namespace {

// Answers whether controls are themed and whether a compositor blends translucent windows. The
// shared system object holds no state: it forwards each query to styleIsThemed or compositorRuns,
// so a changed style or a newly started compositing manager shows at the next call. On xcb the
// second answer waits for up to two replies from the X server; on other platforms the name alone
// decides.
class SystemGlassEnvironment final : public GlassEnvironment
{
public:
    bool themesEnabled() const override { return styleIsThemed(); }
    bool compositionEnabled() const override { return compositorRuns(); }
};

#if TINDRA_GLASS_HAS_XCB
// The screen number of the display we talk to, as in DISPLAY=":0.1".
int defaultScreenNumber()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr)
        return 0;
    const QByteArray name(display);
    const int colon = name.lastIndexOf(':');
    // The search starts after the last colon so that dots in a host name are skipped: "a.b:0.1"
    // gives screen 1, while "a.b:0" has no dot left and gives 0.
    const int dot = name.indexOf('.', colon + 1);
    if (colon < 0 || dot < 0)
        return 0;
    bool ok = false;
    const int screen = name.mid(dot + 1).toInt(&ok);
    return ok ? screen : 0;
}

bool x11CompositingManagerRuns()
{
    // The connection is borrowed from Qt, so it must not be closed here.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr)
        return false;
    const QByteArray atomName = "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber());
    // The 1 asks only for an existing atom: an unknown name comes back as XCB_ATOM_NONE instead of
    // being created on the server.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, static_cast<uint16_t>(atomName.size()),
                                              atomName.constData()),
                              nullptr);
    if (atom == nullptr)
        return false;
    const xcb_atom_t selection = atom->atom;
    // Replies are allocated with malloc and belong to the caller, so the atom is copied out before
    // its reply is freed.
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever named the selection, so nobody owns it
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (owner == nullptr)
        return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif

} // namespace

std::shared_ptr<const GlassEnvironment> GlassEnvironment::system()
{
    static const auto environment = std::make_shared<const SystemGlassEnvironment>();
    return environment;
}

std::shared_ptr<FixedGlassEnvironment> FixedGlassEnvironment::classic()
{
    // Each call makes a new object, so changing one caller's answers leaves the others alone.
    return std::make_shared<FixedGlassEnvironment>(false, false);
}

std::shared_ptr<FixedGlassEnvironment> FixedGlassEnvironment::themed()
{
    return std::make_shared<FixedGlassEnvironment>(true, false);
}

std::shared_ptr<FixedGlassEnvironment> FixedGlassEnvironment::glass()
{
    return std::make_shared<FixedGlassEnvironment>(true, true);
}

bool styleIsThemed()
{
    const QStyle* style = qApp ? QApplication::style() : nullptr;
    // The whole name must match, ignoring case: "Windows" is classic, but "windowsvista" counts as
    // themed. Without an application there is no style, and the answer is false.
    return style != nullptr &&
           style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

bool compositorRuns()
{
    const QString platform = QGuiApplication::platformName();
    // The prefix test also accepts variants such as "wayland-egl".
    if (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows") ||
        platform == QLatin1String("cocoa"))
        return true;
#if TINDRA_GLASS_HAS_XCB
    if (platform == QLatin1String("xcb"))
        return x11CompositingManagerRuns();
#endif
    return false;
}

} // namespace tindra
