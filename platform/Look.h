// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared look of the window's widgets: one font, one palette of light blues, and the
// few shapes they all draw with, so that every control reads as part of the same glass.

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace tindra::Look {

// Tahoma where the system has it, else the nearest sans (same narrow build, same height).
QFont captionFont(int pixelSize = 11, bool bold = false);

// Makes Wine's free Tahoma (Debian's fonts-wine) known to the application where
// it is installed, so captions laid out for Tahoma's widths fit as designed.
void registerTahoma();
inline constexpr const char* WineFontsFolder = "/usr/share/wine/fonts";

inline constexpr QColor skyBlue{166, 202, 240};     // the pack's clSkyBlue
inline constexpr QColor glassGlow{141, 189, 255};   // a glass button's glow
inline constexpr QColor shineAtRest{210, 230, 255}; // a glass button's shine at rest
inline constexpr QColor paleBlue{227, 239, 255};    // off side, knob top, selection top
inline constexpr QColor lightBlue{196, 221, 255};   // bottom of the slider's sides
inline constexpr QColor knobBlue{175, 210, 255};    // knob bottom, selection bottom
inline constexpr QColor edgeBlue{116, 152, 204};    // the dark rim every light blue shape gets
inline constexpr QColor grayText{128, 128, 128};    // clGray
inline constexpr QColor focusMark{20, 52, 104};     // the dots that mark the keyboard focus

// A vertical two-stop gradient filling rect from top to bottom.
QLinearGradient vertical(const QRectF& rect, const QColor& top, const QColor& bottom);

// The alarm window's background: a light blue tint from top to bottom, translucent where
// a compositor lets the desktop show through it as through glass, opaque elsewhere.
QLinearGradient windowTint(const QRectF& rect, bool translucent);

// A rectangle with its corners rounded by radius, as a path for filling and clipping.
QPainterPath roundedRect(const QRectF& rect, qreal radius);

// The keyboard focus mark every control draws: dark dots over a white line, so
// that it reads on pale and dark blues alike. Leaves the painter's pen and brush.
void drawFocusMark(QPainter& p, const QPainterPath& ring);

} // namespace tindra::Look
