// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmRows.h"

#include <algorithm>

namespace tindra {

namespace {

bool RingsBefore(const ListedRow& a, const ListedRow& b)
{
    if (a.WhenMs != b.WhenMs)
        return a.WhenMs < b.WhenMs;
    return a.Source != b.Source ? a.Source < b.Source : a.Place < b.Place;
}

} // namespace

AlarmRows::AlarmRows(const AlarmSources& sources, TDateTime now) : now_(now)
{
    for (const auto& source : sources.All())
        listed_.push_back(source->Rows(now));
    // Room for every row made here, by the thread that lets it go, so that
    // Collect on another thread allocates nothing that would stay in that
    // thread's heap once freed.
    rows_.reserve(Weight());
}

std::size_t AlarmRows::Weight() const
{
    std::size_t weight = 0;
    for (const auto& l : listed_)
        weight += l->Weight();
    return weight;
}

void AlarmRows::Collect()
{
    std::vector<ListedRow> off;
    for (std::size_t s = 0; s < listed_.size(); ++s) {
        const std::size_t first = rows_.size();
        try {
            listed_[s]->Collect(rows_, static_cast<std::uint16_t>(s));
        } catch (...) {
            rows_.resize(first);
            if (!failure_)
                failure_ = std::current_exception();
        }
        // What is off goes after everything that can ring, in source order.
        const auto offBegin =
            std::stable_partition(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.end(),
                                  [](const ListedRow& r) { return !r.Off; });
        off.insert(off.end(), offBegin, rows_.end());
        rows_.erase(offBegin, rows_.end());
    }
    // Each source's rows are in order already; merged, the sources interleave.
    if (!std::is_sorted(rows_.begin(), rows_.end(), RingsBefore))
        std::sort(rows_.begin(), rows_.end(), RingsBefore);
    upcoming_ = rows_.size();
    rows_.insert(rows_.end(), off.begin(), off.end());
}

void AlarmRows::ListOnce(const AlarmSources& sources)
{
    // Only a run of equal moments from more than one source can hold an alarm
    // twice; the rows of such runs alone are read.
    std::vector<ListedRow> once;
    bool dropped = false;
    std::size_t run = 0;
    while (run < upcoming_) {
        std::size_t end = run + 1;
        bool mixed = false;
        while (end < upcoming_ && rows_[end].WhenMs == rows_[run].WhenMs) {
            mixed = mixed || rows_[end].Source != rows_[run].Source;
            ++end;
        }
        if (!mixed) {
            if (dropped)
                once.insert(once.end(), rows_.begin() + static_cast<std::ptrdiff_t>(run),
                            rows_.begin() + static_cast<std::ptrdiff_t>(end));
            run = end;
            continue;
        }
        if (!dropped) {
            once.assign(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(run));
            dropped = true;
        }
        std::vector<Occurrence> seen;
        for (std::size_t r = run; r < end; ++r) {
            std::optional<Occurrence> o = At(r);
            const bool twice = o && std::any_of(seen.begin(), seen.end(), [&](const Occurrence& s) {
                                   return sources.HeldTwice(*o, s);
                               });
            if (twice)
                continue;
            once.push_back(rows_[r]);
            if (o)
                seen.push_back(std::move(*o));
        }
        run = end;
    }
    if (!dropped)
        return;
    const std::size_t kept = once.size();
    once.insert(once.end(), rows_.begin() + static_cast<std::ptrdiff_t>(upcoming_), rows_.end());
    rows_ = std::move(once);
    upcoming_ = kept;
}

std::optional<Occurrence> AlarmRows::At(std::size_t row) const
{
    const ListedRow& r = rows_[row];
    return listed_[r.Source]->At(r);
}

std::optional<std::size_t> AlarmRows::Find(const Occurrence& alarm) const
{
    const auto same = [&](std::size_t row) {
        const std::optional<Occurrence> o = At(row);
        return o && o->Id.Source == alarm.Id.Source && o->Id.Key == alarm.Id.Key;
    };
    if (!alarm.SwitchedOff) {
        ListedRow at;
        at.WhenMs = ToMs(alarm.When);
        const auto upcoming = rows_.begin() + static_cast<std::ptrdiff_t>(upcoming_);
        const auto from = std::lower_bound(
            rows_.begin(), upcoming, at,
            [](const ListedRow& a, const ListedRow& b) { return a.WhenMs < b.WhenMs; });
        for (auto it = from; it != upcoming && it->WhenMs == at.WhenMs; ++it)
            if (same(static_cast<std::size_t>(it - rows_.begin())))
                return static_cast<std::size_t>(it - rows_.begin());
        return std::nullopt;
    }
    for (std::size_t row = upcoming_; row < rows_.size(); ++row)
        if (same(row))
            return row;
    return std::nullopt;
}

} // namespace tindra
