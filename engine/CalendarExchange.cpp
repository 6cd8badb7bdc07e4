// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarExchange.h"

#include "CalendarReader.h"
#include "Language.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libical/ical.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tindra {

namespace {

// iCalendar's weekday names, Sunday first as a record's days are.
constexpr const char* DayNames[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Used for SUMMARY and DESCRIPTION, whose values give backslash, semicolon and comma a meaning of
// their own: "a,b" goes out as "a\,b". A line break becomes the two characters backslash and n,
// because a raw one would end the content line and the rest of the message would be read as a new
// property. It must run before AddLine, whose own fold breaks have to stay unescaped.
std::string EscapeText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// Lines of at most 75 octets, folded where no UTF-8 sequence is cut.
void AddLine(std::string& out, const std::string& line)
{
    // width counts octets, not characters. A line of exactly 75 is left whole; 200 ASCII octets go
    // out as 75, then 74 and 51, each of the later two behind its blank.
    std::size_t start = 0, width = 75;
    while (line.size() - start > width) {
        // Continuation bytes have the form 10xxxxxx, so the cut steps back to a lead byte. If a
        // three-byte character fills octets 74 to 76, counted from 0, the cut moves from 75 to 74
        // and the whole character opens the next line.
        std::size_t cut = start + width;
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line, start, cut - start);
        out += "\r\n ";
        start = cut;
        width = 74; // the blank that starts a folded line counts
    }
    out.append(line, start, std::string::npos);
    out += "\r\n";
}

// High half first, in upper case, so each byte gives two digits; RecordFromHex turns the text back
// into the same bytes.
std::string Hex(const RecordBytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

std::optional<RecordBytes> RecordFromHex(std::string_view hex)
{
    // The length must match exactly, so the substr calls below stay inside the text and no record
    // comes back partly filled.
    if (hex.size() != RecordSize * 2)
        return std::nullopt;
    RecordBytes bytes{};
    for (std::size_t i = 0; i < RecordSize; ++i) {
        unsigned value = 0;
        for (const char c : hex.substr(i * 2, 2)) {
            // The first digit ends up in the high half: "4F" gives 4, then 64, then 64 | 15 = 79.
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else
                return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

namespace {

// Ends the UID of each exported event. IsExportedUid looks for this very text, so changing it
// would leave events in files exported earlier unrecognised.
constexpr std::string_view UidDomain = "@lumetrix.tindra";

// The name depends on nothing but the record's bytes, so exporting an unchanged record again gives
// the same UID, while a change to the record gives another one. The hash is padded to 16 digits,
// which gives the result a fixed length and lets IsExportedUid compare it as a prefix.
std::string UidOf(const RecordBytes& bytes)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("tindra-") + text;
}

std::string FileUri(std::string_view path)
{
    std::string out = "file://";
    for (const char c : path) {
        // Through unsigned char, because a negative char would be widened before printing and give
        // more than two hex digits.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            std::string_view("/-._~").find(c) != std::string_view::npos) {
            out += c;
        } else {
            // Room for the percent sign, two digits and the closing null.
            char esc[4];
            std::snprintf(esc, sizeof esc, "%%%02X", u);
            out += esc;
        }
    }
    return out;
}

// Writes no zone and no "Z", as in 20240305T070000; ExportRecords says before the colon whether a
// TZID applies. Milliseconds are dropped here and survive in the record property alone.
std::string FloatingText(TDateTime t)
{
    const DateTimeParts p = DecodeDateTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

// The first day on or after the record's date that it rings on, at its time.
TDateTime FirstTickedDay(const TAlarms& r)
{
    // iCalendar counts DTSTART as the first occurrence, so it has to fall on a day the rule names.
    // For a record dated on a Wednesday with Monday ticked, d reaches 5 and gives the Monday
    // after. Seven steps cover every weekday once.
    for (int d = 0; d < 7; ++d) {
        const TDateTime t = IncMilliSecond(r.Time, d * MSecsPerDay);
        if (r.Days[static_cast<std::size_t>(DayMaskIndex(t))])
            return t;
    }
    // Reached when no day is ticked; ExportRecords refuses such a record before it calls this.
    return r.Time;
}

// DTSTAMP must be in UTC, so the wall clock's time is first turned into an instant, then from
// milliseconds into the whole seconds libical takes.
std::string StampNow(const Clock& clock)
{
    const std::int64_t ms = clock.ToInstantMs(clock.Now());
    const icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(ms / 1000), 0,
                                                         icaltimezone_get_utc_timezone());
    // The text belongs to libical's own buffers; returning a std::string copies it out before they
    // are reused.
    return icaltime_as_ical_string(t);
}

// Lets unique_ptr own a libical component. Freeing it frees its children as well, so pointers into
// the tree are good only as long as the owner lives.
struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// libical's own definition of the zone, under the name other programs look
// up rather than libical's prefixed TZID. UTC alone it keeps without one.
std::string ZoneDefinition(const std::string& name)
{
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str());
    icalcomponent* definition = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!definition && name == "UTC")
        if (icaltimezone* utc = icaltimezone_get_builtin_timezone("Etc/UTC"))
            definition = icaltimezone_get_component(utc);
    if (!definition)
        throw std::runtime_error(FormatText(
            TINDRA_TRANSLATE("Calendar", "the time zone %1 is not one iCalendar files know"),
            {name}));
    // The built-in definition is shared by all of libical, so the renaming is done on a copy.
    std::unique_ptr<icalcomponent, ComponentFree> named(icalcomponent_new_clone(definition));
    // Asks for the first TZID again on each round instead of stepping on, since removing a
    // property disturbs libical's position in the list. A removed property no longer belongs to
    // the component and has to be freed by itself.
    while (icalproperty* id = icalcomponent_get_first_property(named.get(), ICAL_TZID_PROPERTY)) {
        icalcomponent_remove_property(named.get(), id);
        icalproperty_free(id);
    }
    icalcomponent_add_property(named.get(), icalproperty_new_tzid(name.c_str()));
    // The _r form hands over memory that the caller must free, hence the copy into result first.
    char* text = icalcomponent_as_ical_string_r(named.get());
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace

// A record that cannot be expressed goes into Refused under the index the caller gave it, and the
// rest are still exported. An unknown zone is different: ZoneDefinition throws, and there is no
// export at all.
ExportedCalendar ExportRecords(const std::vector<std::pair<std::size_t, TAlarms>>& records,
                               const Clock& clock, const std::string& zone)
{
    ExportedCalendar result;
    std::string& out = result.Text;
    AddLine(out, "BEGIN:VCALENDAR");
    AddLine(out, "VERSION:2.0");
    AddLine(out, "PRODID:-//lumetrix//Tindra//EN");
    // The records' times are the wall clock's, so in the zone they are the same digits.
    const std::string start = zone.empty() ? "DTSTART:" : "DTSTART;TZID=" + zone + ":";
    // A TZID on DTSTART needs a VTIMEZONE of the same name in the file. The definition comes as
    // complete lines, so it does not pass through AddLine.
    if (!zone.empty())
        out += ZoneDefinition(zone);
    const std::string stamp = StampNow(clock);
    std::map<std::string, int> uids;
    for (const auto& [index, r] : records) {
        if (IsDamagedTime(r.Time)) {
            result.Refused.emplace_back(index, TINDRA_TRANSLATE("Calendar", "its time is damaged"));
            continue;
        }
        // A weekly rule with an empty BYDAY would be malformed, and FirstTickedDay relies on at
        // least one ticked day.
        if (r.Recurring && !r.AnyDay()) {
            result.Refused.emplace_back(
                index, TINDRA_TRANSLATE("Calendar", "it repeats on no day, so it never rings"));
            continue;
        }
        // These bytes serve twice: they make the UID, and in hex they are the record property from
        // which ReadEvent restores what the other lines cannot say.
        const RecordBytes bytes = EncodeRecord(r);
        // The map counts by the name before its suffix, so the first of three equal records keeps
        // the plain name and the next two get "-2" and "-3". IsExportedUid accepts this form.
        std::string uid = UidOf(bytes);
        // Two records alike are two events still.
        if (const int seen = uids[uid]++; seen > 0)
            uid += "-" + std::to_string(seen + 1);
        uid += UidDomain;
        AddLine(out, "BEGIN:VEVENT");
        AddLine(out, "UID:" + uid);
        AddLine(out, "DTSTAMP:" + stamp);
        // A weekly record's own date may lie on an unticked day, so its start is moved; a one-time
        // record is written at its exact date.
        AddLine(out, start + FloatingText(r.Recurring ? FirstTickedDay(r) : r.Time));
        if (r.Recurring) {
            std::string days;
            for (std::size_t d = 0; d < 7; ++d)
                if (r.Days[d])
                    days += (days.empty() ? "" : ",") + std::string(DayNames[d]);
            AddLine(out, "RRULE:FREQ=WEEKLY;BYDAY=" + days);
        }
        const std::string message = EscapeText(r.MessageText());
        AddLine(out, "SUMMARY:" + message);
        AddLine(out, std::string(RecordProperty) + ":" + Hex(bytes));
        // Both alarms are triggered at zero distance from the start, the one kind of trigger
        // ReadEvent accepts. The display alarm is written for every event, so a record without a
        // sound still comes back as an event that rings.
        AddLine(out, "BEGIN:VALARM");
        AddLine(out, "ACTION:DISPLAY");
        AddLine(out, "DESCRIPTION:" + message);
        AddLine(out, "TRIGGER:PT0S");
        AddLine(out, "END:VALARM");
        if (!r.Sound.empty()) {
            AddLine(out, "BEGIN:VALARM");
            AddLine(out, "ACTION:AUDIO");
            AddLine(out, "TRIGGER:PT0S");
            AddLine(out, "ATTACH:" + FileUri(r.SoundText()));
            AddLine(out, "END:VALARM");
        }
        AddLine(out, "END:VEVENT");
    }
    AddLine(out, "END:VCALENDAR");
    return result;
}

namespace {

// libical answers null for a property that is absent; here that reads as empty text.
std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

std::string PathOf(const char* url)
{
    std::string_view u = url ? url : "";
    if (u.rfind("file://", 0) != 0)
        return std::string(u);
    u.remove_prefix(7);
    std::string path;
    for (std::size_t i = 0; i < u.size(); ++i) {
        // The bound asks for both characters after the percent sign: in a final "%41", i + 2 is
        // the last index and still passes. A percent sign that starts no number is kept as a plain
        // character.
        if (u[i] == '%' && i + 2 < u.size()) {
            unsigned v = 0;
            if (std::sscanf(std::string(u.substr(i + 1, 2)).c_str(), "%2x", &v) == 1) {
                path += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        path += u[i];
    }
    return path;
}

// Expects a fit that has failed. A verdict other than TooLong is reported as characters that
// cannot be stored, listed one after another.
std::string FitReason(const FieldFit& fit, const char* what)
{
    if (fit.Result == FieldFit::Verdict::TooLong)
        return FormatText(
            TINDRA_TRANSLATE("Calendar", "its %1 is longer than the alarm file holds"), {what});
    std::string lacking;
    for (const std::string& c : fit.Lacking)
        lacking += c;
    return FormatText(
        TINDRA_TRANSLATE("Calendar", "its %1 holds characters the alarm file cannot store: %2"),
        {what, lacking});
}

// Accepts the system zone under its IANA name or the Windows name for it. The test for an empty
// system name matters: an id without a Windows mapping yields an empty name, which would otherwise
// equal it.
bool IsSystemZone(const char* tzid)
{
    const std::string system = SystemZoneName();
    const std::string id = Text(tzid);
    return !system.empty() && (id == system || IanaZoneForWindowsZone(id) == system);
}

// What the window could have set from this event, or why not.
void ReadEvent(icalcomponent* e, const std::map<std::string, int>& overrides, const Clock& clock,
               ImportedItem& item)
{
    // The first check that fails decides the reason and ends the reading. item.Record is set only
    // once all the refusals are past, and item.Uid must be filled in beforehand, as the overrides
    // are looked up by it.
    const auto refuse = [&](std::string reason) {
        item.Refused = true;
        item.Reason = std::move(reason);
    };
    icalproperty* dtstart = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
    if (!dtstart)
        return refuse(TINDRA_TRANSLATE("Calendar", "it has no start"));
    icaltimetype start = icalproperty_get_dtstart(dtstart);
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) ||
        !IsValidDate(start.year, start.month, start.day))
        return refuse(TINDRA_TRANSLATE("Calendar", "its start is no date"));
    icalparameter* tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER);
    // A time in the system's own zone shows on the wall clock as written, as
    // the alarm file's do, and an export with the zone comes back as it left.
    const bool zoned =
        icaltime_is_utc(start) || (tzid && !IsSystemZone(icalparameter_get_tzid(tzid)));
    icalproperty* rrule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
    // A record holds one moment or a set of weekdays, with no place for exceptions. The overrides
    // are separate events with the same UID, which ReadImport has counted.
    if (icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY) ||
        icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY) || overrides.count(item.Uid))
        return refuse(
            TINDRA_TRANSLATE("Calendar", "it leaves out, adds or moves some of its times"));
    DayMask days{};
    if (rrule) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        if (rule.freq != ICAL_WEEKLY_RECURRENCE || rule.interval > 1)
            return refuse(
                TINDRA_TRANSLATE("Calendar", "it repeats otherwise than every week on some days"));
        if (rule.count > 0 || !icaltime_is_null_time(rule.until))
            return refuse(
                TINDRA_TRANSLATE("Calendar", "it repeats a number of times or until a date"));
        // libical marks the end of each list with this value, so finding it in the first place
        // means the rule does not use that part.
        if (rule.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX ||
            rule.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX ||
            rule.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
            rule.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return refuse(
                TINDRA_TRANSLATE("Calendar", "it repeats otherwise than every week on some days"));
        // A position other than 0 is a day such as "2MO", the second Monday. libical numbers the
        // days from Sunday = 1, the record's from Sunday = 0, hence the - 1: Friday is 6 and sets
        // days[5].
        for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
                return refuse(TINDRA_TRANSLATE(
                    "Calendar", "it repeats otherwise than every week on some days"));
            days[static_cast<std::size_t>(icalrecurrencetype_day_day_of_week(rule.by_day[i]) - 1)] =
                true;
        }
        // A weekly rule without BYDAY repeats on the weekday of its start.
        if (std::none_of(days.begin(), days.end(), [](bool d) { return d; }))
            days[static_cast<std::size_t>(icaltime_day_of_week(start) - 1)] = true;
        if (zoned)
            return refuse(TINDRA_TRANSLATE(
                "Calendar",
                "it repeats in a time zone, which the alarm file's local times cannot follow"));
    }
    // The window rings at the moment itself.
    std::string sound;
    // Alarms of other kinds, such as e-mail, are passed over before their triggers are looked at:
    // they neither cause a refusal nor count as ringing.
    bool anyAlarm = false;
    for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        const icalproperty_action act = action ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
        if (act != ICAL_ACTION_AUDIO && act != ICAL_ACTION_DISPLAY)
            continue;
        icalproperty* tp = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        const icaltriggertype trig = tp ? icalproperty_get_trigger(tp) : icaltriggertype{};
        // A trigger can be an absolute time or a distance; the distance must be zero, so "-PT15M"
        // is refused. A RELATED parameter is refused whatever it says, since zero distance from
        // the END would be another moment than the start.
        if (!tp || !icaltime_is_null_time(trig.time) ||
            icaldurationtype_as_int(trig.duration) != 0 ||
            icalproperty_get_first_parameter(tp, ICAL_RELATED_PARAMETER))
            return refuse(
                TINDRA_TRANSLATE("Calendar", "its alarm rings before or after its start"));
        if (icalcomponent_get_first_property(a, ICAL_REPEAT_PROPERTY))
            return refuse(TINDRA_TRANSLATE("Calendar", "its alarm repeats"));
        anyAlarm = true;
        // A sound embedded as data has no path to store, so it leaves sound as it was. With
        // several audio alarms, the last one naming a URL wins.
        if (act == ICAL_ACTION_AUDIO)
            if (icalproperty* ap = icalcomponent_get_first_property(a, ICAL_ATTACH_PROPERTY))
                if (icalattach* att = icalproperty_get_attach(ap);
                    att && icalattach_get_is_url(att))
                    sound = PathOf(icalattach_get_url(att));
    }
    if (!anyAlarm)
        return refuse(TINDRA_TRANSLATE("Calendar", "it has no alarm that rings"));
    const std::string message = Text(icalcomponent_get_summary(e));
    // Checked before the record is built, so a summary that does not fit refuses the event with a
    // reason the user can read.
    if (const FieldFit fit = FitInField(message, MessageCapacity);
        fit.Result != FieldFit::Verdict::Fits)
        return refuse(FitReason(fit, TINDRA_TRANSLATE("Calendar", "summary")));
    if (const FieldFit fit = FitInField(sound, SoundCapacity);
        fit.Result != FieldFit::Verdict::Fits)
        return refuse(FitReason(fit, TINDRA_TRANSLATE("Calendar", "sound")));

    // An all-day event has a date without a time and is set for midnight at the start of that day.
    TDateTime when =
        EncodeDateTime(start.year, start.month, start.day, start.is_date ? 0 : start.hour,
                       start.is_date ? 0 : start.minute, start.is_date ? 0 : start.second);
    // Only one-time events get here with a zone, as repeating ones were refused above. Without a
    // TZID the start is in UTC. A named zone is sought first in the definitions the file brings
    // along, then among libical's own, then as a Windows name.
    if (zoned) {
        icaltimezone* zone = icaltimezone_get_utc_timezone();
        if (tzid) {
            const char* id = icalparameter_get_tzid(tzid);
            icaltimezone* found = icalcomponent_get_timezone(icalcomponent_get_parent(e), id);
            if (!found)
                found = icaltimezone_get_builtin_timezone(id);
            if (!found) {
                const std::string_view iana = IanaZoneForWindowsZone(id ? id : "");
                if (!iana.empty())
                    found = icaltimezone_get_builtin_timezone(std::string(iana).c_str());
            }
            if (!found)
                return refuse(FormatText(
                    TINDRA_TRANSLATE("Calendar", "its time zone %1 is unknown"), {Text(id)}));
            zone = found;
        }
        // The instant is turned into this machine's wall clock: 12:00 UTC becomes 14:00 where the
        // clock is two hours ahead.
        when = clock.ToLocal(static_cast<std::int64_t>(icaltime_as_timet_with_zone(start, zone)) *
                             1000);
    }
    item.Record = MakeRecord(rrule != nullptr, when, days, message, sound);

    // The record's own bytes, where the event still says what they say: they
    // keep what iCalendar cannot (milliseconds, the date a weekly record keeps).
    for (icalproperty* x = icalcomponent_get_first_property(e, ICAL_X_PROPERTY); x;
         x = icalcomponent_get_next_property(e, ICAL_X_PROPERTY)) {
        if (Text(icalproperty_get_x_name(x)) != RecordProperty)
            continue;
        // Hex that does not decode ends the search, and the record built from the event's visible
        // properties stands.
        const std::optional<RecordBytes> bytes = RecordFromHex(Text(icalproperty_get_x(x)));
        if (!bytes)
            break;
        const TAlarms kept = DecodeRecord(bytes->data());
        const TAlarms& seen = item.Record;
        // Another program may have edited the event and left this property alone, so the bytes
        // count only while they agree with it. Times are compared in whole seconds, as exported:
        // 07:00:00.250 and 07:00:00 both give 25200. For a weekly record the date is left out,
        // because the export may have moved it to a ticked day.
        const bool same =
            kept.Recurring == seen.Recurring && kept.Days == seen.Days &&
            kept.Message == seen.Message && kept.Sound == seen.Sound &&
            (kept.Recurring ? TimeOfDayMs(kept.Time) / 1000 == TimeOfDayMs(seen.Time) / 1000
                            : ToMs(kept.Time) / 1000 == ToMs(seen.Time) / 1000);
        if (same && !IsDamagedTime(kept.Time))
            item.Record = kept;
        break;
    }
}

} // namespace

