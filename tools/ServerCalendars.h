// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's commands for the calendars of a CalDAV server: adding them
// (discovery, the choice of calendars, the password into the keychain, the
// first sync), syncing them, and what list and remove do beyond a file's.

#include "CalendarSource.h"
#include "Json.h"

#include <iosfwd>
#include <string>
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

} // namespace tindra
