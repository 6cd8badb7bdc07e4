// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where alarms come from. Every part of the program that wants to know what
// rings and when (the choice and the arming, ringing in turn, missed alarms,
// snooze, the lists, the tray, the wake helper, the companion) asks the sources
// through this seam, never a file of its own. The alarm file is the first
// source; a calendar is another. A source is read again whenever it is asked.

#include "TDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tindra {

// Which alarm an occurrence is: the source it comes from, the source's own key
// for it, and where the source held it when it was read. Two ids name the same
// alarm only when all three agree, so that an alarm the source has meanwhile
// moved or changed is looked for again rather than mistaken for another.
struct AlarmId
{
    std::string Source;
    std::string Key;
    std::size_t Place = 0;

    friend bool operator==(const AlarmId&, const AlarmId&) = default;
};

// One alarm at one of its moments, as every consumer sees it.
struct Occurrence
{
    AlarmId Id;
    TDateTime When = 0.0; // local wall clock
    std::string Message;  // UTF-8
    std::string Sound;    // UTF-8; empty for the default sound
    bool Recurring = false;
    std::array<bool, 7> Days{}; // weekly on these days, Sunday first, where it is
    // The occurrence passed over before When, where the user skipped one.
    std::optional<TDateTime> Skipped{};
    // Switched off: it rings at no moment; When is its own time.
    bool SwitchedOff = false;

    friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// What the alarm timer takes from a source: the alarm that rings next and the
// moment the timer fires, which is the horizon (Capped) when nothing rings
// before it. Alarm may stand in at the horizon without ringing then.
struct SourceNext
{
    std::optional<Occurrence> Alarm;
    TDateTime Due = 0.0;
    bool Capped = true;
    // Alarm is none of the source's alarms, only what stands in for one.
    bool StandIn = false;
};

// One row of a list of alarms, kept small so that a list of millions costs
// little: its moment, whose rows hold it and where; its alarm is read again
// when the row is shown.
struct ListedRow
{
    std::int64_t WhenMs = 0; // as ToMs counts
    std::uint32_t Place = 0; // where its source's rows hold it
    std::uint16_t Source = 0;
    bool Off = false; // switched off: listed after what can ring
};

// A source's alarms as the list shows them. Made where the source lives;
// Collect reads files only, never the source, so that it may run on another
// thread; At is asked on one thread at a time.
class SourceRows
{
public:
    virtual ~SourceRows() = default;
    // Appends what can still ring, earliest first, equal moments in the
    // source's own order, then what is off, in the source's order.
    virtual void Collect(std::vector<ListedRow>& rows, std::uint16_t source) = 0;
    // The alarm of a row Collect made, as Upcoming or Off gives it; none when
    // the source no longer holds it there.
    virtual std::optional<Occurrence> At(const ListedRow& row) const = 0;
    // As much of it as tells it from another alarm: its id and moment.
    virtual std::optional<Occurrence> IdAt(const ListedRow& row) const { return At(row); }
    // About how many records Collect reads.
    virtual std::size_t Weight() const = 0;
    // As the source's Repeats, asked on Collect's thread.
    virtual bool Repeats(const Occurrence& mine, const Occurrence& other) const;
};

// What Upcoming and Off gave, held as rows, with the source's Repeats (none:
// it repeats nothing).
std::unique_ptr<SourceRows> HoldRows(std::vector<Occurrence> upcoming, std::vector<Occurrence> off,
                                     bool (*repeats)(const Occurrence& mine,
                                                     const Occurrence& other) = nullptr);

// The merge's one rule: o, from a later source than seen and at the same
// moment, is an alarm seen holds already (the same key, or one o's source says
// repeats seen); repeats is that source's Repeats.
template <class Repeats>
bool HeldTwice(const Occurrence& o, const Occurrence& seen, const Repeats& repeats)
{
    if (seen.Id.Source == o.Id.Source)
        return false;
    return seen.Id.Key == o.Id.Key || repeats(o, seen);
}

class AlarmSource
{
public:
    virtual ~AlarmSource() = default;

    virtual const std::string& Name() const = 0;
    // The next alarm after now (an occurrence at exactly now is over), capped
    // at the horizon.
    virtual SourceNext Next(TDateTime now) = 0;
    // Occurrences after from and up to and including to, earliest first, equal
    // moments in the source's own order; none further back than
    // MissedLookBackDays before to.
    virtual std::vector<Occurrence> Between(TDateTime from, TDateTime to) = 0;
    // Every alarm that can still ring, at its next moment, earliest first.
    virtual std::vector<Occurrence> Upcoming(TDateTime now) = 0;
    // The files and folders whose changes change what the source says; a
    // folder's items count, and so does the folder or file being replaced.
    virtual std::vector<std::string> Watched() const = 0;

    // Whether alarms can be removed and snoozed here.
    virtual bool Writable() const { return false; }
    // Rings the alarm again minutes after now; returns the new moment. Throws
    // when the source cannot keep it: the alarm then rings on.
    virtual TDateTime Snooze(const Occurrence& ringing, TDateTime now, int minutes);
    // Removes these alarms wherever the source holds them now, and returns the
    // ones it removed, as it held them, for Restore.
    virtual std::vector<AlarmId> Remove(const std::vector<AlarmId>& alarms);
    // Puts back what Remove removed.
    virtual void Restore(const std::vector<AlarmId>& removed);
    // The alarms that can never ring again after now.
    virtual std::vector<AlarmId> Past(TDateTime now);

    // The alarms switched off here, in the source's own order.
    virtual std::vector<Occurrence> Off(TDateTime now);
    // Switches the alarm off or back on; false when the source no longer holds
    // it where it was. Throws when the source cannot keep the switch.
    virtual bool SwitchOff(const AlarmId& alarm);
    virtual bool SwitchOn(const AlarmId& alarm);
    // Passes over the weekly alarm's next occurrence after now; returns it, or
    // none when the alarm does not recur.
    virtual std::optional<TDateTime> SkipNext(const AlarmId& alarm, TDateTime now);
    virtual void Unskip(const AlarmId& alarm);
    // Whether an alarm of this source is another source's at the same moment,
    // come round again (a calendar subscribed to an export of the alarm file).
    virtual bool Repeats(const Occurrence& mine, const Occurrence& other) const;
    // What Upcoming and Off give, as rows: here read at once and held, which
    // a source of many alarms does better.
    virtual std::unique_ptr<SourceRows> Rows(TDateTime now);
};

// A source that cannot do what was asked of it.
class ReadOnlySource : public std::runtime_error
{
public:
    explicit ReadOnlySource(const std::string& source);
};

// Every source, merged by one rule: the earliest moment wins, and at equal
// moments the source added first (the alarm file), then the source's own order.
class AlarmSources
{
public:
    AlarmSource& Add(std::unique_ptr<AlarmSource> source);
    // Takes the source of that name out of the merge; false when none has it.
    bool Remove(std::string_view name);
    // Null when no source has that name.
    AlarmSource* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<AlarmSource>>& All() const { return sources_; }

    SourceNext Next(TDateTime now) const;
    std::vector<Occurrence> Between(TDateTime from, TDateTime to) const;
    std::vector<Occurrence> Upcoming(TDateTime now) const;
    std::vector<Occurrence> Off(TDateTime now) const;
    std::vector<std::string> Watched() const;

private:
    // Sorts the sources' occurrences into one list, each alarm once.
    void Merge(std::vector<Occurrence>& all) const;

    std::vector<std::unique_ptr<AlarmSource>> sources_;
};

// Orders moments as the choice does, in whole milliseconds.
bool EarlierThan(TDateTime a, TDateTime b);

} // namespace tindra
