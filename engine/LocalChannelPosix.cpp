// SPDX-License-Identifier: GPL-3.0-or-later
// The user's channel on Unix domain sockets.

#include "Language.h"
#include "LocalChannel.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tindra {

namespace {

// Our lines are short: a caller that has not taken a whole one in this long is
// not listening.
constexpr int SendDeadlineMs = 1000;

int Fd(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

// Fills addr for path. False for an empty path or one that leaves no room for the closing zero:
// where sun_path holds 108 bytes, 107 characters fit and 108 are refused.
bool Address(const std::string& path, sockaddr_un& addr)
{
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The kernel supplies the other end's user id, so a peer cannot claim another one. When it cannot
// be read, the peer counts as a stranger.
bool SameAccount(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// True when the socket became ready for events before timeoutMs passed.
bool Wait(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // A hang-up or socket error also makes poll return above zero, so the send or receive that
        // follows gets to report it. Any failure of poll itself but an interruption counts as not
        // ready.
        return ready > 0;
    }
}

} // namespace

ChannelSocket& ChannelSocket::operator=(ChannelSocket&& other) noexcept
{
    if (this != &other) {
        if (Valid())
            ::close(Fd(handle_));
        handle_ = other.handle_;
        // Emptied, so that other's destructor does not close the descriptor now held here.
        other.handle_ = -1;
    }
    return *this;
}

ChannelSocket::~ChannelSocket()
{
    if (Valid())
        ::close(Fd(handle_));
}

bool ChannelSocket::Send(std::string_view data) const
{
    // One deadline for the whole line: a caller taking a byte now and then must
    // not hold the program's event loop longer than one that takes none.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(SendDeadlineMs);
    while (!data.empty()) {
        // Without MSG_NOSIGNAL, writing to an end that has gone would raise SIGPIPE and by default
        // end the process; this way it is an ordinary error.
        const ssize_t n = ::send(Fd(handle_), data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Only what remains of the deadline is waited for: after 600 ms, 400 are left. Less
            // than a whole millisecond rounds down to 0 and gives up.
            if (left.count() <= 0 || !Wait(Fd(handle_), POLLOUT, static_cast<int>(left.count())))
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        // The system may take only part: of 100 bytes with 60 taken, the next round sends the last
        // 40.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

ChannelSocket::Received ChannelSocket::Receive(std::string& into) const
{
    char buffer[1024];
    for (;;) {
        // One successful read per call, so 3000 waiting bytes need at least three calls; a line
        // may arrive in pieces.
        const ssize_t n = ::recv(Fd(handle_), buffer, sizeof buffer, 0);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            return Received::Data;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Received::Nothing;
        return Received::Closed;
    }
}

bool ChannelSocket::WaitReadable(int timeoutMs) const
{
    return Wait(Fd(handle_), POLLIN, timeoutMs);
}

namespace {

// The reserve: any descriptor will do, and /dev/null is always there.
ChannelSocket Spare()
{
    return ChannelSocket(::open("/dev/null", O_RDONLY | O_CLOEXEC));
}

// Errors that mean a lack of descriptors or memory rather than an empty queue; the caller is then
// still waiting in it.
bool OutOfDescriptors(int err)
{
    return err == EMFILE || err == ENFILE || err == ENOBUFS || err == ENOMEM;
}

} // namespace

ChannelListener ListenOnChannel(const std::string& path, std::string& reason)
{
    sockaddr_un addr;
    if (!Address(path, addr)) {
        reason = TINDRA_TRANSLATE("LocalChannel", "the path is too long for a local socket");
        return {};
    }
    ChannelSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int fd = Fd(socket.Handle());
    if (!socket.Valid()) {
        reason = std::strerror(errno);
        return {};
    }
    // The socket file takes the socket's own mode at bind: owner only from the
    // start, with no moment in which another account could connect.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::unlink(path.c_str());
    // bind refuses a name that exists, hence the unlink first. Its result is not needed: a missing
    // file is the normal case, and one that could not be removed makes bind fail here.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        reason = std::strerror(errno);
        return {};
    }
    // The listener is valid even if the reserve could not be opened, since Valid() looks at the
    // socket alone.
    return ChannelListener(std::move(socket), Spare());
}

ChannelSocket ChannelListener::Accept()
{
    full_ = false;
    for (;;) {
        // Accepted sockets do not inherit these flags from the listener on Linux. Without
        // SOCK_NONBLOCK, Receive would wait inside the event loop.
        ChannelSocket caller(
            ::accept4(Fd(socket_.Handle()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!caller.Valid()) {
            const int err = errno;
            // An aborted caller gave up while queued; the one behind it may still be there.
            if (err == EINTR || err == ECONNABORTED)
                continue;
            // An empty queue (EAGAIN) ends here too and leaves full_ false.
            full_ = OutOfDescriptors(err);
            return {};
        }
        if (SameAccount(Fd(caller.Handle())))
            return caller;
    }
}

bool ChannelListener::TurnAway()
{
    // The order matters: closing the reserve frees a descriptor, the temporary below takes the
    // caller and hangs up at the end of its statement, and only then can the reserve be opened
    // again.
    spare_ = ChannelSocket();
    ChannelSocket(::accept4(Fd(socket_.Handle()), nullptr, nullptr, SOCK_CLOEXEC));
    spare_ = Spare();
    return spare_.Valid();
}

ChannelSocket ConnectToChannel(const std::string& path)
{
    sockaddr_un addr;
    if (!Address(path, addr))
        return {};
    // Left blocking, unlike the listener's sockets, so that Receive waits for an answer.
    ChannelSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.Valid())
        return {};
    const int fd = Fd(socket.Handle());
    // The account is checked before the socket is handed out, so nothing is sent to a stranger's
    // listener.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        !SameAccount(fd))
        return {};
    return socket;
}

void RemoveChannel(const std::string& path)
{
    ::unlink(path.c_str());
}

void RaiseOpenFileLimit()
{
    rlimit limit{};
    // A soft limit of 1024 under a hard one of 4096 becomes 4096. If a call fails, the old limit
    // simply stays.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::size_t OpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace tindra
