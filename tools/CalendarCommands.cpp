// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarCommands.h"

#include "AlarmFile.h"
#include "CalendarSource.h"
#include "ExchangeCommands.h"
#include "Language.h"
#include "ServerCalendars.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace tindra {

namespace {

namespace fs = std::filesystem;

// A problem with an empty Item concerns the file as a whole and reads "file: reason"; otherwise
// the item is named between the two.
std::string ProblemText(const CalendarProblem& p)
{
    if (p.Item.empty())
        return FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1: %2"), {p.File, p.Reason});
    return FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1, item %2: %3"),
                      {p.File, p.Item, p.Reason});
}

// Writes one line for each problem the source holds at this moment. Both callers ask the source
// for its upcoming alarms first and report afterwards.
void ReportProblems(const CalendarSource& c, std::ostream& err)
{
    for (const CalendarProblem& p : c.Problems())
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms", "calendar %1: %2"),
                          {c.Name(), ProblemText(p)})
            << "\n";
}

std::vector<CalendarEntry> ListBeside(const std::string& alarmFile)
{
    return ReadCalendarList(CalendarListBeside(alarmFile));
}

// Makes a source for each entry of the calendar list. An exception, from reading the list or from
// making a source, is written to err and ends the loop, but the sources made before it are still
// returned, so listing goes on with those. The commands that change the list read it themselves
// instead: there the exception leaves the command before anything is written back.
std::vector<std::unique_ptr<CalendarSource>> Calendars(const std::string& alarmFile,
                                                       const Clock& clock, std::ostream& err)
{
    std::vector<std::unique_ptr<CalendarSource>> all;
    try {
        for (const CalendarEntry& e : ListBeside(alarmFile))
            all.push_back(
                std::make_unique<CalendarSource>(e, clock, CalendarSnoozesBeside(alarmFile)));
    } catch (const std::exception& e) {
        err << "tindra-alarms: " << e.what() << "\n";
    }
    return all;
}

// Puts a file, a folder or a server's calendars on the list. For a file or folder, the path, the
// display word and the name are all checked before the list is written, so a refused command
// leaves the list as it was. Refusals are thrown as runtime_error with the text for the user.
int AddCalendar(const CalendarCommands& c, const std::string& alarmFile, const Clock& clock,
                std::ostream& out, std::ostream& err)
{
    const std::optional<DisplayAlarms> display = DisplayAlarmsFrom(c.Display);
    if (display && IsServerAddress(c.Path))
        return AddServerCalendars(
            {c.Path, c.User, c.Name, c.Calendars, c.AllowHttp, c.PasswordStdin, *display},
            alarmFile, out, err);
    std::error_code ec;
    // The entry must mean the same place whatever folder a later run starts in, so a relative path
    // is made absolute before it is stored. The error_code forms are used so that a failing lookup
    // ends in the message below and not in a filesystem exception.
    const fs::path path = fs::absolute(c.Path, ec);
    if (ec || !fs::exists(path, ec))
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "\"%1\" is neither a file nor a folder"), {c.Path}));
    if (!display)
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "--display takes ring, notify or ignore, not \"%1\""),
            {c.Display}));
    const std::string listPath = CalendarListBeside(alarmFile);
    std::vector<CalendarEntry> list = ReadCalendarList(listPath);
    // A name the user gave is taken as it stands; without one, a name is made from the path and
    // the present list. Both kinds go through the same two checks below.
    const std::string name = c.Name.empty() ? NewCalendarName(path.string(), list) : c.Name;
    if (!ValidCalendarName(name))
        throw std::runtime_error(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "\"%1\" cannot name a calendar"), {name}));
    // Names are how entries are found again: RemoveCalendar takes the first entry that matches, so
    // a second one of the same name could not be reached until the first was gone.
    if (std::any_of(list.begin(), list.end(),
                    [&](const CalendarEntry& e) { return e.Name == name; }))
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "a calendar is already named \"%1\""), {name}));
    // Normalising works on the text alone: /home/a/../b.ics is stored as /home/b.ics, without
    // following links.
    CalendarEntry entry{name, path.lexically_normal().string(), *display};
    // The list's folder may not be there yet when the first calendar is added; one that already
    // exists is no error.
    fs::create_directories(fs::path(listPath).parent_path(), ec);
    list.push_back(entry);
    WriteCalendarList(listPath, list);
    // The calendar is read only after it is on the list. Problems found in it therefore do not
    // undo the adding: they go to err, and the command still returns 0. This source serves just
    // for the counts and problems shown here.
    CalendarSource source(entry, clock);
    const std::size_t upcoming = source.Upcoming(clock.Now()).size();
    out << FormatText(
               TINDRA_TRANSLATE("tindra-alarms",
                                "calendar %1 added: %2 (%3 items, %4 alarms to come)"),
               {entry.Name, entry.Path, std::to_string(source.Items()), std::to_string(upcoming)})
        << "\n";
    ReportProblems(source, err);
    return 0;
}

