// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles given by their edges, as the layouts below are written: right and
// bottom are the first column and row outside.
#pragma once

#include <QRect>

namespace tindra {

inline QRect ltrb(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace tindra
