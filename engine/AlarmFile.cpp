#include "AlarmFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tindra {

namespace {

std::string Describe(const std::string& step, const std::string& path, int err)
{
    return step + " \"" + path + "\": " + std::strerror(err);
}

// Closes the descriptor on every path out; a failing close on the success path
// is reported by Close() instead.
class Fd
{
public:
    Fd(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    void Close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throw EInOutError("Cannot close the alarm file", path_, errno);
    }

private:
    int fd_;
    std::string path_;
};

off_t SizeOf(int fd, const std::string& path)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        throw EInOutError("Cannot take the size of the alarm file", path, errno);
    return st.st_size;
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
void OpenLocked(std::unique_ptr<Fd>& fd, const std::string& path, int flags, const char* openStep)
{
    if (path.empty())
        throw EInOutError("Cannot name the alarm file", path, ENOENT);
    for (;;) {
        fd = std::make_unique<Fd>(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644), path);
        if (fd->get() < 0)
            throw EInOutError(openStep, path, errno);
        while (::flock(fd->get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                throw EInOutError("Cannot lock the alarm file", path, errno);
        }
        struct stat held
        {
        }, named{};
        if (::fstat(fd->get(), &held) != 0)
            throw EInOutError("Cannot take the size of the alarm file", path, errno);
        if (::stat(path.c_str(), &named) == 0) {
            if (named.st_ino == held.st_ino && named.st_dev == held.st_dev)
                return;
        } else if (errno != ENOENT) {
            throw EInOutError(openStep, path, errno);
        }
    }
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset,
              const std::string& path, const char* step)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError(step, path, errno);
        }
        if (n == 0)
            throw EInOutError(step, path, EIO);
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

std::size_t AppendRecord(const std::string& path, const TAlarms& record)
{
    std::unique_ptr<Fd> locked;
    OpenLocked(locked, path, O_RDWR | O_CREAT, "Cannot open the alarm file for writing");
    Fd& fd = *locked;
    // The size is taken under the lock, so the offset is still the end when we write.
    const off_t size = SizeOf(fd.get(), path);
    const off_t offset = size / static_cast<off_t>(RecordSize) * static_cast<off_t>(RecordSize);

    const RecordBytes bytes = EncodeRecord(record);
    WriteAll(fd.get(), bytes.data(), bytes.size(), offset, path, "Cannot write to the alarm file");
    if (::fsync(fd.get()) != 0)
        throw EInOutError("Cannot flush the alarm file to disk", path, errno);
    fd.Close(); // releases the lock too
    return static_cast<std::size_t>(offset) / RecordSize;
}

namespace {

// Opens for reading only: a read-only file or folder must not stop the alarms in
// it from ringing. Non-blocking, so that a FIFO in the file's place cannot hang
// the open; anything but a regular file is refused before it is read.
int OpenForScan(const std::string& path, ScanOpen open, FileScan& scan)
{
    if (path.empty())
        throw EInOutError("Cannot name the alarm file", path, ENOENT);
    int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0 && errno == ENOENT) {
        if (open == ScanOpen::ReadOnly)
            return -1;
        raw = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (raw >= 0) {
            scan.Created = true;
            return raw; // empty: nothing to read
        }
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            return -1; // a folder we may not write to holds no alarms: nothing to arm
        if (errno != EEXIST)
            throw EInOutError("Cannot create the alarm file", path, errno);
        // Another process made it meanwhile.
        raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (raw < 0)
        throw EInOutError("Cannot open the alarm file for reading", path, errno);
    return raw;
}

} // namespace

FileScan ScanRecordBytes(const std::string& path, ScanOpen open,
                         const std::function<void(const std::uint8_t*, std::size_t)>& visit,
                         const std::function<void()>& beforeReuse)
{
    FileScan scan;
    const int raw = OpenForScan(path, open, scan);
    if (raw < 0 || scan.Created) {
        if (raw >= 0)
            Fd(raw, path).Close();
        return scan;
    }
    Fd fd(raw, path);

    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0)
        throw EInOutError("Cannot take the size of the alarm file", path, errno);
    if (S_ISDIR(st.st_mode))
        throw EInOutError("Cannot read the alarm file", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw EInOutError("Cannot read the alarm file (it is not a regular file)", path, EINVAL);
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t total = size / RecordSize;
    scan.TrailingBytes = size % RecordSize;

    // Blocks of about 256 KiB: few reads, and each block still in the cache
    // while its records are weighed.
    constexpr std::size_t BlockRecords = 640;
    std::vector<std::uint8_t> block(std::min(BlockRecords, total) * RecordSize);
    std::size_t index = 0;
    while (index < total) {
        const std::size_t want = std::min(BlockRecords, total - index) * RecordSize;
        std::size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd.get(), block.data() + got, want - got,
                                      static_cast<off_t>(index * RecordSize + got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw EInOutError("Cannot read the alarm file", path, errno);
            }
            if (n == 0)
                break; // the file shrank under us: what was read is all there is
            got += static_cast<std::size_t>(n);
        }
        const std::size_t whole = got / RecordSize;
        for (std::size_t i = 0; i < whole; ++i)
            visit(block.data() + i * RecordSize, index + i);
        if (beforeReuse)
            beforeReuse();
        index += whole;
        scan.Records = index;
        if (got < want)
            break;
    }
    fd.Close();
    return scan;
}

