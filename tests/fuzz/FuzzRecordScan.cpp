/*
 * Hands each libFuzzer input to RecordScan, which traps on broken rules.
 */
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tindra::fuzz::RecordScan(data, size);
    return 0;
}
