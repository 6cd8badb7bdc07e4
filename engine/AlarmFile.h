// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The alarm file: records back to back, only ever appended. A trailing piece
// shorter than a record (a write cut short) is not a record; readers stop before
// it and the next append overwrites it.

#include "AlarmRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tindra {

inline constexpr const char* AlarmFileName = "Alarms.alm";

// A file step that failed: which step, on which path, and what the system said.
class EInOutError : public std::runtime_error
{
public:
    EInOutError(std::string step, std::string path, int errorCode);
    const std::string& Step() const { return step_; }
    const std::string& Path() const { return path_; }
    int ErrorCode() const { return errorCode_; }

private:
    std::string step_;
    std::string path_;
    int errorCode_;
};

// Appends one record at record count x 392, durably (flushed to the disk before
// the file is closed). Writers of the same file take turns through an advisory
// lock, so two processes never place records at the same offset.
// Returns the index the record took in the file.
std::size_t AppendRecord(const std::string& path, const TAlarms& record);

// Removes the records at the given indices (as a scan numbers them) and
// returns how many went. Under the appends' exclusive lock, the kept records are
// written byte for byte, their padding too, to a new file in the same folder,
// which is flushed to disk and renamed over the old one; then the folder is
// flushed. A crash at any moment leaves the old file or the new one whole, never
// a mix, and no copy that lasts: the new file has no name until it is whole
// where the file system allows it, and copies a killed rewrite left named are
// removed by the next removal, whether it removes anything or not. A trailing piece that is not a
// record is dropped. An index the file does not hold throws std::out_of_range before anything is
// written.
//
// A symbolic link is followed: the file it names is rewritten in its own
// folder. The new file keeps the old one's owner, group and permission bits. A
// file the caller may not write is refused as AppendRecord refuses it, and so
// is a file with more than one name (hard links), which a rename would split.
std::size_t RemoveRecords(const std::string& path, const std::vector<std::size_t>& indices);
// What a removal or an export says of an index the file does not hold.
std::string NoSuchRecordText(std::size_t index, const std::string& path, std::size_t total);

// The same for every record remove() picks, decided under the lock.
std::size_t RemoveRecordsWhere(const std::string& path,
                               const std::function<bool(const TAlarms&, std::size_t)>& remove);

// A record as it was read: its bytes as EncodeRecord writes them, and the index
// it had then.
struct PlacedRecord
{
    std::size_t Place = 0;
    RecordBytes Bytes{};
};

// Removes each wanted record wherever the file holds it now, under the same
// lock and by the same rewrite as RemoveRecords: at its place when the record
// there has its bytes, else the first record that has them; a record the file no
// longer holds is left out. Returns the records removed with the places they
// had, in file order.
std::vector<PlacedRecord> RemoveMatchingRecords(const std::string& path,
                                                const std::vector<PlacedRecord>& wanted);

// Puts replacement where the wanted record is now (found as RemoveMatchingRecords
// finds it), by the same rewrite under the same lock: every other byte of the
// file stays as it was. Returns the index it took, or none when the file no
// longer holds the record, and then nothing is written.
std::optional<std::size_t> ReplaceMatchingRecord(const std::string& path,
                                                 const PlacedRecord& wanted,
                                                 const TAlarms& replacement);

// Flushes the folder that holds path to the disk, so that a rename or removal
// there lasts.
void SyncFolderOf(const std::string& path);

struct FileScan
{
    bool Created = false;          // no file was there; an empty one was created
    std::size_t Records = 0;       // whole records read
    std::size_t TrailingBytes = 0; // size of a trailing piece that is not a record
};

enum class ScanOpen
{
    // As the program scans: create the file when it is missing (where the
    // folder lets us), read it otherwise. Reading never needs write access.
    ReadWriteCreate,
    // For looking only: open for reading; a missing file reads as empty.
    ReadOnly,
};

// Reads every record in file order, handing each to visit
// with its index. Never changes the file's bytes. Anything but a regular file
// (a folder, a FIFO, a device) is refused without being read.
FileScan ScanRecords(const std::string& path, ScanOpen open,
                     const std::function<void(const TAlarms&, std::size_t)>& visit);
// The same, handing the raw bytes of a block of records at a time: count
// records of RecordSize bytes, the first at index first. The bytes are valid
// only during the call.
FileScan ScanRecordBytes(
    const std::string& path, ScanOpen open,
    const std::function<void(const std::uint8_t*, std::size_t, std::size_t)>& visitBlock);

} // namespace tindra
