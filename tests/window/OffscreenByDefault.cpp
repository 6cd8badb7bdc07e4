// Widget tests draw on the offscreen platform whatever display the shell has
// (focus and stacking are the end-to-end tests' business). This runs before
// main() makes the application.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool offscreenByDefault = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

} // namespace
