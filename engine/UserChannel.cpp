// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserChannel.h"

#include "PlatformFile.h"

#include <cstdlib>

namespace tindra {

std::string UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A variable set to nothing counts as unset.
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    // The size test keeps a bare "/" from being emptied.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string UserChannelPath()
{
    return UserRuntimeFolder() + "/tindra-" + CurrentUserId();
}

// Whatever follows the line stays in pending for the next call: "open\nwa" yields "open\n" and
// leaves "wa" until its end arrives.
std::optional<std::string> TakeChannelLine(std::string& pending)
{
    const std::size_t end = pending.find(ChannelLineEnd);
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = pending.substr(0, end + 1);
    pending.erase(0, end + 1);
    return line;
}

std::string SyncRequest(const std::string& calendar)
{
    std::string line(SyncRequestWord);
    if (!calendar.empty())
        line += ' ' + calendar;
    return line + ChannelLineEnd;
}

// "sync\n" yields an empty string, which is a valid request for all calendars and differs from
// nullopt; callers must test the optional, not the text.
std::optional<std::string> ParseSyncRequest(std::string_view line)
{
    if (line.empty() || line.back() != ChannelLineEnd)
        return std::nullopt;
    line.remove_suffix(1);
    if (line.substr(0, SyncRequestWord.size()) != SyncRequestWord)
        return std::nullopt;
    line.remove_prefix(SyncRequestWord.size());
    if (line.empty())
        return std::string();
    // The space must follow the word directly, so "syncing 2\n" is refused, as is "sync \n" with
    // no name after it.
    if (line.front() != ' ' || line.size() == 1)
        return std::nullopt;
    return std::string(line.substr(1));
}

std::string SyncingReplyOf(int running)
{
    return std::string(SyncingReply) + std::to_string(running) + ChannelLineEnd;
}

} // namespace tindra
