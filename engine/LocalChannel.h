// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local sockets of the user's channel (see UserChannel.h): the running
// program listens, a later start and the command-line companion connect. Both
// ends talk only to programs of the same account: a socket left in a shared
// folder such as /tmp could otherwise be someone else's. Each system has its
// own file (chosen by CMake).

#include <cstdint>
#include <string>
#include <string_view>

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

    // Sends all of data; false when the other end is gone.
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

// Listens at path, for this account only. Whatever lies at path is removed
// first: the caller holds the one-per-user lock, so it is a leftover. Invalid on
// failure, with the reason in reason.
ChannelSocket ListenOnChannel(const std::string& path, std::string& reason);
// The next caller waiting, without blocking; invalid when none waits. Callers of
// another account are hung up on and skipped.
ChannelSocket AcceptCaller(const ChannelSocket& listener);
// A connection to the program listening at path, when it runs for this account;
// invalid otherwise.
ChannelSocket ConnectToChannel(const std::string& path);
// Removes the socket file a listener made.
void RemoveChannel(const std::string& path);

} // namespace tindra
