// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cli.h"

#include "AlarmFile.h"
#include "AlarmFileSource.h"
#include "AlarmList.h"
#include "AlarmRecord.h"
#include "CalendarCommands.h"
#include "Countdown.h"
#include "DataFiles.h"
#include "ExchangeCommands.h"
#include "Json.h"
#include "Language.h"
#include "NextAlarm.h"
#include "Requests.h"
#include "RunningProgram.h"
#include "Snooze.h"
#include "SoundFile.h"
#include "Wake.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#ifndef TINDRA_VERSION
#define TINDRA_VERSION "unknown"
#endif

namespace tindra {

namespace {

constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
constexpr int ExitRefused = 3;

// How long snooze waits for the running program's answer.
constexpr int SnoozeReplyTimeoutMs = 5000;
// How long wake waits for it.
constexpr int WakeReplyTimeoutMs = 5000;

// A bad command line: reported with the usage hint.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// An index the file does not hold: a usage error, but the usage would not help.
struct UnknownRecord : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The command line's own words (commands, options, their values) stay English
// in every language; only the prose around them is translated.
constexpr const char* Usage = TINDRA_TEXT(
    "tindra-alarms",
    "usage: tindra-alarms [--file PATH] [--now \"YYYY-MM-DD HH:MM:SS[.mmm]\"] [--json] COMMAND "
    "[OPTIONS]\n"
    "commands:\n"
    "  list        every alarm record in file order\n"
    "  next        the alarm the program would arm now\n"
    "  countdown   the tray balloon's text for now\n"
    "  add         set an alarm as the window's OK button does:\n"
    "              --interval H:M:S\n"
    "            | --time H:M:S (--am|--pm) [--date YYYY-MM-DD] [--days sun,mon,...] "
    "[--recurring]\n"
    "              [--message TEXT] [--sound PATH]\n"
    "  remove      remove the records at the given indices (as list shows them)\n"
    "  prune       remove every record that can never ring again\n"
    "  snooze      put off the alarm ringing now [--minutes N]\n"
    "  wake        whether the running program wakes the computer for its next alarm\n"
    "`tindra-alarms COMMAND --help` describes a command's options.\n");

constexpr std::array<const char*, 7> DayKeys = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

bool ParseInts(const std::string& s, char sep, std::vector<int>& parts, std::size_t count)
{
    parts.clear();
    std::string cur;
    for (const char c : s + sep) {
        if (c == sep) {
            if (cur.empty() || cur.size() > 4)
                return false;
            parts.push_back(std::stoi(cur));
            cur.clear();
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            cur += c;
        } else {
            return false;
        }
    }
    return parts.size() == count;
}

TDateTime ParseDate(const std::string& s, const char* what)
{
    std::vector<int> p;
    if (!ParseInts(s, '-', p, 3) || !IsValidDate(p[0], p[1], p[2]))
        throw UsageError(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "bad %1 \"%2\": expected YYYY-MM-DD"), {what, s}));
    return EncodeDateTime(p[0], p[1], p[2]);
}