// Throws when the text as a whole is no calendar; a single event that cannot be taken becomes an
// item with Refused and a reason.
std::vector<ImportedItem> ReadImport(std::string_view text, const Clock& clock)
{
    std::unique_ptr<icalcomponent, ComponentFree> root(
        icalparser_parse_string(std::string(text).c_str()));
    if (!root)
        throw std::runtime_error(TINDRA_TRANSLATE("Calendar", "it is no iCalendar file"));
    // These point into the tree that root owns. Gathering them first also keeps later calls from
    // disturbing libical's position in its component list.
    std::vector<icalcomponent*> events;
    const auto collect = [&](icalcomponent* c) {
        for (icalcomponent* e = icalcomponent_get_first_component(c, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(c, ICAL_VEVENT_COMPONENT))
            events.push_back(e);
    };
    // The text may be a bare event, one calendar, or several calendars, which libical puts under a
    // root of their own.
    if (icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT)
        events.push_back(root.get());
    else if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT)
        collect(root.get());
    else
        for (icalcomponent* cal =
                 icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             cal; cal = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            collect(cal);
    // Counted over all events before any is read, since a changed occurrence may stand before or
    // after its master in the file.
    std::map<std::string, int> overrides;
    for (icalcomponent* e : events)
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            ++overrides[Text(icalcomponent_get_uid(e))];
    std::vector<ImportedItem> items;
    std::size_t n = 0;
    for (icalcomponent* e : events) {
        // Counts changed occurrences as well, so "event 3" is the third event in the file.
        ++n;
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            continue; // its master says it is refused
        ImportedItem item;
        item.Uid = Text(icalcomponent_get_uid(e));
        item.Item = item.Uid.empty()
                        ? FormatText(TINDRA_TRANSLATE("Calendar", "event %1"), {std::to_string(n)})
                        : item.Uid;
        ReadEvent(e, overrides, clock, item);
        items.push_back(std::move(item));
    }
    // One entry stands for the tasks, however many there are.
    if (icalcomponent_get_first_component(root.get(), ICAL_VTODO_COMPONENT))
        items.push_back({TINDRA_TRANSLATE("Calendar", "tasks"),
                         {},
                         true,
                         TINDRA_TRANSLATE("Calendar", "a task is not an alarm the window sets"),
                         {}});
    return items;
}

// Parses the text afresh and lists what the event with this uid rings in the 366 days from now, as
// up to count one-time records. The result is empty when it rings at no time in that span.
std::vector<TAlarms> OneTimeInstances(std::string_view text, const std::string& uid,
                                      std::size_t count, const Clock& clock, TDateTime now)
{
    const CalendarText calendar = CalendarText::Parse(text, "import");
    std::vector<TAlarms> records;
    std::string lastInstance;
    for (const CalendarFiring& f :
         calendar.Between(clock, now, IncMilliSecond(now, 366 * MSecsPerDay))) {
        if (f.Uid != uid)
            continue;
        // One record an instance, with the sound its AUDIO alarm names.
        if (f.Instance == lastInstance) {
            // Several alarms of one instance arrive as several firings. The first sets the
            // record's time; a later one replaces the record only to bring a sound that was
            // lacking.
            if (records.back().Sound.empty() && !f.Sound.empty())
                records.back() = MakeRecord(false, records.back().Time, {}, f.Message, f.Sound);
            continue;
        }
        lastInstance = f.Instance;
        // Tested after the branch for a repeated instance, so the last record can still get its
        // sound before the next instance ends the loop.
        if (records.size() == count)
            break;
        records.push_back(MakeRecord(false, f.When, {}, f.Message, f.Sound));
    }
    return records;
}

// The UID of a record's first copy in an export; further equal ones carry a suffix, so use
// IsExportedUid to recognise those too.
std::string ExportedUid(const RecordBytes& bytes)
{
    return UidOf(bytes) + std::string(UidDomain);
}

bool IsExportedUid(std::string_view uid, const RecordBytes& bytes)
{
    // The length is tested first, as the subtraction would wrap around for a shorter uid.
    if (uid.size() < UidDomain.size() || uid.substr(uid.size() - UidDomain.size()) != UidDomain)
        return false;
    uid.remove_suffix(UidDomain.size());
    // Once the domain and this name are taken off, "-2" is left of a second copy's UID. A lone "-"
    // or anything but digits after it is no match.
    const std::string base = UidOf(bytes);
    if (uid.substr(0, base.size()) != base)
        return false;
    uid.remove_prefix(base.size());
    // Nothing more, or "-N" for a second record alike.
    return uid.empty() || (uid.size() > 1 && uid[0] == '-' &&
                           uid.find_first_not_of("0123456789", 1) == std::string_view::npos);
}

// asOneTime is the most one-time records a refused event may be turned into; 0 keeps every
// refusal. The records follow the order of the events.
ImportPlan PlanImport(std::string_view text, const Clock& clock, std::size_t asOneTime)
{
    ImportPlan plan;
    // Read once, so all events are expanded from the same moment.
    const TDateTime now = clock.Now();
    for (ImportedItem& item : ReadImport(text, clock)) {
        if (!item.Refused) {
            plan.Records.push_back(item.Record);
            continue;
        }
        // Without a UID the firings could not be matched to this event. An event that yields no
        // instance falls through and stays refused with its reason.
        if (asOneTime > 0 && !item.Uid.empty()) {
            const std::vector<TAlarms> instances =
                OneTimeInstances(text, item.Uid, asOneTime, clock, now);
            if (!instances.empty()) {
                plan.Records.insert(plan.Records.end(), instances.begin(), instances.end());
                continue;
            }
        }
        plan.Refused.push_back(std::move(item));
    }
    return plan;
}

} // namespace tindra
