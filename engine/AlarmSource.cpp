// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmSource.h"

#include "Language.h"
#include "NextAlarm.h"

#include <algorithm>

namespace tindra {

// Gathers alarms from several sources into one timeline and gives a source its defaults.
// AlarmSources asks its sources in the order they were added; Merge sorts the joined answers by
// whole millisecond and drops an alarm that an earlier source already gave for that moment, while
// Next only weighs one candidate per source. The order of adding therefore settles ties. A
// source's changing methods throw ReadOnlySource until it overrides them, and its list rows
// default to HeldRows, which keeps the occurrences and finds them again by index.
ReadOnlySource::ReadOnlySource(const std::string& source)
    : std::runtime_error(
          FormatText(TINDRA_TRANSLATE("AlarmSource", "%1 cannot be changed from Tindra"), {source}))
{}

TDateTime AlarmSource::Snooze(const Occurrence&, TDateTime, int)
{
    throw ReadOnlySource(Name());
}

std::vector<AlarmId> AlarmSource::Remove(const std::vector<AlarmId>&)
{
    throw ReadOnlySource(Name());
}

void AlarmSource::Restore(const std::vector<AlarmId>&)
{
    throw ReadOnlySource(Name());
}

std::vector<AlarmId> AlarmSource::Past(TDateTime)
{
    return {};
}

// Empty rather than a throw, since Rows and AlarmSources::Off ask this of a source whether or not
// it can switch alarms off.
std::vector<Occurrence> AlarmSource::Off(TDateTime)
{
    return {};
}

bool AlarmSource::SwitchOff(const AlarmId&)
{
    throw ReadOnlySource(Name());
}

bool AlarmSource::SwitchOn(const AlarmId&)
{
    throw ReadOnlySource(Name());
}

std::optional<TDateTime> AlarmSource::SkipNext(const AlarmId&, TDateTime)
{
    throw ReadOnlySource(Name());
}

void AlarmSource::Unskip(const AlarmId&)
{
    throw ReadOnlySource(Name());
}

namespace {

// A source's few alarms, read when the list asked and held until it goes.
class HeldRows final : public SourceRows
{
public:
    using RepeatsFn = bool (*)(const Occurrence&, const Occurrence&);
    // held_ has to be declared before upcoming_: members are initialized in declaration order, and
    // upcoming_ takes the size of held_ after the move and before the off alarms join it. With 3
    // upcoming and 2 off, upcoming_ is 3 and places 3 and 4 are off.
    HeldRows(std::vector<Occurrence> upcoming, std::vector<Occurrence> off, RepeatsFn repeats)
        : held_(std::move(upcoming)), upcoming_(held_.size()), repeats_(repeats)
    {
        held_.insert(held_.end(), std::make_move_iterator(off.begin()),
                     std::make_move_iterator(off.end()));
    }
    void Collect(std::vector<ListedRow>& rows, std::uint16_t source) override
    {
        // The index becomes the row's Place, which At uses to look the alarm up, so held_ must not
        // be reordered once rows are out.
        for (std::size_t i = 0; i < held_.size(); ++i)
            rows.push_back(
                {ToMs(held_[i].When), static_cast<std::uint32_t>(i), source, i >= upcoming_});
    }
    std::optional<Occurrence> At(const ListedRow& row) const override
    {
        if (row.Place >= held_.size())
            return std::nullopt;
        return held_[row.Place];
    }
    std::size_t Weight() const override { return held_.size(); }
    bool Repeats(const Occurrence& mine, const Occurrence& other) const override
    {
        // A null function pointer means nothing repeats; it is tested before the call.
        return repeats_ && repeats_(mine, other);
    }

private:
    std::vector<Occurrence> held_; // what can ring, then what is off
    std::size_t upcoming_;
    RepeatsFn repeats_;
};

} // namespace

bool SourceRows::Repeats(const Occurrence&, const Occurrence&) const
{
    return false;
}

std::unique_ptr<SourceRows> HoldRows(std::vector<Occurrence> upcoming, std::vector<Occurrence> off,
                                     bool (*repeats)(const Occurrence&, const Occurrence&))
{
    return std::make_unique<HeldRows>(std::move(upcoming), std::move(off), repeats);
}

// No repeats function is handed over, so these rows answer false to Repeats whatever the source's
// own Repeats says.
std::unique_ptr<SourceRows> AlarmSource::Rows(TDateTime now)
{
    return HoldRows(Upcoming(now), Off(now));
}

bool AlarmSource::Repeats(const Occurrence&, const Occurrence&) const
{
    return false;
}

// Moments that ToMs maps to the same count are equal, neither being earlier, and are left to the
// source order.
bool EarlierThan(TDateTime a, TDateTime b)
{
    return ToMs(a) < ToMs(b);
}

// The reference outlives later calls of Add: when the vector grows it moves the pointers, not the
// sources. It ends when Remove destroys the source. The source must not be null.
AlarmSource& AlarmSources::Add(std::unique_ptr<AlarmSource> source)
{
    sources_.push_back(std::move(source));
    return *sources_.back();
}

bool AlarmSources::Remove(std::string_view name)
{
    return std::erase_if(sources_, [&](const auto& s) { return s->Name() == name; }) > 0;
}

AlarmSource* AlarmSources::Find(std::string_view name) const
{
    for (const auto& s : sources_)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

SourceNext AlarmSources::Next(TDateTime now) const
{
    SourceNext best;
    // With no sources this is the answer: no alarm, Capped, due at the horizon.
    best.Due = IncMilliSecond(now, AlarmHorizonMs);
    bool first = true;
    for (const auto& s : sources_) {
        SourceNext n = s->Next(now);
        // The first source's stand-in holds the horizon when nothing rings
        // before it; a later source's alarm wins only by ringing, and sooner.
        const bool wins =
            first || (!n.Capped && n.Alarm && (best.Capped || EarlierThan(n.Due, best.Due)));
        // If the first source is capped, the second rings at 9:00 and the third also at 9:00, the
        // second wins and keeps its place, because the third is not strictly earlier.
        if (wins)
            best = std::move(n);
        first = false;
    }
    return best;
}

// Sources come in their merge order and each is sorted: a stable sort keeps
// equal moments in source order, then in each source's own order. One alarm
// that two sources hold (two calendars with the same item) has the same key
// and moment in both, and rings once, from the source added first; so does
// one a later source says repeats an earlier one's.
void AlarmSources::Merge(std::vector<Occurrence>& all) const
{
    std::stable_sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) {
        return EarlierThan(a.When, b.When);
    });
    std::vector<Occurrence> once;
    once.reserve(all.size());
    std::size_t sameMoment = 0; // where the run of equal moments starts in once
    for (Occurrence& o : all) {
        // Comparing with the last one kept is enough: an alarm is dropped only when one at the
        // same moment is already in once.
        if (once.empty() || ToMs(once.back().When) != ToMs(o.When))
            sameMoment = once.size();
        // Null when no source has the name in the id; then only an equal key counts as a repeat.
        const AlarmSource* mine = Find(o.Id.Source);
        const auto repeats = [&](const Occurrence& a, const Occurrence& b) {
            return mine && mine->Repeats(a, b);
        };
        const bool twice =
            std::any_of(once.begin() + static_cast<std::ptrdiff_t>(sameMoment), once.end(),
                        [&](const Occurrence& seen) { return HeldTwice(o, seen, repeats); });
        // Moved only after the comparison, which still reads its id. The emptied elements left in
        // all are replaced below.
        if (!twice)
            once.push_back(std::move(o));
    }
    all = std::move(once);
}

