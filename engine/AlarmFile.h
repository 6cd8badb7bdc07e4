#pragma once
// The alarm file: records back to back, only ever appended. A trailing piece
// shorter than a record (a write cut short) is not a record; readers stop before
// it and the next append overwrites it.

#include "AlarmRecord.h"

#include <cstddef>
#include <functional>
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

struct FileScan
{
    bool Created = false;          // no file was there; an empty one was created
    std::size_t Records = 0;       // whole records read
    std::size_t TrailingBytes = 0; // size of a trailing piece that is not a record
};

enum class ScanOpen
{
    // As the program scans: open for reading and writing, create when missing.
    ReadWriteCreate,
    // For looking only: open for reading; a missing file reads as empty.
    ReadOnly,
};

// Reads every record in file order, in large blocks, handing each to visit
// with its index. Never changes the file's bytes.
FileScan ScanRecords(const std::string& path, ScanOpen open,
                     const std::function<void(const TAlarms&, std::size_t)>& visit);

} // namespace tindra

namespace tindra {

// Removes the records at the given file indices. Under the appends' lock, the
// kept records are written byte for byte (padding and all) to a new file in the
// same folder, which is synced and renamed over the old one before the folder is
// synced: a crash leaves either the old file or the new one. A trailing piece is
// dropped. An index past the last record changes nothing and throws.
void RemoveRecords(const std::string& path, const std::vector<std::size_t>& indices);

} // namespace tindra
