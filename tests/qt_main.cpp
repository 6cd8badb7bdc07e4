// Entry point for widget tests: GoogleTest cases need a QApplication alive for
// their whole run, and events pumped through Qt's own loop.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
