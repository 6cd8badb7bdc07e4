// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's file calls on POSIX systems.

#include "PlatformFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tindra {

namespace {

// Every descriptor fits in an int, so narrowing the wider stored handle loses nothing, and the -1
// that Close leaves stays -1.
int Fd(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

FileInfo FromStat(const struct stat& st)
{
    FileInfo info;
    info.Kind = S_ISREG(st.st_mode)   ? FileKind::Regular
                : S_ISDIR(st.st_mode) ? FileKind::Folder
                                      : FileKind::Other;
    info.Size = static_cast<std::uint64_t>(st.st_size);
    // The mask drops the file type bits and keeps the permissions with set-user-ID, set-group-ID
    // and sticky: 0100644 becomes 0644.
    info.Permissions = st.st_mode & 07777;
    info.Owner = static_cast<std::uint64_t>(st.st_uid);
    info.Group = static_cast<std::uint64_t>(st.st_gid);
    info.Links = static_cast<std::uint64_t>(st.st_nlink);
    info.Device = static_cast<std::uint64_t>(st.st_dev);
    info.Identity = static_cast<std::uint64_t>(st.st_ino);
    info.ModifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    info.ChangedNs = std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
    return info;
}

} // namespace

PlatformFile::~PlatformFile()
{
    // A close error is dropped here; a caller that must hear of one calls Close first.
    if (IsOpen())
        ::close(Fd(handle_));
}

// Returns 0 or the errno. An earlier descriptor is overwritten without being closed, so the object
// must not be holding one.
int PlatformFile::Open(const std::string& path, Mode mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        // Without O_NONBLOCK, opening a FIFO that has no writer would wait here; regular files are
        // unaffected.
        flags |= O_RDONLY | O_NONBLOCK;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR | O_NONBLOCK;
        break;
    case Mode::ReadWriteCreate:
        flags |= O_RDWR | O_CREAT | O_NONBLOCK;
        break;
    case Mode::CreateNew:
        // O_EXCL makes an existing name fail with EEXIST, even when it is a symbolic link.
        flags |= O_WRONLY | O_CREAT | O_EXCL;
        break;
    case Mode::Folder:
        flags |= O_RDONLY | O_DIRECTORY;
        break;
    }
    // The mode counts only when a file is created, and the umask is taken from it: 0644 under
    // umask 077 gives 0600.
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return errno;
    handle_ = fd;
    return 0;
}

int PlatformFile::CreateUnique(std::string& pattern)
{
    // Rewrites the pattern's last six characters, which must be XXXXXX, in place, so on success
    // the caller's string holds the new file's name.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    handle_ = fd;
    return 0;
}

int PlatformFile::CreateUnnamed(const std::string& folder)
{
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) != 0)
        return ENOENT; // it could not be named (see Name)
    // The file has no folder entry and vanishes when closed unless Name links it first. Leaving
    // out O_EXCL is what permits that link.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    handle_ = fd;
    return 0;
#else
    (void)folder;
    return EOPNOTSUPP;
#endif
}

int PlatformFile::Name(std::string& pattern)
{
    // Linking the descriptor itself needs a privilege; its entry under /proc
    // needs none.
    const std::string self = "/proc/self/fd/" + std::to_string(Fd(handle_));
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    // sizeof counts the terminating null, so 63 - 2 = 61 is the index of the last of the 62
    // characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    // Keeps the unsigned size() - 6 below from wrapping round.
    if (pattern.size() < 6)
        return EINVAL;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i)
            pattern[i] = Letters[pick(random)];
        // The /proc entry is a symbolic link, so it has to be followed to reach the file itself.
        // linkat never replaces an existing name; a taken one gives EEXIST and another draw.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pattern.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int PlatformFile::Close()
{
    // The handle is given up before the close, so a failed close is not repeated on a number that
    // may by then belong to another file.
    const int fd = Fd(handle_);
    handle_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int PlatformFile::LockExclusive()
{
    // A signal can interrupt the wait; that is no failure, so the call is made again.
    while (::flock(Fd(handle_), LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int PlatformFile::TryLockExclusive()
{
    while (::flock(Fd(handle_), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return EWOULDBLOCK;
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int PlatformFile::Info(FileInfo& info) const
{
    struct stat st
    {
    };
    if (::fstat(Fd(handle_), &st) != 0)
        return errno;
    info = FromStat(st);
    return 0;
}

int PlatformFile::SetPermissions(unsigned permissions)
{
    return ::fchmod(Fd(handle_), static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

int PlatformFile::SetOwner(std::uint64_t owner, std::uint64_t group)
{
    // An id that converts to -1 leaves that owner or group as it was. A change of owner can clear
    // the set-ID bits, so permissions are best set afterwards.
    return ::fchown(Fd(handle_), static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ? 0
                                                                                            : errno;
}

int PlatformFile::ReadAt(void* data, std::size_t size, std::uint64_t offset, std::size_t& got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = ::pread(Fd(handle_), static_cast<char*>(data) + got, size - got,
                                  static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // End of file is success with got below size: asking for 100 bytes where 40 remain returns
        // 0 with got at 40.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

int PlatformFile::WriteAt(const void* data, std::size_t size, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(Fd(handle_), static_cast<const char*>(data) + done, size - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress without an error would otherwise loop for ever.
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int PlatformFile::Sync()
{
    return ::fsync(Fd(handle_)) == 0 ? 0 : errno;
}

int PathInfo(const std::string& path, FileInfo& info)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    info = FromStat(st);
    return 0;
}

int ResolvePath(const std::string& path, std::string& resolved)
{
    // Given a null buffer, realpath allocates the result, which has to be released with free.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return errno;
    resolved = real;
    std::free(real);
    return 0;
}

int RenameFile(const std::string& from, const std::string& to)
{
    // An existing target is replaced in one step; names on different file systems fail with EXDEV.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

std::string CurrentUserId()
{
    return std::to_string(::getuid());
}

} // namespace tindra
