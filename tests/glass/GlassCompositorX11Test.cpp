// SPDX-License-Identifier: GPL-3.0-or-later
// The real composition answer on X11: a compositing manager owns the selection
// _NET_WM_CM_S<screen>. This test takes that selection itself on the test display,
// so it runs on xcb and holds the display's lock.
#include "GlassEnvironment.h"
#include "TestDesktop.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace tindra {
namespace {

class CompositorX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TINDRA_NEEDS(qApp, "X display");
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        connection_ = x11->connection();
        const QByteArray name = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr);
        ASSERT_NE(atom, nullptr);
        selection_ = atom->atom;
        std::free(atom);
        // The test desktop has none of its own; any other display may.
        TINDRA_NEEDS(!compositorRuns(), "display without a compositing manager");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    void TearDown() override
    {
        if (window_ != 0) {
            xcb_destroy_window(connection_, window_);
            xcb_flush(connection_);
        }
    }

    void own(xcb_window_t owner)
    {
        xcb_set_selection_owner(connection_, owner, selection_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_window_t window_ = 0;
};

TEST_F(CompositorX11, CompositingManagerSelectionOwnerMeansComposition)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_FALSE(GlassEnvironment::system()->compositionEnabled());
    own(window_);
    EXPECT_TRUE(compositorRuns());
    EXPECT_TRUE(GlassEnvironment::system()->compositionEnabled());
    own(XCB_WINDOW_NONE);
    EXPECT_FALSE(compositorRuns());
}

} // namespace
} // namespace tindra
