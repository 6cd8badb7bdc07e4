// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cli.h"

#include "AlarmFile.h"
#include "AlarmFileSource.h"
#include "AlarmList.h"
#include "AlarmRecord.h"
#include "AlarmSwitches.h"
#include "AnsiCodePage.h"
#include "CalendarCommands.h"
#include "ChangeCommands.h"
#include "CliErrors.h"
#include "Countdown.h"
#include "DataFiles.h"
#include "DataLayout.h"
#include "ExchangeCommands.h"
#include "Json.h"
#include "Language.h"
#include "ListWords.h"
#include "NextAlarm.h"
#include "Requests.h"
#include "RunningProgram.h"
#include "ServerCalendars.h"
#include "Snooze.h"
#include "SoundFile.h"
#include "TimeArgument.h"
#include "Wake.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#ifndef TINDRA_VERSION
// Runs the companion's command line: RunCli builds the CLI11 commands, parses the arguments,
// settles the alarm file and the clock, and calls one function for the command given. Add serves
// add and change: it fills a CliHost with the window's inputs and lets ButtonOKClick decide what
// is written. List sends raw record blocks through ListWriter, whose threads format them with
// RecordText while the main thread writes them in file order. Snooze and Wake ask the running
// program and report its answer. Errors are thrown and become messages and exit codes at the end
// of RunCli.
#define TINDRA_VERSION "unknown"
#endif

