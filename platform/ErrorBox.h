// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What happens to an exception that leaves an event handler: the handler ends at
// the step that raised it, the user sees the message in an error box captioned
// with the application's title, and the program runs on.

#include <QApplication>
#include <QString>
#include <functional>

namespace tindra {

class ErrorBox
{
public:
    virtual ~ErrorBox() = default;
    virtual void Show(const QString& message) = 0;
};

// A modal critical-message box titled with the application's display name.
class MessageErrorBox final : public ErrorBox
{
public:
    void Show(const QString& message) override;
};

// Runs one handler; an exception it raises is shown in the box and swallowed.
// Returns whether the handler completed.
class ExceptionGuard
{
public:
    explicit ExceptionGuard(ErrorBox& box) : box_(box) {}
    bool Run(const std::function<void()>& handler) const;

private:
    ErrorBox& box_;
};

// The application object: every event goes through the guard, so an exception
// from any widget, timer or tray handler ends only that handler.
class GuardedApplication final : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv, ErrorBox& box);
    bool notify(QObject* receiver, QEvent* event) override;
    const ExceptionGuard& Guard() const { return guard_; }

private:
    ExceptionGuard guard_;
};

} // namespace tindra
