// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the program's calendars as the list beside the alarm file names them,
// after the alarm file among the sources, and tells the user once of each
// problem a calendar has (an item it cannot read, a file gone).

#include "AlarmSource.h"
#include "Clock.h"

#include <QString>
#include <set>
#include <string>

namespace tindra {

class ErrorBox;

class CalendarFollower
{
public:
    CalendarFollower(AlarmSources& sources, const Clock& clock, ErrorBox& errors)
        : sources_(sources), clock_(clock), errors_(errors)
    {}

    // Reads the list again; returns whether the calendars among the sources changed.
    bool Follow(const std::string& alarmFile);
    // Tells what the calendars' last reading found wrong and was not told yet.
    void ReportProblems();

private:
    AlarmSources& sources_;
    const Clock& clock_;
    ErrorBox& errors_;
    std::set<std::string> told_;
};

} // namespace tindra