TDateTime ParseNow(const std::string& s)
{
    const auto space = s.find(' ');
    const std::string bad =
        FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                    "bad --now \"%1\": expected \"YYYY-MM-DD HH:MM:SS[.mmm]\""),
                   {s});
    if (space == std::string::npos)
        throw UsageError(bad);
    std::vector<int> d, t;
    std::string clock = s.substr(space + 1);
    int ms = 0;
    if (const auto dot = clock.find('.'); dot != std::string::npos) {
        const std::string frac = clock.substr(dot + 1);
        if (frac.size() != 3 || !std::all_of(frac.begin(), frac.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            throw UsageError(bad);
        ms = std::stoi(frac);
        clock = clock.substr(0, dot);
    }
    if (!ParseInts(s.substr(0, space), '-', d, 3) || !IsValidDate(d[0], d[1], d[2]) ||
        !ParseInts(clock, ':', t, 3) || t[0] > 23 || t[1] > 59 || t[2] > 59)
        throw UsageError(bad);
    return EncodeDateTime(d[0], d[1], d[2], t[0], t[1], t[2], ms);
}

// H:M:S within the spinner's columns: hours 0..12, minutes and seconds 0..59.
std::array<int, 3> ParseSpinner(const std::string& s, const char* option)
{
    std::vector<int> p;
    if (!ParseInts(s, ':', p, 3) || p[0] > 12 || p[1] > 59 || p[2] > 59)
        throw UsageError(FormatText(
            TINDRA_TRANSLATE("tindra-alarms",
                             "bad %1 \"%2\": expected H:M:S with H 0 to 12, M and S 0 to 59"),
            {option, s}));
    return {p[0], p[1], p[2]};
}

DayMask ParseDays(const std::string& s)
{
    DayMask days{};
    std::string cur;
    for (const char c : s + ",") {
        if (c != ',') {
            cur += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        bool found = false;
        for (std::size_t i = 0; i < 7; ++i) {
            if (cur == DayKeys[i]) {
                days[i] = true;
                found = true;
            }
        }
        if (!found)
            throw UsageError(
                FormatText(TINDRA_TRANSLATE(
                               "tindra-alarms",
                               "bad --days \"%1\": expected a list of sun,mon,tue,wed,thu,fri,sat"),
                           {s}));
        cur.clear();
    }
    return days;
}

std::string DaysText(const DayMask& d)
{
    std::string s;
    for (std::size_t i = 0; i < 7; ++i) {
        if (d[i])
            s += std::string(s.empty() ? "" : ",") + DayKeys[i];
    }
    return s.empty() ? "-" : s;
}

const char* Status(const TAlarms& r, TDateTime now)
{
    if (IsDamagedTime(r.Time))
        return "damaged";
    // One rule with the list window and prune.
    if (!CanNeverRingAgain(r, now))
        return "pending";
    return r.Recurring ? "never" : "past";
}

json::Value RecordJson(const TAlarms& r, std::size_t index, TDateTime now)
{
    json::Value v;
    v["index"] = index;
    v["recurring"] = r.Recurring;
    v["time"] = IsDamagedTime(r.Time) ? json::Value() : json::Value(DateTimeText(r.Time, true));
    v["days"] = json::Value::array();
    for (const bool d : r.Days)
        v["days"].push_back(d);
    v["message"] = r.MessageText();
    v["sound"] = r.SoundText();
    v["status"] = Status(r, now);
    return v;
}

// The notice's mini-markup as plain lines for a terminal.
std::string PlainNotice(const std::string& markup)
{
    std::string out;
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            const auto end = markup.find('>', i);
            if (end == std::string::npos) {
                out += markup.substr(i);
                break;
            }
            std::string tag = markup.substr(i + 1, end - i - 1);
            for (auto& c : tag)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (tag == "br")
                out += '\n';
            i = end + 1;
        } else {
            out += markup[i++];
        }
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// What the alarm file would give back changed is refused instead of stored.
void CheckStorable(const std::string& utf8, std::size_t capacity, const std::string& what)
{
    const FieldFit fit = FitInField(utf8, capacity);
    switch (fit.Result) {
    case FieldFit::Verdict::Fits:
        return;
    case FieldFit::Verdict::OutsideCodePage:
        throw std::runtime_error(
            FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                        "%1 \"%2\" holds characters the alarm file cannot store "
                                        "(it keeps Western European text, Windows-1252)"),
                       {what, utf8}));
    case FieldFit::Verdict::TooLong:
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("tindra-alarms",
                             "%1 is %2 characters long; the alarm file holds at most %3"),
            {what, std::to_string(fit.Length), std::to_string(capacity)}));
    }
}

// The window's inputs as the command line sets them; appends to the real file.
class CliHost final : public RequestHost
{
public:
    CliHost(const Clock& clock, std::string file) : clock_(clock), file_(std::move(file)) {}

    std::array<int, 3> spinner{};
    bool pm = true, interval = true, recurring = false, dateChosen = false;
    DayMask ticks{};
    TDateTime pickerDate = 0;
    std::string message, selected, defaultSound;
    std::vector<std::string> notices;
    std::vector<std::pair<std::size_t, TAlarms>> appended;

