// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shown, active top-level window holding the widget under test, so that events reach it
// the way a user's would: through the window, to the child under the pointer.

#include "Pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using tindra::test::DifferingPixels;

class WidgetFixture : public ::testing::Test
{
protected:
    QWidget host;
    // A plain edit box beside the widget, to take the focus away from it.
    QLineEdit* other = new QLineEdit(&host);

    template <class W> W* show(W* widget, const QRect& geometry)
    {
        widget->setParent(&host);
        widget->setGeometry(geometry);
        other->setGeometry(geometry.left(), geometry.bottom() + 10, 80, 22);
        host.resize(geometry.right() + 40, geometry.bottom() + 50);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        return widget;
    }

    // One wheel event at pos (in the widget's coordinates), delivered to the window.
    void wheel(QWidget* widget, const QPoint& pos, int delta)
    {
        const QPointF windowPos = widget->mapTo(&host, pos);
        QWheelEvent event(windowPos, widget->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.windowHandle(), &event);
    }
};
