// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every source's alarms as "Tindra Alarms" lists them, for a list of any size:
// what can still ring in the order the sources' merge gives (the earliest
// first, at equal moments the source added first, an alarm two sources hold
// once), then what is off. A row is a few bytes; its alarm is read from its
// source when it is shown.

#include "AlarmSource.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace tindra {

class AlarmRows
{
public:
    // On the sources' thread: what each source will list.
    AlarmRows(const AlarmSources& sources, TDateTime now);

    // Reads the sources' files and orders the rows, an alarm two sources hold
    // at the same moment listed once, from the earlier source; on any thread,
    // once. What a source could not read is kept for Failure, the others'
    // rows listed.
    void Collect();

    std::size_t Size() const { return rows_.size(); }
    const ListedRow& Row(std::size_t row) const { return rows_[row]; }
    // The row's alarm; none when its source no longer holds it there.
    std::optional<Occurrence> At(std::size_t row) const;
    // The row that lists this alarm now (by its source and key), if any.
    std::optional<std::size_t> Find(const Occurrence& alarm) const;
    // What the first source that could not be read threw; null when none.
    std::exception_ptr Failure() const { return failure_; }
    // About how many records Collect reads.
    std::size_t Weight() const;
    TDateTime Now() const { return now_; }

private:
    void ListOnce();

    TDateTime now_;
    std::vector<std::unique_ptr<SourceRows>> listed_;
    std::vector<ListedRow> rows_;
    std::size_t upcoming_ = 0; // the rows before the first that is off
    std::exception_ptr failure_;
};

} // namespace tindra
