// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeCommands.h"

#include "AlarmFileSource.h"
#include "CalendarExchange.h"
#include "Language.h"
#include "RunningProgram.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace tindra {

namespace {

// Exit codes as the companion's others: a refusal is 3.
constexpr int ExitRefused = 3;
// A calendar to import is read whole; larger ones are subscribed to instead.
constexpr std::uintmax_t MaxImportBytes = 64u << 20;

} // namespace

// Reads every record first and then picks by position, so the result follows the order of the
// arguments and repeats what they repeat: "2 0 2" gives records 2, 0 and 2. One bad index throws,
// and nothing is returned for the good ones.
std::vector<std::pair<std::size_t, TAlarms>> ChosenRecords(const std::vector<std::string>& indices,
                                                           const std::string& alarmFile)
{
    // The scan covers the whole file even for a single index, because the check below and its
    // message need the number of records.
    std::vector<std::pair<std::size_t, TAlarms>> all;
    AlarmFileSource(alarmFile, ScanOpen::ReadOnly)
        .ForEachRecord([&](const TAlarms& r, std::size_t i) { all.emplace_back(i, r); });
    std::vector<std::pair<std::size_t, TAlarms>> chosen;
    for (const std::string& given : indices) {
        std::size_t index = 0;
        try {
            // Text that is no number and a number too large for the type both throw here, and both
            // get the same message.
            index = std::stoul(given);
        } catch (const std::exception&) {
            throw std::runtime_error(FormatText(
                TINDRA_TRANSLATE("tindra-alarms",
                                 "bad index \"%1\": expected a record's index as list shows it"),
                {given}));
        }
        // The index is unsigned, so one upper bound is enough: stoul turns "-1" into a huge value,
        // which is refused here too.
        if (index >= all.size())
            throw std::runtime_error(NoSuchRecordText(index, alarmFile, all.size()));
        chosen.push_back(all[index]);
    }
    return indices.empty() ? all : chosen;
}

namespace {

// Gives 3 when a record was refused, although the calendar text has been written by then; a caller
// must not take that code to mean that there was no output.
int Export(const ExchangeCommands& c, const std::string& alarmFile, const Clock& clock,
           std::ostream& out, std::ostream& err)
{
    std::string zone;
    if (c.SystemZone) {
        // An empty zone asks ExportRecords for floating times, so a zone that was requested but
        // cannot be found has to throw; otherwise the user would get floating times without being
        // told.
        zone = SystemZoneName();
        if (zone.empty())
            throw std::runtime_error(TINDRA_TRANSLATE(
                "tindra-alarms", "cannot tell the system's time zone: TZ names none, and "
                                 "/etc/localtime is no link into the zone database"));
    }
    const ExportedCalendar exported =
        ExportRecords(ChosenRecords(c.Indices, alarmFile), clock, zone);
    // The calendar alone goes to out and the refusals go to err, so redirected output stays a
    // plain iCalendar file.
    out << exported.Text;
    for (const auto& [index, reason] : exported.Refused)
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms", "record %1 not exported: %2"),
                          {std::to_string(index), reason})
            << "\n";
    return exported.Refused.empty() ? 0 : ExitRefused;
}

// Works in two stages: the whole file is read and planned first, and records are appended only
// when the plan refused nothing. Keep every check that can refuse the import above the first
// Append, or a refusal would leave part of the events in the alarm file.
int Import(const ExchangeCommands& c, const std::string& alarmFile, bool fileGiven,
           const Clock& clock, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    // The error_code form does not throw, so a missing file and one that cannot be opened end in
    // the same message below.
    const std::uintmax_t size = std::filesystem::file_size(c.File, ec);
    std::ifstream in(c.File, std::ios::binary);
    if (ec || !in)
        throw std::runtime_error(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "cannot read \"%1\""), {c.File}));
    // The limit is 64 * 1048576 = 67108864 bytes, and a file of exactly that size still passes.
    // The test stands before the read so that an oversized file is never loaded.
    if (size > MaxImportBytes)
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms",
                             "\"%1\" is too large to import; add it as a calendar instead"),
            {c.File}));
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // 0 stands for the option not being given; it cannot come from the user, since the parser
    // accepts 1 to 1000 only.
    const ImportPlan plan =
        PlanImport(text, clock, c.AsOneTime ? static_cast<std::size_t>(*c.AsOneTime) : 0);
    const std::vector<TAlarms>& records = plan.Records;
    const bool refused = !plan.Refused.empty();
    for (const ImportedItem& item : plan.Refused)
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1: not imported: %2"),
                          {item.Item, item.Reason})
            << "\n";
    if (refused) {
        err << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "Nothing was imported. Add the file as a calendar "
                                           "(tindra-alarms calendar add \"%1\"), or import the "
                                           "next N times of what is refused as one-time alarms "
                                           "(--as-one-time N)."),
                          {c.File})
            << "\n";
        return ExitRefused;
    }
    // Only the folder of the program's own alarm file is made on demand, not that of a path the
    // user named with --file.
    if (!fileGiven)
        std::filesystem::create_directories(std::filesystem::path(alarmFile).parent_path(), ec);
    AlarmFileSource file(alarmFile, ScanOpen::ReadOnly);
    for (const TAlarms& r : records)
        file.Append(r);
    out << FormatText(records.size() == 1
                          ? TINDRA_TRANSLATE("tindra-alarms", "imported %1 record")
                          : TINDRA_TRANSLATE("tindra-alarms", "imported %1 records"),
                      {std::to_string(records.size())})
        << "\n";
    // Another file than the program's own, or an import without events, gives the running program
    // nothing new to read.
    if (!fileGiven && !records.empty())
        AskRunningProgramToRescan();
    return 0;
}

} // namespace

ExchangeCommands MakeExchangeCommands(
    const std::function<CLI::App*(const char* name, const char* description)>& command)
{
    ExchangeCommands c;
    c.Export = command(
        "export", TINDRA_TRANSLATE("tindra-alarms",
                                   "the records (all, or these indices) as iCalendar on standard "
                                   "output"));
    c.Export->add_option("INDEX", c.Indices,
                         TINDRA_TRANSLATE("tindra-alarms", "a record's index as list shows it"));
    c.Export->add_flag("--system-zone", c.SystemZone,
                       TINDRA_TRANSLATE("tindra-alarms",
                                        "times in the system's time zone, with its definition "
                                        "(default: floating times, local wherever they are read)"));
    c.Import = command("import",
                       TINDRA_TRANSLATE("tindra-alarms",
                                        "an iCalendar file's events as the window would set them"));
    c.Import->add_option("FILE", c.File, TINDRA_TRANSLATE("tindra-alarms", "the .ics file"))
        ->required();
    // The range is enforced while parsing, so Import can cast the number to an unsigned size
    // without checking it again.
    c.Import
        ->add_option("--as-one-time", c.AsOneTime,
                     TINDRA_TRANSLATE("tindra-alarms",
                                      "what the window cannot express: its next N times as "
                                      "one-time alarms"))
        ->check(CLI::Range(1, 1000));
    return c;
}

// Expects that one of the two commands was parsed: whatever is not export is run as import.
int RunExchangeCommand(const ExchangeCommands& c, const std::string& alarmFile, bool fileGiven,
                       const Clock& clock, std::ostream& out, std::ostream& err)
{
    if (c.Export->parsed())
        return Export(c, alarmFile, clock, out, err);
    return Import(c, alarmFile, fileGiven, clock, out, err);
}

} // namespace tindra
