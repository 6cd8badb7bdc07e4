// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window's width as its arrow buttons change it: step by step with
// a repaint at each, slowing down towards the end, and the window kept on the
// screen at every size it passes.

#include <QSize>
#include <functional>

class QWidget;

namespace tindra {

class WindowWidth
{
public:
    // border: what the window's frame takes of the outer width; sleep blocks
    // the thread between steps, the message loop not pumped.
    WindowWidth(QWidget& window, int border, int clientHeight, std::function<void(int ms)> sleep);

    int Outer() const;
    void Set(int outer);
    // Widening goes to the right; at a large scale that would leave the date
    // and the weekdays beyond the screen's edge, so the window moves left instead.
    void KeepOnScreen(QSize size);
    // Widens to outer; alsoRepaint is repainted at each of the last steps, where
    // it comes into view.
    void Widen(int outer, QWidget* alsoRepaint);
    void Narrow(int outer);

private:
    QWidget& window_;
    int border_;
    int clientHeight_;
    std::function<void(int)> sleep_;
};

} // namespace tindra
