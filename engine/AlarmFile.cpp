// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"

#include "Language.h"
#include "PlatformFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tindra {

namespace {

std::string Describe(const std::string& step, const std::string& path, int err)
{
    return step + " \"" + path + "\": " + std::strerror(err);
}

// The file is closed on every path out; a failing close on the success path is
// reported here.
void CloseOrThrow(PlatformFile& file, const std::string& path)
{
    if (const int err = file.Close())
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot close the alarm file"), path, err);
}

FileInfo InfoOf(const PlatformFile& file, const std::string& path)
{
    FileInfo info;
    if (const int err = file.Info(info))
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot take the size of the alarm file"),
                          path, err);
    return info;
}

} // namespace

EInOutError::EInOutError(std::string step, std::string path, int errorCode)
    : std::runtime_error(Describe(step, path, errorCode)), step_(std::move(step)),
      path_(std::move(path)), errorCode_(errorCode)
{}

namespace {

// Opens the alarm file and takes the writers' exclusive lock on it. A removal
// renames a new file over the one we may have opened while waiting; the lock on
// a file no longer at the path guards nothing, so then we open again.
// Returns what the held file was when the lock was taken.
FileInfo OpenLocked(PlatformFile& file, const std::string& path, PlatformFile::Mode mode,
                    const char* openStep)
{
    if (path.empty())
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot name the alarm file"), path,
                          ENOENT);
    for (;;) {
        if (file.IsOpen())
            file.Close(); // held a file no longer at the path: nothing was written to it
        if (const int err = file.Open(path, mode))
            throw EInOutError(openStep, path, err);
        if (const int err = file.LockExclusive())
            throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot lock the alarm file"), path,
                              err);
        const FileInfo held = InfoOf(file, path);
        FileInfo named;
        if (const int err = PathInfo(path, named); err == 0) {
            if (SameFile(named, held))
                return held;
        } else if (err != ENOENT) {
            throw EInOutError(openStep, path, err);
        }
    }
}

void WriteAll(PlatformFile& file, const std::uint8_t* data, std::size_t size, std::uint64_t offset,
              const std::string& path, const char* step)
{
    if (const int err = file.WriteAt(data, size, offset))
        throw EInOutError(step, path, err);
}

} // namespace

std::size_t AppendRecord(const std::string& path, const TAlarms& record)
{
    PlatformFile file;
    // The size is taken under the lock, so the offset is still the end when we write.
    const std::uint64_t size =
        OpenLocked(file, path, PlatformFile::Mode::ReadWriteCreate,
                   TINDRA_TRANSLATE("AlarmFile", "Cannot open the alarm file for writing"))
            .Size;
    const std::uint64_t offset = size / RecordSize * RecordSize;

    const RecordBytes bytes = EncodeRecord(record);
    WriteAll(file, bytes.data(), bytes.size(), offset, path,
             TINDRA_TRANSLATE("AlarmFile", "Cannot write to the alarm file"));
    if (const int err = file.Sync())
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot flush the alarm file to disk"),
                          path, err);
    CloseOrThrow(file, path); // releases the lock too
    return static_cast<std::size_t>(offset / RecordSize);
}

namespace {

// Opens for reading only: a read-only file or folder must not stop the alarms in
// it from ringing. Non-blocking, so that a FIFO in the file's place cannot hang
// the open; anything but a regular file is refused before it is read.
// Leaves file closed when there is nothing to read.
void OpenForScan(PlatformFile& file, const std::string& path, ScanOpen open, FileScan& scan)
{
    if (path.empty())
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot name the alarm file"), path,
                          ENOENT);
    int err = file.Open(path, PlatformFile::Mode::Read);
    if (err == ENOENT) {
        if (open == ScanOpen::ReadOnly)
            return;
        err = file.Open(path, PlatformFile::Mode::CreateNew);
        if (err == 0) {
            scan.Created = true;
            CloseOrThrow(file, path); // empty: nothing to read
            return;
        }
        if (err == EACCES || err == EROFS || err == EPERM)
            return; // a folder we may not write to holds no alarms: nothing to arm
        if (err != EEXIST)
            throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot create the alarm file"), path,
                              err);
        // Another process made it meanwhile.
        err = file.Open(path, PlatformFile::Mode::Read);
    }
    if (err != 0)
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot open the alarm file for reading"),
                          path, err);
}

} // namespace

