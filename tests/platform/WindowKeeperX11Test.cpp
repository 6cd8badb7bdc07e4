// SPDX-License-Identifier: GPL-3.0-or-later
// Another program unmaps, destroys or moves away a window of ours on the test
// display: the keeper says so once, and showing the window puts a window on the
// screen again, where Qt alone would go on believing it shows.
#include "TestDesktop.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace tindra {
namespace {

using namespace std::chrono_literals;

// What the other program does to the window, on a connection of its own.
struct Interference
{
    const char* name;
    void (*act)(xcb_connection_t*, xcb_window_t);
    bool destroys;
};

void PrintTo(const Interference& i, std::ostream* os)
{
    *os << i.name;
}

class WindowKeeperX11 : public ::testing::TestWithParam<Interference>
{
protected:
    void SetUp() override
    {
        TINDRA_NEEDS(qApp, "X display");
        other_ = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(other_), 0);
    }
    void TearDown() override
    {
        if (other_)
            xcb_disconnect(other_);
    }

    static xcb_connection_t* Connection()
    {
        return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }

    // As the X server sees it, asked on the other program's connection.
    std::uint8_t MapState(xcb_window_t window) const
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(other_, xcb_get_window_attributes(other_, window),
                                            nullptr),
            &std::free);
        return reply ? reply->map_state : std::uint8_t{XCB_MAP_STATE_UNMAPPED};
    }

    // Waits with the event loop running, as the program does.
    template <class Condition> static bool Within(Condition condition)
    {
        return test::WaitUntil(
            [&] {
                QApplication::processEvents();
                return condition();
            },
            10s);
    }

    bool Viewable(const QWidget& window) const
    {
        return window.internalWinId() != 0 &&
               MapState(static_cast<xcb_window_t>(window.internalWinId())) ==
                   XCB_MAP_STATE_VIEWABLE;
    }

    xcb_connection_t* other_ = nullptr;
};

TEST_P(WindowKeeperX11, TheWindowShowsAgainAfterAnotherProgramTookItAway)
{
    const Interference& interference = GetParam();
    QWidget window(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window.resize(200, 100);
    int lost = 0;
    WindowKeeper keeper(window, [&] { ++lost; });
    keeper.Show();
    ASSERT_TRUE(Within([&] { return Viewable(window); })) << "the window never showed";
    const auto before = static_cast<xcb_window_t>(window.winId());

    interference.act(other_, before);
    xcb_flush(other_);
    ASSERT_TRUE(Within([&] { return lost > 0; })) << "the loss was not told";
    EXPECT_TRUE(window.isVisible() != interference.destroys)
        << "Qt's idea of the window is not what the keeper left";

    keeper.Show();
    EXPECT_TRUE(Within([&] { return Viewable(window); })) << "no window on the screen again";
    EXPECT_EQ(window.internalWinId() != before, interference.destroys)
        << "a destroyed window is made anew; an unmapped one is the same window";
    EXPECT_EQ(lost, 1) << "the loss was told more than once";
    // Hiding is Qt's own unmapping: no loss.
    window.hide();
    EXPECT_TRUE(Within([&] {
        return MapState(static_cast<xcb_window_t>(window.winId())) != XCB_MAP_STATE_VIEWABLE;
    }));
    QApplication::processEvents();
    EXPECT_EQ(lost, 1) << "the program's own hiding was taken for a loss";
}

INSTANTIATE_TEST_SUITE_P(
    AnotherProgram, WindowKeeperX11,
    ::testing::Values(
        Interference{"Destroys",
                     [](xcb_connection_t* c, xcb_window_t w) { xcb_destroy_window(c, w); }, true},
        Interference{"Unmaps", [](xcb_connection_t* c, xcb_window_t w) { xcb_unmap_window(c, w); },
                     false},
        Interference{"MovesOffTheScreen",
                     [](xcb_connection_t* c, xcb_window_t w) {
                         const std::uint32_t place[] = {20000, 20000};
                         xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                              place);
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tindra
