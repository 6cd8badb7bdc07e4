#include "SoundFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tindra {

namespace {

bool StartsWith(const std::uint8_t* head, std::size_t size, const char* magic, std::size_t n)
{
    return size >= n && std::memcmp(head, magic, n) == 0;
}

} // namespace

bool LooksLikeSound(const std::uint8_t* head, std::size_t size)
{
    if (size >= 12 && StartsWith(head, size, "RIFF", 4) && std::memcmp(head + 8, "WAVE", 4) == 0)
        return true;
    if (StartsWith(head, size, "ID3", 3))
        return true;
    // An MPEG audio frame starts with eleven set bits.
    if (size >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0)
        return true;
    static constexpr char Asf[] =
        "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C";
    return StartsWith(head, size, Asf, sizeof Asf - 1);
}

std::string SoundFileProblem(const std::string& pathUtf8)
{
    if (pathUtf8.empty())
        return "is not named";
    // Non-blocking, so that a FIFO in the sound's place cannot hang the check.
    const int fd = ::open(pathUtf8.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return "does not exist";
        return std::string("cannot be opened: ") + std::strerror(errno);
    }
    struct stat st
    {
    };
    std::string problem;
    std::uint8_t head[SoundHeadSize];
    ssize_t got = 0;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be opened: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        problem = "is a folder";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
    } else {
        do {
            got = ::read(fd, head, sizeof head);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            problem = std::string("cannot be read: ") + std::strerror(errno);
        else if (!LooksLikeSound(head, static_cast<std::size_t>(got)))
            problem = got == 0 ? "is empty" : "is not a Wave, MP3 or Windows Media Audio file";
    }
    ::close(fd);
    return problem;
}

} // namespace tindra