    double SpinnerValue(int c) const override { return spinner[static_cast<std::size_t>(c)]; }
    bool PmSelected() const override { return pm; }
    bool IntervalMode() const override { return interval; }
    bool RecurringSelected() const override { return recurring; }
    DayMask WeekdayTicks() const override { return ticks; }
    bool DateChosen() const override { return dateChosen; }
    void SetDateChosen(bool c) override { dateChosen = c; }
    TDateTime PickerDate() const override { return pickerDate; }
    void SetPickerDate(TDateTime d) override { pickerDate = d; }
    std::string MessageText() const override { return message; }
    void SetMessageText(const std::string& t) override { message = t; }
    TBackGroundSymbol PlayStopSymbol() const override { return TBackGroundSymbol::bsPlay; }
    void SetPlayStopSymbol(TBackGroundSymbol) override {}
    std::string SelectedSound() const override { return selected; }
    void SetSelectedSound(const std::string& p) override { selected = p; }
    std::string DefaultSound() const override { return defaultSound; }
    TDateTime Now() const override { return clock_.Now(); }
    TDateTime WallClockAfterMs(std::int64_t intervalMs) const override
    {
        return WallClockAfter(clock_, clock_.Now(), intervalMs);
    }
    std::string ShortDateText(TDateTime d) const override
    {
        const DateTimeParts p = DecodeDateTime(d);
        std::tm tm{};
        tm.tm_year = p.year - 1900;
        tm.tm_mon = p.month - 1;
        tm.tm_mday = p.day;
        char buf[64];
        return std::strftime(buf, sizeof buf, "%x", &tm) ? buf : DateTimeText(d).substr(0, 10);
    }
    void HideWindow() override {}
    void StopRepeatTimer() override {}
    void Notice(const std::string& text) override { notices.push_back(text); }
    void ArmTimer(std::int64_t) override {}
    void SetPlayerFileName(const std::string&) override {}
    void AppendToAlarmFile(const TAlarms& r) override
    {
        appended.emplace_back(AlarmFileSource(file_, ScanOpen::ReadOnly).Append(r), r);
    }
    // Add asks a running program to scan again once the records are written.
    void GetNextAlarm() override {}
    void ArmAlarmTimer() override {}

private:
    const Clock& clock_;
    std::string file_;
};

struct Options
{
    std::string file;
    bool fileGiven = false;
    std::optional<TDateTime> now;
    bool json = false;
};

// The options of add as given; checked and turned into the window's inputs by Add.
struct AddOptions
{
    std::optional<std::string> interval, time, date, days, message, sound;
    bool am = false, pm = false, recurring = false;
};

void WriteJson(std::ostream& out, const json::Value& v)
{
    out << json::Write(v) << "\n";
}

int List(const Options& o, const Clock& clock, std::ostream& out, std::ostream& err)
{
    const TDateTime now = clock.Now();
    std::vector<std::pair<std::size_t, TAlarms>> rows;
    const FileScan scan =
        AlarmFileSource(o.file, ScanOpen::ReadOnly)
            .ForEachRecord([&](const TAlarms& r, std::size_t i) { rows.emplace_back(i, r); });
    if (o.json) {
        json::Value all = json::Value::array();
        for (const auto& [i, r] : rows)
            all.push_back(RecordJson(r, i, now));
        ListCalendarAlarmsJson(o.file, clock, all, err);
        WriteJson(out, all);
    } else {
        // The words in the columns (kind, days, status) are the ones --json and
        // --days use, in every language; the heading keeps the columns' places.
        out << TINDRA_TRANSLATE("tindra-alarms",
                                "index  kind       time                     days                  "
                                "       status   message / sound")
            << "\n";
        for (const auto& [i, r] : rows) {
            char line[160];
            std::snprintf(line, sizeof line, "%5zu  %-9s  %-23s  %-27s  %-7s  ", i,
                          r.Recurring ? "recurring" : "one-time",
                          IsDamagedTime(r.Time) ? "" : DateTimeText(r.Time, true).c_str(),
                          DaysText(r.Days).c_str(), Status(r, now));
            out << line << r.MessageText() << (r.Sound.empty() ? "" : "  [" + r.SoundText() + "]")
                << "\n";
        }
        out << FormatText(rows.size() == 1 ? TINDRA_TRANSLATE("tindra-alarms", "%1 record")
                                           : TINDRA_TRANSLATE("tindra-alarms", "%1 records"),
                          {std::to_string(rows.size())})
            << "\n";
        ListCalendarAlarms(o.file, clock, out, err);
    }
    if (scan.TrailingBytes > 0) {
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "warning: %1 ends in a piece of %2 bytes that is not a "
                                           "whole record (a cut-off write); the next alarm set "
                                           "will overwrite it"),
                          {o.file, std::to_string(scan.TrailingBytes)})
            << "\n";
    }
    return 0;
}

