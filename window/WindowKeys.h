// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window's keys beside what its focused control takes: F1 the help
// page, the tray's functions and its menu (the menu key, Shift+F10), Return
// and Escape as OK and Cancel as in every dialog, and Tab over only what the
// window shows; their list is the window's tooltip and description.

#include "HelpWindow.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace tindra {

struct AlarmControls;
class TTrayIcon;

class WindowKeys
{
public:
    struct Parts
    {
        QWidget& window;
        const AlarmControls& controls;
        TTrayIcon& tray;
        // The help page and its anchor for this window.
        std::function<QString()> helpFile;
        int helpContext;
        // Where the help page's links that leave it go.
        std::function<void(const QUrl&)> openUrl;
    };
    explicit WindowKeys(Parts parts);
    ~WindowKeys();

    // False for a key the window leaves to Qt's own handling.
    bool Press(const QKeyEvent& event);
    // A step of Tab or Shift+Tab by step, repeated past what the window's edge
    // cuts off in the narrow view; returns what the step returned.
    bool StepFocus(const std::function<bool()>& step);

    // Made at the first F1.
    HelpWindow* Help() const { return help_.get(); }

private:
    bool InView(const QWidget* control) const;

    Parts p_;
    std::unique_ptr<HelpWindow> help_;
};

} // namespace tindra
