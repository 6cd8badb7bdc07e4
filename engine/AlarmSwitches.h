// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Switching alarms off and on, and skipping a weekly alarm's next occurrence.
//
// The alarm file holds only what can ring, so that every reader of it (an older
// program among them) rings nothing the user switched off: an alarm switched
// off moves, byte for byte, into a file of the same records beside it. A move
// touches two files, which no rename replaces together; a note written before
// the move says what it moves and what each file held, so that a move killed
// halfway is finished by the next look and nothing is lost or doubled.
//
// A skip is kept beside the file by the record's bytes and the moment skipped;
// the record itself stays as it is.

#include "AlarmFile.h"
#include "AlarmRecord.h"
#include "TDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace tindra {

// The file named name in the alarm file's folder.
std::string BesideAlarmFile(const std::string& alarmPath, const char* name);

enum class SwitchTo
{
    Off, // from the alarm file into the off file
    On,  // back again
};

// Moves the record (found as RemoveMatchingRecords finds it) between the alarm
// file and the off file beside it, durably, finishing first a move that was
// killed. Returns the index it took in the file it went to, or none when the
// file it was to leave no longer holds it (then nothing changes).
std::optional<std::size_t> SwitchRecord(const std::string& alarmPath, const PlacedRecord& record,
                                        SwitchTo to);

// SwitchRecord's two halves: the note of the move, written and on the disk
// (false, and nothing written, when the file it is to leave does not hold the
// record); and the move the note says, carried out as far as it is not yet
// done, the note then removed. FinishSwitch is true when there was a note.
bool BeginSwitch(const std::string& alarmPath, const PlacedRecord& record, SwitchTo to);
bool FinishSwitch(const std::string& alarmPath);

// One occurrence of an alarm that is not to ring.
struct SkippedOccurrence
{
    RecordBytes Bytes{};
    TDateTime When = 0.0;

    friend bool operator==(const SkippedOccurrence&, const SkippedOccurrence&) = default;
};

// The skips kept beside the alarm file; none when there is no file of them,
// and a line that does not read is passed over.
std::vector<SkippedOccurrence> ReadSkips(const std::string& alarmPath);

// The record's next moment after now, passing over a skipped one; Skipped names
// the moment passed over.
struct SkipAwareNext
{
    std::optional<TDateTime> When;
    std::optional<TDateTime> Skipped;
};
SkipAwareNext NextNotSkipped(const TAlarms& record, TDateTime now,
                             const std::vector<SkippedOccurrence>& skips);

bool IsSkipped(const std::vector<SkippedOccurrence>& skips, const RecordBytes& bytes,
               TDateTime when);

// Skips the next occurrence after now of a weekly record; returns the moment
// skipped, or none for a record that does not recur (then nothing is written).
// Skips that are over are dropped on the way.
std::optional<TDateTime> SkipNextOccurrence(const std::string& alarmPath, const TAlarms& record,
                                            TDateTime now);
// Lets every skipped occurrence of the record ring again; true when one was skipped.
bool UnskipRecord(const std::string& alarmPath, const TAlarms& record);

} // namespace tindra
