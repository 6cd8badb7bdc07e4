// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's commands for the calendars of a CalDAV server: adding them
// (discovery, the choice of calendars, the password into the keychain, the
// first sync), syncing them, and what list and remove do beyond a file's.

#include "AlarmRecord.h"
#include "CalendarSource.h"
#include "Clock.h"
#include "Json.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tindra {

struct ServerOptions
{
    std::string Url, User, Name;
    std::vector<std::string> Calendars;
    bool AllowHttp = false, PasswordStdin = false;
    DisplayAlarms Display = DisplayAlarms::Ring;
};

// Whether add was given a server's address rather than a file or folder.
bool IsServerAddress(const std::string& path);
int AddServerCalendars(const ServerOptions& o, const std::string& alarmFile, std::ostream& out,
                       std::ostream& err);
// Syncs the server calendars of the list (or the one named), then tells a
// running program to read them again.
int SyncServerCalendars(const std::string& name, bool passwordStdin, const std::string& alarmFile,
                        std::ostream& out, std::ostream& err);
// The server, the last sync and its error, for calendar list.
void DescribeServerCalendar(const CalendarEntry& e, std::ostream& out);
void DescribeServerCalendar(const CalendarEntry& e, json::Value& v);
// The cache, its state (where they are in the folder of caches) and, when no
// other calendar of the list uses it, the password in the keychain, of a
// server calendar taken out of the list.
void ForgetServerCalendar(const CalendarEntry& gone, const std::vector<CalendarEntry>& kept,
                          const std::string& alarmFile, std::ostream& err);

// Makes the server calendar of this name the home of Tindra's alarms (and no
// other one), and says whether every new alarm is published there.
int ChooseHomeCalendar(const std::string& name, std::optional<bool> publishNew,
                       const std::string& alarmFile, std::ostream& out);
// Whether Stop writes ACKNOWLEDGED into this server calendar.
int SetAcknowledge(const std::string& name, bool on, const std::string& alarmFile,
                   std::ostream& out);
// Publishes these records into the home calendar; what was written, said
// already, refused by the server (a conflict: the server's copy kept) or
// deleted there (those records leave the alarm file).
int PushToHome(const std::vector<std::pair<std::size_t, TAlarms>>& records, bool passwordStdin,
               const std::string& alarmFile, const Clock& clock, std::ostream& out,
               std::ostream& err);
// After add: the new records into the home calendar, where it takes every new
// alarm; nothing when there is no such home.
void PublishNewAlarms(const std::vector<std::pair<std::size_t, TAlarms>>& added,
                      const std::string& alarmFile, const Clock& clock, std::ostream& out,
                      std::ostream& err);

} // namespace tindra
