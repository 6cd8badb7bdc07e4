// SPDX-License-Identifier: GPL-3.0-or-later
// The wake helper carries a capability, so it carries nothing it does not use:
// of the translations, its own texts alone.

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string Bytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WakeBinary, HoldsItsOwnTranslationsAndNoneOfTheCompanions)
{
    const std::string helper = Bytes(TINDRA_WAKE_BIN);
    ASSERT_FALSE(helper.empty()) << TINDRA_WAKE_BIN;
    // Its own, in German and French ("cannot set the timer to %1: %2").
    EXPECT_NE(helper.find("kann den Zeitgeber nicht auf %1 stellen"), std::string::npos);
    EXPECT_NE(helper.find("cannot set the timer to %1: %2"), std::string::npos);
    // The companion's list and help, and the engine's notices, are not in it.
    for (const char* other : {"Meldung / Klang", "%1 Einträge", "enregistrements",
                              "every alarm record in file order", "Morgen um "})
        EXPECT_EQ(helper.find(other), std::string::npos) << other;
}

} // namespace
