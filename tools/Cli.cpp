#include "Cli.h"

#include "AlarmFile.h"
#include "AnsiCodePage.h"
#include "Countdown.h"
#include "DataFiles.h"
#include "Json.h"
#include "NextAlarm.h"
#include "Requests.h"
#include "RunningProgram.h"
#include "SoundFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace tindra {

namespace {

constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
constexpr int ExitRefused = 3;

// A bad command line: reported with the usage hint.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

constexpr const char* Usage =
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
    "              [--message TEXT] [--sound PATH]\n";

constexpr std::array<const char*, 7> DayKeys = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

std::string FormatTime(TDateTime t)
{
    const DateTimeParts p = DecodeDateTime(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.msec);
    return buf;
}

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
        throw UsageError(std::string("bad ") + what + " \"" + s + "\": expected YYYY-MM-DD");
    return EncodeDateTime(p[0], p[1], p[2]);
}

TDateTime ParseNow(const std::string& s)
{
    const auto space = s.find(' ');
    const std::string bad = "bad --now \"" + s + "\": expected \"YYYY-MM-DD HH:MM:SS[.mmm]\"";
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
        throw UsageError(std::string("bad ") + option + " \"" + s +
                         "\": expected H:M:S with H 0 to 12, M and S 0 to 59");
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
            throw UsageError("bad --days \"" + s +
                             "\": expected a list of sun,mon,tue,wed,thu,fri,sat");
        cur.clear();
    }
    return days;
}

std::string DaysJson(const DayMask& d)
{
    std::string s = "[";
    for (std::size_t i = 0; i < 7; ++i)
        s += std::string(i ? ", " : "") + (d[i] ? "true" : "false");
    return s + "]";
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
    if (r.Recurring)
        return r.AnyDay() ? "pending" : "never";
    return now < r.Time ? "pending" : "past";
}

std::string RecordJson(const TAlarms& r, std::size_t index, TDateTime now)
{
    std::ostringstream o;
    o << "{\"index\": " << index << ", \"recurring\": " << (r.Recurring ? "true" : "false")
      << ", \"time\": " << (IsDamagedTime(r.Time) ? "null" : json::Quote(FormatTime(r.Time)))
      << ", \"days\": " << DaysJson(r.Days) << ", \"message\": " << json::Quote(r.MessageText())
      << ", \"sound\": " << json::Quote(r.SoundText())
      << ", \"status\": " << json::Quote(Status(r, now)) << "}";
    return o.str();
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

struct Options
{
    std::string file;
    bool fileGiven = false;
    std::optional<TDateTime> now;
    bool json = false;
    std::string command;
    std::vector<std::string> rest;
};

Options ParseGlobal(const std::vector<std::string>& args)
{
    Options o;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--file" || a == "--now") {
            if (i + 1 >= args.size())
                throw UsageError(a + " needs a value");
            if (a == "--file") {
                o.file = args[++i];
                o.fileGiven = true;
                if (o.file.empty())
                    throw UsageError("--file needs a non-empty path");
            } else {
                o.now = ParseNow(args[++i]);
            }
        } else if (a == "-h" || a == "--help") {
            o.command = "help";
            return o;
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError("unknown option " + a);
        } else {
            break;
        }
    }
    if (i >= args.size())
        throw UsageError("no command given");
    o.command = args[i];
    o.rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    if (!o.fileGiven) {
        const std::string data = DataFolder();
        if (data.empty())
            throw std::runtime_error(
                "cannot find the documents folder (HOME is not set); use --file");
        o.file = data + AlarmFileName;
    }
    return o;
}

void NoExtraArgs(const Options& o)
{
    if (!o.rest.empty())
        throw UsageError(o.command + " takes no options, got " + o.rest.front());
}

