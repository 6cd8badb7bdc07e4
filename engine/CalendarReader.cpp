// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarReader.h"

#include "AlarmFile.h"
#include "AnsiCodePage.h"
#include "CalendarExchange.h"
#include "Language.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <libical/ical.h>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace tindra {

namespace {

// Only the line is raised to upper case, and only the letters a to z, so the prefix must be given
// in capitals: "BEGIN:" matches "begin:vevent", while a prefix written "begin:" would match
// nothing. No locale takes part, so the answer is the same on each machine.
bool StartsWithNoCase(std::string_view line, std::string_view prefix)
{
    if (line.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Raises a to z and leaves other bytes as they are, so text beyond ASCII passes through unchanged.
// The splitter needs it to compare a component's kind with the capital names.
std::string Upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Steps from one sequence to the next by its length and stops at the first place that holds none.
// Empty text passes. ReadItem asks this before libical sees the text, and again for a UID before
// showing it in a message.
bool IsUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::optional<Utf8Sequence> sequence = Utf8SequenceAt(s, i);
        if (!sequence)
            return false;
        i += sequence->Length;
    }
    return true;
}

// The text of one component of the file, as the splitter cut it out.
struct RawItem
{
    std::string Kind; // VEVENT, VTODO, VTIMEZONE
    // The item from its BEGIN to its END, each line ending in CRLF; empty once the item is
    // damaged.
    std::string Text;
    std::string Uid; // what names it in a message, kept even when it is damaged
    // Where the item's BEGIN stands, counted from 1. It names the item in problems when there is
    // no usable UID.
    std::size_t Line = 0;
    std::string Damage; // why it cannot be read, when it cannot
};

// Cuts a calendar into its items line by line, never holding more of an item
// than the limits allow, so that libical only ever sees bounded, well-nested
// pieces.
class Splitter
{
public:
    // The limits are held by reference, so the caller's must live as long as the splitter. Parse
    // and ReadFile meet this by passing on their own parameter.
    explicit Splitter(const CalendarLimits& limits) : limits_(limits) {}

    // One physical line without its line break; tooLong when it was longer
    // than the limit and is not given.
    void Line(std::string_view line, bool tooLong)
    {
        // Counted before anything can return, so lines that are too long or lie outside an item
        // still count and the numbers in messages match the text.
        ++lineNo_;
        // The feeder cuts at the line feed alone, so a CRLF text arrives here with its carriage
        // return still on. Append puts a uniform CRLF back.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Between items only the BEGIN of an event, a task or a time zone matters. The VCALENDAR
        // lines and the calendar's own properties are passed over here, and ParseWrapped supplies
        // a new wrapper later.
        if (!inItem_) {
            if (tooLong)
                return;
            if (StartsWithNoCase(line, "BEGIN:")) {
                const std::string kind = Upper(line.substr(6));
                if (kind == "VEVENT" || kind == "VTODO" || kind == "VTIMEZONE") {
                    inItem_ = true;
                    current_ = RawItem{kind, {}, {}, lineNo_, {}};
                    // The item's own BEGIN is level 1, so a VALARM inside it is level 2, and the
                    // END that brings the depth back to 0 closes the item.
                    depth_ = 1;
                    logical_ = 0;
                    Append(line);
                }
            }
            return;
        }
        // The feeder has dropped the text of such a line, so it cannot be looked at for a UID,
        // BEGIN or END. The item is given up, but stays open until its end is found.
        if (tooLong) {
            Damage(FormatText(TINDRA_TRANSLATE("Calendar", "a line longer than %1 bytes"),
                              {std::to_string(limits_.MaxLineBytes)}));
            return;
        }
        // A line that starts with a space or tab continues the one before it. The limit therefore
        // applies to the joined length as well: with a limit of 100, a line of 75 bytes followed
        // by a continuation of 40 makes 115 and damages the item, though each line alone would
        // pass.
        const bool continuation = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        logical_ = continuation ? logical_ + line.size() : line.size();
        if (logical_ > limits_.MaxLineBytes)
            Damage(FormatText(TINDRA_TRANSLATE("Calendar", "a line longer than %1 bytes"),
                              {std::to_string(limits_.MaxLineBytes)}));
        // Only the item's own level is searched, so the UID of an alarm inside it is not mistaken
        // for the item's. The first one stays, cut to 200 bytes, and it is kept outside Text so
        // that a damaged item can still be named.
        if (depth_ == 1 && !continuation && StartsWithNoCase(line, "UID:") && current_.Uid.empty())
            current_.Uid = std::string(line.substr(4, 200));
        // Levels are counted even after the item is damaged. Otherwise its end would be missed and
        // the items after it would be swallowed. Continuations are left out, since a folded value
        // may happen to contain such words.
        if (!continuation && StartsWithNoCase(line, "BEGIN:")) {
            if (++depth_ > limits_.MaxNesting)
                Damage(FormatText(TINDRA_TRANSLATE("Calendar", "nested deeper than %1 levels"),
                                  {std::to_string(limits_.MaxNesting)}));
        } else if (!continuation && StartsWithNoCase(line, "END:")) {
            --depth_;
        }
        Append(line);
        // The END line has been appended by now, so Text is a whole component. A damaged item is
        // handed on too, with its reason and no text, so that Load can report it.
        if (depth_ == 0) {
            items_.push_back(std::move(current_));
            // Moving leaves the strings in a valid but unspecified state; the assignment makes the
            // next item start from known empty ones.
            current_ = {};
            inItem_ = false;
        }
    }

    // Call it once, after the last line. An item still open has lost its end and is passed on as
    // damaged, keeping an earlier reason if it had one. The list is moved out, so a second call
    // would not give the items again.
    std::vector<RawItem> Finish()
    {
        if (inItem_) {
            if (current_.Damage.empty())
                current_.Damage = TINDRA_TRANSLATE("Calendar", "cut short: it has no end");
            current_.Text.clear();
            items_.push_back(std::move(current_));
            inItem_ = false;
        }
        return std::move(items_);
    }

private:
    // The first reason is the one reported; later ones are dropped. The text is released at once,
    // so a huge item costs no memory while its remaining lines go by, and Append adds nothing more
    // to it.
    void Damage(std::string reason)
    {
        if (current_.Damage.empty())
            current_.Damage = std::move(reason);
        current_.Text.clear();
        current_.Text.shrink_to_fit();
    }