// Takes the entry off the list first and then, for a server's calendar, has the rest cleaned up.
// An unknown name throws before anything is written.
int RemoveCalendar(const CalendarCommands& c, const std::string& alarmFile, std::ostream& out,
                   std::ostream& err)
{
    const std::string listPath = CalendarListBeside(alarmFile);
    std::vector<CalendarEntry> list = ReadCalendarList(listPath);
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const CalendarEntry& e) { return e.Name == c.Name; });
    if (it == list.end())
        throw std::runtime_error(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "no calendar is named \"%1\""), {c.Name}));
    // A copy, because erase makes the iterator invalid while the entry is still needed below.
    const CalendarEntry gone = *it;
    list.erase(it);
    WriteCalendarList(listPath, list);
    // The list passed on no longer holds the removed entry, so what is done here sees only the
    // calendars that remain.
    if (gone.FromServer())
        ForgetServerCalendar(gone, list, alarmFile, err);
    out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "calendar %1 removed"), {c.Name}) << "\n";
    return 0;
}

// Shows each calendar with its counts, its problems and the alarms that are not handled, as text
// or as one JSON array. Problems are part of the listing here, so they go to out and not through
// ReportProblems, and they do not change the result of 0.
int ListCalendars(const std::string& alarmFile, bool json, const Clock& clock, std::ostream& out,
                  std::ostream& err)
{
    // Taken once, so that the counts of all calendars refer to the same moment.
    const TDateTime now = clock.Now();
    // The bool parameter json does not get in the way: before a :: the compiler looks only for
    // namespaces, types and templates.
    json::Value all = json::Value::array();
    for (const auto& source : Calendars(alarmFile, clock, err)) {
        const std::vector<Occurrence> upcoming = source->Upcoming(now);
        const CalendarEntry& e = source->Entry();
        if (json) {
            json::Value v;
            v["name"] = e.Name;
            v["path"] = e.Path;
            v["display"] = DisplayAlarmsText(e.Display);
            if (e.FromServer())
                DescribeServerCalendar(e, v);
            v["items"] = source->Items();
            v["upcoming"] = upcoming.size();
            // Set to an empty array first, so that a calendar without problems still has the key,
            // as [] and not as null or missing. The same holds for not_handled.
            v["problems"] = json::Value::array();
            for (const CalendarProblem& p : source->Problems())
                v["problems"].push_back({{"file", p.File}, {"item", p.Item}, {"reason", p.Reason}});
            v["not_handled"] = json::Value::array();
            for (const UnhandledAlarm& u : source->Unhandled())
                v["not_handled"].push_back({{"item", u.Item}, {"action", ActionName(u.Action)}});
            all.push_back(v);
            continue;
        }
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "%1: %2 (DISPLAY alarms: %3; %4 items, %5 alarms "
                                           "to come)"),
                          {e.Name, e.Path, DisplayAlarmsText(e.Display),
                           std::to_string(source->Items()), std::to_string(upcoming.size())})
            << "\n";
        if (e.FromServer())
            DescribeServerCalendar(e, out);
        for (const UnhandledAlarm& u : source->Unhandled())
            out << "  "
                << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                               "not handled: the %1 alarm of %2 (never sent or "
                                               "run)"),
                              {ActionName(u.Action), u.Item})
                << "\n";
        for (const CalendarProblem& p : source->Problems())
            out << "  " << ProblemText(p) << "\n";
    }
    // Written once after the loop, so out holds a single JSON value; with no calendars it is an
    // empty array. A list that cannot be read is reported on err and does not mix with it.
    if (json)
        out << json::Write(all) << "\n";
    return 0;
}

} // namespace

namespace {

// Shared by add, sync and push, which all store the flag in the same field.
void PasswordFromStdin(CLI::App& command, CalendarCommands& c)
{
    command.add_flag("--password-stdin", c.PasswordStdin,
                     TINDRA_TRANSLATE("tindra-alarms",
                                      "read the password from the first line of standard input"));
}

} // namespace

