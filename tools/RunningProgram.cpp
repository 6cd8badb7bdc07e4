#include "RunningProgram.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tindra {

bool AskRunningProgramToRescan()
{
    // The program's channel is named after the user, in the temporary folder,
    // where its toolkit puts local sockets.
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = tmp && *tmp ? tmp : "/tmp";
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    const std::string path = dir + "/tindra-" + std::to_string(::getuid());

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
        static constexpr char Request[] = "rescan\n";
        sent = ::send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) ==
               static_cast<ssize_t>(sizeof Request - 1);
    }
    ::close(fd);
    return sent;
}

} // namespace tindra