FileScan ScanRecordBytes(
    const std::string& path, ScanOpen open,
    const std::function<void(const std::uint8_t*, std::size_t, std::size_t)>& visitBlock)
{
    FileScan scan;
    PlatformFile file;
    OpenForScan(file, path, open, scan);
    if (!file.IsOpen())
        return scan;

    const FileInfo info = InfoOf(file, path);
    if (info.Kind == FileKind::Folder)
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot read the alarm file"), path,
                          EISDIR);
    if (info.Kind != FileKind::Regular)
        throw EInOutError(
            TINDRA_TRANSLATE("AlarmFile", "Cannot read the alarm file (it is not a regular file)"),
            path, EINVAL);
    const auto size = static_cast<std::size_t>(info.Size);
    const std::size_t total = size / RecordSize;
    scan.TrailingBytes = size % RecordSize;

    // Blocks of about 256 KiB: few reads, and each block still in the cache
    // while its records are weighed.
    constexpr std::size_t BlockRecords = 640;
    std::vector<std::uint8_t> block(std::min(BlockRecords, total) * RecordSize);
    std::size_t index = 0;
    while (index < total) {
        const std::size_t want = std::min(BlockRecords, total - index) * RecordSize;
        // Less than wanted when the file shrank under us: what was read is all there is.
        std::size_t got = 0;
        if (const int err = file.ReadAt(block.data(), want, index * RecordSize, got))
            throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot read the alarm file"), path,
                              err);
        const std::size_t whole = got / RecordSize;
        if (whole > 0)
            visitBlock(block.data(), whole, index);
        index += whole;
        scan.Records = index;
        if (got < want)
            break;
    }
    CloseOrThrow(file, path);
    return scan;
}

namespace {

// A rewrite's new file is named after the file it replaces.
constexpr std::string_view CopyInfix = ".removing-";

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Copies that a rewrite killed before it was done left named beside the file.
// Only under the writers' lock: a live rewrite holds it on the file at the path
// until its copy has taken the path, so every copy named so now is no one's.
void RemoveStaleCopies(const std::string& target)
{
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(target).filename().string() + std::string(CopyInfix);
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(FolderOf(target)), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            it->symlink_status(kindError).type() == fs::file_type::regular)
            RemoveFile(it->path().string());
    }
}

} // namespace

void SyncFolderOf(const std::string& path)
{
    // A rename or a removal is durable only once the folder is.
    const std::string folder = FolderOf(path);
    PlatformFile dir;
    int err = dir.Open(folder, PlatformFile::Mode::Folder);
    if (err == 0)
        err = dir.Sync();
    if (err != 0)
        throw EInOutError(
            TINDRA_TRANSLATE("AlarmFile", "Cannot flush the alarm file's folder to disk"), folder,
            err);
    CloseOrThrow(dir, folder);
}

namespace {

// Writes the kept records to a new file beside target that takes target's place
// once it is on the disk, owned and permitted as target was. Where the file
// system lets us, the new file has no name until it is whole, so a rewrite
// killed while writing leaves nothing behind; the rename needs a name, and one
// killed between naming and renaming leaves the copy for the next removal.
void ReplaceWith(const std::string& target, const FileInfo& old,
                 const std::vector<std::uint8_t>& kept)
{
    const std::string folder = FolderOf(target);
    std::string temp = target + std::string(CopyInfix) + "XXXXXX";
    PlatformFile out;
    const bool unnamed = out.CreateUnnamed(folder) == 0;
    if (!unnamed) {
        if (const int err = out.CreateUnique(temp))
            throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot create the new alarm file"),
                              temp, err);
    }
    bool named = !unnamed;
    try {
        // Root rewriting a user's file must not leave it root's: the user could
        // no longer add an alarm or snooze.
        const FileInfo made = InfoOf(out, target);
        if (made.Owner != old.Owner || made.Group != old.Group) {
            if (const int err = out.SetOwner(old.Owner, old.Group))
                throw EInOutError(
                    TINDRA_TRANSLATE(
                        "AlarmFile",
                        "Cannot give the new alarm file the owner and group of the old"),
                    target, err);
        }
        // After the owner: changing it clears the set-id bits.
        if (const int err = out.SetPermissions(old.Permissions))
            throw EInOutError(
                TINDRA_TRANSLATE("AlarmFile", "Cannot set the new alarm file's permissions"),
                target, err);
        WriteAll(out, kept.data(), kept.size(), 0, target,
                 TINDRA_TRANSLATE("AlarmFile", "Cannot write to the new alarm file"));
        if (const int err = out.Sync())
            throw EInOutError(
                TINDRA_TRANSLATE("AlarmFile", "Cannot flush the new alarm file to disk"), target,
                err);
        if (unnamed) {
            if (const int err = out.Name(temp))
                throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot name the new alarm file"),
                                  temp, err);
            named = true;
        }
        CloseOrThrow(out, temp);
        if (const int err = RenameFile(temp, target))
            throw EInOutError(
                TINDRA_TRANSLATE("AlarmFile", "Cannot put the new alarm file in place"), target,
                err);
    } catch (...) {
        if (named)
            RemoveFile(temp);
        throw;
    }
    SyncFolderOf(target);
}

