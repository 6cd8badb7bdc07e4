// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point for widget tests: GoogleTest cases need a QApplication alive for
// their whole run, and events pumped through Qt's own loop.
#include "Look.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest does so before running them) must work without
    // a display; the cases themselves get their platform from CTest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does, so that what the tests render is what the user sees.
    tindra::Look::registerTahoma();
    return RUN_ALL_TESTS();
}
