// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window's controls, made and placed on the window's client area as
// the window has them (AlarmLayout::Client), with their looks and their tab order,
// and the input modes they are put in. The window's handlers live in TAlarm.

#include "AdvGlassButton.h"
#include "AlarmLayout.h"
#include "AlarmRecord.h"
#include "HourClock.h"

#include <QColor>
#include <QImage>

class QWidget;

namespace tindra {

class TAdvSmoothSpinner;
class TAdvSmoothSlider;
class THTMLCheckList;
class TAdvDateTimePicker;
class TCurvyEdit;
class TAeroLabel;
class TAeroSpeedButton;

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

    // A date was picked since the inputs were last set: the request is for that date.
    bool DateChosen = false;

    // What the inputs say, as the OK button reads them.
    bool IntervalModeSelected() const;
    // Hours, minutes and seconds all zero, as a ringing window leaves them.
    bool TimeIsZero() const;
    // On the 24-hour clock the hours say which half of the day it is.
    bool PmSelected() const;
    // A spinner column as the requests read it: on the 24-hour clock a time of day's hour
    // is the 12-hour clock's, so that the requests, their rules and records are the same.
    double SpinnerInput(int column) const;
    bool RecurringSelected() const;
    DayMask WeekdayTicks() const;

    // The input modes: in interval mode the clock-time inputs rest, and the
    // program's own settings fire none of the controls' change signals.
    void IntervalModeInputs();
    void ClockTimeModeInputs();
    // The inputs of the mode the sliders select; FollowMode also greys the
    // captions of the sliders that rest.
    void ModeInputs();
    void FollowMode();
    // A date was picked: the alarm is for that date, on no weekday.
    void DateInputs();
    // A new alarm is set: the mode is the first choice, the message empty.
    void NewAlarmInputs();
    // An invalid colour stands for the window-text colour.
    void SetOffCaptionColours(const QColor& colour);
    void UntickWeekdays();
    void ZeroSpinner();
    void AllSlidersOff();
    // A ringing window takes no new alarm until the ring ends.
    void RingInputs();
    // The user's clock: on the 24-hour clock the hour column counts 0 to 23 and the AM/PM
    // slider is not shown.
    void UseClock(HourClock clock);

    // The seven glass buttons, which share the pointer's highlight.
    TAdvGlassButton* const* GlassButtons() const { return glassButtons_; }
    static constexpr int GlassButtonCount = 7;

private:
    void NameForScreenReaders();

    TAdvGlassButton* glassButtons_[GlassButtonCount];
    HourClock clock_ = HourClock::Twelve;
};

inline constexpr QColor Maroon{128, 0, 0};

} // namespace tindra