namespace {

std::size_t RemoveUnderLock(const std::string& path,
                            const std::function<void(std::size_t)>& checkTotal,
                            const std::function<bool(const TAlarms&, std::size_t)>& remove)
{
    std::unique_ptr<Fd> locked;
    OpenLocked(locked, path, O_RDONLY, "Cannot open the alarm file for reading");
    Fd& fd = *locked;
    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0)
        throw EInOutError("Cannot take the size of the alarm file", path, errno);
    // Renaming a new file over a device or FIFO would replace it, not rewrite it.
    if (!S_ISREG(st.st_mode))
        throw EInOutError("Cannot rewrite the alarm file (it is not a regular file)", path,
                          S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

    // Read whole under the lock: no writer can change it until we are done.
    const std::size_t total = static_cast<std::size_t>(st.st_size) / RecordSize;
    checkTotal(total);
    std::vector<std::uint8_t> bytes(total * RecordSize);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EInOutError("Cannot read the alarm file", path, errno);
        if (n == 0)
            throw EInOutError("Cannot read the alarm file", path, EIO);
        got += static_cast<std::size_t>(n);
    }
    std::vector<std::uint8_t> kept;
    kept.reserve(bytes.size());
    std::size_t removed = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const std::uint8_t* record = bytes.data() + i * RecordSize;
        if (remove(DecodeRecord(record), i))
            ++removed;
        else
            kept.insert(kept.end(), record, record + RecordSize);
    }
    if (removed == 0 && static_cast<std::size_t>(st.st_size) == bytes.size())
        return 0; // nothing to change: the file stays as it is

    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temp = path + ".removing-XXXXXX";
    Fd out(::mkostemp(temp.data(), O_CLOEXEC), temp);
    if (out.get() < 0)
        throw EInOutError("Cannot create the new alarm file", temp, errno);
    try {
        if (::fchmod(out.get(), st.st_mode & 07777) != 0)
            throw EInOutError("Cannot set the new alarm file's permissions", temp, errno);
        WriteAll(out.get(), kept.data(), kept.size(), 0, temp,
                 "Cannot write to the new alarm file");
        if (::fsync(out.get()) != 0)
            throw EInOutError("Cannot flush the new alarm file to disk", temp, errno);
        out.Close();
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw EInOutError("Cannot put the new alarm file in place", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The rename itself is durable only once the folder is.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder);
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        throw EInOutError("Cannot flush the alarm file's folder to disk", folder, errno);
    dir.Close();
    fd.Close(); // releases the lock too
    return removed;
}

} // namespace

std::size_t RemoveRecordsWhere(const std::string& path,
                               const std::function<bool(const TAlarms&, std::size_t)>& remove)
{
    return RemoveUnderLock(
        path, [](std::size_t) {}, remove);
}

std::size_t RemoveRecords(const std::string& path, const std::vector<std::size_t>& indices)
{
    const std::set<std::size_t> chosen(indices.begin(), indices.end());
    const auto check = [&](std::size_t total) {
        if (!chosen.empty() && *chosen.rbegin() >= total)
            throw std::out_of_range("there is no record " + std::to_string(*chosen.rbegin()) +
                                    " in \"" + path + "\": it holds " + std::to_string(total));
    };
    return RemoveUnderLock(path, check,
                           [&](const TAlarms&, std::size_t i) { return chosen.count(i) > 0; });
}

FileScan ScanRecords(const std::string& path, ScanOpen open,
                     const std::function<void(const TAlarms&, std::size_t)>& visit)
{
    return ScanRecordBytes(path, open, [&](const std::uint8_t* bytes, std::size_t index) {
        visit(DecodeRecord(bytes), index);
    });
}

} // namespace tindra
