// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowWidth.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tindra {

WindowWidth::WindowWidth(QWidget& window, int border, int clientHeight,
                         std::function<void(int ms)> sleep)
    : window_(window), border_(border), clientHeight_(clientHeight), sleep_(std::move(sleep))
{}

int WindowWidth::Outer() const
{
    return window_.width() + border_;
}

void WindowWidth::Set(int outer)
{
    const QSize size(outer - border_, clientHeight_);
    // Moved before it grows: a window manager (openbox) clips a window that
    // would pass the screen's edge to the room it has there, so moving after
    // the resize found it already at the edge and it never grew further.
    KeepOnScreen(size);
    window_.setFixedSize(size);
}

void WindowWidth::KeepOnScreen(QSize size)
{
    const QScreen* screen = window_.screen();
    if (!screen || !window_.isVisible())
        return;
    const QRect room = screen->availableGeometry();
    const QPoint at = window_.pos();
    const QRect frame = window_.frameGeometry().adjusted(0, 0, size.width() - window_.width(),
                                                         size.height() - window_.height());
    QPoint to = at;
    if (frame.right() > room.right())
        to.rx() -= frame.right() - room.right();
    if (frame.bottom() > room.bottom())
        to.ry() -= frame.bottom() - room.bottom();
    to.rx() += std::max(0, room.left() - (frame.left() + to.x() - at.x()));
    to.ry() += std::max(0, room.top() - (frame.top() + to.y() - at.y()));
    if (to != at)
        window_.move(to);
}

void WindowWidth::Widen(int outer, QWidget* alsoRepaint)
{
    // Placed for its full width first: moved step by step only, a window at the
    // screen's edge was clipped there (by the window manager or the system)
    // before it could move, and at twice the scale it stayed cut off.
    KeepOnScreen(QSize(outer - border_, clientHeight_));
    // The width is counted here rather than read back, since a window manager
    // may apply each resize a little later.
    int w = Outer();
    while (w < outer) {
        int pauseMs = 0;
        if (w <= 484) {
            Set(w += 3);
        } else if (w <= 542) {
            Set(w += 2);
            alsoRepaint->repaint();
        } else {
            Set(w += 1);
            alsoRepaint->repaint();
            // Slowing down towards the end.
            pauseMs = w - 543;
        }
        window_.repaint();
        sleep_(pauseMs);
    }
}

void WindowWidth::Narrow(int outer)
{
    int w = Outer();
    while (w > outer) {
        if (w > 270) {
            Set(w -= 2);
        } else {
            Set(w -= 1);
            sleep_(270 - w);
        }
        window_.repaint();
    }
}

} // namespace tindra