int List(const Options& o, const Clock& clock, std::ostream& out, std::ostream& err)
{
    NoExtraArgs(o);
    const TDateTime now = clock.Now();
    std::vector<std::pair<std::size_t, TAlarms>> rows;
    const FileScan scan =
        ScanRecords(o.file, ScanOpen::ReadOnly,
                    [&](const TAlarms& r, std::size_t i) { rows.emplace_back(i, r); });
    if (o.json) {
        out << "[";
        for (std::size_t k = 0; k < rows.size(); ++k)
            out << (k ? ",\n " : "") << RecordJson(rows[k].second, rows[k].first, now);
        out << "]\n";
    } else {
        out << "index  kind       time                     days                         status   "
               "message / sound\n";
        for (const auto& [i, r] : rows) {
            char line[160];
            std::snprintf(line, sizeof line, "%5zu  %-9s  %-23s  %-27s  %-7s  ", i,
                          r.Recurring ? "recurring" : "one-time",
                          IsDamagedTime(r.Time) ? "" : FormatTime(r.Time).c_str(),
                          DaysText(r.Days).c_str(), Status(r, now));
            out << line << r.MessageText() << (r.Sound.empty() ? "" : "  [" + r.SoundText() + "]")
                << "\n";
        }
        out << rows.size() << " record" << (rows.size() == 1 ? "" : "s") << "\n";
    }
    if (scan.TrailingBytes > 0) {
        err << "tindra-alarms: warning: " << o.file << " ends in a piece of " << scan.TrailingBytes
            << " bytes that is not a whole record (a cut-off write); the next alarm set will "
               "overwrite it\n";
    }
    return 0;
}

int Next(const Options& o, const Clock& clock, std::ostream& out, bool countdown)
{
    NoExtraArgs(o);
    const TDateTime now = clock.Now();
    const ScanOutcome s = ScanAlarmFile(o.file, now, ScanOpen::ReadOnly);
    const NextChoice& c = s.Choice;
    if (countdown) {
        out << CountdownText(true, c.NextDue, now, c.NextAlarm.MessageText()) << "\n";
        return 0;
    }
    const std::int64_t interval = InstantIntervalMs(clock, c.NextDue, now);
    if (o.json) {
        out << "{\"next_due\": " << json::Quote(FormatTime(c.NextDue))
            << ", \"capped\": " << (c.Capped ? "true" : "false")
            << ", \"index\": " << (c.Index ? std::to_string(*c.Index) : "null")
            << ", \"time\": " << json::Quote(FormatTime(c.NextAlarm.Time))
            << ", \"message\": " << json::Quote(c.NextAlarm.MessageText())
            << ", \"sound\": " << json::Quote(c.NextAlarm.SoundText())
            << ", \"interval_ms\": " << interval << "}\n";
    } else {
        out << "next due:  " << FormatTime(c.NextDue)
            << (c.Capped ? "  (the 576-hour horizon: nothing due sooner)" : "") << "\n";
        if (c.Index) {
            out << "record:    " << *c.Index << (c.NextAlarm.Recurring ? " (recurring)" : "")
                << " at " << FormatTime(c.NextAlarm.Time) << "\n";
            out << "message:   " << c.NextAlarm.MessageText() << "\n";
            out << "sound:     " << c.NextAlarm.SoundText() << "\n";
        } else {
            out << "record:    none (no alarms in the file)\n";
        }
        out << "interval:  " << interval << " ms\n";
    }
    return 0;
}

// The alarm file holds texts in its code page and cuts them at their field's
// length; what would come back different is refused instead of stored.
void CheckStorable(const std::string& utf8, std::size_t capacity, const std::string& what)
{
    if (!FitsAnsi(utf8))
        throw std::runtime_error(what + " \"" + utf8 +
                                 "\" holds characters the alarm file cannot store "
                                 "(it keeps Western European text, Windows-1252)");
    const std::size_t length = Utf8ToAnsi(utf8).size();
    if (length > capacity)
        throw std::runtime_error(what + " is " + std::to_string(length) +
                                 " characters long; the alarm file holds at most " +
                                 std::to_string(capacity));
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
    TButtonSymbol PlayStopSymbol() const override { return TButtonSymbol::bsPlay; }
    void SetPlayStopSymbol(TButtonSymbol) override {}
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
        return std::strftime(buf, sizeof buf, "%x", &tm) ? buf : FormatTime(d).substr(0, 10);
    }
    void HideWindow() override {}
    void StopRepeatTimer() override {}
    void Notice(const std::string& text) override { notices.push_back(text); }
    void ArmTimer(std::int64_t) override {}
    void SetPlayerFileName(const std::string&) override {}
    void AppendToAlarmFile(const TAlarms& r) override
    {
        appended.emplace_back(AppendRecord(file_, r), r);
    }
    // The running program picks the new alarms up at its next scan.
    void GetNextAlarm() override {}
    void ArmAlarmTimer() override {}