int Next(const Options& o, const Clock& clock, std::ostream& out, std::ostream& err, bool countdown)
{
    const TDateTime now = clock.Now();
    // The same sources and the same choice as the program's.
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(o.file, ScanOpen::ReadOnly));
    AddCalendars(sources, o.file, clock, err);
    const SourceNext c = sources.Next(now);
    const Occurrence alarm = c.Alarm.value_or(Occurrence{});
    if (countdown) {
        out << CountdownText(true, c.Due, now, alarm.Message) << "\n";
        return 0;
    }
    const std::int64_t interval = InstantIntervalMs(clock, c.Due, now);
    // What stands in at the horizon for an empty file is no record.
    const bool isRecord = !c.StandIn && !FromCalendar(alarm);
    if (o.json) {
        json::Value v;
        v["next_due"] = DateTimeText(c.Due, true);
        v["capped"] = c.Capped;
        v["index"] = isRecord ? json::Value(alarm.Id.Place) : json::Value();
        v["time"] = DateTimeText(alarm.When, true);
        v["message"] = alarm.Message;
        v["sound"] = alarm.Sound;
        v["interval_ms"] = interval;
        DescribeSource(alarm, v);
        WriteJson(out, v);
    } else {
        // The labels keep their values in one column.
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "next due:  %1"),
                          {DateTimeText(c.Due, true)})
            << (c.Capped ? TINDRA_TRANSLATE("tindra-alarms",
                                            "  (the 576-hour horizon: nothing due sooner)")
                         : "")
            << "\n";
        if (isRecord) {
            out << FormatText(
                       alarm.Recurring
                           ? TINDRA_TRANSLATE("tindra-alarms", "record:    %1 (recurring) at %2")
                           : TINDRA_TRANSLATE("tindra-alarms", "record:    %1 at %2"),
                       {std::to_string(alarm.Id.Place), DateTimeText(alarm.When, true)})
                << "\n";
            out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "message:   %1"), {alarm.Message})
                << "\n";
            out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "sound:     %1"), {alarm.Sound})
                << "\n";
        } else if (FromCalendar(alarm)) {
            DescribeCalendarAlarm(alarm, out);
        } else {
            out << TINDRA_TRANSLATE("tindra-alarms", "record:    none (no alarms in the file)")
                << "\n";
        }
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "interval:  %1 ms"),
                          {std::to_string(interval)})
            << "\n";
    }
    return 0;
}

int Add(const Options& o, const AddOptions& a, const Clock& clock, std::ostream& out,
        std::ostream& err)
{
    CliHost host(clock, o.file);
    if (a.interval.has_value() == a.time.has_value())
        throw UsageError(TINDRA_TRANSLATE(
            "tindra-alarms", "add needs exactly one of --interval H:M:S and --time H:M:S"));
    if (a.interval) {
        // The window disables these inputs in interval mode.
        if (a.am || a.pm || a.date || a.days || a.recurring)
            throw UsageError(TINDRA_TRANSLATE(
                "tindra-alarms",
                "--am, --pm, --date, --days and --recurring go with --time, not --interval"));
        host.spinner = ParseSpinner(*a.interval, "--interval");
        host.interval = true;
    } else {
        host.spinner = ParseSpinner(*a.time, "--time");
        if (a.am == a.pm)
            throw UsageError(
                TINDRA_TRANSLATE("tindra-alarms", "--time needs one of --am and --pm"));
        host.interval = false;
        host.pm = a.pm;
        host.dateChosen = a.date.has_value();
    }
    if (a.days)
        host.ticks = ParseDays(*a.days);
    host.pickerDate = a.date ? ParseDate(*a.date, "--date") : DateOf(clock.Now());
    host.recurring = a.recurring;
    host.message = a.message.value_or("");

    host.defaultSound = DefaultSound();
    CheckStorable(host.message, MessageCapacity, TINDRA_TRANSLATE("tindra-alarms", "the message"));
    if (a.sound) {
        std::error_code ec;
        const auto abs = std::filesystem::absolute(*a.sound, ec);
        const std::string path = ec ? *a.sound : abs.string();
        if (const std::string problem = SoundFileProblem(path); !problem.empty())
            throw std::runtime_error(FormatText(
                TINDRA_TRANSLATE("tindra-alarms", "the sound file \"%1\" %2"), {path, problem}));
        CheckStorable(path, SoundCapacity,
                      TINDRA_TRANSLATE("tindra-alarms", "the sound file's path"));
        host.selected = path;
    } else {
        host.selected = host.defaultSound;
    }

    if (!o.fileGiven) {
        // The program makes its data folder at start; a first alarm from here may come before.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(o.file).parent_path(), ec);
    }

    ButtonOKClick(host);

    const std::string notice = host.notices.empty() ? "" : host.notices.front();
    const TDateTime now = clock.Now();
    if (o.json) {
        json::Value v;
        v["notice"] = notice;
        v["records"] = json::Value::array();
        for (const auto& [i, r] : host.appended)
            v["records"].push_back(RecordJson(r, i, now));
        WriteJson(out, v);
    } else {
        out << PlainNotice(notice) << "\n";
    }
    if (host.appended.empty()) {
        err << "tindra-alarms: "
            << (notice == ZeroTimeRefusal()
                    ? TINDRA_TRANSLATE("tindra-alarms",
                                       "alarm not set: hour, minute and second are all zero")
                    : TINDRA_TRANSLATE(
                          "tindra-alarms",
                          "alarm not set: the chosen date and time have already passed"))
            << "\n";
        return ExitRefused;
    }
    // The program rings only what its last scan chose; have it look again.
    if (!o.fileGiven)
        AskRunningProgramToRescan();
    return 0;
}

