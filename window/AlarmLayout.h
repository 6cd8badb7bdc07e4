// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window's layout, apart from the controls themselves, so that a test
// that only clicks needs no more than these numbers.

#include <QRect>
#include <QSize>

namespace tindra {

// Where each control sits on the window's client area (its widened size). The
// window, the gallery, the widget tests and the end-to-end tests, which click
// on the real program, all read them here.
namespace AlarmLayout {
inline constexpr QSize Client{554, 206};
inline constexpr QRect Spinner{16, 30, 200, 123};
// The spinner's column headings, each over its column.
inline constexpr QRect HoursHeading{30, 0, 49, 25};
inline constexpr QRect MinutesHeading{88, 0, 49, 25};
inline constexpr QRect SecondsHeading{155, 0, 51, 25};
// The arrow that widens the window, and the two that narrow it again.
inline constexpr QRect Expand{219, 66, 17, 54};
inline constexpr QRect Shrink{537, 66, 17, 54};
inline constexpr QRect ShrinkOuter{559, 66, 17, 54};
inline constexpr QRect Cancel{29, 168, 75, 26};
inline constexpr QRect PlayStop{102, 168, 25, 25};
inline constexpr QRect Ok{125, 168, 75, 26};
inline constexpr QRect Message{237, 31, 195, 22};
inline constexpr QRect AmPm{238, 79, 49, 26};
inline constexpr QRect Mode{293, 79, 140, 26};
inline constexpr QRect Play{238, 130, 22, 22};
inline constexpr QRect Stop{261, 130, 22, 22};
inline constexpr QRect Sound{283, 130, 150, 22};
inline constexpr QRect Date{450, 3, 84, 21};
inline constexpr QRect Weekdays{450, 30, 84, 123};
inline constexpr QRect Recurring{450, 159, 84, 20};
// The Snooze button, below the sound button; shown only while an alarm rings.
inline constexpr QRect Snooze{283, 168, 150, 26};
// The corner radii of the play/stop button under the spinner and of the small
// play and stop buttons.
inline constexpr int PlayStopRadius = 12;
inline constexpr int SmallRadius = 10;
// The knob widths of the two upper sliders and of the Recurring slider.
inline constexpr int WideKnob = 26;
inline constexpr int NarrowKnob = 20;
} // namespace AlarmLayout

} // namespace tindra
