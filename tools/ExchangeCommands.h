// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's export and import: the alarm file's records as iCalendar on
// standard output, and an iCalendar file's events into the alarm file as the
// window would have written them, all or nothing.

#include "AlarmRecord.h"
#include "Clock.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace tindra {

struct ExchangeCommands
{
    CLI::App* Export = nullptr;
    CLI::App* Import = nullptr;
    std::vector<std::string> Indices;
    std::string File;
    std::optional<int> AsOneTime;
    bool SystemZone = false;
};

// The records at these indices as list shows them, or all of them when none
// are given, each with its index; throws std::runtime_error for an index the
// file does not have.
std::vector<std::pair<std::size_t, TAlarms>> ChosenRecords(const std::vector<std::string>& indices,
                                                           const std::string& alarmFile);

// Adds export and import to the companion's commands, each made by command
// as the companion makes its others.
ExchangeCommands MakeExchangeCommands(
    const std::function<CLI::App*(const char* name, const char* description)>& command);
// Runs the one given. fileGiven: whether --file named the alarm file (the
// program is asked to look again only at its own).
int RunExchangeCommand(const ExchangeCommands& c, const std::string& alarmFile, bool fileGiven,
                       const Clock& clock, std::ostream& out, std::ostream& err);

} // namespace tindra