void ReportRemoved(const Options& o, const std::vector<std::size_t>& removed, std::ostream& out)
{
    if (o.json) {
        json::Value v;
        v["removed"] = removed;
        WriteJson(out, v);
    } else {
        std::string list;
        for (std::size_t k = 0; k < removed.size(); ++k)
            list += (k ? ", " : "") + std::to_string(removed[k]);
        const char* text = removed.empty() ? TINDRA_TRANSLATE("tindra-alarms", "removed %1 records")
                           : removed.size() == 1
                               ? TINDRA_TRANSLATE("tindra-alarms", "removed %1 record: %2")
                               : TINDRA_TRANSLATE("tindra-alarms", "removed %1 records: %2");
        out << FormatText(text, {std::to_string(removed.size()), list}) << "\n";
    }
    // A running program would otherwise still ring what was just removed.
    if (!o.fileGiven && !removed.empty())
        AskRunningProgramToRescan();
}

int Remove(const Options& o, const std::vector<std::string>& given, std::ostream& out)
{
    std::vector<std::size_t> indices;
    for (const std::string& s : given) {
        if (s.empty() || s.size() > 18 || !std::all_of(s.begin(), s.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            throw UsageError(FormatText(
                TINDRA_TRANSLATE("tindra-alarms",
                                 "bad index \"%1\": expected a record's index as list shows it"),
                {s}));
        indices.push_back(static_cast<std::size_t>(std::stoull(s)));
    }
    try {
        AlarmFileSource(o.file, ScanOpen::ReadOnly).RemoveAt(indices);
    } catch (const std::out_of_range& e) {
        throw UnknownRecord(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1; nothing was removed"), {e.what()}));
    }
    const std::set<std::size_t> unique(indices.begin(), indices.end());
    ReportRemoved(o, {unique.begin(), unique.end()}, out);
    return 0;
}

int Prune(const Options& o, const Clock& clock, std::ostream& out)
{
    const TDateTime now = clock.Now();
    std::vector<std::size_t> removed;
    if (std::filesystem::exists(o.file))
        removed = AlarmFileSource(o.file, ScanOpen::ReadOnly).RemovePast(now);
    ReportRemoved(o, removed, out);
    return 0;
}

// The running program's reply line, without its line end, that this command cannot read.
std::string UnknownAnswer(const std::string& line)
{
    return FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                       "Tindra gave an answer this command does not know: \"%1\""),
                      {line.substr(0, line.size() - 1)});
}

const char* NoCommandGiven()
{
    return TINDRA_TRANSLATE("tindra-alarms", "no command given");
}

int Snooze(const Options& o, std::optional<int> minutes, std::ostream& out, std::ostream& err)
{
    const std::optional<std::string> line =
        AskRunningProgram(SnoozeRequestLine(minutes), SnoozeReplyTimeoutMs);
    if (!line) {
        err << "tindra-alarms: "
            << TINDRA_TRANSLATE("tindra-alarms",
                                "Tindra is not running (or did not answer), so no alarm rings to "
                                "snooze")
            << "\n";
        return ExitError;
    }
    const std::optional<SnoozeReply> reply = ParseSnoozeReply(*line);
    if (reply && reply->Outcome == SnoozeReply::Kind::NotRinging) {
        err << "tindra-alarms: "
            << TINDRA_TRANSLATE("tindra-alarms",
                                "no alarm is ringing, so there is nothing to snooze")
            << "\n";
        return ExitError;
    }
    if (reply && reply->Outcome == SnoozeReply::Kind::NotSnoozed) {
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "Tindra could not snooze the alarm, which rings on: %1"),
                          {reply->When})
            << "\n";
        return ExitError;
    }
    if (reply && reply->Outcome == SnoozeReply::Kind::BadMinutes) {
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "Tindra refused the minutes; it takes %1 to %2"),
                          {std::to_string(MinSnoozeMinutes), std::to_string(MaxSnoozeMinutes)})
            << "\n";
        return ExitError;
    }
    if (!reply) {
        err << "tindra-alarms: " << UnknownAnswer(*line) << "\n";
        return ExitError;
    }
    const std::string& when = reply->When;
    if (o.json) {
        json::Value v;
        v["snoozed_until"] = when;
        WriteJson(out, v);
    } else {
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms", "Snoozed: the alarm rings again at %1"),
                          {when})
            << "\n";
    }
    return 0;
}

