// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion run in the test's process, as its command line would run it.

#include "Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace tindra::test {

struct Result
{
    int code;
    std::string out, err;
};

inline Result RunCompanion(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace tindra::test