    void Append(std::string_view line)
    {
        if (!current_.Damage.empty())
            return;
        // The 2 is for the CRLF added below. With a limit of 1000 and 990 bytes held, a line of 8
        // bytes still fits exactly and one of 9 damages the item.
        if (current_.Text.size() + line.size() + 2 > limits_.MaxItemBytes) {
            Damage(FormatText(TINDRA_TRANSLATE("Calendar", "larger than %1 bytes"),
                              {std::to_string(limits_.MaxItemBytes)}));
            return;
        }
        current_.Text.append(line);
        current_.Text.append("\r\n");
    }

    const CalendarLimits& limits_;
    std::vector<RawItem> items_;
    RawItem current_;
    bool inItem_ = false;
    int depth_ = 0;
    // Length so far of the unfolded line: the current physical line together with those it
    // continues.
    std::size_t logical_ = 0;
    std::size_t lineNo_ = 0;
};

// Feeds a text in pieces to the splitter, keeping at most one line's worth.
class LineFeeder
{
public:
    LineFeeder(Splitter& splitter, std::size_t maxLine) : splitter_(splitter), max_(maxLine) {}

    // Pieces may end anywhere, even in the middle of a line: what follows the last line feed waits
    // in pending_ for the next piece. Memory stays bounded because a line past the limit is
    // dropped and only the fact that it was too long is remembered until its line feed comes.
    void Feed(std::string_view piece)
    {
        while (!piece.empty()) {
            const std::size_t nl = piece.find('\n');
            const std::string_view part = piece.substr(0, nl);
            if (!tooLong_) {
                // The extra byte leaves room for a carriage return, which the splitter takes off.
                // With a limit of 1000, a line of 1000 bytes and its carriage return make 1001 and
                // pass. A line of 1001 bytes without one passes here too, and the splitter's own
                // check then catches it inside an item.
                if (pending_.size() + part.size() > max_ + 1) {
                    tooLong_ = true;
                    pending_.clear();
                    pending_.shrink_to_fit();
                } else {
                    pending_.append(part);
                }
            }
            if (nl == std::string_view::npos)
                return;
            EndLine();
            piece.remove_prefix(nl + 1);
        }
    }

    // Hands over a last line that has no line feed. It must run before the splitter's Finish, or
    // an END on that line would be missing and the item would count as cut short. A text ending in
    // a line feed adds no empty line.
    void Finish()
    {
        if (!pending_.empty() || tooLong_)
            EndLine();
    }

private:
    // The splitter sees a view of pending_, valid only during the call, so it has to copy what it
    // keeps. Both fields are reset here so that one long line does not spoil the next.
    void EndLine()
    {
        splitter_.Line(pending_, tooLong_);
        pending_.clear();
        tooLong_ = false;
    }

    Splitter& splitter_;
    std::size_t max_;
    std::string pending_;
    bool tooLong_ = false;
};

// Frees the component with everything inside it. Pointers obtained through FirstOf are borrowed
// from the root and end with it.
struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// The 1 asks libical to free the structure itself as well as its contents. This is only for zones
// made by ReadZone; the built-in ones belong to libical and must not come under this pointer.
struct ZoneFree
{
    void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using ZonePtr = std::unique_ptr<icaltimezone, ZoneFree>;

// libical's own reactions to bad input are to go on with what it has.
void QuietLibical()
{
    // The setting is global to libical. A local static makes it once, even when several threads
    // arrive together, and later calls cost next to nothing.
    static const bool once = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)once;
}

// The item's text must end in a line break, as Append leaves it, or the closing line would run
// into its last one. The result is null when libical makes nothing of the text, which FirstOf
// accepts.
ComponentPtr ParseWrapped(const std::string& itemText)
{
    // iCalendar's own lines, one to a literal: words for no one.
    std::string text = "BEGIN:VCALENDAR";
    text += "\r\n";
    text += "VERSION:2.0";
    text += "\r\n";
    text += itemText;
    text += "END:VCALENDAR\r\n";
    icalerror_clear_errno();
    return ComponentPtr(icalparser_parse_string(text.c_str()));
}

// Looks at the root itself before its children, so it works whether libical hands back the wrapper
// or the bare component. Null in gives null out.
icalcomponent* FirstOf(icalcomponent* root, icalcomponent_kind kind)
{
    if (!root)
        return nullptr;
    if (icalcomponent_isa(root) == kind)
        return root;
    return icalcomponent_get_first_component(root, kind);
}

// One alarm of an item. Either Absolute is set and AbsoluteMs is its moment, or OffsetMs counts
// from the item's start, or from its end with FromEnd; a negative offset rings earlier.
struct Trigger
{
    bool Absolute = false;
    std::int64_t AbsoluteMs = 0; // instant
    std::int64_t OffsetMs = 0;
    bool FromEnd = false;
    // Further firings after the first, RepeatMs apart: 2 means three firings in all.
    int Repeat = 0;
    std::int64_t RepeatMs = 0;
    CalendarAction Action = CalendarAction::Display;
    // Path of a local file that existed when the calendar was read, or empty. Only audio alarms
    // get one.
    std::string Sound;
    // RFC 9074: the instant the user last stopped this alarm, on whichever
    // machine; a firing at or before it rang there and stays quiet here.
    std::optional<std::int64_t> AcknowledgedMs;
};

// What the expansion needs of one VEVENT or VTODO, read out of libical.
struct Item
{
    std::string Uid;
    std::string Label;
    // Position among the events and tasks in the text. Unreadable ones take a number too, so it
    // need not be the index in Items.
    std::size_t Place = 0;
    std::string Message;
    bool Cancelled = false;
    icaltimetype Start = icaltime_null_time();
    // From the start to the end or due time; only triggers counted from the end use it.
    std::int64_t DurationMs = 0;
    std::optional<icalrecurrencetype> Rule;
    std::vector<icaltimetype> RDates;
    std::vector<icaltimetype> ExDates;
    // When set, this item is an override: it replaces the one instance of the item with the same
    // UID that would have started then.
    std::optional<icaltimetype> RecurrenceId;
    std::vector<Trigger> Alarms;
    // What iCalendar cannot say of an alarm exported from the alarm file: the
    // milliseconds of its moment, so that it rings with the file's own.
    std::int64_t ExportedMs = 0;
};

// A date counts as floating even when a zone is attached: a day begins at local midnight wherever
// it is read. A UTC time has a zone and so is not floating.
bool Floating(const icaltimetype& t)
{
    return t.is_date || t.zone == nullptr;
}

// Reads the fields as they stand and ignores the zone; a date becomes midnight. The fields must
// have passed SaneTime where they come from a calendar.
TDateTime WallOf(const icaltimetype& t)
{
    return EncodeDateTime(t.year, t.month, t.day, t.is_date ? 0 : t.hour, t.is_date ? 0 : t.minute,
                          t.is_date ? 0 : t.second);
}

// Zoned times through libical's rules for their zone; floating ones and dates
// as the alarm file's times, on the local wall clock.
std::int64_t InstantMs(const icaltimetype& t, const Clock& clock)
{
    if (Floating(t))
        return clock.ToInstantMs(WallOf(t));
    const time_t instant = icaltime_as_timet_with_zone(t, t.zone);
    // libical reads a time the spring change skips with the offset after the
    // change; the alarm file's times, as the C library reads them, take the
    // one before, which moves them on by the gap.
    icaltimetype back = icaltime_from_timet_with_zone(instant, 0, t.zone);
    back.zone = nullptr;
    // Say clocks go from 02:00 (UTC+1) to 03:00 (UTC+2) and the time is 02:30. libical gives 00:30
    // UTC, which reads back as 01:30, so the gap is one hour and the result is 01:30 UTC, or 03:30
    // on the new clock. For a time that exists, the way back gives the same fields and the gap is
    // 0.
    const std::int64_t gapMs = ToMs(WallOf(t)) - ToMs(WallOf(back));
    return static_cast<std::int64_t>(instant) * 1000 + gapMs;
}

// The gate before values from a calendar reach EncodeDateTime and the zone arithmetic: TimeOf
// refuses what fails here. A second of 60 is let through as a leap second, and a date's clock
// fields are not looked at.
bool SaneTime(const icaltimetype& t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return false;
    if (t.year < 1 || t.year > 9999 || !IsValidDate(t.year, t.month, t.day))
        return false;
    return t.is_date || (t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
                         t.second >= 0 && t.second < 61);
}

// Written in UTC to the whole second, milliseconds dropped: 0 gives "19700101T000000Z".
std::string InstantText(std::int64_t ms)
{
    const icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(ms / 1000), 0,
                                                         icaltimezone_get_utc_timezone());
    return icaltime_as_ical_string(t);
}

