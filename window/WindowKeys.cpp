// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowKeys.h"

#include "AdvGlassButton.h"
#include "AlarmControls.h"
#include "KeysToolTip.h"
#include "TrayIcon.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace tindra {

WindowKeys::WindowKeys(Parts parts) : p_(std::move(parts))
{
    // The tray's functions are keys of the window too; its tooltip lists them, and
    // screen readers read them as the window's description.
    new KeysToolTip(p_.window, [this] {
        return p_.tray.KeysText() +
               QCoreApplication::translate("tindra::WindowKeys", "\nShift+F10  Menu\nF1  Help");
    });
}

WindowKeys::~WindowKeys() = default;

bool WindowKeys::Press(const QKeyEvent& event)
{
    // A key held down before the window took the focus repeats into it: one
    // still held from the last ring, or one another program pressed and let go
    // elsewhere. Only a press the user makes here ends a ring or sets an alarm.
    if (event.isAutoRepeat())
        return false;
    if (event.key() == Qt::Key_F1) {
        if (!help_)
            help_ = std::make_unique<HelpWindow>(p_.openUrl);
        help_->ShowPage(p_.helpFile(), QString::number(p_.helpContext));
        return true;
    }
    if (p_.tray.TriggerKey(event))
        return true;
    if (event.key() == Qt::Key_Menu ||
        (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier)) {
        p_.tray.PopUpMenuAt(
            p_.window.mapToGlobal(QPoint(p_.window.width() / 4, p_.window.height() / 4)));
        return true;
    }
    // As in every dialog: keys the focused control leaves alone reach here, a
    // focused button having taken its own Return already.
    if (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        p_.controls.AdvGlassButtonOK->click();
        return true;
    case Qt::Key_Escape:
        p_.controls.AdvGlassButtonCancel->click();
        return true;
    default:
        return false;
    }
}

bool WindowKeys::InView(const QWidget* control) const
{
    return p_.window.rect().contains(
        QRect(control->mapTo(&p_.window, QPoint(0, 0)), control->size()));
}

bool WindowKeys::StepFocus(const std::function<bool()>& step)
{
    // A step that lands where it started (a field's inner editor handing the
    // focus back to the field) is no step either.
    const QWidget* start = p_.window.focusWidget();
    for (int i = 0; i < 64; ++i) {
        if (!step())
            return false;
        const QWidget* now = p_.window.focusWidget();
        if (!now || (now != start && InView(now)))
            return true;
    }
    return true;
}

} // namespace tindra
