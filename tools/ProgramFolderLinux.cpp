// SPDX-License-Identifier: GPL-3.0-or-later
// Where this executable lies, as Linux tells it.

#include "DataFiles.h"

#include <unistd.h>
#include <vector>

namespace tindra {

std::string ProgramFolder()
{
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf.data(), static_cast<std::size_t>(n));
    return exe.substr(0, exe.find_last_of('/') + 1);
}

} // namespace tindra
