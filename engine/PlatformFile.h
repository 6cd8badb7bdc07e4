// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file calls the engine makes, in the system's own terms. Each system
// has its own file (chosen by CMake); everything else in the engine is standard
// C++. Every call returns 0 or the system's reason as an errno value, so that
// callers report which step failed and why.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tindra {

enum class FileKind
{
    Regular,
    Folder,
    Other, // a FIFO, a device, a socket
};

struct FileInfo
{
    FileKind Kind = FileKind::Other;
    std::uint64_t Size = 0;
    unsigned Permissions = 0; // the mode's permission bits
    std::uint64_t Owner = 0;  // the account and group the file belongs to
    std::uint64_t Group = 0;
    std::uint64_t Links = 1; // how many names the file has
    // Together they tell one file from another, whatever its path.
    std::uint64_t Device = 0;
    std::uint64_t Identity = 0;
    // When its bytes and when its name or mode last changed, in nanoseconds:
    // with the size and identity, whether it is still the file once read.
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
};

inline bool SameFile(const FileInfo& a, const FileInfo& b)
{
    return a.Device == b.Device && a.Identity == b.Identity;
}

// An open file, closed when it goes. Opens never block on a FIFO and are not
// inherited by programs started later.
class PlatformFile
{
public:
    enum class Mode
    {
        Read,
        ReadWrite,       // an existing file, as a writer may open it
        ReadWriteCreate, // created, readable by all, when missing
        CreateNew,       // write only; fails with EEXIST when the file is there
        Folder,          // a folder, opened only to flush it to disk
    };

    PlatformFile() = default;
    PlatformFile(const PlatformFile&) = delete;
    PlatformFile& operator=(const PlatformFile&) = delete;
    ~PlatformFile();

    bool IsOpen() const { return handle_ >= 0; }

    int Open(const std::string& path, Mode mode);
    // Opens a new file named like pattern, whose last six characters are
    // "XXXXXX" and are replaced by what made the name unique.
    int CreateUnique(std::string& pattern);
    // Opens a new file in folder that has no name yet, so that nothing of it
    // outlives a process killed before it is named; fails where the file system
    // cannot do that.
    int CreateUnnamed(const std::string& folder);
    // Gives a file from CreateUnnamed a name like pattern (see CreateUnique).
    int Name(std::string& pattern);
    // The closing error; the file is closed whatever it returns.
    int Close();

    // An advisory lock that writers of the same file take in turns: waits for it.
    // Closing the file releases it.
    int LockExclusive();
    // The same without waiting: EWOULDBLOCK when another open file holds it.
    // The system releases it when its holder ends, however it ends.
    int TryLockExclusive();
    int Info(FileInfo& info) const;
    int SetPermissions(unsigned permissions);
    int SetOwner(std::uint64_t owner, std::uint64_t group);
    // Reads until size bytes are in or the file ends; got says how many came.
    int ReadAt(void* data, std::size_t size, std::uint64_t offset, std::size_t& got);
    // Writes all size bytes; a system that takes none is reported as EIO.
    int WriteAt(const void* data, std::size_t size, std::uint64_t offset);
    // Returns once what was written is on the disk.
    int Sync();

private:
    // A descriptor or a handle, whichever the system gives; -1 when closed.
    std::intptr_t handle_ = -1;
};

// What is at path now (symbolic links followed).
int PathInfo(const std::string& path, FileInfo& info);
// The file's own path: absolute, with every symbolic link on the way followed.
int ResolvePath(const std::string& path, std::string& resolved);
// Puts from in to's place, replacing what was there in one step.
int RenameFile(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);

// The account running this process, as the system numbers or names it.
std::string CurrentUserId();

} // namespace tindra