// Names an instance the same way whichever zone and form its calendar used.
std::string InstanceText(const icaltimetype& t, const Clock& clock)
{
    // A floating time keeps its own digits and gets no Z, so its name does not depend on the
    // machine's zone. A zoned one is named by its instant: 09:00 at UTC+1 on 5 January 2024
    // becomes "20240105T080000Z", the same as when the calendar wrote it in UTC.
    if (Floating(t)) {
        icaltimetype plain = t;
        plain.zone = nullptr;
        return icaltime_as_ical_string(plain);
    }
    return InstantText(InstantMs(t, clock));
}

// Gives the local path an attachment names, or an empty string when it names none that can be
// played from this machine. An empty result is no error: the alarm is kept without a sound of its
// own.
std::string PathFromAttach(const char* url)
{
    if (!url)
        return {};
    std::string_view u(url);
    std::string path;
    if (StartsWithNoCase(u, "FILE://")) {
        u.remove_prefix(7);
        // file://host/path: only this machine's files.
        if (!u.empty() && u[0] != '/') {
            const std::size_t slash = u.find('/');
            if (slash == std::string_view::npos || u.substr(0, slash) != "localhost")
                return {};
            u.remove_prefix(slash);
        }
        for (std::size_t i = 0; i < u.size(); ++i) {
            // Both digits must be there and be hexadecimal before they are converted, which keeps
            // std::stoi from throwing; "%20" becomes a space. A percent sign without two such
            // digits is taken literally.
            if (u[i] == '%' && i + 2 < u.size() &&
                std::isxdigit(static_cast<unsigned char>(u[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(u[i + 2]))) {
                path.push_back(
                    static_cast<char>(std::stoi(std::string(u.substr(i + 1, 2)), nullptr, 16)));
                i += 2;
            } else {
                path.push_back(u[i]);
            }
        }
    } else if (!u.empty() && u[0] == '/') {
        // A bare path is no URI, so percent signs in it stay as they are.
        path = std::string(u);
    } else {
        return {}; // a network address is never fetched
    }
    // With an error code the check does not throw for a path that cannot be examined. Missing
    // files and directories give an empty path as well.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    return path;
}

} // namespace

struct CalendarText::Data
{
    std::string Name;
    CalendarLimits Limits;
    std::vector<Item> Items;
    // The zones the calendar defines itself, by TZID. Times in Items point into them, so an entry
    // must not be removed or replaced while the items are in use.
    std::map<std::string, ZonePtr> Zones;
    std::vector<CalendarProblem> ReadProblems;
    std::vector<UnhandledAlarm> Unhandled;
    // Events and tasks met, including those that could not be read, so it can be larger than
    // Items.size().
    std::size_t ItemCount = 0;
    // Mutable because Between is const but still has to report rules it cannot expand. Each call
    // of Between starts it afresh, while ReadProblems stays as loading left it.
    mutable std::vector<CalendarProblem> ExpandProblems;

    void Problem(const std::string& item, std::string reason)
    {
        ReadProblems.push_back({Name, item, std::move(reason)});
    }

    // The calendar's own definition goes first, so it wins over a built-in zone of the same name.
    // Then come libical's zones by name and by TZID, and last the zone a Windows name stands for.
    // The pointer is borrowed. Null makes the caller's time a floating one, which is how it comes
    // to be read as local.
    icaltimezone* Zone(const std::string& tzid, const std::string& item)
    {
        if (auto z = Zones.find(tzid); z != Zones.end())
            return z->second.get();
        if (icaltimezone* z = icaltimezone_get_builtin_timezone(tzid.c_str()))
            return z;
        if (icaltimezone* z = icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str()))
            return z;
        const std::string_view iana = IanaZoneForWindowsZone(tzid);
        if (!iana.empty())
            if (icaltimezone* z = icaltimezone_get_builtin_timezone(std::string(iana).c_str()))
                return z;
        Problem(item, FormatText(TINDRA_TRANSLATE("Calendar",
                                                  "the time zone \"%1\" is unknown; its times are "
                                                  "taken as local time"),
                                 {tzid}));
        return nullptr;
    }

    // The property's time with the zone its TZID names, as this file resolves it.
    std::optional<icaltimetype> TimeOf(icalproperty* p, icaltimetype t, const std::string& item)
    {
        if (!SaneTime(t))
            return std::nullopt;
        // A TZID is applied only to a time that is neither a date nor in UTC. Without a TZID, a
        // time not in UTC is made floating, whatever zone libical may have left on it. An unknown
        // zone does not lose the time; only an impossible one gives nullopt.
        if (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
            const char* id = icalparameter_get_tzid(tz);
            if (!t.is_date && id && !icaltime_is_utc(t))
                t.zone = Zone(id, item);
        } else if (!icaltime_is_utc(t)) {
            t.zone = nullptr;
        }
        return t;
    }

    void ReadZone(const RawItem& raw)
    {
        ComponentPtr root = ParseWrapped(raw.Text);
        icalcomponent* tz = FirstOf(root.get(), ICAL_VTIMEZONE_COMPONENT);
        icalproperty* idp = tz ? icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY) : nullptr;
        const char* id = idp ? icalproperty_get_tzid(idp) : nullptr;
        const std::string label =
            FormatText(TINDRA_TRANSLATE("Calendar", "line %1"), {std::to_string(raw.Line)});
        if (!id || !*id) {
            Problem(label, TINDRA_TRANSLATE("Calendar", "a time zone without a name"));
            return;
        }
        // The zone made below takes the component over, so it is first detached from the root,
        // which would otherwise free it a second time. Where the component is itself the root, the
        // smart pointer gives up ownership instead.
        if (root.get() != tz)
            icalcomponent_remove_component(root.get(), tz);
        else
            root.release();
        ZonePtr zone(icaltimezone_new());
        if (!icaltimezone_set_component(zone.get(), tz)) {
            icalcomponent_free(tz);
            Problem(id, TINDRA_TRANSLATE("Calendar", "a time zone libical cannot read"));
            return;
        }
        // When two definitions share a name the first stays, and the later one is freed.
        Zones.emplace(id, std::move(zone));
    }

    void ReadItem(const RawItem& raw, std::size_t place);
    void Load(std::vector<RawItem> raw);
};

