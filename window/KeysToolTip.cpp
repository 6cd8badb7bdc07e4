// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeysToolTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace tindra {

KeysToolTip::KeysToolTip(QWidget& window, std::function<QString()> text)
    : QObject(&window), window_(window), text_(std::move(text))
{
    window_.setAccessibleDescription(text_());
    window_.installEventFilter(this);
}

bool KeysToolTip::ShowsAt(const QPoint& at) const
{
    return window_.rect().contains(at) && window_.childAt(at) == nullptr;
}

// A control without a tooltip of its own hands the event on to the window, with
// the point in the window's coordinates.
bool KeysToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_ || event->type() != QEvent::ToolTip)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    if (ShowsAt(help->pos()))
        QToolTip::showText(help->globalPos(), text_(), &window_);
    else
        QToolTip::hideText();
    return true;
}

} // namespace tindra