namespace tindra {

namespace {

// The help's footer in RunCli spells these codes out for users, so a change here has to be made
// there too.
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
constexpr int ExitRefused = 3;

// How long snooze waits for the running program's answer.
constexpr int SnoozeReplyTimeoutMs = 5000;
// How long wake waits for it.
constexpr int WakeReplyTimeoutMs = 5000;

// The command line's own words (commands, options, their values) stay English
// in every language; only the prose around them is translated.
constexpr const char* UsageLine = TINDRA_TEXT(
    "tindra-alarms",
    "usage: tindra-alarms [--file PATH] [--now \"YYYY-MM-DD HH:MM:SS[.mmm]\"] [--json] COMMAND "
    "[OPTIONS]");
// Kept in the source language here; UsageText passes these texts through Translate each time it
// builds the usage.
constexpr const char* CommandsHeading = TINDRA_TEXT("tindra-alarms", "commands:");
constexpr const char* UsageFooter =
    TINDRA_TEXT("tindra-alarms", "`tindra-alarms COMMAND --help` describes a command's options.");

// The position is the day's index in DayMask, Sunday first, so "mon" stands for days[1]. ParseDays
// compares with these in lower case, so they have to stay in lower case.
constexpr std::array<const char*, 7> DayKeys = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// Splits s into exactly count numbers of one to four digits. Signs, blanks and empty parts fail:
// "2024-3-09" gives 2024, 3 and 9, while "2024--09" and, with a count of 3, "12:30" give false.
// After a failure parts may be partly filled.
bool ParseInts(const std::string& s, char sep, std::vector<int>& parts, std::size_t count)
{
    parts.clear();
    std::string cur;
    // The separator added at the end closes the last number, so it goes through the same checks as
    // the others.
    for (const char c : s + sep) {
        if (c == sep) {
            // Four digits at most also keep std::stoi from overflowing.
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

// what is the option's name for the error text. ParseInts has to come first in the condition: only
// its success guarantees the three parts that are indexed after it.
TDateTime ParseDate(const std::string& s, const char* what)
{
    std::vector<int> p;
    if (!ParseInts(s, '-', p, 3) || !IsValidDate(p[0], p[1], p[2]))
        throw UsageError(FormatText(
            TINDRA_TRANSLATE("tindra-alarms", "bad %1 \"%2\": expected YYYY-MM-DD"), {what, s}));
    return EncodeDateTime(p[0], p[1], p[2]);
}

// Everything wrong with the text gives the same error, built up front. The date and the clock are
// split at the first space, so a second space lands in the clock part and fails there.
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
    // The fraction is cut off before ParseInts sees the clock, where a dot would fail. It needs
    // exactly three digits: ".250" is 250 ms, while ".25" is refused rather than read as 25 ms.
    if (const auto dot = clock.find('.'); dot != std::string::npos) {
        const std::string frac = clock.substr(dot + 1);
        if (frac.size() != 3 || !std::all_of(frac.begin(), frac.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            throw UsageError(bad);
        ms = std::stoi(frac);
        clock = clock.substr(0, dot);
    }
    // The order counts: d and t are indexed only after ParseInts has filled them with three parts
    // each. Seconds are required, so "07:30" is refused, and an hour of 24 or a second of 60 is
    // too.
    if (!ParseInts(s.substr(0, space), '-', d, 3) || !IsValidDate(d[0], d[1], d[2]) ||
        !ParseInts(clock, ':', t, 3) || t[0] > 23 || t[1] > 59 || t[2] > 59)
        throw UsageError(bad);
    return EncodeDateTime(d[0], d[1], d[2], t[0], t[1], t[2], ms);
}

// Matches whole words in either case: "Mon,FRI" sets days 1 and 5. A repeated day changes nothing.
// An empty entry or one with a blank matches no key, so "", "mon," and "mon, tue" are refused.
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

// Gives plain keywords: --json prints them as they are, the table passes them through ListColumns.
// Damage is tested first, so a record without a usable time is never called pending or past.
const char* Status(const TAlarms& r, TDateTime now)
{
    if (IsDamagedTime(r.Time))
        return "damaged";
    // One rule with the list window and prune.
    if (!CanNeverRingAgain(r, now))
        return "pending";
    return r.Recurring ? "never" : "past";
}

// Describes the records Add has written. List's JSON is built separately by
// RecordText::JsonRecord, so a field renamed here has to be renamed there as well.
json::Value RecordJson(const TAlarms& r, std::size_t index, TDateTime now)
{
    json::Value v;
    v["index"] = index;
    v["recurring"] = r.Recurring;
    // A damaged time becomes null instead of a date nobody set.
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
    // Each round takes one character or one whole tag. A br tag in either case becomes a line end;
    // other tags are dropped and the text between them stays.
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            const auto end = markup.find('>', i);
            // A bracket that is never closed is no tag, so the rest of the text is kept as it
            // stands.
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
    // Add ends the notice with its own line end, so those left over from closing br tags would
    // print as blank lines.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// What the alarm file would give back changed is refused instead of stored.
void CheckStorable(const std::string& utf8, std::size_t capacity, const std::string& what)
{
    // Add calls this before ButtonOKClick, so text that does not fit is refused while the alarm
    // file is still untouched. what opens the error sentence and comes already translated.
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
    // The clock is kept by reference and has to outlive the host.
    CliHost(const Clock& clock, std::string file) : clock_(clock), file_(std::move(file)) {}

    std::array<int, 3> spinner{};
    bool pm = true, interval = true, recurring = false, dateChosen = false;
    DayMask ticks{};
    TDateTime pickerDate = 0;
    std::string message, selected, defaultSound;
    // Collected in order while the request runs. Add reports the first notice, and an appended
    // list still empty after the click means that the alarm was refused. The number in each pair
    // is the record's index for the report.
    std::vector<std::string> notices;
    std::vector<std::pair<std::size_t, TAlarms>> appended;
    // The alarm OK changes instead of adding one; a request of more than one
    // record puts the others beside it.
    std::optional<ListedRecord> changing;

    // c has to be 0, 1 or 2, because the array is indexed without a check.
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
        // Counts from the command's own clock, so with --now an interval ends after the time given
        // there and not after the real one.
        return WallClockAfter(clock_, clock_.Now(), intervalMs);
    }
    std::string ShortDateText(TDateTime d) const override
    {
        // std::tm counts years from 1900 and months from 0: 9 March 2024 becomes 124, 2 and 9.
        // strftime returns 0 when the text does not fit, and buf must not be read then, so the
        // date part of DateTimeText is used instead.
        const DateTimeParts p = DecodeDateTime(d);
        std::tm tm{};
        tm.tm_year = p.year - 1900;
        tm.tm_mon = p.month - 1;
        tm.tm_mday = p.day;
        char buf[64];
        return std::strftime(buf, sizeof buf, "%x", &tm) ? buf : DateTimeText(d).substr(0, 10);
    }
    // There is no window, timer or player here, so this call and the other empty ones only satisfy
    // the interface.
    void HideWindow() override {}
    void StopRepeatTimer() override {}
    void Notice(const std::string& text) override { notices.push_back(text); }
    void ArmTimer(std::int64_t) override {}
    void SetPlayerFileName(const std::string&) override {}
    // The first record of a change takes the old one's place in the file that holds it, so an
    // alarm that is off stays off. Further records of the same request are appended to that file.
    // Without a change, each record goes to the end of the alarm file.
    void AppendToAlarmFile(const TAlarms& r) override
    {
        if (changing && !changed_) {
            // FindListed read the record before the options were checked, and another process may
            // have written since. A record that no longer matches ends the command here, before
            // anything is replaced.
            if (!ReplaceMatchingRecord(changing->Path, changing->Placed, r))
                throw std::runtime_error(FormatText(
                    TINDRA_TRANSLATE("tindra-alarms",
                                     "alarm %1 was changed or removed meanwhile; nothing was "
                                     "changed"),
                    {std::to_string(changing->Index)}));
            changed_ = true;
            appended.emplace_back(changing->Index, r);
        } else if (changing) {
            appended.emplace_back(AppendRecord(changing->Path, r), r);
        } else {
            appended.emplace_back(AlarmFileSource(file_, ScanOpen::ReadOnly).Append(r), r);
        }
    }
    // Add asks a running program to scan again once the records are written.
    void GetNextAlarm() override {}
    void ArmAlarmTimer() override {}

private:
    const Clock& clock_;
    std::string file_;
    // True once the old record has been replaced; without it, the second record of one request
    // would try to replace the same record again.
    bool changed_ = false;
};

struct Options
{
    std::string file;
    // file always holds a path by the time a command runs, so this keeps what it no longer shows.
    // With a file named by the user, the commands leave the running program alone.
    bool fileGiven = false;
    std::optional<TDateTime> now;
    bool json = false;
};

// The options of add as given; checked and turned into the window's inputs by Add.
struct AddOptions
{
    // Optional, so that an option given with an empty value still counts as given: --interval
    // together with an empty --date is refused like any other date.
    std::optional<std::string> interval, time, date, days, message, sound;
    bool am = false, pm = false, recurring = false;
};

void WriteJson(std::ostream& out, const json::Value& v)
{
    out << json::Write(v) << "\n";
}

// One record of List's output, formatted straight from its bytes: the
// library's formatting (JSON strings, the code page's conversion) is called
// only for the rare text that is not plain ASCII, so that what comes out is
// byte for byte what formatting whole records gives, at a fraction of the cost.
class RecordText
{
public:
    // Appends to the caller's string and keeps a reference to it, so text has to outlive this
    // object. now is the moment each status is judged by.
    RecordText(std::string& text, TDateTime now) : text_(text), now_(now) {}

    void Put(std::string_view s) { text_.append(s); }
    void Put(char c) { text_.push_back(c); }

    // off: the record is one of the alarms switched off; skip: its occurrence
    // the user skipped, where one is.
    void JsonRecord(const std::uint8_t* bytes, std::size_t index, bool off, const TDateTime* skip)
    {
        // The object is written by hand, so commas, quotes and key order sit in the literals
        // below. Each record has all the fields: a damaged time and an occurrence that is not
        // skipped are written as null, not left out.
        const TAlarms key = KeyOf(bytes);
        Put(R"({"index": )");
        PutNumber(index);
        Put(key.Recurring ? R"(, "recurring": true, "time": )"
                          : R"(, "recurring": false, "time": )");
        if (IsDamagedTime(key.Time)) {
            Put("null");
        } else {
            Put('"');
            PutTime(key.Time);
            Put('"');
        }
        Put(R"(, "days": [)");
        for (std::size_t d = 0; d < key.Days.size(); ++d) {
            if (d)
                Put(", ");
            Put(key.Days[d] ? "true" : "false");
        }
        Put(R"(], "message": )");
        PutJsonText(Field(bytes, layout::OffMessage, MessageCapacity));
        Put(R"(, "sound": )");
        PutJsonText(Field(bytes, layout::OffSound, SoundCapacity));
        Put(R"(, "status": ")");
        // Being off outranks what the time says: an alarm switched off is never shown as pending
        // or past.
        Put(off ? "off" : Status(key, now_));
        Put(R"(", "skipped": )");
        if (skip) {
            Put('"');
            PutTime(*skip);
            Put('"');
        } else {
            Put("null");
        }
        Put('}');
    }

    void TableRow(const std::uint8_t* bytes, std::size_t index, bool off, const TDateTime* skip)
    {
        // The widths here belong to the heading that List puts above the table, so a column that
        // grows has to grow there too.
        const TAlarms key = KeyOf(bytes);
        // Right-aligned in five columns unless the number is longer.
        char digits[24];
        // A 64-bit number has 20 digits at most, so the buffer is large enough and the error code
        // needs no look. Index 42 gets three blanks in front; 123456 gets none and moves its row
        // one place to the right.
        const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        if (length < 5)
            text_.append(5 - length, ' ');
        Put(std::string_view(digits, length));
        Put("  ");
        const ListColumns& words = ListColumns::Get();
        Put(words.Kind(key.Recurring));
        Put("  ");
        // The blanks take the 23 places that PutTime fills, so the columns after a damaged time
        // stay in line.
        if (IsDamagedTime(key.Time))
            Put(std::string_view("                       "));
        else
            PutTime(key.Time);
        Put("  ");
        Put(words.Days(key.Days));
        Put("  ");
        Put(words.Status(off ? "off" : Status(key, now_)));
        Put("  ");
        PutText(Field(bytes, layout::OffMessage, MessageCapacity));
        const std::string_view sound = Field(bytes, layout::OffSound, SoundCapacity);
        // An alarm without a sound gets no brackets, so an empty pair never shows.
        if (!sound.empty()) {
            Put("  [");
            PutText(sound);
            Put(']');
        }
        if (skip)
            Put(FormatText(TINDRA_TRANSLATE("tindra-alarms", "  (skips %1)"),
                           {DateTimeText(*skip, true)}));
        Put('\n');
    }

private:
    // Only what Status and the columns read: no strings.
    static TAlarms KeyOf(const std::uint8_t* bytes)
    {
        // Message and sound stay empty in the result, so it serves for Status and the columns but
        // not for anything that reads the texts.
        const AlarmKey k = DecodeKey(bytes);
        TAlarms r;
        r.Recurring = k.Recurring;
        r.Time = k.Time;
        r.Days = k.Days;
        return r;
    }

    // A text field's bytes as DecodeRecord reads them.
    static std::string_view Field(const std::uint8_t* bytes, std::size_t off, std::size_t cap)
    {
        // The field starts with a length byte, and the text follows it. The length is cut to the
        // field's capacity, so a damaged byte cannot lead into the next field: with a capacity of
        // 105, a length of 200 gives 105 characters. The view points into bytes and lives no
        // longer than they do.
        return {reinterpret_cast<const char*>(bytes + off + 1),
                std::min<std::size_t>(bytes[off], cap)};
    }

    static bool IsAscii(std::string_view ansi)
    {
        return std::all_of(ansi.begin(), ansi.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    // The code page's ASCII half is ASCII.
    void PutText(std::string_view ansi)
    {
        if (IsAscii(ansi))
            Put(ansi);
        else
            Put(AnsiToUtf8(ansi));
    }

    void PutJsonText(std::string_view ansi)
    {
        // These characters need neither conversion nor a JSON escape. A byte of 0xE9 fails the
        // test on each platform: as a signed char it is -23, below 0x20, and as an unsigned one
        // 233, above 0x7F.
        const bool plain = std::all_of(ansi.begin(), ansi.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        });
        if (plain) {
            Put('"');
            Put(ansi);
            Put('"');
        } else {
            // Converted to UTF-8 first, since json::Write is given UTF-8 here and adds the quotes
            // and escapes itself.
            Put(json::Write(json::Value(AnsiToUtf8(ansi))));
        }
    }

    void PutNumber(std::size_t n)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    // DateTimeText(t, true), without a string of its own for every record.
    void PutTime(TDateTime t)
    {
        const DateTimeParts p = DecodeDateTime(t);
        // The digits below have room for four-digit years only; the rare other year takes the
        // slower way.
        if (p.year < 0 || p.year > 9999) {
            Put(DateTimeText(t, true));
            return;
        }
        // Holds "YYYY-MM-DD HH:MM:SS.mmm" without a closing zero, which is why the view below is
        // given its size.
        char s[23];
        const auto two = [&](int at, int v) {
            s[at] = static_cast<char>('0' + v / 10);
            s[at + 1] = static_cast<char>('0' + v % 10);
        };
        // two writes a value of 0 to 99 as two digits, so longer numbers are split: 2024 becomes
        // 20 and 24, and 45 ms becomes 0 and 45, which gives ".045".
        two(0, p.year / 100);
        two(2, p.year % 100);
        s[4] = '-';
        two(5, p.month);
        s[7] = '-';
        two(8, p.day);
        s[10] = ' ';
        two(11, p.hour);
        s[13] = ':';
        two(14, p.minute);
        s[16] = ':';
        two(17, p.second);
        s[19] = '.';
        s[20] = static_cast<char>('0' + p.msec / 100);
        two(21, p.msec % 100);
        Put(std::string_view(s, sizeof s));
    }

    std::string& text_;
    TDateTime now_;
};

// List's output, written in file order as the records are read, so that a
// file of any size is listed in the memory of a few blocks of records and
// their text. Formatting costs several times the read, so blocks are
// formatted on a few threads while the next ones are read.
class ListWriter
{
public:
    // skips: the occurrences skipped; records from offFrom on are switched off.
    ListWriter(std::ostream& out, TDateTime now, bool json,
               const std::vector<SkippedOccurrence>& skips)
        : out_(out), now_(now), json_(json), skips_(skips)
    {
        // hardware_concurrency may return 0 when the number is unknown. One core is left to the
        // main thread: 4 cores give 3 workers, 16 give the maximum of 4, and 1 or 0 give none, so
        // that Block formats by itself.
        const unsigned cores = std::thread::hardware_concurrency();
        const std::size_t workers = std::min<std::size_t>(MaxWorkers, cores > 1 ? cores - 1 : 0);
        // Two slots for each worker let one block wait while another is formatted. Without workers
        // a single slot is enough. slots_ must not be resized after the threads start, because
        // they hold references into it.
        slots_.resize(std::max<std::size_t>(1, 2 * workers));
        for (std::size_t i = 0; i < workers; ++i)
            workers_.emplace_back([this] { Work(); });
    }
    // Also runs when reading or writing has thrown. The flag is set under the mutex, so a worker
    // about to wait cannot miss it, and the threads are joined before the slots they use go away.
    ~ListWriter()
    {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        queued_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }
    ListWriter(const ListWriter&) = delete;
    ListWriter& operator=(const ListWriter&) = delete;

    // Text written only once the file is open: an unreadable file prints
    // its error alone.
    std::string head;
    std::size_t offFrom = static_cast<std::size_t>(-1);

    // The bytes need to stay valid during the call only.
    void Block(const std::uint8_t* records, std::size_t count, std::size_t first)
    {
        // The slots form a ring in which block n uses slot n modulo their number. With 8 slots,
        // block 8 needs slot 0, so block 0 has to be written first. This also limits how far
        // reading can run ahead of writing, and with it the memory in use.
        Slot& slot = slots_[added_ % slots_.size()];
        if (added_ >= slots_.size())
            WriteOldest();
        else if (added_ == 0)
            Write(head);
        // Copied, because the workers read the bytes after this call has returned. The slot is
        // free at this point, so it can be filled without the lock.
        slot.bytes.assign(records, records + count * RecordSize);
        slot.first = first;
        slot.count = count;
        // Without workers the block is formatted at once and marked as done, so that WriteOldest
        // finds it ready and does not wait for a thread that does not exist.
        if (workers_.empty()) {
            Format(slot);
            slot.state = Slot::State::Done;
        } else {
            {
                // Raising queuedUpTo_ is what hands the slot over: a worker takes a block only
                // below that count, so the slot has to be complete by then.
                const std::lock_guard lock(mutex_);
                slot.state = Slot::State::Queued;
                ++queuedUpTo_;
            }
            queued_.notify_one();
        }
        ++added_;
    }

    // Writes what is still to be written, then tail.
    void Finish(const std::string& tail)
    {
        // No block has come, so the heading or the opening bracket is still missing; an empty list
        // needs it too.
        if (added_ == 0)
            Write(head);
        // Waits for each remaining block in turn, so tail follows the last record however the
        // threads finish.
        while (written_ < added_)
            WriteOldest();
        Write(tail);
    }

private:
    // With two slots for each worker, at most 8 blocks are held at a time.
    static constexpr std::size_t MaxWorkers = 4;

    struct Slot
    {
        enum class State
        {
            Free,
            Queued,
            Done
        };
        // Goes from Free to Queued to Done and back to Free. While a block is queued its contents
        // belong to the worker that takes it; before and after that they belong to the main
        // thread.
        State state = State::Free;
        std::vector<std::uint8_t> bytes;
        std::size_t first = 0, count = 0;
        std::string text;
        std::exception_ptr failure;
    };

    // Called by a worker without the lock, or by Block when there are no workers. It touches only
    // its own slot and members that the threads share for reading.
    void Format(Slot& slot) const
    {
        // The slot is used again for later blocks, so the text of the one before has to go.
        slot.text.clear();
        try {
            RecordText r(slot.text, now_);
            for (std::size_t i = 0; i < slot.count; ++i) {
                const std::uint8_t* bytes = slot.bytes.data() + i * RecordSize;
                const std::size_t index = slot.first + i;
                const bool off = index >= offFrom;
                // Nearly always none: the record is decoded only where one is.
                const std::optional<TDateTime> skip =
                    off || skips_.empty() ? std::nullopt
                                          : SkippedAfter(skips_, DecodeRecord(bytes), now_);
                if (json_) {
                    // The companion's layout: the records of an array one to a line.
                    if (index > 0)
                        r.Put(",\n ");
                    r.JsonRecord(bytes, index, off, skip ? &*skip : nullptr);
                } else {
                    r.TableRow(bytes, index, off, skip ? &*skip : nullptr);
                }
            }
        } catch (...) {
            // An exception that left a thread's function would end the whole process. It is kept
            // in the slot, and WriteOldest throws it again on the main thread.
            slot.failure = std::current_exception();
        }
    }

    // Blocks are taken in file order, so the oldest is always the next done.
    void Work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            // The condition is checked under the lock before waiting, so a block queued before
            // this worker got here is not missed.
            queued_.wait(lock, [&] { return ending_ || taken_ < queuedUpTo_; });
            // Woken with nothing left to take, which happens only at the end. Blocks still queued
            // are formatted first, even when ending_ is already set.
            if (taken_ == queuedUpTo_)
                return;
            // The number is claimed under the lock, so no two workers get the same block. The lock
            // is given up during the formatting, or the threads would work one after another.
            Slot& slot = slots_[taken_++ % slots_.size()];
            lock.unlock();
            Format(slot);
            lock.lock();
            slot.state = Slot::State::Done;
            done_.notify_all();
        }
    }

    void WriteOldest()
    {
        // Writes block written_ and no other, which keeps the output in file order.
        Slot& slot = slots_[written_ % slots_.size()];
        {
            std::unique_lock lock(mutex_);
            // Waits for this one slot. A later block may finish first; that wakes the main thread,
            // which finds its own slot not done and goes on waiting.
            done_.wait(lock, [&] { return slot.state == Slot::State::Done; });
            slot.state = Slot::State::Free;
        }
        // The failure is taken out of the slot and ends the listing at the block where it
        // happened. The blocks before it have been written by then, this one has not.
        if (slot.failure)
            std::rethrow_exception(std::exchange(slot.failure, nullptr));
        Write(slot.text);
        ++written_;
    }

    void Write(const std::string& text)
    {
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::ostream& out_;
    TDateTime now_;
    bool json_;
    // Only referenced: the caller's list has to outlive the writer and stay unchanged, since the
    // workers read it without a lock.
    const std::vector<SkippedOccurrence>& skips_;
    std::vector<Slot> slots_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable queued_, done_;
    bool ending_ = false;
    std::size_t added_ = 0, written_ = 0;    // blocks, the main thread's alone
    std::size_t queuedUpTo_ = 0, taken_ = 0; // blocks, under mutex_
};

int List(const Options& o, const Clock& clock, std::ostream& out, std::ostream& err)
{
    // Read before the writer is made, because the writer keeps a reference to the list. Being
    // declared first, it is also destroyed last, after the threads have been joined.
    const std::vector<SkippedOccurrence> skips = ReadSkips(o.file);
    ListWriter w(out, clock.Now(), o.json, skips);
    if (o.json) {
        w.head = "[";
    } else {
        // The words in the columns (kind, days, status) are the ones --json and
        // --days use, in every language; the heading keeps the columns' places.
        w.head = TINDRA_TRANSLATE("tindra-alarms",
                                  "index  kind       time                     days              "
                                  "           status   message / sound");
        w.head += '\n';
    }
    // The same read as the alarm file source's: the file's records in order.
    const FileScan scan =
        ScanRecordBytes(o.file, ScanOpen::ReadOnly,
                        [&](const std::uint8_t* records, std::size_t count, std::size_t first) {
                            w.Block(records, count, first);
                        });
    // Then the alarms switched off, numbered on from the file's, as off and on take them.
    w.offFrom = scan.Records;
    const FileScan off =
        ScanRecordBytes(BesideAlarmFile(o.file, OffFileName), ScanOpen::ReadOnly,
                        [&](const std::uint8_t* records, std::size_t count, std::size_t first) {
                            // first counts within the off file, so the alarm file's count is
                            // added. With 3 records there, the first alarm that is off is listed
                            // as 3, which is how FindListed finds it again.
                            w.Block(records, count, w.offFrom + first);
                        });
    const std::size_t listed = scan.Records + off.Records;
    if (o.json) {
        // The calendars' alarms after the file's, each a line of the same array.
        json::Value calendars = json::Value::array();
        ListCalendarAlarmsJson(o.file, clock, calendars, err);
        std::string tail;
        // The calendars' entries continue the array, and the first of them needs a comma only
        // after a record. With nothing listed and two entries, the second alone gets one.
        for (std::size_t i = 0; i < calendars.size(); ++i)
            tail += (listed + i > 0 ? ",\n " : "") + json::Write(calendars[i]);
        w.Finish(tail + "]\n");
    } else {
        // The count takes in the alarms that are off but not the calendars' alarms, which follow
        // below it.
        w.Finish(FormatText(listed == 1 ? TINDRA_TRANSLATE("tindra-alarms", "%1 record")
                                        : TINDRA_TRANSLATE("tindra-alarms", "%1 records"),
                            {std::to_string(listed)}) +
                 "\n");
        // Writes to out directly, so it has to come after Finish, which puts out the blocks still
        // held back.
        ListCalendarAlarms(o.file, clock, out, err);
    }
    // The warning goes to err after the listing, so the JSON on out stays whole and the exit code
    // stays 0.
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
    // With no alarm chosen an empty one takes its place, so that the fields can be read below
    // without a check each time.
    const Occurrence alarm = c.Alarm.value_or(Occurrence{});
    // The countdown is one line of text and is answered first, so --json changes nothing about it.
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

// Turns the options into the window's inputs, runs the OK button's request and reports what it
// wrote. The checks come before the click, so a wrong option, text that does not fit or an
// unusable sound file ends the command before an alarm is written. With change set, the request
// replaces that alarm instead of adding one.
int Add(const Options& o, const AddOptions& a, const Clock& clock, std::ostream& out,
        std::ostream& err, std::optional<std::size_t> change = std::nullopt)
{
    CliHost host(clock, o.file);
    if (change)
        host.changing = FindListed(o.file, *change);
    // Equal means both or neither; from here on exactly one of the two is set.
    if (a.interval.has_value() == a.time.has_value())
        throw UsageError(TINDRA_TRANSLATE(
            "tindra-alarms", "add needs exactly one of --interval H:M:S and --time H:M:S"));
    if (a.interval) {
        // The window disables these inputs in interval mode.
        if (a.am || a.pm || a.date || a.days || a.recurring)
            throw UsageError(TINDRA_TRANSLATE(
                "tindra-alarms",
                "--am, --pm, --date, --days and --recurring go with --time, not --interval"));
        host.spinner = IntervalArgument(*a.interval);
        host.interval = true;
    } else {
        // The half of the day is passed on only when exactly one flag is given. With both or
        // neither the hour has to settle it, so 15:30 works alone, while 7:30 comes back empty and
        // ends in the error below.
        const std::optional<ClockArgument> t =
            ClockTimeArgument(*a.time, a.am != a.pm ? std::optional(a.pm) : std::nullopt);
        if (a.am && a.pm)
            throw UsageError(
                TINDRA_TRANSLATE("tindra-alarms", "--time needs one of --am and --pm"));
        if (!t)
            throw TimeArgumentError(FormatText(
                TINDRA_TRANSLATE("tindra-alarms", "--time \"%1\" needs one of --am and --pm; an "
                                                  "hour of 13 to 23, or 0, needs neither"),
                {*a.time}));
        host.spinner = t->spinner;
        host.interval = false;
        host.pm = t->pm;
        // Only a date the user typed counts as chosen; the day filled in below is just where the
        // picker stands.
        host.dateChosen = a.date.has_value();
    }
    if (a.days)
        host.ticks = ParseDays(*a.days);
    // Today by the command's clock, so with --now it is the day given there.
    host.pickerDate = a.date ? ParseDate(*a.date, "--date") : DateOf(clock.Now());
    host.recurring = a.recurring;
    // A change takes nothing over from the old record: left out, --message gives an empty message,
    // as it does for add.
    host.message = a.message.value_or("");

    std::string settingsProblem;
    // A problem with the settings is only a warning: the default sound returned is used and the
    // alarm is still set.
    host.defaultSound = DefaultSound(&settingsProblem);
    if (!settingsProblem.empty())
        err << "tindra-alarms: "
            << FormatText(TINDRA_TRANSLATE("tindra-alarms",
                                           "%1. The default settings are used, as Tindra uses "
                                           "them, and the file is left as it is."),
                          {settingsProblem})
            << "\n";
    CheckStorable(host.message, MessageCapacity, TINDRA_TRANSLATE("tindra-alarms", "the message"));
    if (a.sound) {
        std::error_code ec;
        // The path is stored in the alarm and read later by a program with its own working
        // directory, so a relative one is made absolute. If that fails, it is used as typed.
        const auto abs = std::filesystem::absolute(*a.sound, ec);
        const std::string path = ec ? *a.sound : abs.string();
        // An empty answer means that nothing was found wrong with the file; otherwise the answer
        // completes the error sentence.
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
        // Done only for the program's own file; a folder missing from a path given with --file is
        // not made. A failure is not reported at this point.
        std::filesystem::create_directories(std::filesystem::path(o.file).parent_path(), ec);
    }

    // The request reads its inputs from host and calls back into it; afterwards host.appended
    // holds the records written and host.notices what the window would have said.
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
    // Reached after the notice, or JSON with an empty records array, has gone to out. The notice's
    // text tells the two refusals apart, so it has to be compared with ZeroTimeRefusal as it came,
    // before its tags are taken out.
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
    // A new alarm, not a change, goes to the home calendar where it takes every new one.
    if (!o.fileGiven && !change)
        PublishNewAlarms(host.appended, o.file, clock, o.json ? err : out, err);
    return 0;
}

// Shared by remove and prune. The list is counted and printed as it comes, so the caller has to
// leave out repeats.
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
        // Three texts, because nothing removed has no list to show after a colon, and one record
        // is not "records".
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
    const std::vector<std::size_t> indices = ParseIndices(given);
    try {
        // All indices go in one call, since removing them one by one would renumber the records
        // after each.
        AlarmFileSource(o.file, ScanOpen::ReadOnly).RemoveAt(indices);
    } catch (const std::out_of_range& e) {
        throw UnknownRecord(
            FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1; nothing was removed"), {e.what()}));
    }
    // The set drops repeats and sorts: "3 1 3" is reported as 2 records, 1 and 3.
    const std::set<std::size_t> unique(indices.begin(), indices.end());
    ReportRemoved(o, {unique.begin(), unique.end()}, out);
    return 0;
}

int Prune(const Options& o, const Clock& clock, std::ostream& out)
{
    const TDateTime now = clock.Now();
    std::vector<std::size_t> removed;
    // A file that does not exist holds nothing to prune, so the command reports no records instead
    // of an error.
    if (std::filesystem::exists(o.file))
        removed = AlarmFileSource(o.file, ScanOpen::ReadOnly).RemovePast(now);
    ReportRemoved(o, removed, out);
    return 0;
}

// The running program's reply line, without its line end, that this command cannot read.
std::string UnknownAnswer(const std::string& line)
{
    // The last character is taken to be the line end and is cut off, so the reply has to be passed
    // on just as it came.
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
    // Without minutes the request leaves their number to the program's own setting. An empty
    // result means that no program answered within the time allowed.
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
    // In a successful reply this is the time of the next ring; in a NotSnoozed reply the same
    // field carries the reason, which was printed above.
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
            // Reads in base 10 only: "010" is 10, and "0x10" stops at the x and is refused below.
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            // The first character has to be a digit, because from_chars would accept a minus sign.
            // The test for an empty text comes first, so front() is not called on one.
            if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front())) ||
                end != s.data() + s.size())
                return FormatText(
                    TINDRA_TRANSLATE("tindra-alarms",
                                     "expected whole minutes in decimal digits, got \"%1\""),
                    {s});
            // A number too long for long long gets here as well: from_chars still passes over all
            // its digits and reports the overflow in ec, so the user reads about the range and not
            // about the digits.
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
    // The cases that return have said all there is to say. Those that break go on to the last
    // line, where the program's detail is added in brackets if there is one.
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
    // The reply's times are milliseconds that have to be turned into local time. The real clock
    // does that even with --now, since the answer is about the running program.
    const SystemClock local;
    const bool waking = status->state == WakeState::Waking;
    if (o.json) {
        json::Value v;
        v["wakes"] = waking;
        v["alarm"] = waking ? json::Value(DateTimeText(local.ToLocal(status->alarmMs), true))
                            : json::Value();
        v["wake_at"] =
            waking ? json::Value(DateTimeText(local.ToLocal(status->wakeMs), true)) : json::Value();
        // In JSON the reason is the state's fixed word, which scripts can compare; the translated
        // sentence is for the text output only.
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
    // Scripts can test the exit code alone: 1 means no wake, although the command itself worked
    // and its report went to out.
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
    // Commands added later take over the formatter, the option group and the help flag from the
    // app, which is why these are set before there are any.
    app.formatter(formatter);
    app.option_defaults()->group(TINDRA_TRANSLATE("tindra-alarms", "Options"));
    app.set_help_flag("-h,--help",
                      TINDRA_TRANSLATE("tindra-alarms", "Print this help message and exit"));
}

// A command as the usage names it: its own name after its parents', then what
// it takes in place ("INDEX...").
std::string CommandSynopsis(const CLI::App& command)
{
    std::string synopsis = command.get_name();
    // Stops below the app itself, which has no parent, so the program's name stays out: the
    // calendar's add becomes "calendar add".
    for (const CLI::App* parent = command.get_parent(); parent && parent->get_parent();
         parent = parent->get_parent())
        synopsis = parent->get_name() + " " + synopsis;
    // Only arguments without a dash are shown, with dots where several may follow: "remove
    // INDEX..." but "change INDEX".
    for (const CLI::Option* o :
         command.get_options([](const CLI::Option* o) { return o->get_positional(); }))
        synopsis += " " + o->get_name() + (o->get_items_expected_max() > 1 ? "..." : "");
    return synopsis;
}

void ListCommands(const CLI::App& app, std::vector<std::pair<std::string, std::string>>& into)
{
    // The filter that accepts everything is needed: without one, get_subcommands gives only the
    // commands found on the command line. Each command is followed by its own subcommands.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        into.emplace_back(CommandSynopsis(*command), command->get_description());
        ListCommands(*command, into);
    }
}

// What a command-line error is answered with: every command the app has, so
// that a command added to it is listed without a word written here.
std::string UsageText(const CLI::App& app)
{
    std::vector<std::pair<std::string, std::string>> commands;
    ListCommands(app, commands);
    // The widest synopsis sets the column. With a width of 15, "list" is followed by 13 blanks, so
    // each description starts two places after the longest name.
    std::size_t width = 0;
    for (const auto& [synopsis, description] : commands)
        width = std::max(width, synopsis.size());
    std::string text = std::string(Translate("tindra-alarms", UsageLine)) + "\n" +
                       Translate("tindra-alarms", CommandsHeading) + "\n";
    for (const auto& [synopsis, description] : commands)
        text +=
            "  " + synopsis + std::string(width + 2 - synopsis.size(), ' ') + description + "\n";
    return text + Translate("tindra-alarms", UsageFooter) + "\n";
}

// The parse's failures in the words this command has always used.
std::string UsageMessage(const CLI::ParseError& e, const CLI::App& app, const CLI::App* command)
{
    // Arguments nobody took. command is empty when no command was recognised, and then the first
    // of them was meant as one.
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
        if (command->get_name() == "change")
            return FormatText(TINDRA_TRANSLATE("tindra-alarms", "unknown option for change: %1"),
                              {first});
        return FormatText(TINDRA_TRANSLATE("tindra-alarms", "%1 takes no options, got %2"),
                          {command->get_name(), first});
    }
    // Raised when the one required command is missing. With words left over the user typed
    // something, and that word is more useful in the message than "no command given".
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && !command) {
        const std::vector<std::string> extras = app.remaining();
        return extras.empty() ? std::string(NoCommandGiven())
                              : FormatText(TINDRA_TRANSLATE("tindra-alarms", "unknown command %1"),
                                           {extras.front()});
    }
    // Other parse errors keep CLI11's own text.
    return e.what();
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app{TINDRA_TRANSLATE("tindra-alarms",
                                  "List, inspect, add, remove and snooze the alarms of Tindra, "
                                  "the tray alarm clock."),
                 "tindra-alarms"};
    // Has to come before the first option: CLI11 passes these settings on when options and
    // commands are made, not afterwards.
    SpeakTheUsersLanguage(app);
    app.set_version_flag(
        "--version", "tindra-alarms " TINDRA_VERSION,
        TINDRA_TRANSLATE("tindra-alarms", "Display program version information and exit"));
    // Exactly one command, which is why the variables below can be shared between commands that
    // take the same arguments.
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

    // Each top-level command is made through this, so that they all land in the translated groups
    // of the help. MakeExchangeCommands gets it as well.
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

    // Filled by add or by change, whichever is given. The options write into it during the parse,
    // so it has to live until the command has run.
    AddOptions a;
    auto* add = command(
        "add", TINDRA_TRANSLATE("tindra-alarms", "set an alarm as the window's OK button does"));
    // change takes the very options of add: it makes the same request.
    const auto requestOptions = [&a](CLI::App* sub) {
        sub->add_option(
            "--interval", a.interval,
            TINDRA_TRANSLATE("tindra-alarms", "ring after H:M or H:M:S (H 0..12, M and S 0..59)"));
        sub->add_option("--time", a.time,
                        TINDRA_TRANSLATE("tindra-alarms",
                                         "ring at H:M or H:M:S: with --am or --pm on the 12-hour "
                                         "clock (H 0..12); without, H 0 or 13..23 on the 24-hour "
                                         "clock"));
        sub->add_flag("--am", a.am, TINDRA_TRANSLATE("tindra-alarms", "--time is before noon"));
        sub->add_flag("--pm", a.pm, TINDRA_TRANSLATE("tindra-alarms", "--time is after noon"));
        sub->add_option(
            "--date", a.date,
            TINDRA_TRANSLATE("tindra-alarms", "on this day, YYYY-MM-DD (always one time)"));
        sub->add_option(
            "--days", a.days,
            TINDRA_TRANSLATE("tindra-alarms", "on these weekdays: sun,mon,tue,wed,thu,fri,sat"));
        sub->add_flag("--recurring", a.recurring,
                      TINDRA_TRANSLATE("tindra-alarms", "every week (with --days, or every day)"));
        sub->add_option(
            "--message", a.message,
            TINDRA_TRANSLATE("tindra-alarms", "the alarm's message (105 characters at most)"));
        sub->add_option(
            "--sound", a.sound,
            TINDRA_TRANSLATE("tindra-alarms", "a Wave, MP3 or Windows Media Audio file"));
    };
    requestOptions(add);
    std::string changeIndex;
    auto* change = command(
        "change", TINDRA_TRANSLATE("tindra-alarms",
                                   "change the alarm at an index as add sets one, in its place"));
    change
        ->add_option("INDEX", changeIndex,
                     TINDRA_TRANSLATE("tindra-alarms", "a record's index as list shows it"))
        ->required();
    requestOptions(change);

    std::vector<std::string> indices;
    auto* remove =
        command("remove", TINDRA_TRANSLATE("tindra-alarms", "remove the records at these indices"));
    remove
        ->add_option("INDEX", indices,
                     TINDRA_TRANSLATE("tindra-alarms", "a record's index as list shows it"))
        ->required();

    // Shared by off and on. A vector makes INDEX take several values, whereas skip and unskip bind
    // a single string through the same helper and take one.
    std::vector<std::string> switched;
    const auto indicesOf = [](CLI::App* sub, auto& into) {
        sub->add_option("INDEX", into,
                        TINDRA_TRANSLATE("tindra-alarms", "a record's index as list shows it"))
            ->required();
    };
    auto* off =
        command("off", TINDRA_TRANSLATE("tindra-alarms", "switch off the alarms at these indices"));
    indicesOf(off, switched);
    auto* on = command(
        "on", TINDRA_TRANSLATE("tindra-alarms", "switch on again the alarms at these indices"));
    indicesOf(on, switched);
    std::string skipIndex;
    auto* skip = command(
        "skip", TINDRA_TRANSLATE("tindra-alarms", "skip the next occurrence of a weekly alarm"));
    indicesOf(skip, skipIndex);
    auto* unskip =
        command("unskip", TINDRA_TRANSLATE("tindra-alarms", "let a skipped occurrence ring again"));
    indicesOf(unskip, skipIndex);

    auto* prune =
        command("prune",
                TINDRA_TRANSLATE("tindra-alarms", "remove every record that can never ring again"));

    // Kept as text, so that CLI11 does not convert the number before DecimalMinutes has checked
    // it.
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
        // CLI11 takes the arguments from the back of the vector, so they have to be handed over in
        // reverse order.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests arrive as exceptions that are also ParseErrors, so they have
        // to be caught before the general one, which would answer them with a usage error.
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "tindra-alarms: " << UsageMessage(e, app, parsedCommand()) << "\n" << UsageText(app);
        return ExitUsage;
    }

