// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzTargets.h"

// libFuzzer calls this per input; a broken rule traps inside Calendar.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tindra::fuzz::Calendar(data, size);
    return 0;
}
