// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up hands the processor to the tray until it has docked the icon: on the
// test display's tray host, the icon is in the tray when the wait returns.
#include "TestDesktop.h"
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace tindra {
namespace {

class TrayDockX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TINDRA_NEEDS(qApp, "X display");
        TINDRA_NEEDS(QSystemTrayIcon::isSystemTrayAvailable(), "tray host on the display");
    }

    static xcb_connection_t* Connection()
    {
        return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }

    static std::uint8_t MapState(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(
                Connection(), xcb_get_window_attributes(Connection(), window), nullptr),
            &std::free);
        return reply ? reply->map_state : std::uint8_t{XCB_MAP_STATE_UNMAPPED};
    }

    static xcb_window_t IconWindow()
    {
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->objectName() == QLatin1String("QSystemTrayIconSysWindow"))
                return static_cast<xcb_window_t>(window->winId());
        return XCB_WINDOW_NONE;
    }
};

TEST_F(TrayDockX11, TheIconIsInTheTrayWhenTheWaitReturns)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkRed);
    QSystemTrayIcon icon{QIcon(pixmap)};
    // A tray host that is not quick to dock: while this test holds the server,
    // the host's requests wait.
    xcb_grab_server(Connection());
    icon.show();
    const xcb_window_t window = IconWindow();
    ASSERT_NE(window, XCB_WINDOW_NONE);
    EXPECT_NE(MapState(window), XCB_MAP_STATE_VIEWABLE);
    xcb_ungrab_server(Connection());

    LetTheTrayShowTheIcon(10'000);

    EXPECT_EQ(MapState(window), XCB_MAP_STATE_VIEWABLE);
}

} // namespace
} // namespace tindra