    try {
        Options o;
        o.json = json;
        // Counted rather than judged by an empty text, so that --file with an empty path is an
        // error and does not silently mean the program's own file.
        o.fileGiven = app.count("--file") > 0;
        if (o.fileGiven) {
            if (file.empty())
                throw UsageError(
                    TINDRA_TRANSLATE("tindra-alarms", "--file needs a non-empty path"));
            o.file = file;
        }
        // Parsed inside the try block, so a bad time is answered like the other usage errors.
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
        // One clock serves the whole command. With --now it stands still, so each step of a
        // command sees the same moment.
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
        // The index is checked by ParseIndices, which returns one number for one text or throws,
        // so front() has something to give.
        if (change->parsed())
            return Add(o, a, *clock, out, err, ParseIndices({changeIndex}).front());
        if (remove->parsed())
            return Remove(o, indices, out);
        const ChangeTarget target{o.file, o.fileGiven, o.json};
        if (off->parsed() || on->parsed())
            return SwitchAlarms(target, switched, off->parsed() ? SwitchTo::Off : SwitchTo::On,
                                out);
        if (skip->parsed() || unskip->parsed())
            return SkipAlarm(target, skipIndex, clock->Now(), unskip->parsed(), out);
        if (prune->parsed())
            return Prune(o, *clock, out);
        // DecimalMinutes has already limited the text to digits within the range, so stoi can
        // neither fail nor stop early.
        if (snooze->parsed())
            return Snooze(o, minutes ? std::optional(std::stoi(*minutes)) : std::nullopt, out, err);
        if (wake->parsed())
            return Wake(o, out, err);
        throw UsageError(NoCommandGiven());
    } catch (const TimeArgumentError& e) {
        // The message names the wrong time by itself, so the usage text is left out; the exit code
        // is still that of a usage error.
        err << "tindra-alarms: " << e.what() << "\n";
        return ExitUsage;
    } catch (const UsageError& e) {
        err << "tindra-alarms: " << e.what() << "\n" << UsageText(app);
        return ExitUsage;
    } catch (const UnknownRecord& e) {
        // The command line was well formed and only the index was wrong, so the usage would not
        // help here either.
        err << "tindra-alarms: " << e.what() << "\n";
        return ExitUsage;
    } catch (const std::exception& e) {
        // Catches what is left, such as files that cannot be read or texts that cannot be stored,
        // so that a standard exception does not leave RunCli from a command.
        err << "tindra-alarms: " << e.what() << "\n";
        return ExitError;
    }
}

// Accepts plain digits only and reads them in base 10, so "007" is 7, while "-1", "+1" and an
// empty text are refused. Order and repeats are kept. Whether a record has such an index is left
// to the caller.
std::vector<std::size_t> ParseIndices(const std::vector<std::string>& given)
{
    std::vector<std::size_t> indices;
    for (const std::string& s : given) {
        // 18 digits at most stay below 10 to the power of 18, which fits in 64 bits, so
        // std::stoull cannot overflow on the text that passes.
        if (s.empty() || s.size() > 18 || !std::all_of(s.begin(), s.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            throw UsageError(FormatText(
                TINDRA_TRANSLATE("tindra-alarms",
                                 "bad index \"%1\": expected a record's index as list shows it"),
                {s}));
        indices.push_back(static_cast<std::size_t>(std::stoull(s)));
    }
    return indices;
}

} // namespace tindra
