// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on glass: what a translucent window shows of the desktop is wherever its
// pixels are transparent, so everything drawn there must carry its own alpha.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace tindra {

class TImageList;

// Raised when a keyed copy of an image cannot be allocated.
inline constexpr const char* kImageAllocationError =
    QT_TRANSLATE_NOOP("tindra::GlassPaint", "Could not allocate memory for image");

// Text drawn on glass: left and top aligned, lines broken at CR, LF and CR LF, tabs
// expanded, an ampersand underlining the next character, and each line that is too
// wide for the rectangle ended with an ellipsis.
void drawGlassText(QPainter& painter, const QRect& rect, const QString& text);

// The glow of a caption image: its own shape (alpha), spread by glowSize pixels and
// softened, in white. A null image when glowSize is 0.
QImage glowOf(const QImage& caption, int glowSize);

// Draws the text with its glow over what is already painted in the area (on a
// glass window, its tint), at the painter's device pixel ratio so that it is as sharp
// as any other text there.
void PaintGlowCaption(QPainter& painter, const QString& text, const QRect& area,
                      const QRect& textRect, int glowSize, const QFont& font, const QColor& colour);

// Device pixels per logical pixel where the painter paints.
qreal deviceRatio(const QPainter& painter);

// Draws the list's image through a fresh white bitmap of one image's size whose
// bottom-left pixel is the key colour: pixels of the key colour stay transparent,
// all others are drawn opaque. Nothing without a list or with a negative index; an
// index past the end gives an all-white bitmap, which the key removes whole.
void PaintListImageKeyed(QPainter& painter, QPoint at, const TImageList* list, int index);

// Draws the bitmap at the point; with keying, pixels of its top-left colour stay
// transparent and all others are drawn opaque.
void PaintBitmapKeyed(QPainter& painter, QPoint at, bool keying, const QImage& bitmap);

} // namespace tindra
