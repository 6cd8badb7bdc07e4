// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRowActions.h"

#include "AdvDateTimePicker.h"
#include "AdvSmoothSlider.h"
#include "AdvSmoothSpinner.h"
#include "AlarmControls.h"
#include "AlarmFileSource.h"
#include "AlarmOffSource.h"
#include "CurvyEdit.h"
#include "DataLayout.h"
#include "HTMLCheckList.h"
#include "ListWindow.h"
#include "QtConversions.h"

#include <QCoreApplication>

namespace tindra {

QString RowWhenText(const Occurrence& alarm, const QString& when)
{
    if (!alarm.Skipped)
        return when;
    return QCoreApplication::translate("AlarmRowActions", "%1 (skips %2)")
        .arg(when, MomentText(*alarm.Skipped));
}

QString SwitchToolTip(const Occurrence& alarm)
{
    return alarm.SwitchedOff
               ? QCoreApplication::translate("AlarmRowActions", "Tick it to switch it on again")
               : QCoreApplication::translate("AlarmRowActions", "Untick it to switch it off");
}

QString OffText()
{
    return QCoreApplication::translate("AlarmRowActions", "Off");
}

bool SwitchAlarm(AlarmSources& sources, const Occurrence& alarm, bool on)
{
    AlarmSource* source = sources.Find(alarm.Id.Source);
    if (!source)
        return false;
    return on ? source->SwitchOn(alarm.Id) : source->SwitchOff(alarm.Id);
}

void ToggleSkip(AlarmSources& sources, const Occurrence& alarm, TDateTime now)
{
    AlarmSource* source = sources.Find(alarm.Id.Source);
    if (!source)
        return;
    if (alarm.Skipped)
        source->Unskip(alarm.Id);
    else
        source->SkipNext(alarm.Id, now);
}

bool CanChange(const AlarmSources& sources, const Occurrence& alarm)
{
    const AlarmSource* source = sources.Find(alarm.Id.Source);
    return dynamic_cast<const AlarmFileSource*>(source) != nullptr ||
           dynamic_cast<const AlarmOffSource*>(source) != nullptr;
}

bool CanSkip(const AlarmSources& sources, const Occurrence& alarm)
{
    return alarm.Recurring && !alarm.SwitchedOff &&
           dynamic_cast<const AlarmFileSource*>(sources.Find(alarm.Id.Source)) != nullptr;
}

QString LoadAlarmInputs(AlarmControls& c, const Occurrence& alarm)
{
    const DateTimeParts p = DecodeDateTime(alarm.When);
    // The spinner's 12-hour clock: 12 for the hour after midnight and after noon.
    const int hour = p.hour % 12 == 0 ? 12 : p.hour % 12;
    c.AdvSmoothSpinner1->setSelectedValue(0, hour);
    c.AdvSmoothSpinner1->setSelectedValue(1, p.minute);
    c.AdvSmoothSpinner1->setSelectedValue(2, p.second);
    c.AdvSmoothSlider1->setState(p.hour >= 12 ? TAdvSmoothSliderState::ssOff
                                              : TAdvSmoothSliderState::ssOn);
    c.AdvSmoothSlider2->setState(TAdvSmoothSliderState::ssOn);
    c.UntickWeekdays();
    if (alarm.Recurring) {
        for (std::size_t day = 0; day < alarm.Days.size(); ++day)
            c.HTMLCheckList1->setChecked(static_cast<int>(day), alarm.Days[day]);
        c.AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOn);
        c.DateChosen = false;
    } else {
        // A one-time alarm is one on its date, whatever request made it.
        c.AdvSmoothSlider3->setState(TAdvSmoothSliderState::ssOff);
        c.AdvDateTimePicker1->setDate(ToQDate(alarm.When));
        c.DateChosen = true;
    }
    c.CurvyEdit1->setText(QString::fromStdString(alarm.Message));
    return QString::fromStdString(alarm.Sound);
}

std::optional<std::size_t> ReplaceAlarm(AlarmSources& sources, const AlarmId& alarm,
                                        const TAlarms& record)
{
    AlarmSource* source = sources.Find(alarm.Source);
    if (auto* file = dynamic_cast<AlarmFileSource*>(source))
        return file->Replace(alarm, record);
    if (auto* off = dynamic_cast<AlarmOffSource*>(source)) {
        const std::vector<PlacedRecord> placed = AlarmFileSource::Placed({alarm}, OffFileName);
        if (placed.empty())
            return std::nullopt;
        return ReplaceMatchingRecord(off->Path(), placed.front(), record);
    }
    return std::nullopt;
}

} // namespace tindra
