// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserChannel.h"

#include "PlatformFile.h"

#include <cstdlib>

namespace tindra {

std::string UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string UserChannelPath()
{
    return UserRuntimeFolder() + "/tindra-" + CurrentUserId();
}

} // namespace tindra
