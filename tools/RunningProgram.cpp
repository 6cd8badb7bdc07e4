#include "RunningProgram.h"

#include "UserChannel.h"

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tindra {

bool AskRunningProgramToRescan()
{
    const std::string path = UserChannelPath();

    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        sent = ::send(fd, RescanRequest.data(), RescanRequest.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(RescanRequest.size());
    }
    ::close(fd);
    return sent;
}

} // namespace tindra
