// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm window as the OK button's requests see it: the inputs they read and
// the steps they run are the window's own controls, timers and files.

#include "Requests.h"
#include "TDateTime.h"
#include "Unit4.h"

#include <QDate>
#include <QString>
#include <string>

namespace tindra {

// Between the engine's dates and file names and Qt's.
QDate ToQDate(TDateTime t);
TDateTime FromQDate(const QDate& date);
std::string FilePath(const QString& path);

class TAlarm::Requests final : public RequestHost
{
public:
    explicit Requests(TAlarm& alarm) : a_(alarm), c_(*alarm.controls_) {}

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
    TAlarm& a_;
    AlarmControls& c_;
};

} // namespace tindra
