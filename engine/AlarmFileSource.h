// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm file as a source of alarms: its bytes and its rules as they always
// were (the scan, the horizon, the stand-in working record, damaged records
// never chosen). An alarm's key is its record's bytes and its place the
// record's index, so that a removal or a snooze finds the record it was read
// from even when the file changed meanwhile.

#include "AlarmFile.h"
#include "AlarmRecord.h"
#include "AlarmSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace tindra {

class AlarmFileSource final : public AlarmSource
{
public:
    // open: how a choice opens the file: the program makes a missing one (and
    // reads one it may not write); the companion only looks.
    AlarmFileSource(std::string path, ScanOpen open);

    const std::string& Name() const override;
    SourceNext Next(TDateTime now) override;
    std::vector<Occurrence> Between(TDateTime from, TDateTime to) override;
    std::vector<Occurrence> Upcoming(TDateTime now) override;
    std::unique_ptr<SourceRows> Rows(TDateTime now) override;
    std::vector<std::string> Watched() const override;
    bool Writable() const override { return true; }
    TDateTime Snooze(const Occurrence& ringing, TDateTime now, int minutes) override;
    std::vector<AlarmId> Remove(const std::vector<AlarmId>& alarms) override;
    void Restore(const std::vector<AlarmId>& removed) override;
    std::vector<AlarmId> Past(TDateTime now) override;
    bool SwitchOff(const AlarmId& alarm) override;
    bool SwitchOn(const AlarmId& alarm) override;
    std::optional<TDateTime> SkipNext(const AlarmId& alarm, TDateTime now) override;
    void Unskip(const AlarmId& alarm) override;

    // Puts record in the alarm's place, wherever the file holds it now, every
    // other byte kept; returns the index it took, or none when the file no
    // longer holds the alarm.
    std::optional<std::size_t> Replace(const AlarmId& alarm, const TAlarms& record);

    const std::string& Path() const { return path_; }
    // Adds a record durably at the file's end; returns its index.
    std::size_t Append(const TAlarms& record);
    // Removes the records at these indices, as RemoveRecords does.
    std::size_t RemoveAt(const std::vector<std::size_t>& indices);
    // Removes every record that can never ring again after now, decided under
    // the lock; returns their indices.
    std::vector<std::size_t> RemovePast(TDateTime now);
    // Every record in file order, with its index; what the last look found of
    // the file (its trailing piece) is returned.
    FileScan ForEachRecord(const std::function<void(const TAlarms&, std::size_t)>& visit) const;
    // What the last choice found: whether it made the file.
    const FileScan& LastScan() const { return lastScan_; }

    // The record an alarm of this source was read from, as the file held it.
    static TAlarms Record(const AlarmId& id);
    static AlarmId IdOf(const TAlarms& record, std::size_t index);
    static Occurrence OccurrenceOf(const TAlarms& record, std::size_t index, TDateTime when);
    // The ids of that source's alarms as the file's rewrites look for them.
    static std::vector<PlacedRecord> Placed(const std::vector<AlarmId>& alarms,
                                            std::string_view source = AlarmFileName);

private:
    std::string path_;
    ScanOpen open_;
    TAlarms working_; // what stands in at the horizon when the file is empty
    FileScan lastScan_;
};

} // namespace tindra