// Read as CLI11 reads numbers, "0x10" would be 16 and "010" 8 minutes.
CLI::Validator DecimalMinutes()
{
    return CLI::Validator(
        [](std::string& s) -> std::string {
            long long n = 0;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front())) ||
                end != s.data() + s.size())
                return FormatText(
                    TINDRA_TRANSLATE("tindra-alarms",
                                     "expected whole minutes in decimal digits, got \"%1\""),
                    {s});
            if (ec != std::errc() || n < MinSnoozeMinutes || n > MaxSnoozeMinutes)
                return FormatText(
                    TINDRA_TRANSLATE("tindra-alarms", "value %1 not in range [%2 - %3]"),
                    {s, std::to_string(MinSnoozeMinutes), std::to_string(MaxSnoozeMinutes)});
            return {};
        },
        "MINUTES");
}

// Why the running program will not wake the computer, in a user's words.
std::string NoWakeReason(const WakeStatus& status)
{
    std::string reason;
    switch (status.state) {
    case WakeState::TurnedOff:
        return TINDRA_TRANSLATE("tindra-alarms",
                                "it is turned off ([Alarm] Wake Computer=0 in Tindra.ini)");
    case WakeState::NoHelper:
        reason = TINDRA_TRANSLATE("tindra-alarms",
                                  "its helper tindra-wake is missing or would not start");
        break;
    case WakeState::NoCapability:
        reason = TINDRA_TRANSLATE("tindra-alarms",
                                  "its helper tindra-wake lacks the capability CAP_WAKE_ALARM");
        break;
    case WakeState::HelperEnded:
        reason = TINDRA_TRANSLATE("tindra-alarms", "its helper tindra-wake has ended");
        break;
    case WakeState::Starting:
        return TINDRA_TRANSLATE("tindra-alarms", "its helper tindra-wake has not started yet");
    case WakeState::NoAlarm:
        return TINDRA_TRANSLATE("tindra-alarms", "no alarm is set");
    case WakeState::Waking:
        break;
    }
    return status.detail.empty() ? reason : reason + " (" + status.detail + ")";
}

int Wake(const Options& o, std::ostream& out, std::ostream& err)
{
    const std::optional<std::string> reply = AskRunningProgram(WakeRequest, WakeReplyTimeoutMs);
    if (!reply) {
        err << "tindra-alarms: "
            << TINDRA_TRANSLATE("tindra-alarms",
                                "Tindra is not running (or did not answer), so it wakes the "
                                "computer for no alarm")
            << "\n";
        return ExitError;
    }
    const std::optional<WakeStatus> status = ParseWakeStatusReply(*reply);
    if (!status) {
        err << "tindra-alarms: " << UnknownAnswer(*reply) << "\n";
        return ExitError;
    }
    const SystemClock local;
    const bool waking = status->state == WakeState::Waking;
    if (o.json) {
        json::Value v;
        v["wakes"] = waking;
        v["alarm"] = waking ? json::Value(DateTimeText(local.ToLocal(status->alarmMs), true))
                            : json::Value();
        v["wake_at"] =
            waking ? json::Value(DateTimeText(local.ToLocal(status->wakeMs), true)) : json::Value();
        v["reason"] =
            waking ? json::Value() : json::Value(std::string(WakeStateWord(status->state)));
        v["detail"] = status->detail;
        WriteJson(out, v);
    } else if (waking) {
        out << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "Tindra wakes the computer at %1 for the alarm at %2"),
                          {DateTimeText(local.ToLocal(status->wakeMs), true),
                           DateTimeText(local.ToLocal(status->alarmMs), true)})
            << "\n";
    } else {
        out << FormatText(
                   TINDRA_TRANSLATE("tindra-alarms",
                                    "Tindra will not wake the computer for its next alarm: %1"),
                   {NoWakeReason(*status)})
            << "\n";
    }
    return waking ? 0 : ExitError;
}

