#include "AlarmFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

std::size_t AppendRecord(const std::string& path, const TAlarms& record)
{
    if (path.empty())
        throw EInOutError("Cannot name the alarm file", path, ENOENT);
    Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644), path);
    if (fd.get() < 0)
        throw EInOutError("Cannot open the alarm file for writing", path, errno);
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            throw EInOutError("Cannot lock the alarm file", path, errno);
    }
    // The size is taken under the lock, so the offset is still the end when we write.
    const off_t size = SizeOf(fd.get(), path);
    const off_t offset = size / static_cast<off_t>(RecordSize) * static_cast<off_t>(RecordSize);

    const RecordBytes bytes = EncodeRecord(record);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError("Cannot write to the alarm file", path, errno);
        }
        if (n == 0)
            throw EInOutError("Cannot write to the alarm file", path, EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        throw EInOutError("Cannot flush the alarm file to disk", path, errno);
    fd.Close(); // releases the lock too
    return static_cast<std::size_t>(offset) / RecordSize;
}

FileScan ScanRecords(const std::string& path, ScanOpen open,
                     const std::function<void(const TAlarms&, std::size_t)>& visit)
{
    if (path.empty())
        throw EInOutError("Cannot name the alarm file", path, ENOENT);
    FileScan scan;
    int raw = -1;
    if (open == ScanOpen::ReadWriteCreate) {
        raw = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (raw < 0 && errno == ENOENT) {
            raw = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (raw < 0 && errno == EEXIST) // another process made it meanwhile
                raw = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            else
                scan.Created = raw >= 0;
        }
        if (raw < 0)
            throw EInOutError("Cannot open the alarm file for reading and writing", path, errno);
    } else {
        raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (raw < 0 && errno == ENOENT)
            return scan;
        if (raw < 0)
            throw EInOutError("Cannot open the alarm file for reading", path, errno);
    }
    Fd fd(raw, path);

    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0)
        throw EInOutError("Cannot take the size of the alarm file", path, errno);
    if (S_ISDIR(st.st_mode))
        throw EInOutError("Cannot read the alarm file", path, EISDIR);
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t total = size / RecordSize;
    scan.TrailingBytes = size % RecordSize;

    // Large blocks: one read per thousand records rather than one per record.
    constexpr std::size_t BlockRecords = 1024;
    std::vector<std::uint8_t> block(BlockRecords * RecordSize);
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
            visit(DecodeRecord(block.data() + i * RecordSize), index + i);
        index += whole;
        scan.Records = index;
        if (got < want)
            break;
    }
    fd.Close();
    return scan;
}

} // namespace tindra

namespace tindra {

void RemoveRecords(const std::string& path, const std::vector<std::size_t>& indices)
{
    if (path.empty())
        throw EInOutError("Cannot name the alarm file", path, ENOENT);
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC), path);
    if (fd.get() < 0)
        throw EInOutError("Cannot open the alarm file", path, errno);
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            throw EInOutError("Cannot lock the alarm file", path, errno);
    }
    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0)
        throw EInOutError("Cannot take the size of the alarm file", path, errno);
    const std::size_t total = static_cast<std::size_t>(st.st_size) / RecordSize;
    std::vector<bool> removed(total, false);
    for (const std::size_t index : indices) {
        if (index >= total)
            throw EInOutError("Cannot find record " + std::to_string(index) + " in the alarm file",
                              path, ERANGE);
        removed[index] = true;
    }

    const std::string folder = [&] {
        const auto slash = path.find_last_of('/');
        return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    }();
    std::string temp = path + ".XXXXXX";
    Fd out(::mkostemp(temp.data(), O_CLOEXEC), temp);
    if (out.get() < 0)
        throw EInOutError("Cannot create a new alarm file beside", path, errno);
    // The half-written new file goes whenever a step fails.
    struct Unlink
    {
        const std::string& name;
        bool armed = true;
        ~Unlink()
        {
            if (armed)
                ::unlink(name.c_str());
        }
    } unlink{temp};

    std::vector<std::uint8_t> record(RecordSize);
    const auto io = [&](auto call, int fdNo, std::uint8_t* data, off_t at, const char* step,
                        const std::string& name) {
        std::size_t done = 0;
        while (done < RecordSize) {
            const ssize_t n = call(fdNo, data + done, RecordSize - done, at + off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw EInOutError(step, name, n < 0 ? errno : EIO);
            done += static_cast<std::size_t>(n);
        }
    };
    off_t written = 0;
    for (std::size_t i = 0; i < total; ++i) {
        if (removed[i])
            continue;
        io(::pread, fd.get(), record.data(), off_t(i * RecordSize), "Cannot read the alarm file",
           path);
        io([](int f, const void* b, std::size_t n, off_t o) { return ::pwrite(f, b, n, o); },
           out.get(), record.data(), written, "Cannot write the new alarm file", temp);
        written += off_t(RecordSize);
    }
    if (::fchmod(out.get(), st.st_mode & 07777) != 0)
        throw EInOutError("Cannot give the new alarm file its permissions", temp, errno);
    if (::fsync(out.get()) != 0)
        throw EInOutError("Cannot flush the new alarm file to disk", temp, errno);
    out.Close();
    if (::rename(temp.c_str(), path.c_str()) != 0)
        throw EInOutError("Cannot put the new alarm file in place of", path, errno);
    unlink.armed = false;

    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder);
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        throw EInOutError("Cannot flush the alarm file's folder to disk", folder, errno);
    dir.Close();
    fd.Close(); // releases the lock too
}

} // namespace tindra
