// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// iCalendar read with libical and turned into the moments its alarms fire, on
// Tindra's local wall clock. A calendar is untrusted text: it is cut into its
// items before libical sees any of it, each item within bounds of size, line
// length and nesting, so that a damaged or hostile item costs that item alone
// and says so, naming the file and the item. Expansion covers only the span
// asked for, and a rule that would repeat without end stops after a bounded
// number of steps.

#include "Clock.h"
#include "TDateTime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tindra {

enum class CalendarAction
{
    Audio,
    Display,
    Email,
    Procedure,
    Other
};

// One firing of one VALARM of one instance of an item.
struct CalendarFiring
{
    std::string Uid;
    // The instance's original start (its RECURRENCE-ID), in iCalendar's text:
    // with the UID it names the instance wherever the calendar comes from.
    std::string Instance;
    // Which VALARM of the item, and which of its repeats.
    std::size_t Alarm = 0;
    std::size_t Repeat = 0;
    TDateTime When = 0.0; // local wall clock
    std::string Message;  // UTF-8: SUMMARY, else DESCRIPTION
    std::string Sound;    // a local file the AUDIO alarm names, when it exists
    CalendarAction Action = CalendarAction::Display;
    bool Recurring = false;
    std::size_t Item = 0; // the item's place in the calendar
};

// What an item could not give, and why.
struct CalendarProblem
{
    std::string File;
    std::string Item; // its UID, else where it starts ("line N")
    std::string Reason;
};

// An alarm the calendar asks for that Tindra never carries out.
struct UnhandledAlarm
{
    std::string Item;
    CalendarAction Action = CalendarAction::Email;
};

// Bounds that keep one item from costing more than itself.
struct CalendarLimits
{
    std::size_t MaxLineBytes = 1 << 20;
    std::size_t MaxItemBytes = 4 << 20;
    int MaxNesting = 8;
    // Steps of one rule in one expansion; a rule needing more costs its item.
    std::size_t MaxSteps = 200'000;
};

class CalendarText
{
public:
    // Reads a file in pieces, so that a gigabyte line or a huge file costs
    // only the items it falls in. Throws EInOutError when the file cannot be read.
    static CalendarText ReadFile(const std::string& path, const CalendarLimits& limits = {});
    // name: what messages call the text's file.
    static CalendarText Parse(std::string_view text, std::string name,
                              const CalendarLimits& limits = {});

    CalendarText();
    CalendarText(CalendarText&&) noexcept;
    CalendarText& operator=(CalendarText&&) noexcept;
    ~CalendarText();

    // Firings after from and up to and including to, earliest first. Every
    // problem of the expansion is added to the problems.
    std::vector<CalendarFiring> Between(const Clock& clock, TDateTime from, TDateTime to) const;

    const std::string& Name() const;
    // What reading and the last expansion found wrong.
    std::vector<CalendarProblem> Problems() const;
    const std::vector<UnhandledAlarm>& Unhandled() const;
    std::size_t Items() const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

// The IANA zone a Windows zone name stands for (Qt's table, made at build
// time); empty when the name is none.
std::string_view IanaZoneForWindowsZone(std::string_view windowsName);

// One item's text (a VCALENDAR as a server keeps it) with ACKNOWLEDGED (RFC
// 9074) at this instant on the alarm of the instance the user stopped: on the
// instance's override where it has one, else on the item's own alarm, which
// then keeps quiet for the instances up to it. alarm counts as a firing's
// Alarm does. None when the text holds no such alarm.
std::optional<std::string> AcknowledgedItem(std::string_view item, const std::string& uid,
                                            const std::string& instance, std::size_t alarm,
                                            std::int64_t atMs, const Clock& clock);

// iCalendar's name of an action, for the messages and the companion.
const char* ActionName(CalendarAction action);

} // namespace tindra