std::vector<Occurrence> AlarmSources::Between(TDateTime from, TDateTime to) const
{
    std::vector<Occurrence> all;
    for (const auto& s : sources_) {
        std::vector<Occurrence> some = s->Between(from, to);
        all.insert(all.end(), std::make_move_iterator(some.begin()),
                   std::make_move_iterator(some.end()));
    }
    // Needs the answers joined in source order, as above; the stable sort takes its tie order from
    // that.
    Merge(all);
    return all;
}

std::vector<Occurrence> AlarmSources::Upcoming(TDateTime now) const
{
    std::vector<Occurrence> all;
    for (const auto& s : sources_) {
        std::vector<Occurrence> some = s->Upcoming(now);
        all.insert(all.end(), std::make_move_iterator(some.begin()),
                   std::make_move_iterator(some.end()));
    }
    Merge(all);
    return all;
}

std::vector<Occurrence> AlarmSources::Off(TDateTime now) const
{
    std::vector<Occurrence> all;
    for (const auto& s : sources_) {
        std::vector<Occurrence> some = s->Off(now);
        all.insert(all.end(), std::make_move_iterator(some.begin()),
                   std::make_move_iterator(some.end()));
    }
    // Not merged: these ring at no moment, so they stay in source order and one held by two
    // sources is listed twice.
    return all;
}

std::vector<std::string> AlarmSources::Watched() const
{
    std::vector<std::string> paths;
    // The returned vector lives until the inner loop ends, so its strings can be moved out. A path
    // two sources share is kept once, where first seen.
    for (const auto& s : sources_)
        for (std::string& p : s->Watched())
            if (std::find(paths.begin(), paths.end(), p) == paths.end())
                paths.push_back(std::move(p));
    return paths;
}

} // namespace tindra