// Declares the subcommands with their options and keeps a pointer to each, which
// RunCalendarCommand asks whether it was parsed.
CalendarCommands MakeCalendarCommands(CLI::App& calendar)
{
    CalendarCommands c;
    // Exactly one subcommand must be given. That is why several of them can store their NAME in
    // the same field without disturbing each other.
    calendar.require_subcommand(1);
    c.Add = calendar.add_subcommand(
        "add", TINDRA_TRANSLATE("tindra-alarms", "ring the alarms of an .ics file, a folder of "
                                                 "them, or a CalDAV server's calendars"));
    c.Add
        ->add_option("PATH", c.Path,
                     TINDRA_TRANSLATE("tindra-alarms",
                                      "the .ics file, the folder, or the server's address "
                                      "(https://...)"))
        ->required();
    c.Add->add_option("--user", c.User,
                      TINDRA_TRANSLATE("tindra-alarms", "a server's calendars: the user name"));
    c.Add->add_option("--calendar", c.Calendars,
                      TINDRA_TRANSLATE("tindra-alarms",
                                       "a server's calendar that rings, by its name or address "
                                       "(again for more; default: ask, or all without a "
                                       "terminal)"));
    c.Add->add_flag("--allow-http", c.AllowHttp,
                    TINDRA_TRANSLATE("tindra-alarms",
                                     "allow plain HTTP to a server that is not this computer"));
    PasswordFromStdin(*c.Add, c);
    c.Add->add_option(
        "--name", c.Name,
        TINDRA_TRANSLATE("tindra-alarms", "its name (default: the file's or folder's)"));
    c.Add->add_option(
        "--display", c.Display,
        TINDRA_TRANSLATE("tindra-alarms",
                         "what its DISPLAY alarms do: ring, notify (a notice, no ring) or ignore"));
    c.List = calendar.add_subcommand(
        "list",
        TINDRA_TRANSLATE("tindra-alarms", "the calendars, their problems and what is not handled"));
    c.Remove = calendar.add_subcommand(
        "remove", TINDRA_TRANSLATE("tindra-alarms", "stop ringing a calendar"));
    c.Remove->add_option("NAME", c.Name, TINDRA_TRANSLATE("tindra-alarms", "the name list shows"))
        ->required();
    c.Sync = calendar.add_subcommand(
        "sync", TINDRA_TRANSLATE("tindra-alarms", "bring the calendars of servers up to date now"));
    // Not required, unlike the NAME of the other commands: left out, the name stays empty and is
    // passed on that way to mean all calendars.
    c.Sync->add_option("NAME", c.Name,
                       TINDRA_TRANSLATE("tindra-alarms", "only this calendar (default: all)"));
    PasswordFromStdin(*c.Sync, c);
    c.Home = calendar.add_subcommand(
        "home", TINDRA_TRANSLATE("tindra-alarms",
                                 "make a server's calendar the home of Tindra's own alarms"));
    c.Home->add_option("NAME", c.Name, TINDRA_TRANSLATE("tindra-alarms", "the name list shows"))
        ->required();
    // Takes a word and is no flag, because three cases must be told apart: on, off, and not given,
    // which Switch turns into an empty optional.
    c.Home->add_option("--every-new", c.EveryNew,
                       TINDRA_TRANSLATE("tindra-alarms",
                                        "on: publish every new alarm there; off: only what "
                                        "push names"));
    c.Push = calendar.add_subcommand(
        "push", TINDRA_TRANSLATE("tindra-alarms", "publish alarms into the home calendar"));
    c.Push->add_option("INDEX", c.Indices,
                       TINDRA_TRANSLATE("tindra-alarms", "the records' indices (default: all)"));
    PasswordFromStdin(*c.Push, c);
    c.Acknowledge = calendar.add_subcommand(
        "acknowledge",
        TINDRA_TRANSLATE("tindra-alarms", "whether Stop here keeps a server calendar's other "
                                          "machines quiet"));
    c.Acknowledge
        ->add_option("NAME", c.Name, TINDRA_TRANSLATE("tindra-alarms", "the name list shows"))
        ->required();
    c.Acknowledge->add_option("STATE", c.Switch, TINDRA_TRANSLATE("tindra-alarms", "on or off"))
        ->required();
    return c;
}

namespace {

// on or off, as the commands take them.
std::optional<bool> Switch(const std::string& word, const char* option)
{
    // An empty word means the option was not given, and the caller decides what follows from that.
    // Other words must match exactly: "On" or "yes" throws, with option named in the message.
    if (word.empty())
        return std::nullopt;
    if (word == "on" || word == "off")
        return word == "on";
    throw std::runtime_error(FormatText(
        TINDRA_TRANSLATE("tindra-alarms", "%1 takes on or off, not \"%2\""), {option, word}));
}

} // namespace