private:
    const Clock& clock_;
    std::string file_;
};

int Add(const Options& o, const Clock& clock, std::ostream& out, std::ostream& err)
{
    CliHost host(clock, o.file);
    std::optional<std::array<int, 3>> intervalTime, clockTime;
    bool am = false, pm = false, sawDate = false, sawDays = false;
    std::optional<std::string> sound;
    for (std::size_t i = 0; i < o.rest.size(); ++i) {
        const std::string& a = o.rest[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= o.rest.size())
                throw UsageError(a + " needs a value");
            return o.rest[++i];
        };
        if (a == "--interval") {
            intervalTime = ParseSpinner(value(), "--interval");
        } else if (a == "--time") {
            clockTime = ParseSpinner(value(), "--time");
        } else if (a == "--am") {
            am = true;
        } else if (a == "--pm") {
            pm = true;
        } else if (a == "--date") {
            host.pickerDate = ParseDate(value(), "--date");
            sawDate = true;
        } else if (a == "--days") {
            host.ticks = ParseDays(value());
            sawDays = true;
        } else if (a == "--recurring") {
            host.recurring = true;
        } else if (a == "--message") {
            host.message = value();
        } else if (a == "--sound") {
            sound = value();
        } else {
            throw UsageError("unknown option for add: " + a);
        }
    }
    if (intervalTime.has_value() == clockTime.has_value())
        throw UsageError("add needs exactly one of --interval H:M:S and --time H:M:S");
    if (intervalTime) {
        // The window disables these inputs in interval mode.
        if (am || pm || sawDate || sawDays || host.recurring)
            throw UsageError(
                "--am, --pm, --date, --days and --recurring go with --time, not --interval");
        host.spinner = *intervalTime;
        host.interval = true;
    } else {
        if (am == pm)
            throw UsageError("--time needs one of --am and --pm");
        host.spinner = *clockTime;
        host.interval = false;
        host.pm = pm;
        host.dateChosen = sawDate;
    }
    if (!sawDate)
        host.pickerDate = DateOf(clock.Now());

    host.defaultSound = DefaultSound();
    CheckStorable(host.message, MessageCapacity, "the message");
    if (sound) {
        std::error_code ec;
        const auto abs = std::filesystem::absolute(*sound, ec);
        const std::string path = ec ? *sound : abs.string();
        if (const std::string problem = SoundFileProblem(path); !problem.empty())
            throw std::runtime_error("the sound file \"" + path + "\" " + problem);
        CheckStorable(path, SoundCapacity, "the sound file's path");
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
        out << "{\"notice\": " << json::Quote(notice) << ", \"records\": [";
        for (std::size_t k = 0; k < host.appended.size(); ++k)
            out << (k ? ",\n " : "")
                << RecordJson(host.appended[k].second, host.appended[k].first, now);
        out << "]}\n";
    } else {
        out << PlainNotice(notice) << "\n";
    }
    if (host.appended.empty()) {
        err << "tindra-alarms: alarm not set: "
            << (notice == ZeroTimeRefusal() ? "hour, minute and second are all zero"
                                            : "the chosen date and time have already passed")
            << "\n";
        return ExitRefused;
    }
    // The program rings only what its last scan chose; have it look again.
    if (!o.fileGiven)
        AskRunningProgramToRescan();
    return 0;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const Options o = ParseGlobal(args);
        if (o.command == "help") {
            out << Usage;
            return 0;
        }
        std::unique_ptr<Clock> clock;
        if (o.now)
            clock = std::make_unique<FixedClock>(*o.now);
        else
            clock = std::make_unique<SystemClock>();
        if (o.command == "list")
            return List(o, *clock, out, err);
        if (o.command == "next")
            return Next(o, *clock, out, false);
        if (o.command == "countdown")
            return Next(o, *clock, out, true);
        if (o.command == "add")
            return Add(o, *clock, out, err);
        throw UsageError("unknown command " + o.command);
    } catch (const UsageError& e) {
        err << "tindra-alarms: " << e.what() << "\n" << Usage;
        return ExitUsage;
    } catch (const std::exception& e) {
        err << "tindra-alarms: " << e.what() << "\n";
        return ExitError;
    }
}

} // namespace tindra
