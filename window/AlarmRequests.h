// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window as the OK button's requests see it: the inputs they read are
// the window's controls, and the steps they run go to the window's helpers (the
// scheduler, the ringer, the sound choice), never to its private state.

#include "Requests.h"
#include "TDateTime.h"

#include <QString>
#include <string>

namespace tindra {

class TAlarm;
struct AlarmControls;
class AlarmScheduler;
class Ringer;
class SoundChoice;
class UserFiles;
class TMediaPlayer;
class Clock;

// Why the alarm file cannot hold the text as it is, naming what it lacks ("The
// message holds characters the alarm file cannot store: 東 京 →"), or empty
// when it can. what names the text; capacity is its field's length.
QString UnstorableText(const QString& text, std::size_t capacity, const QString& what);

class AlarmRequestHost final : public RequestHost
{
public:
    struct Parts
    {
        TAlarm& window;
        AlarmControls& controls;
        AlarmScheduler& scheduler;
        Ringer& ringer;
        SoundChoice& sound;
        const UserFiles& files;
        TMediaPlayer& player;
        const Clock& clock;
    };
    explicit AlarmRequestHost(Parts parts) : p_(parts) {}

    double SpinnerValue(int column) const override;
    bool PmSelected() const override;
    bool IntervalMode() const override;
    bool RecurringSelected() const override;
    DayMask WeekdayTicks() const override;
    bool DateChosen() const override;
    void SetDateChosen(bool chosen) override;
    TDateTime PickerDate() const override;
    void SetPickerDate(TDateTime date) override;
    std::string MessageText() const override;
    void SetMessageText(const std::string& text) override;
    TBackGroundSymbol PlayStopSymbol() const override;
    void SetPlayStopSymbol(TBackGroundSymbol symbol) override;
    std::string SelectedSound() const override;
    void SetSelectedSound(const std::string& path) override;
    std::string DefaultSound() const override;

    TDateTime Now() const override;
    TDateTime WallClockAfterMs(std::int64_t intervalMs) const override;
    std::string ShortDateText(TDateTime date) const override;
    void HideWindow() override;
    void StopRepeatTimer() override;
    void Notice(const std::string& text) override;
    void ArmTimer(std::int64_t intervalMs) override;
    void SetPlayerFileName(const std::string& path) override;
    void AppendToAlarmFile(const TAlarms& record) override;
    void GetNextAlarm() override;
    void ArmAlarmTimer() override;

private:
    Parts p_;
};

} // namespace tindra