namespace {

// libical gives null for a property that is absent or has no text, and a std::string must not be
// built from null.
std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

std::string MessageOf(icalcomponent* c)
{
    std::string summary = Text(icalcomponent_get_summary(c));
    if (!summary.empty())
        return summary;
    std::string description = Text(icalcomponent_get_description(c));
    // khal writes "None" where an event has no description.
    if (description == "None")
        return {};
    return description;
}

// An alarm without an ACTION, or with one not listed here, is Other. It is not set aside as email
// and procedure alarms are, so it still produces firings.
CalendarAction ActionOf(icalcomponent* alarm)
{
    icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    if (!p)
        return CalendarAction::Other;
    switch (icalproperty_get_action(p)) {
    case ICAL_ACTION_AUDIO:
        return CalendarAction::Audio;
    case ICAL_ACTION_DISPLAY:
        return CalendarAction::Display;
    case ICAL_ACTION_EMAIL:
        return CalendarAction::Email;
    case ICAL_ACTION_PROCEDURE:
        return CalendarAction::Procedure;
    default:
        return CalendarAction::Other;
    }
}

// Whether a VALARM is one of the item's alarms as the firings count them:
// the ones Tindra never carries out and those without a trigger are not.
bool CountedAlarm(icalcomponent* alarm)
{
    const CalendarAction action = ActionOf(alarm);
    return action != CalendarAction::Email && action != CalendarAction::Procedure &&
           icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
}

// libical counts in signed seconds: "-PT15M" is -900, which gives -900000.
std::int64_t DurationMs(icaldurationtype d)
{
    return static_cast<std::int64_t>(icaldurationtype_as_int(d)) * 1000;
}

} // namespace

namespace {

// The milliseconds the record an export carries adds to the event's start,
// where the event still starts when the record says.
std::int64_t ExportedMilliseconds(icalcomponent* c, const Item& item)
{
    // The carried record is a floating time of day, so an event moved to a zone or turned into a
    // whole day takes nothing from it.
    if (!Floating(item.Start) || item.Start.is_date)
        return 0;
    for (icalproperty* x = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); x;
         x = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        if (Text(icalproperty_get_x_name(x)) != RecordProperty)
            continue;
        const std::optional<RecordBytes> bytes = RecordFromHex(Text(icalproperty_get_x(x)));
        if (!bytes)
            return 0;
        const std::int64_t time = TimeOfDayMs(DecodeRecord(bytes->data()).Time);
        const std::int64_t start =
            ((item.Start.hour * 60 + item.Start.minute) * 60 + item.Start.second) * 1000;
        // Compares whole seconds only. A record at 08:00:00.250 has 28800250 ms; cut to 28800000
        // it equals an event start of 08:00:00, and 250 is returned. If the event has since been
        // moved to 09:00, the two differ and it rings on the full second.
        return time / 1000 * 1000 == start ? time % 1000 : 0;
    }
    return 0;
}

} // namespace

