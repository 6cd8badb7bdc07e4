// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserChannel.h"

#include "PlatformFile.h"

#include <cstdlib>

namespace tindra {

std::string UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    // UserChannelPath adds its own separator, so trailing ones go; the size test keeps a bare "/"
    // from ending up empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string UserChannelPath()
{
    return UserRuntimeFolder() + "/tindra-" + CurrentUserId();
}

std::optional<std::string> TakeChannelLine(std::string& pending)
{
    const std::size_t end = pending.find(ChannelLineEnd);
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = pending.substr(0, end + 1);
    // What follows stays for the next call: "open\nres" yields "open\n" and leaves "res" in
    // pending.
    pending.erase(0, end + 1);
    return line;
}

} // namespace tindra