// rewrite: given every whole record's bytes and their count, the file's new
// bytes, or none to leave the file as it is.
using RewriteRecords =
    std::function<std::optional<std::vector<std::uint8_t>>(const std::uint8_t*, std::size_t)>;

void RewriteUnderLock(const std::string& path, const RewriteRecords& rewrite)
{
    if (path.empty())
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot name the alarm file"), path,
                          ENOENT);
    // A symbolic link is followed to the file it names, which is rewritten in its
    // own folder: the link stays a link, and a file shared through it stays shared.
    std::string target;
    if (const int err = ResolvePath(path, target))
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot open the alarm file for writing"),
                          path, err);
    PlatformFile file;
    // Opened for writing although only read: a file its caller may not write is
    // refused here as an append refuses it, not replaced by a writable one.
    const FileInfo st =
        OpenLocked(file, target, PlatformFile::Mode::ReadWrite,
                   TINDRA_TRANSLATE("AlarmFile", "Cannot open the alarm file for writing"));
    // Renaming a new file over a device or FIFO would replace it, not rewrite it.
    if (st.Kind != FileKind::Regular)
        throw EInOutError(
            TINDRA_TRANSLATE("AlarmFile",
                             "Cannot rewrite the alarm file (it is not a regular file)"),
            target, st.Kind == FileKind::Folder ? EISDIR : EINVAL);
    // The new file could take only this one of the file's names; the others would
    // go on holding the removed alarms.
    if (st.Links > 1)
        throw EInOutError(
            FormatText(TINDRA_TRANSLATE("AlarmFile", "Cannot rewrite the alarm file: it has %1 "
                                                     "names (hard links), and only one would "
                                                     "lose the removed alarms"),
                       {std::to_string(st.Links)}),
            target, EMLINK);

    // Read whole under the lock: no writer can change it until we are done.
    const std::size_t total = static_cast<std::size_t>(st.Size) / RecordSize;
    std::vector<std::uint8_t> bytes(total * RecordSize);
    std::size_t got = 0;
    if (const int err = file.ReadAt(bytes.data(), bytes.size(), 0, got))
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot read the alarm file"), target, err);
    if (got < bytes.size())
        throw EInOutError(TINDRA_TRANSLATE("AlarmFile", "Cannot read the alarm file"), target, EIO);
    const std::optional<std::vector<std::uint8_t>> kept = rewrite(bytes.data(), total);
    RemoveStaleCopies(target);
    if (!kept || (*kept == bytes && st.Size == bytes.size()))
        return; // nothing to change: the file stays as it is

    ReplaceWith(target, st, *kept);
    CloseOrThrow(file, target); // releases the lock too
}

// choose: given every whole record's bytes and their count, which of them go.
using ChooseRemoved = std::function<std::vector<bool>(const std::uint8_t*, std::size_t)>;

std::size_t RemoveUnderLock(const std::string& path, const ChooseRemoved& choose)
{
    std::size_t removed = 0;
    RewriteUnderLock(path, [&](const std::uint8_t* records, std::size_t total) {
        const std::vector<bool> gone = choose(records, total);
        std::vector<std::uint8_t> kept;
        kept.reserve(total * RecordSize);
        for (std::size_t i = 0; i < total; ++i) {
            const std::uint8_t* record = records + i * RecordSize;
            if (gone[i])
                ++removed;
            else
                kept.insert(kept.end(), record, record + RecordSize);
        }
        return kept;
    });
    return removed;
}

