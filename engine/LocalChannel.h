// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local sockets of the user's channel (see UserChannel.h): the running
// program listens, a later start and the command-line companion connect. Both
// ends talk only to programs of the same account: a socket left in a shared
// folder such as /tmp could otherwise be someone else's. Each system has its
// own file (chosen by CMake).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tindra {

// A socket, closed when it goes.
class ChannelSocket
{
public:
    ChannelSocket() = default;
    explicit ChannelSocket(std::intptr_t handle) : handle_(handle) {}
    ChannelSocket(ChannelSocket&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    ChannelSocket& operator=(ChannelSocket&& other) noexcept;
    ChannelSocket(const ChannelSocket&) = delete;
    ChannelSocket& operator=(const ChannelSocket&) = delete;
    ~ChannelSocket();

    bool Valid() const { return handle_ >= 0; }
    // What an event loop watches; -1 when not valid.
    std::intptr_t Handle() const { return handle_; }

    // Sends all of data; false when the other end is gone or has not taken it
    // all within a second.
    bool Send(std::string_view data) const;

    enum class Received
    {
        Data,    // bytes were appended
        Nothing, // none at hand now
        Closed,  // the other end closed, or the socket failed
    };
    // Appends what is at hand without waiting (on a socket from Accept) or after
    // waiting for the first bytes (on one from Connect).
    Received Receive(std::string& into) const;
    // True once there is something to receive (or the other end closed); false
    // when timeoutMs passed first.
    bool WaitReadable(int timeoutMs) const;

private:
    std::intptr_t handle_ = -1;
};

// A listening socket and one descriptor kept in reserve beside it. At the
// process's limit of open files a caller cannot be taken from the queue, and
// one left there wakes the event loop again at once, for ever: the reserve lets
// us take it and hang up.
class ChannelListener
{
public:
    ChannelListener() = default;
    ChannelListener(ChannelSocket socket, ChannelSocket spare)
        : socket_(std::move(socket)), spare_(std::move(spare))
    {}

    bool Valid() const { return socket_.Valid(); }
    std::intptr_t Handle() const { return socket_.Handle(); }

    // The next caller waiting, without blocking; invalid when none waits, or
    // when the process has no descriptor to give one (then Full() says so).
    // Callers of another account are hung up on and skipped.
    ChannelSocket Accept();
    bool Full() const { return full_; }
    // Takes the next caller waiting with the reserve descriptor, only to hang
    // up on it. False when even the reserve could not be had back: then stop
    // listening for a while, or the queue's callers keep the event loop spinning.
    bool TurnAway();

private:
    ChannelSocket socket_;
    ChannelSocket spare_;
    bool full_ = false;
};

// Listens at path, for this account only. Whatever lies at path is removed
// first: the caller holds the one-per-user lock, so it is a leftover. Invalid on
// failure, with the reason in reason.
ChannelListener ListenOnChannel(const std::string& path, std::string& reason);
// A connection to the program listening at path, when it runs for this account;
// invalid otherwise.
ChannelSocket ConnectToChannel(const std::string& path);
// Removes the socket file a listener made.
void RemoveChannel(const std::string& path);

// Raises the process's limit of open files as far as it may go without
// privilege (on systems that have such a limit), so that callers holding
// connections cannot use up what the rest of the program needs.
void RaiseOpenFileLimit();
// The process's limit of open files now; 0 when there is none.
std::size_t OpenFileLimit();

} // namespace tindra