void CalendarText::Data::ReadItem(const RawItem& raw, std::size_t place)
{
    const std::string lineLabel =
        FormatText(TINDRA_TRANSLATE("Calendar", "line %1"), {std::to_string(raw.Line)});
    // A UID that is not text names the item by where it starts.
    const std::string label = raw.Uid.empty() || !IsUtf8(raw.Uid) ? lineLabel : raw.Uid;
    // A damaged item has no text to parse, so it ends here with the splitter's reason. It has
    // already used up its place.
    if (!raw.Damage.empty()) {
        Problem(label, raw.Damage);
        return;
    }
    if (!IsUtf8(raw.Text)) {
        Problem(label, TINDRA_TRANSLATE("Calendar", "not UTF-8 text"));
        return;
    }
    ComponentPtr root = ParseWrapped(raw.Text);
    const icalcomponent_kind kind =
        raw.Kind == "VTODO" ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT;
    icalcomponent* c = FirstOf(root.get(), kind);
    if (!c) {
        Problem(lineLabel, TINDRA_TRANSLATE("Calendar", "libical cannot read it"));
        return;
    }
    Item item;
    item.Place = place;
    item.Uid = Text(icalcomponent_get_uid(c));
    item.Label = item.Uid.empty() ? lineLabel : item.Uid;
    if (item.Uid.empty())
        item.Uid = Name + "#" + std::to_string(raw.Line);
    item.Message = MessageOf(c);
    if (icalproperty* s = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY)) {
        const icalproperty_status st = icalproperty_get_status(s);
        // A completed task is treated like a cancelled event: it is kept, so that an override
        // still replaces its instance, but it does not ring.
        item.Cancelled = st == ICAL_STATUS_CANCELLED || st == ICAL_STATUS_COMPLETED;
    }

    // Two layers of optional tell three cases apart: the outer one empty means a date that cannot
    // be and has been reported, the inner one empty means the property is absent, and otherwise
    // there is a time.
    const auto timeOf = [&](icalproperty_kind k, icaltimetype (*get)(const icalproperty*),
                            const char* what) -> std::optional<std::optional<icaltimetype>> {
        icalproperty* p = icalcomponent_get_first_property(c, k);
        if (!p)
            return std::optional<icaltimetype>();
        std::optional<icaltimetype> t = TimeOf(p, get(p), item.Label);
        if (!t) {
            Problem(item.Label,
                    FormatText(TINDRA_TRANSLATE("Calendar", "an impossible date in %1"), {what}));
            return std::nullopt;
        }
        return t;
    };
    const auto start = timeOf(ICAL_DTSTART_PROPERTY, icalproperty_get_dtstart, "DTSTART");
    const auto end = timeOf(ICAL_DTEND_PROPERTY, icalproperty_get_dtend, "DTEND");
    const auto due = timeOf(ICAL_DUE_PROPERTY, icalproperty_get_due, "DUE");
    const auto rid =
        timeOf(ICAL_RECURRENCEID_PROPERTY, icalproperty_get_recurrenceid, "RECURRENCE-ID");
    // One impossible date among the four drops the whole item, since ringing at a guessed time
    // would be worse than the problem already recorded.
    if (!start || !end || !due || !rid)
        return;
    // A task's alarms count from its start, or from when it is due.
    const std::optional<icaltimetype> first = *start ? *start : *due;
    if (!first) {
        Problem(item.Label, TINDRA_TRANSLATE("Calendar", "no start and no due date"));
        return;
    }
    item.Start = *first;
    // A task without a start has its due time as both start and end, so its length is 0 and
    // triggers related to either fall together.
    const std::optional<icaltimetype> last = kind == ICAL_VTODO_COMPONENT ? *due : *end;
    // Loading is given no clock, so floating times that need an instant here go by the system's.
    // Between uses its caller's clock for the item's own start.
    const SystemClock wall;
    if (last) {
        // Floating ends are as far from their starts as the wall clock says.
        item.DurationMs = Floating(*last) && Floating(item.Start)
                              ? ToMs(WallOf(*last)) - ToMs(WallOf(item.Start))
                              : InstantMs(*last, wall) - InstantMs(item.Start, wall);
    } else if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        item.DurationMs = DurationMs(icalproperty_get_duration(d));
    } else if (item.Start.is_date) {
        // A whole-day item without an end or a length lasts one day. A timed one in that case
        // keeps the length 0.
        item.DurationMs = MSecsPerDay;
    }
    item.RecurrenceId = *rid;

    if (icalproperty* r = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(r);
        // The item stays, without a rule, and rings for its first start alone.
        if (rule.freq == ICAL_NO_RECURRENCE)
            Problem(item.Label,
                    TINDRA_TRANSLATE("Calendar", "a repetition rule libical cannot read"));
        else
            item.Rule = rule;
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
        // RDATE may hold a time or a period. Only where a period starts matters, as the item's own
        // length is used for its end.
        const icaltimetype t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
        if (auto at = TimeOf(p, t, item.Label))
            item.RDates.push_back(*at);
        else
            Problem(item.Label, FormatText(TINDRA_TRANSLATE("Calendar", "an impossible date in %1"),
                                           {"RDATE"}));
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        if (auto at = TimeOf(p, icalproperty_get_exdate(p), item.Label))
            item.ExDates.push_back(*at);
    }

    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        Trigger t;
        t.Action = ActionOf(a);
        if (t.Action == CalendarAction::Email || t.Action == CalendarAction::Procedure) {
            Unhandled.push_back({item.Label, t.Action});
            continue;
        }
        // Counted as CountedAlarm counts, so that an acknowledgement finds its alarm.
        icalproperty* tp = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!tp) {
            Problem(item.Label, TINDRA_TRANSLATE("Calendar", "an alarm without a trigger"));
            continue;
        }
        const icaltriggertype trig = icalproperty_get_trigger(tp);
        // libical returns a trigger as either a moment or a duration; a null time means it is the
        // duration.
        if (!icaltime_is_null_time(trig.time)) {
            std::optional<icaltimetype> at = TimeOf(tp, trig.time, item.Label);
            if (!at) {
                Problem(item.Label,
                        FormatText(TINDRA_TRANSLATE("Calendar", "an impossible date in %1"),
                                   {"TRIGGER"}));
                continue;
            }
            t.Absolute = true;
            t.AbsoluteMs = InstantMs(*at, wall);
        } else {
            t.OffsetMs = DurationMs(trig.duration);
            if (icalparameter* rel = icalproperty_get_first_parameter(tp, ICAL_RELATED_PARAMETER))
                t.FromEnd = icalparameter_get_related(rel) == ICAL_RELATED_END;
        }
        icalproperty* rp = icalcomponent_get_first_property(a, ICAL_REPEAT_PROPERTY);
        icalproperty* dp = icalcomponent_get_first_property(a, ICAL_DURATION_PROPERTY);
        // A repetition needs both a count and an interval; one without the other leaves a single
        // firing.
        if (rp && dp) {
            // The clamp bounds the loops over firings: 5000 becomes 1000 and a negative count 0.
            // An interval of zero or less would pile the firings on one moment or run backwards,
            // so it cancels the repetition.
            t.Repeat = std::clamp(icalproperty_get_repeat(rp), 0, 1000);
            t.RepeatMs = DurationMs(icalproperty_get_duration(dp));
            if (t.RepeatMs <= 0)
                t.Repeat = 0;
        }
        if (t.Action == CalendarAction::Audio)
            if (icalproperty* ap = icalcomponent_get_first_property(a, ICAL_ATTACH_PROPERTY))
                if (icalattach* att = icalproperty_get_attach(ap))
                    if (icalattach_get_is_url(att))
                        t.Sound = PathFromAttach(icalattach_get_url(att));
        if (icalproperty* ack = icalcomponent_get_first_property(a, ICAL_ACKNOWLEDGED_PROPERTY))
            if (const auto at = TimeOf(ack, icalproperty_get_acknowledged(ack), item.Label))
                t.AcknowledgedMs = InstantMs(*at, wall);
        item.Alarms.push_back(std::move(t));
    }
    // Needs item.Start, so it comes after the dates have been read.
    item.ExportedMs = ExportedMilliseconds(c, item);
    Items.push_back(std::move(item));
}

