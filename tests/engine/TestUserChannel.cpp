// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserChannel.h"

#include <gtest/gtest.h>

using namespace tindra;

// Each call cuts one finished line from the front of the buffer and leaves the rest. An incomplete
// "snoo" stays until "ze" and its line feed arrive, and an empty line is still a line.
TEST(UserChannel, LinesAreTakenWholeWithTheirEnds)
{
    std::string pending = "open\nrescan\nsnoo";
    EXPECT_EQ(TakeChannelLine(pending), std::string(OpenRequest));
    EXPECT_EQ(TakeChannelLine(pending), std::string(RescanRequest));
    EXPECT_EQ(TakeChannelLine(pending), std::nullopt) << "half a line waits for the rest";
    EXPECT_EQ(pending, "snoo");
    pending += "ze\n\n";
    EXPECT_EQ(TakeChannelLine(pending), "snooze\n");
    EXPECT_EQ(TakeChannelLine(pending), "\n");
    EXPECT_EQ(TakeChannelLine(pending), std::nullopt);
    EXPECT_EQ(pending, "");
}
