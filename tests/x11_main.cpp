// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point for tests on a real X display (the test command's virtual one):
// a QApplication on xcb when there is a display. Listing the cases, which CTest
// does first, must work without one; the cases then skip (see qApp).
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
