// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the program's calendars as the list beside the alarm file names them,
// after the alarm file among the sources, and tells the user once of each
// problem a calendar has (an item it cannot read, a file gone). The DISPLAY
// alarms of a calendar that only notifies are shown at their moment here,
// since they never ring.

#include "AlarmSource.h"
#include "Clock.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <set>
#include <string>

namespace tindra {

class ErrorBox;

class CalendarFollower
{
public:
    using Notify = std::function<void(const QString& message)>;

    CalendarFollower(AlarmSources& sources, const Clock& clock, ErrorBox& errors, Notify notify);

    // Reads the list again; returns whether the calendars among the sources
    // changed. The notices are armed again either way: a calendar's file may
    // have changed.
    bool Follow(const std::string& alarmFile);
    // Tells what the calendars' last reading found wrong and was not told yet.
    void ReportProblems();

private:
    void ArmNotices();
    void ShowDueNotices();

    AlarmSources& sources_;
    const Clock& clock_;
    ErrorBox& errors_;
    Notify notify_;
    std::set<std::string> told_;
    QTimer notices_;
    TDateTime noticedUpTo_;
};

} // namespace tindra
