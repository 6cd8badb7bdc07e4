// Talking to the running program over a Unix domain socket.

#include "RunningProgram.h"

#include "UserChannel.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tindra {

namespace {

// A connected socket, or -1 when no program listens.
int Connect()
{
    const std::string path = UserChannelPath();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// request: one line of the channel's, with its line end.
bool SendLine(int fd, std::string_view line)
{
    return ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
}

} // namespace

bool AskRunningProgramToRescan()
{
    const int fd = Connect();
    if (fd < 0)
        return false;
    const bool sent = SendLine(fd, RescanRequest);
    ::close(fd);
    return sent;
}

std::optional<std::string> AskRunningProgram(const std::string& request, int replyTimeoutMs)
{
    const int fd = Connect();
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> reply;
    if (SendLine(fd, request + "\n")) {
        std::string got;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, replyTimeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            char buf[256];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
            if (const auto nl = got.find('\n'); nl != std::string::npos) {
                reply = got.substr(0, nl);
                break;
            }
            if (got.size() > 4096)
                break; // no reply of ours is that long
        }
    }
    ::close(fd);
    return reply;
}

} // namespace tindra
