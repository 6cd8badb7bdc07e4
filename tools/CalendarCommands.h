// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's calendar commands, and the calendars' alarms in list, next
// and countdown: the list beside the alarm file, read as the program reads it.

#include "AlarmSource.h"
#include "Clock.h"
#include "Json.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tindra {

struct CalendarCommands
{
    CLI::App* Add = nullptr;
    CLI::App* List = nullptr;
    CLI::App* Remove = nullptr;
    CLI::App* Sync = nullptr;
    CLI::App* Home = nullptr;
    CLI::App* Push = nullptr;
    CLI::App* Acknowledge = nullptr;
    // home's --every-new, acknowledge's on or off, push's records.
    std::string EveryNew, Switch;
    std::vector<std::string> Indices;
    std::string Path, Name, Display = "ring";
    // A server's calendars: who the user is there, which of them ring.
    std::string User;
    std::vector<std::string> Calendars;
    bool AllowHttp = false, PasswordStdin = false;
};

// Adds add, list, remove, sync, home, push and acknowledge under the calendar command.
CalendarCommands MakeCalendarCommands(CLI::App& calendar);
// Runs the one of them that was given.
int RunCalendarCommand(const CalendarCommands& c, const std::string& alarmFile, bool json,
                       const Clock& clock, std::ostream& out, std::ostream& err);

// The calendars beside this alarm file, after the sources already there.
// Problems in reading the list are written to err; the alarm file's alarms
// are listed whatever the calendars do.
void AddCalendars(AlarmSources& sources, const std::string& alarmFile, const Clock& clock,
                  std::ostream& err);
// The calendars' upcoming alarms after list's records.
void ListCalendarAlarms(const std::string& alarmFile, const Clock& clock, std::ostream& out,
                        std::ostream& err);
void ListCalendarAlarmsJson(const std::string& alarmFile, const Clock& clock, json::Value& all,
                            std::ostream& err);
bool FromCalendar(const Occurrence& alarm);
// What next says of a calendar's alarm, in its labelled column.
void DescribeCalendarAlarm(const Occurrence& alarm, std::ostream& out);
// What --json says of a calendar's alarm beyond the alarm file's fields.
void DescribeSource(const Occurrence& alarm, json::Value& v);

} // namespace tindra
