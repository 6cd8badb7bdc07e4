// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures in tests: saving one for people to look at, and comparing two.

#include "TestDesktop.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace tindra::test {

// Saves the picture as relative (a path with its extension) under the build's
// artefacts folder; without that folder, nowhere. False only when saving failed.
inline bool SaveArtefact(const QImage& image, const QString& relative)
{
    const auto path = ArtefactPath(relative.toStdString());
    return !path || image.save(QFile::decodeName(path->c_str()));
}

// How many pixels of two pictures differ, where same(a, b) tells which pixel
// colours are alike; pixels one picture has beyond the other's size count as differing.
template <class Same> int DifferingPixels(const QImage& a, const QImage& b, Same same)
{
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += same(a.pixelColor(x, y), b.pixelColor(x, y)) ? 0 : 1;
    return n + std::abs(a.width() * a.height() - b.width() * b.height());
}

// Pixels that differ by more than rounding does, in any colour channel.
inline int DifferingPixels(const QImage& a, const QImage& b, int tolerance = 4)
{
    return DifferingPixels(a, b, [tolerance](const QColor& p, const QColor& q) {
        return std::abs(p.red() - q.red()) <= tolerance &&
               std::abs(p.green() - q.green()) <= tolerance &&
               std::abs(p.blue() - q.blue()) <= tolerance;
    });
}

} // namespace tindra::test
