// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four ways the OK button turns the window's inputs into alarms: at a clock
// time, on a chosen date, on ticked weekdays (once or every week), or after an
// interval. Written against RequestHost so that the alarm window, the
// command-line companion and tests all run the very same steps.

#include "AlarmRecord.h"
#include "BackGroundSymbol.h"
#include "Clock.h"
#include "Language.h"
#include "TDateTime.h"

#include <string>
#include <string_view>

namespace tindra {

// What the requests need from the alarm window. Setters here are the program's
// own assignments: they must not fire the controls' change handlers.
class RequestHost
{
public:
    virtual ~RequestHost() = default;

    // Inputs.
    virtual double SpinnerValue(int column) const = 0; // 0 hours, 1 minutes, 2 seconds
    virtual bool PmSelected() const = 0;               // AM/PM slider off
    virtual bool IntervalMode() const = 0;             // mode slider off
    virtual bool RecurringSelected() const = 0;        // repeat slider on
    virtual DayMask WeekdayTicks() const = 0;
    virtual bool DateChosen() const = 0;
    virtual void SetDateChosen(bool chosen) = 0;
    virtual TDateTime PickerDate() const = 0;
    virtual void SetPickerDate(TDateTime date) = 0;
    virtual std::string MessageText() const = 0; // UTF-8
    virtual void SetMessageText(const std::string& text) = 0;
    virtual TBackGroundSymbol PlayStopSymbol() const = 0;
    virtual void SetPlayStopSymbol(TBackGroundSymbol symbol) = 0;
    virtual std::string SelectedSound() const = 0;
    virtual void SetSelectedSound(const std::string& path) = 0;
    virtual std::string DefaultSound() const = 0;

    // Operations.
    virtual TDateTime Now() const = 0;
    // The wall-clock moment a real interval after Now(); by default through the
    // system's time zone.
    virtual TDateTime WallClockAfterMs(std::int64_t intervalMs) const
    {
        return WallClockAfter(SystemClock{}, Now(), intervalMs);
    }
    virtual std::string ShortDateText(TDateTime date) const = 0; // the user's short date format
    virtual void HideWindow() = 0;
    virtual void StopRepeatTimer() = 0;
    virtual void Notice(const std::string& text) = 0;
    // Sets the alarm timer's interval and enables it.
    virtual void ArmTimer(std::int64_t intervalMs) = 0;
    // Records the name only; the sound the player has open stays open.
    virtual void SetPlayerFileName(const std::string& path) = 0;
    // Appends a record to the alarm file; throws EInOutError on failure.
    virtual void AppendToAlarmFile(const TAlarms& record) = 0;
    virtual void GetNextAlarm() = 0;
    virtual void ArmAlarmTimer() = 0;
};

// The notice frame: centred paragraph, bold underlined title, the body as given.
std::string NoticeText(std::string_view title, std::string_view body);

// The refusals: the all-zero time, and a chosen date and time already past.
inline constexpr const char* AlarmNotSetText = TINDRA_TEXT("Requests", "Alarm Not Set");
std::string ZeroTimeRefusal();
std::string PassedMomentRefusal(std::string_view momentText);

// 12-hour input to hour of day: PM adds 12 (12 where that passes 23), AM turns 12 into 0.
unsigned HourOfDay(unsigned hour, bool pm);
// "7:05:00 PM": shown hour without leading zero (0 shows as 12), minute and second two digits;
// on the 24-hour clock (CurrentHourClock) "19:05:00", every part two digits.
std::string ClockText(unsigned hour, unsigned minute, unsigned second, bool pm);

// The OK button. Reads the spinner, refuses an all-zero time, otherwise runs one
// of the four requests; then hides the window, stops the repeat timer, scans and re-arms.
// A date request whose moment has passed is refused the same way.
void ButtonOKClick(RequestHost& host);

void XTime(RequestHost& host, unsigned hour, unsigned minute, unsigned second);
void XDate(RequestHost& host, unsigned hour, unsigned minute, unsigned second);
void XDay(RequestHost& host, unsigned hour, unsigned minute, unsigned second);
void XMin(RequestHost& host, unsigned hour, unsigned minute, unsigned second);

// Fills a record at aTime from the host's inputs and appends it, then puts the
// default sound back. A date request is always one-time; a recurring request
// with no weekday ticked rings on every day, so that every recurring record
// in the file has a day to come round on.
void CreateRec(RequestHost& host, TDateTime aTime, bool oneTimeOnly = false);

} // namespace tindra
