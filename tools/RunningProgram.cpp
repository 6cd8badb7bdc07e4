// SPDX-License-Identifier: GPL-3.0-or-later
// Talking to the running program over the user's channel.

#include "RunningProgram.h"

#include "LocalChannel.h"
#include "UserChannel.h"

namespace tindra {

namespace {

// No reply of ours is longer.
constexpr std::size_t LongestReply = 4096;

} // namespace

bool AskRunningProgramToRescan()
{
    const ChannelSocket channel = ConnectToChannel(UserChannelPath());
    return channel.Valid() && channel.Send(RescanRequest);
}

std::optional<std::string> AskRunningProgram(const std::string& request, int replyTimeoutMs)
{
    const ChannelSocket channel = ConnectToChannel(UserChannelPath());
    if (!channel.Valid() || !channel.Send(request + "\n"))
        return std::nullopt;
    std::string got;
    while (got.size() <= LongestReply && channel.WaitReadable(replyTimeoutMs)) {
        if (channel.Receive(got) == ChannelSocket::Received::Closed)
            break;
        if (const auto nl = got.find('\n'); nl != std::string::npos)
            return got.substr(0, nl);
    }
    return std::nullopt;
}

} // namespace tindra