// The special members are defined here because Data is complete only in this file. Moving hands
// over the Data without relocating it, so the zone pointers in its items stay good; a moved-from
// object may only be assigned to or destroyed.
CalendarText::CalendarText() : data_(std::make_unique<Data>()) {}
CalendarText::CalendarText(CalendarText&&) noexcept = default;
CalendarText& CalendarText::operator=(CalendarText&&) noexcept = default;
CalendarText::~CalendarText() = default;

// The feeder finishes before the splitter, so that a last line without a line break still reaches
// its item. Name must be set before Load, which puts it into problems and into the UIDs made up
// for items without one.
CalendarText CalendarText::Parse(std::string_view text, std::string name,
                                 const CalendarLimits& limits)
{
    Splitter splitter(limits);
    LineFeeder feeder(splitter, limits.MaxLineBytes);
    feeder.Feed(text);
    feeder.Finish();
    CalendarText result;
    result.data_->Name = std::move(name);
    result.data_->Limits = limits;
    result.data_->Load(splitter.Finish());
    return result;
}

// Works like Parse but reads in blocks of 64 KiB, so the raw file is not held in memory at once. A
// file that cannot be opened or read throws EInOutError; bad contents do not, and end up in
// Problems.
CalendarText CalendarText::ReadFile(const std::string& path, const CalendarLimits& limits)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EInOutError("open", path, errno ? errno : ENOENT);
    Splitter splitter(limits);
    LineFeeder feeder(splitter, limits.MaxLineBytes);
    std::string buffer(1 << 16, '\0');
    while (in) {
        // The last read usually falls short and fails the stream, yet the bytes it got count, so
        // they are fed before the loop looks at the stream again.
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        feeder.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Tested before anything is parsed, so a read error does not pass for a calendar that merely
    // ends early.
    if (in.bad())
        throw EInOutError("read", path, errno ? errno : EIO);
    feeder.Finish();
    CalendarText result;
    result.data_->Name = path;
    result.data_->Limits = limits;
    result.data_->Load(splitter.Finish());
    return result;
}

void CalendarText::Data::Load(std::vector<RawItem> raw)
{
    QuietLibical();
    // Zones first: an item may name one written after it.
    for (const RawItem& r : raw)
        if (r.Kind == "VTIMEZONE" && r.Damage.empty())
            ReadZone(r);
    // Place advances for each event and task, even one ReadItem then rejects, while zones take
    // none. Damaged zones are reported in this pass, as the first one skips them.
    std::size_t place = 0;
    for (RawItem& r : raw) {
        if (r.Kind == "VTIMEZONE") {
            if (!r.Damage.empty())
                Problem(
                    FormatText(TINDRA_TRANSLATE("Calendar", "line %1"), {std::to_string(r.Line)}),
                    r.Damage);
            continue;
        }
        ReadItem(r, place++);
        // Only what was read out of it is kept.
        std::string().swap(r.Text);
    }
    ItemCount = place;
}

