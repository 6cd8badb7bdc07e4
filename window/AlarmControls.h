// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window's controls, made and placed on the window's client area as
// the window has them (AlarmLayout::Client), with their looks and their tab order. The
// window's handlers live in TAlarm; this only builds.

#include "AdvGlassButton.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

class QWidget;

namespace tindra {

class TAdvSmoothSpinner;
class TAdvSmoothSlider;
class THTMLCheckList;
class TAdvDateTimePicker;
class TCurvyEdit;
class TAeroLabel;
class TAeroSpeedButton;

// Where each control sits on the window's client area. The window, the gallery
// and the tests all read them here.
namespace AlarmLayout {
inline constexpr QSize Client{554, 206};
inline constexpr QRect Spinner{16, 30, 200, 123};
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
// The corner radii of the play/stop button under the spinner and of the small
// play and stop buttons.
inline constexpr int PlayStopRadius = 12;
inline constexpr int SmallRadius = 10;
// The knob widths of the two upper sliders and of the Recurring slider.
inline constexpr int WideKnob = 26;
inline constexpr int NarrowKnob = 20;
} // namespace AlarmLayout

// The arrow the widening and narrowing buttons show: a triangle of vertical
// stripes, 13 x 50 on white.
QImage ArrowGlyph(bool pointsRight);

struct AlarmControls
{
    explicit AlarmControls(QWidget* window);

    // Each kind of control set up as the window has it, unplaced; the gallery and
    // the widget tests make them here too.
    static TAdvSmoothSpinner* TimeSpinner(QWidget* parent);
    static TAdvSmoothSlider* Slider(QWidget* parent, const QString& on, const QString& off,
                                    int knobWidth);
    static THTMLCheckList* WeekdayList(QWidget* parent);
    static TAdvGlassButton* CircleButton(QWidget* parent, int cornerRadius);
    static TAdvGlassButton* CurvedButton(QWidget* parent, const QString& caption,
                                         TButtonDirection direction);
    static TAdvGlassButton* MessageButton(QWidget* parent);
    static TAdvGlassButton* SoundButton(QWidget* parent);

    TAeroLabel* AeroLabel2;
    TAeroLabel* AeroLabel3;
    TAeroLabel* AeroLabel4;
    TAdvSmoothSpinner* AdvSmoothSpinner1;
    TAeroSpeedButton* Expand;
    TAdvGlassButton* AdvGlassButtonCancel;
    TAdvGlassButton* AdvGlassButton1;
    TAdvGlassButton* AdvGlassButtonOK;
    TAdvGlassButton* AdvGlassButton2;
    TCurvyEdit* CurvyEdit1;
    TAdvSmoothSlider* AdvSmoothSlider1;
    TAdvSmoothSlider* AdvSmoothSlider2;
    TAdvGlassButton* AdvGlassButtonPlay;
    TAdvGlassButton* AdvGlassButtonStop;
    TAdvGlassButton* AdvGlassButton3;
    TAdvDateTimePicker* AdvDateTimePicker1;
    THTMLCheckList* HTMLCheckList1;
    TAdvSmoothSlider* AdvSmoothSlider3;
    TAeroSpeedButton* Shrink;
    TAeroSpeedButton* AeroSpeedButton1;

    // The seven glass buttons, which share the pointer's highlight.
    TAdvGlassButton* const* GlassButtons() const { return glassButtons_; }
    static constexpr int GlassButtonCount = 7;

private:
    void NameForScreenReaders();

    TAdvGlassButton* glassButtons_[GlassButtonCount];
};

inline constexpr QColor Maroon{128, 0, 0};

} // namespace tindra