// Hands the parsed subcommand to the function that does the work and returns its result. At most
// one of the tests can hold, so their order does not matter. Exceptions, such as those for an
// unknown name or a wrong word, pass through to the caller.
int RunCalendarCommand(const CalendarCommands& c, const std::string& alarmFile, bool json,
                       const Clock& clock, std::ostream& out, std::ostream& err)
{
    if (c.Add->parsed())
        return AddCalendar(c, alarmFile, clock, out, err);
    if (c.Remove->parsed())
        return RemoveCalendar(c, alarmFile, out, err);
    if (c.Sync->parsed())
        return SyncServerCalendars(c.Name, c.PasswordStdin, alarmFile, out, err);
    if (c.Home->parsed())
        return ChooseHomeCalendar(c.Name, Switch(c.EveryNew, "--every-new"), alarmFile, out);
    // STATE can be given as an empty string, for which Switch would return nothing and value()
    // would throw an exception without a useful text. A blank in its place is refused by Switch
    // with the ordinary message, so value() always finds a result.
    if (c.Acknowledge->parsed())
        return SetAcknowledge(c.Name,
                              Switch(c.Switch.empty() ? " " : c.Switch, "acknowledge").value(),
                              alarmFile, out);
    if (c.Push->parsed())
        return PushToHome(ChosenRecords(c.Indices, alarmFile), c.PasswordStdin, alarmFile, clock,
                          out, err);
    // What remains is list, the one command here that takes the json choice.
    return ListCalendars(alarmFile, json, clock, out, err);
}

// Moves each calendar into sources, which owns it from then on. If the list cannot be read, the
// message goes to err and sources keeps what it already had.
void AddCalendars(AlarmSources& sources, const std::string& alarmFile, const Clock& clock,
                  std::ostream& err)
{
    for (auto& source : Calendars(alarmFile, clock, err))
        sources.Add(std::move(source));
}

namespace {

// Visits the upcoming alarms of all calendars and reports the calendars' problems after the last
// visit. The text and the JSON listing both run through here, so they show the same alarms in the
// same order.
template <class Visit>
void ForEachCalendarAlarm(const std::string& alarmFile, const Clock& clock, std::ostream& err,
                          Visit visit)
{
    AlarmSources sources;
    AddCalendars(sources, alarmFile, clock, err);
    for (const Occurrence& o : sources.Upcoming(clock.Now()))
        visit(o);
    // The cast holds because sources is local and was filled by AddCalendars alone, which adds
    // nothing but CalendarSource objects. Adding another kind of source above would break it.
    for (const auto& s : sources.All())
        ReportProblems(static_cast<const CalendarSource&>(*s), err);
}

} // namespace

void ListCalendarAlarms(const std::string& alarmFile, const Clock& clock, std::ostream& out,
                        std::ostream& err)
{
    ForEachCalendarAlarm(alarmFile, clock, err, [&](const Occurrence& o) {
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "calendar %1  %2  %3  [uid %4]"),
                          {o.Id.Source, DateTimeText(o.When, true), o.Message,
                           CalendarSource::UidOf(o.Id)})
            << "\n";
    });
}

// Appends to the caller's array and leaves what is already in it alone. Problems go to err as
// text, so they never become elements of the array.
void ListCalendarAlarmsJson(const std::string& alarmFile, const Clock& clock, json::Value& all,
                            std::ostream& err)
{
    ForEachCalendarAlarm(alarmFile, clock, err, [&](const Occurrence& o) {
        json::Value v;
        // Adds source and uid, which DescribeSource does only for alarms of a calendar.
        DescribeSource(o, v);
        v["recurring"] = o.Recurring;
        v["time"] = DateTimeText(o.When, true);
        v["message"] = o.Message;
        v["sound"] = o.Sound;
        // A constant, since everything visited comes from Upcoming.
        v["status"] = "pending";
        all.push_back(v);
    });
}

// An occurrence counts as the alarm file's own when its source is empty or is the alarm file's
// name; any other source is taken for a calendar's name.
bool FromCalendar(const Occurrence& alarm)
{
    return !alarm.Id.Source.empty() && alarm.Id.Source != AlarmFileName;
}

// Does not check where the alarm comes from, so the caller should ask FromCalendar first: the uid
// is taken from the id in any case.
void DescribeCalendarAlarm(const Occurrence& alarm, std::ostream& out)
{
    out << FormatText(
               TINDRA_TRANSLATE("tindra-alarms", "calendar:  %1 at %2 (uid %3)"),
               {alarm.Id.Source, DateTimeText(alarm.When, true), CalendarSource::UidOf(alarm.Id)})
        << "\n";
    out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "message:   %1"), {alarm.Message}) << "\n";
    out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "sound:     %1"), {alarm.Sound}) << "\n";
}

// Adds to v only for an alarm of a calendar, so it can be called for any occurrence; otherwise v
// stays as it was, without the two keys.
void DescribeSource(const Occurrence& alarm, json::Value& v)
{
    // The alarm file's answers stay as scripts have always read them.
    if (!FromCalendar(alarm))
        return;
    v["source"] = alarm.Id.Source;
    v["uid"] = CalendarSource::UidOf(alarm.Id);
}

} // namespace tindra
