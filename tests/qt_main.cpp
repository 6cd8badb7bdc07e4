// Entry point for widget tests: GoogleTest cases need a QApplication alive for
// their whole run, and events pumped through Qt's own loop.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest does so before running them) must work without
    // a display; the cases themselves get their platform from CTest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program makes Wine's Tahoma known where it is installed; so do the tests,
    // so that what they render is what the user sees.
    for (const QString& file : QDir(QStringLiteral("/usr/share/wine/fonts")).entryList({QStringLiteral("tahoma*.ttf")}))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + file);
    return RUN_ALL_TESTS();
}