namespace {

struct Window
{
    // Both ends belong to the window. It is wider than the period asked for; AddFirings does the
    // exact test on each firing.
    std::int64_t Lo = 0, Hi = 0; // instants of the starts wanted
};

bool Acknowledged(const Trigger& t, std::int64_t instantMs)
{
    return t.AcknowledgedMs && *t.AcknowledgedMs >= instantMs;
}

// instance: the original start, which an override keeps as its RECURRENCE-ID.
void AddFirings(const Item& item, const icaltimetype& start, const icaltimetype& instanceStart,
                const Clock& clock, std::int64_t fromMs, std::int64_t toMs, bool recurring,
                std::vector<CalendarFiring>& out)
{
    const std::string instance = InstanceText(instanceStart, clock);
    const std::int64_t durationMs = item.DurationMs;
    const bool floating = Floating(start);
    // For a floating start the sum is done on the wall clock and for a zoned one on instants. An
    // alarm a day before a floating 09:00 thus rings at 09:00 even across a clock change, while
    // for a zoned start it is exactly 24 hours earlier.
    const std::int64_t base = floating ? ToMs(WallOf(start)) : InstantMs(start, clock);
    for (std::size_t a = 0; a < item.Alarms.size(); ++a) {
        const Trigger& t = item.Alarms[a];
        if (t.Absolute)
            continue;
        for (int k = 0; k <= t.Repeat; ++k) {
            // A start of 10:00 with an offset of -15 minutes, Repeat 2 and 5 minutes between gives
            // 09:45, 09:50 and 09:55.
            const std::int64_t at =
                base + (t.FromEnd ? durationMs : 0) + t.OffsetMs + k * t.RepeatMs + item.ExportedMs;
            const TDateTime when = floating ? FromMs(at) : clock.ToLocal(at);
            const std::int64_t wallMs = ToMs(when);
            // The period leaves out its beginning and includes its end, so calls that follow on
            // from each other, one's end being the next one's beginning, neither repeat a firing
            // nor lose one on the border.
            if (wallMs <= fromMs || wallMs > toMs)
                continue;
            if (Acknowledged(t, floating ? clock.ToInstantMs(when) : at))
                continue;
            out.push_back({item.Uid, instance, a, static_cast<std::size_t>(k), when, item.Message,
                           t.Sound, t.Action, recurring, item.Place});
        }
    }
}

// Absolute triggers fire once, whatever the item's repetitions.
void AddAbsoluteFirings(const Item& item, const Clock& clock, std::int64_t fromMs,
                        std::int64_t toMs, std::vector<CalendarFiring>& out)
{
    for (std::size_t a = 0; a < item.Alarms.size(); ++a) {
        const Trigger& t = item.Alarms[a];
        if (!t.Absolute)
            continue;
        for (int k = 0; k <= t.Repeat; ++k) {
            const TDateTime when = clock.ToLocal(t.AbsoluteMs + k * t.RepeatMs);
            const std::int64_t wallMs = ToMs(when);
            if (wallMs <= fromMs || wallMs > toMs)
                continue;
            if (Acknowledged(t, t.AbsoluteMs + k * t.RepeatMs))
                continue;
            // An override names the instance it replaces and not its own new start, just as
            // AddFirings does for it.
            out.push_back({item.Uid,
                           item.RecurrenceId ? InstanceText(*item.RecurrenceId, clock)
                                             : InstanceText(item.Start, clock),
                           a, static_cast<std::size_t>(k), when, item.Message, t.Sound, t.Action,
                           false, item.Place});
        }
    }
}

// How far before and after its start an instance's firings can fall.
Window WindowFor(const Item& item, std::int64_t fromInstant, std::int64_t toInstant)
{
    std::int64_t before = 0, after = 0;
    for (const Trigger& t : item.Alarms) {
        if (t.Absolute)
            continue;
        // With one alarm 15 minutes before the start, before is -15 minutes and after is 0, so the
        // window runs from the beginning less the pad to the end plus 15 minutes and the pad: a
        // start just past the end may already ring within it. Both the first and last firing are
        // weighed, and 0 is always included.
        const std::int64_t first = (t.FromEnd ? item.DurationMs : 0) + t.OffsetMs;
        const std::int64_t last = first + t.Repeat * t.RepeatMs;
        before = std::min({before, first, last});
        after = std::max({after, first, last});
    }
    // Floating times and zones both shift a start against the instants by up
    // to a day or so.
    constexpr std::int64_t pad = 2 * MSecsPerDay;
    return {fromInstant - after - pad, toInstant - before + pad};
}

// Writes an instant in the form of another time, as a date or a time and in the same zone, so that
// a recurrence can be set to begin there. Milliseconds are dropped.
icaltimetype InZoneOf(const icaltimetype& like, std::int64_t instantMs, const Clock& clock)
{
    if (Floating(like)) {
        const DateTimeParts p = DecodeDateTime(clock.ToLocal(instantMs));
        icaltimetype t = like;
        t.year = p.year;
        t.month = p.month;
        t.day = p.day;
        if (!like.is_date) {
            t.hour = p.hour;
            t.minute = p.minute;
            t.second = p.second;
        }
        return t;
    }
    icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(instantMs / 1000),
                                                   like.is_date, like.zone);
    t.zone = like.zone;
    return t;
}

struct IterFree
{
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

} // namespace

std::vector<CalendarFiring> CalendarText::Between(const Clock& clock, TDateTime from,
                                                  TDateTime to) const
{
    // Cleared before the early return, so that even an empty period leaves no problems from an
    // earlier call behind.
    data_->ExpandProblems.clear();
    std::vector<CalendarFiring> out;
    const std::int64_t fromMs = ToMs(from), toMs = ToMs(to);
    if (toMs <= fromMs)
        return out;
    const std::int64_t fromInstant = clock.ToInstantMs(from), toInstant = clock.ToInstantMs(to);

    // Which instances each UID's overrides replace.
    std::map<std::string, std::set<std::int64_t>> replaced;
    // Built over all items first, since an override may stand before or after the item it changes.
    // Cancelled overrides and those without alarms are entered too: the instance they replace then
    // stays silent, which is how a single occurrence is called off.
    for (const Item& item : data_->Items)
        if (item.RecurrenceId)
            replaced[item.Uid].insert(InstantMs(*item.RecurrenceId, clock));

    for (const Item& item : data_->Items) {
        if (item.Alarms.empty())
            continue;
        if (item.Cancelled)
            continue;
        AddAbsoluteFirings(item, clock, fromMs, toMs, out);
        const Window w = WindowFor(item, fromInstant, toInstant);
        // An override is a single start and is not expanded. It is tested by its new start but
        // carries the original one as its name.
        if (item.RecurrenceId) {
            const std::int64_t s = InstantMs(item.Start, clock);
            if (s >= w.Lo && s <= w.Hi)
                AddFirings(item, item.Start, *item.RecurrenceId, clock, fromMs, toMs, true, out);
            continue;
        }
        const bool recurring = item.Rule.has_value() || !item.RDates.empty();
        std::vector<std::pair<std::int64_t, icaltimetype>> starts;
        const std::int64_t first = InstantMs(item.Start, clock);
        if (item.Rule) {
            std::unique_ptr<icalrecur_iterator, IterFree> it(
                icalrecur_iterator_new(*item.Rule, item.Start));
            if (!it) {
                data_->ExpandProblems.push_back(
                    {data_->Name, item.Label,
                     TINDRA_TRANSLATE("Calendar", "a repetition rule libical cannot follow")});
                continue;
            }
            // Skips the years before the window, so an old daily rule does not use up MaxSteps. A
            // rule with a COUNT has to be walked from its first start, because its end depends on
            // how many came before.
            if (item.Rule->count == 0 && first < w.Lo)
                icalrecur_iterator_set_start(it.get(), InZoneOf(item.Start, w.Lo, clock));
            std::size_t steps = 0;
            bool tooMany = false;
            for (;;) {
                icaltimetype n = icalrecur_iterator_next(it.get());
                if (icaltime_is_null_time(n))
                    break;
                // The iterator's times are given the zone and kind of the item's start, so that
                // InstantMs converts them by the same rules.
                n.zone = item.Start.zone;
                n.is_date = item.Start.is_date;
                const std::int64_t ms = InstantMs(n, clock);
                // Starts come in ascending order, so the first one past the window ends the walk.
                // This also ends a rule that has no end of its own.
                if (ms > w.Hi)
                    break;
                if (ms >= w.Lo)
                    starts.emplace_back(ms, n);
                // Starts before the window count as steps too. Giving up discards those already
                // collected, as the item is left before they are used.
                if (++steps > data_->Limits.MaxSteps) {
                    tooMany = true;
                    break;
                }
            }
            // No alarm clock's business: the item costs itself, and only itself.
            if (tooMany) {
                data_->ExpandProblems.push_back(
                    {data_->Name, item.Label,
                     TINDRA_TRANSLATE("Calendar",
                                      "repeats too often to follow; it does not ring")});
                continue;
            }
        } else if (first >= w.Lo && first <= w.Hi) {
            starts.emplace_back(first, item.Start);
        }
        for (const icaltimetype& r : item.RDates) {
            const std::int64_t ms = InstantMs(r, clock);
            if (ms >= w.Lo && ms <= w.Hi)
                starts.emplace_back(ms, r);
        }
        // An RDATE may name a moment the rule gives as well. Sorting puts equal instants side by
        // side, and unique keeps one, so the alarm does not ring twice.
        std::sort(starts.begin(), starts.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        starts.erase(std::unique(starts.begin(), starts.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     starts.end());
        const auto over = replaced.find(item.Uid);
        for (const auto& start : starts) {
            // Named, not bound: clang 14 lets no lambda take a structured binding.
            const std::int64_t ms = start.first;
            const icaltimetype& s = start.second;
            const bool excluded =
                std::any_of(item.ExDates.begin(), item.ExDates.end(), [&](const icaltimetype& x) {
                    // An EXDATE that is a date removes each start on that day, by the start's own
                    // calendar fields. One with a time removes only the start at the same instant,
                    // even when the two are written in different zones.
                    if (x.is_date)
                        return x.year == s.year && x.month == s.month && x.day == s.day;
                    return InstantMs(x, clock) == ms;
                });
            if (excluded)
                continue;
            // The override rings in its place, at its own time.
            if (over != replaced.end() && over->second.count(ms))
                continue;
            AddFirings(item, s, s, clock, fromMs, toMs, recurring, out);
        }
    }
    // Items were expanded one after another, so the firings have to be merged by time. The stable
    // sort keeps those of the same moment in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const CalendarFiring& a, const CalendarFiring& b) {
        return ToMs(a.When) < ToMs(b.When);
    });
    return out;
}