// CLI11's own words in its help, and the help flag every command inherits;
// called before any option or command is added.
void SpeakTheUsersLanguage(CLI::App& app)
{
    auto formatter = std::make_shared<CLI::Formatter>();
    // The labels CLI11 writes for what this command line has.
    for (const char* label :
         {TINDRA_TEXT("tindra-alarms", "Usage"), TINDRA_TEXT("tindra-alarms", "OPTIONS"),
          TINDRA_TEXT("tindra-alarms", "SUBCOMMAND"), TINDRA_TEXT("tindra-alarms", "Positionals"),
          TINDRA_TEXT("tindra-alarms", "REQUIRED"), TINDRA_TEXT("tindra-alarms", "TEXT"),
          TINDRA_TEXT("tindra-alarms", "TEXT:MINUTES")})
        formatter->label(label, Translate("tindra-alarms", label));
    app.formatter(formatter);
    app.option_defaults()->group(TINDRA_TRANSLATE("tindra-alarms", "Options"));
    app.set_help_flag("-h,--help",
                      TINDRA_TRANSLATE("tindra-alarms", "Print this help message and exit"));
}

// The parse's failures in the words this command has always used.
std::string UsageMessage(const CLI::ParseError& e, const CLI::App& app, const CLI::App* command)
{
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        std::vector<std::string> extras =
            command ? command->remaining() : std::vector<std::string>{};
        if (extras.empty())
            extras = app.remaining(true); // unknown to the command, passed on to us
        const std::string first = extras.empty() ? "" : extras.front();
        if (!command)
            return FormatText(TINDRA_TRANSLATE("tindra-alarms", "unknown command %1"), {first});
        if (command->get_name() == "add")
            return FormatText(TINDRA_TRANSLATE("tindra-alarms", "unknown option for add: %1"),
                              {first});
        return FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1 takes no options, got %2"),
                          {command->get_name(), first});
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && !command) {
        const std::vector<std::string> extras = app.remaining();
        return extras.empty() ? std::string(NoCommandGiven())
                              : FormatText(TINDRA_TRANSLATE("tindra-alarms", "unknown command %1"),
                                           {extras.front()});
    }
    return e.what();
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app{TINDRA_TRANSLATE("tindra-alarms",
                                  "List, inspect, add, remove and snooze the alarms of Tindra, "
                                  "the tray alarm clock."),
                 "tindra-alarms"};
    SpeakTheUsersLanguage(app);
    app.set_version_flag(
        "--version", "tindra-alarms " TINDRA_VERSION,
        TINDRA_TRANSLATE("tindra-alarms", "Display program version information and exit"));
    app.require_subcommand(1);
    // Global options go anywhere on the line, before or after the command.
    app.fallthrough();
    app.footer(TINDRA_TRANSLATE("tindra-alarms",
                                "Exit codes: 0 done, 1 an error (nothing written) or, for wake, no "
                                "wake, 2 a usage error, 3 an alarm refused as the window refuses "
                                "it."));

    std::string file, now;
    bool json = false;
    app.add_option(
        "--file", file,
        TINDRA_TRANSLATE("tindra-alarms", "the alarm file (default: the program's own)"));
    app.add_option(
        "--now", now,
        TINDRA_TRANSLATE("tindra-alarms", "stand-in for the clock: \"YYYY-MM-DD HH:MM:SS[.mmm]\""));
    app.add_flag("--json", json, TINDRA_TRANSLATE("tindra-alarms", "output as JSON"));

    const auto command = [&app](const char* name, const char* description) {
        CLI::App* sub = app.add_subcommand(name, description);
        sub->group(TINDRA_TRANSLATE("tindra-alarms", "Subcommands"));
        // A command's help flag is made before it takes the group name above.
        sub->get_help_ptr()->group(TINDRA_TRANSLATE("tindra-alarms", "Options"));
        return sub;
    };
    auto* list =
        command("list", TINDRA_TRANSLATE("tindra-alarms", "every alarm record in file order"));
    auto* next =
        command("next", TINDRA_TRANSLATE("tindra-alarms", "the alarm the program would arm now"));
    auto* countdown =
        command("countdown", TINDRA_TRANSLATE("tindra-alarms", "the tray balloon's text for now"));

    AddOptions a;
    auto* add = command(
        "add", TINDRA_TRANSLATE("tindra-alarms", "set an alarm as the window's OK button does"));
    add->add_option("--interval", a.interval,
                    TINDRA_TRANSLATE("tindra-alarms", "ring after H:M:S (H 0..12, M and S 0..59)"));
    add->add_option(
        "--time", a.time,
        TINDRA_TRANSLATE("tindra-alarms", "ring at H:M:S on the 12-hour clock, with --am or --pm"));
    add->add_flag("--am", a.am, TINDRA_TRANSLATE("tindra-alarms", "--time is before noon"));
    add->add_flag("--pm", a.pm, TINDRA_TRANSLATE("tindra-alarms", "--time is after noon"));
    add->add_option("--date", a.date,
                    TINDRA_TRANSLATE("tindra-alarms", "on this day, YYYY-MM-DD (always one time)"));
    add->add_option(
        "--days", a.days,
        TINDRA_TRANSLATE("tindra-alarms", "on these weekdays: sun,mon,tue,wed,thu,fri,sat"));
    add->add_flag("--recurring", a.recurring,
                  TINDRA_TRANSLATE("tindra-alarms", "every week (with --days, or every day)"));
    add->add_option(
        "--message", a.message,
        TINDRA_TRANSLATE("tindra-alarms", "the alarm's message (105 characters at most)"));
    add->add_option("--sound", a.sound,
                    TINDRA_TRANSLATE("tindra-alarms", "a Wave, MP3 or Windows Media Audio file"));

    std::vector<std::string> indices;
    auto* remove =
        command("remove", TINDRA_TRANSLATE("tindra-alarms", "remove the records at these indices"));
    remove
        ->add_option("INDEX", indices,
                     TINDRA_TRANSLATE("tindra-alarms", "a record's index as list shows it"))
        ->required();

    auto* prune =
        command("prune",
                TINDRA_TRANSLATE("tindra-alarms", "remove every record that can never ring again"));

    std::optional<std::string> minutes;
    auto* snooze =
        command("snooze", TINDRA_TRANSLATE("tindra-alarms", "put off the alarm ringing now"));
    snooze
        ->add_option(
            "--minutes", minutes,
            FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                        "minutes to put it off, %1..%2 (default: the "
                                        "program's setting)"),
                       {std::to_string(MinSnoozeMinutes), std::to_string(MaxSnoozeMinutes)}))
        ->check(DecimalMinutes());

    auto* wake = command("wake", TINDRA_TRANSLATE("tindra-alarms",
                                                  "whether the running program wakes the computer "
                                                  "for its next alarm, and if not, why"));

    auto* calendar = command(
        "calendar", TINDRA_TRANSLATE("tindra-alarms", "the calendars whose alarms ring too"));
    const CalendarCommands calendars = MakeCalendarCommands(*calendar);
    const ExchangeCommands exchange = MakeExchangeCommands(command);

    const auto parsedCommand = [&]() -> const CLI::App* {
        const auto chosen = app.get_subcommands();
        return chosen.empty() ? nullptr : chosen.front();
    };
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "tindra-alarms: " << UsageMessage(e, app, parsedCommand()) << "\n"
            << Translate("tindra-alarms", Usage);
        return ExitUsage;
    }

    try {
        Options o;
        o.json = json;
        o.fileGiven = app.count("--file") > 0;
        if (o.fileGiven) {
            if (file.empty())
                throw UsageError(
                    TINDRA_TRANSLATE("tindra-alarms", "--file needs a non-empty path"));
            o.file = file;
        }
        if (app.count("--now") > 0)
            o.now = ParseNow(now);
        if (!o.fileGiven) {
            const std::string data = DataFolder();
            if (data.empty())
                throw std::runtime_error(TINDRA_TRANSLATE(
                    "tindra-alarms",
                    "cannot find the documents folder (HOME is not set); use --file"));
            o.file = data + AlarmFileName;
        }
        std::unique_ptr<Clock> clock;
        if (o.now)
            clock = std::make_unique<StoppedSystemClock>(*o.now);
        else
            clock = std::make_unique<SystemClock>();

        if (list->parsed())
            return List(o, *clock, out, err);
        if (next->parsed())
            return Next(o, *clock, out, err, false);
        if (countdown->parsed())
            return Next(o, *clock, out, err, true);
        if (calendar->parsed())
            return RunCalendarCommand(calendars, o.file, o.json, *clock, out, err);
        if (exchange.Export->parsed() || exchange.Import->parsed())
            return RunExchangeCommand(exchange, o.file, o.fileGiven, *clock, out, err);
        if (add->parsed())
            return Add(o, a, *clock, out, err);
        if (remove->parsed())
            return Remove(o, indices, out);
        if (prune->parsed())
            return Prune(o, *clock, out);
        if (snooze->parsed())
            return Snooze(o, minutes ? std::optional(std::stoi(*minutes)) : std::nullopt, out, err);
        if (wake->parsed())
            return Wake(o, out, err);
        throw UsageError(NoCommandGiven());
    } catch (const UsageError& e) {
        err << "tindra-alarms: " << e.what() << "\n" << Translate("tindra-alarms", Usage);
        return ExitUsage;
    } catch (const UnknownRecord& e) {
        err << "tindra-alarms: " << e.what() << "\n";
        return ExitUsage;
    } catch (const std::exception& e) {
        err << "tindra-alarms: " << e.what() << "\n";
        return ExitError;
    }
}

} // namespace tindra