// As the record reads: padding and the bytes past a string's end do not count.
bool SameRecord(const std::uint8_t* record, const RecordBytes& bytes)
{
    return EncodeRecord(DecodeRecord(record)) == bytes;
}

// The wanted record at its place when the record there has its bytes, else the
// first record that has them, passing over the taken ones.
std::optional<std::size_t> FindPlaced(const std::uint8_t* records, std::size_t total,
                                      const PlacedRecord& w, const std::vector<bool>& taken)
{
    const auto matches = [&](std::size_t i) {
        return !taken[i] && SameRecord(records + i * RecordSize, w.Bytes);
    };
    if (w.Place < total && matches(w.Place))
        return w.Place;
    for (std::size_t i = 0; i < total; ++i)
        if (matches(i))
            return i;
    return std::nullopt;
}

} // namespace

std::size_t RemoveRecordsWhere(const std::string& path,
                               const std::function<bool(const TAlarms&, std::size_t)>& remove)
{
    return RemoveUnderLock(path, [&](const std::uint8_t* records, std::size_t total) {
        std::vector<bool> gone(total);
        for (std::size_t i = 0; i < total; ++i)
            gone[i] = remove(DecodeRecord(records + i * RecordSize), i);
        return gone;
    });
}

std::string NoSuchRecordText(std::size_t index, const std::string& path, std::size_t total)
{
    return FormatText(TINDRA_TRANSLATE("AlarmFile", "there is no record %1 in \"%2\": it holds %3"),
                      {std::to_string(index), path, std::to_string(total)});
}

std::size_t RemoveRecords(const std::string& path, const std::vector<std::size_t>& indices)
{
    const std::set<std::size_t> chosen(indices.begin(), indices.end());
    return RemoveUnderLock(path, [&](const std::uint8_t*, std::size_t total) {
        if (!chosen.empty() && *chosen.rbegin() >= total)
            throw std::out_of_range(NoSuchRecordText(*chosen.rbegin(), path, total));
        std::vector<bool> gone(total);
        for (const std::size_t i : chosen)
            gone[i] = true;
        return gone;
    });
}

std::vector<PlacedRecord> RemoveMatchingRecords(const std::string& path,
                                                const std::vector<PlacedRecord>& wanted)
{
    std::vector<PlacedRecord> found;
    RemoveUnderLock(path, [&](const std::uint8_t* records, std::size_t total) {
        std::vector<bool> gone(total);
        for (const PlacedRecord& w : wanted) {
            if (const std::optional<std::size_t> at = FindPlaced(records, total, w, gone)) {
                gone[*at] = true;
                found.push_back({*at, w.Bytes});
            }
        }
        return gone;
    });
    std::sort(found.begin(), found.end(),
              [](const PlacedRecord& a, const PlacedRecord& b) { return a.Place < b.Place; });
    return found;
}

std::optional<std::size_t> ReplaceMatchingRecord(const std::string& path,
                                                 const PlacedRecord& wanted,
                                                 const TAlarms& replacement)
{
    std::optional<std::size_t> replaced;
    RewriteUnderLock(path,
                     [&](const std::uint8_t* records,
                         std::size_t total) -> std::optional<std::vector<std::uint8_t>> {
                         replaced = FindPlaced(records, total, wanted, std::vector<bool>(total));
                         if (!replaced)
                             return std::nullopt;
                         std::vector<std::uint8_t> bytes(records, records + total * RecordSize);
                         const RecordBytes with = EncodeRecord(replacement);
                         std::copy(with.begin(), with.end(),
                                   bytes.begin() + *replaced * RecordSize);
                         return bytes;
                     });
    return replaced;
}

FileScan ScanRecords(const std::string& path, ScanOpen open,
                     const std::function<void(const TAlarms&, std::size_t)>& visit)
{
    return ScanRecordBytes(path, open,
                           [&](const std::uint8_t* records, std::size_t count, std::size_t first) {
                               for (std::size_t i = 0; i < count; ++i)
                                   visit(DecodeRecord(records + i * RecordSize), first + i);
                           });
}

} // namespace tindra
