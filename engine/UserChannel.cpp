#include "UserChannel.h"

#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tindra {

namespace {

std::string UserName()
{
#ifdef _WIN32
    const char* name = std::getenv("USERNAME");
    return name ? name : "";
#else
    return std::to_string(::getuid());
#endif
}

} // namespace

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
    return UserRuntimeFolder() + "/tindra-" + UserName();
}

} // namespace tindra
