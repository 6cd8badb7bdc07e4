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

bool ProgramRuns()
{
    return ConnectToChannel(UserChannelPath()).Valid();
}

std::optional<std::string> AskRunningProgram(std::string_view requestLine, int replyTimeoutMs)
{
    const ChannelSocket channel = ConnectToChannel(UserChannelPath());
    if (!channel.Valid() || !channel.Send(requestLine))
        return std::nullopt;
    std::string got;
    while (got.size() <= LongestReply && channel.WaitReadable(replyTimeoutMs)) {
        if (channel.Receive(got) == ChannelSocket::Received::Closed)
            break;
        if (auto line = TakeChannelLine(got))
            return line;
    }
    return std::nullopt;
}

} // namespace tindra
