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
        const auto mine = rows_.begin() + static_cast<std::ptrdiff_t>(first);
        const auto isOff = [](const ListedRow& r) { return r.Off; };
        if (std::any_of(mine, rows_.end(), isOff)) {
            const auto offBegin =
                std::stable_partition(mine, rows_.end(), [](const ListedRow& r) { return !r.Off; });
            off.insert(off.end(), offBegin, rows_.end());
            rows_.erase(offBegin, rows_.end());
        }
        // Each source's rows are in order already: merged into the earlier
        // sources', with room for the shorter side only.
        std::inplace_merge(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(first),
                           rows_.end(), RingsBefore);
    }
    upcoming_ = rows_.size();
    rows_.insert(rows_.end(), off.begin(), off.end());
    ListOnce();
}

void AlarmRows::ListOnce()
{
    // Only a run of equal moments from more than one source can hold an alarm
    // twice; only such runs are read, and a row is weighed only against the
    // earlier sources' rows of its run. The rows kept move up in place.
    std::size_t kept = 0;
    std::size_t run = 0;
    while (run < upcoming_) {
        std::size_t end = run + 1;
        while (end < upcoming_ && rows_[end].WhenMs == rows_[run].WhenMs)
            ++end;
        std::vector<Occurrence> seen; // the run's rows so far, from earlier sources
        for (std::size_t r = run; r < end; ++r) {
            const ListedRow row = rows_[r];
            if (row.Source != rows_[run].Source) {
                const SourceRows& mine = *listed_[row.Source];
                if (seen.empty())
                    for (std::size_t e = run; e < r; ++e)
                        if (std::optional<Occurrence> o = listed_[rows_[e].Source]->IdAt(rows_[e]))
                            seen.push_back(std::move(*o));
                const std::optional<Occurrence> o = mine.IdAt(row);
                const auto repeats = [&](const Occurrence& a, const Occurrence& b) {
                    return mine.Repeats(a, b);
                };
                if (o && std::any_of(seen.begin(), seen.end(), [&](const Occurrence& e) {
                        return HeldTwice(*o, e, repeats);
                    }))
                    continue;
                if (o)
                    seen.push_back(*o);
            }
            rows_[kept++] = row;
        }
        run = end;
    }
    const std::size_t dropped = upcoming_ - kept;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(kept),
                rows_.begin() + static_cast<std::ptrdiff_t>(upcoming_));
    upcoming_ -= dropped;
}

std::optional<Occurrence> AlarmRows::At(std::size_t row) const
{
    const ListedRow& r = rows_[row];
    return listed_[r.Source]->At(r);
}

std::optional<std::size_t> AlarmRows::Find(const Occurrence& alarm) const
{
    const auto same = [&](std::size_t row) {
        const std::optional<Occurrence> o = listed_[rows_[row].Source]->IdAt(rows_[row]);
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