const std::string& CalendarText::Name() const
{
    return data_->Name;
}

// Returns a copy: what loading found, followed by what the latest call of Between could not
// expand. Call it after Between to see both.
std::vector<CalendarProblem> CalendarText::Problems() const
{
    std::vector<CalendarProblem> all = data_->ReadProblems;
    all.insert(all.end(), data_->ExpandProblems.begin(), data_->ExpandProblems.end());
    return all;
}

const std::vector<UnhandledAlarm>& CalendarText::Unhandled() const
{
    return data_->Unhandled;
}

std::size_t CalendarText::Items() const
{
    return data_->ItemCount;
}

// Returns the calendar text with the chosen alarm marked as acknowledged at atMs, or nullopt when
// the text, the UID or the alarm is not found. The argument is left alone; storing the result is
// up to the caller.
std::optional<std::string> AcknowledgedItem(std::string_view item, const std::string& uid,
                                            const std::string& instance, std::size_t alarm,
                                            std::int64_t atMs, const Clock& clock)
{
    QuietLibical();
    ComponentPtr root(icalparser_parse_string(std::string(item).c_str()));
    if (!root)
        return std::nullopt;
    // The instance's own override where it has one, else the item that repeats.
    icalcomponent* master = nullptr;
    icalcomponent* own = nullptr;
    for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT})
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), kind); c;
             c = icalcomponent_get_next_component(root.get(), kind)) {
            if (Text(icalcomponent_get_uid(c)) != uid)
                continue;
            icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
            // The first item without a RECURRENCE-ID is the one that repeats. An override counts
            // only if its instance has the very name a firing carries, which is why both sides go
            // through InstanceText.
            if (!rid)
                master = master ? master : c;
            else if (InstanceText(icalproperty_get_recurrenceid(rid), clock) == instance)
                own = c;
        }
    icalcomponent* c = own ? own : master;
    if (!c)
        return std::nullopt;
    std::size_t counted = 0;
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        // The counter moves only for alarms that pass CountedAlarm, because the test stops before
        // it otherwise. With an email, a display and an audio alarm, index 0 is the display alarm
        // and 1 the audio one.
        if (!CountedAlarm(a) || counted++ != alarm)
            continue;
        // Older acknowledgements are taken out first, so that exactly one remains. Removing only
        // detaches a property, hence the separate free.
        while (icalproperty* old =
                   icalcomponent_get_first_property(a, ICAL_ACKNOWLEDGED_PROPERTY)) {
            icalcomponent_remove_property(a, old);
            icalproperty_free(old);
        }
        // The alarm takes ownership of the new property. The time is written in UTC and to the
        // whole second.
        icalcomponent_add_property(
            a, icalproperty_new_acknowledged(icaltime_from_timet_with_zone(
                   static_cast<time_t>(atMs / 1000), 0, icaltimezone_get_utc_timezone())));
        // The variant ending in _r returns memory that belongs to the caller, so it is copied and
        // freed here.
        char* text = icalcomponent_as_ical_string_r(root.get());
        std::string result = text ? text : "";
        std::free(text);
        return result;
    }
    return std::nullopt;
}

// Gives iCalendar's word for an action. Other has no single word, so it shares the bare prefix
// "X-" with values outside the enumeration. The strings are literals and need no freeing.
const char* ActionName(CalendarAction action)
{
    switch (action) {
    case CalendarAction::Audio:
        return "AUDIO";
    case CalendarAction::Display:
        return "DISPLAY";
    case CalendarAction::Email:
        return "EMAIL";
    case CalendarAction::Procedure:
        return "PROCEDURE";
    case CalendarAction::Other:
        break;
    }
    return "X-";
}

} // namespace tindra
