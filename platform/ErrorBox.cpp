// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include "Accessibility.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <exception>

namespace tindra {

void MessageErrorBox::Show(const QString& message)
{
    InstallPlatformAccessibility(); // read as an alert, its message inside
    // Above a dialog that is open (the sound dialog), modal to it: a box behind
    // it would leave a dialog that no click reaches.
    QMessageBox::critical(QApplication::activeModalWidget(),
                          QGuiApplication::applicationDisplayName(), message);
}

bool ExceptionGuard::Run(const std::function<void()>& handler) const
{
    QString message;
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QCoreApplication::translate("ErrorBox", "An unexpected error occurred.");
    }
    // Shown outside the catch block: the box runs a modal loop of its own, and
    // a second failure in there must not meet a half-finished first one.
    box_.Show(message);
    return false;
}

GuardedApplication::GuardedApplication(int& argc, char** argv, ErrorBox& box)
    : QApplication(argc, argv), guard_(box)
{}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guard_.Run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace tindra
