// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsiCodePage.h"

#include <gtest/gtest.h>

using namespace tindra;

TEST(AnsiCodePage, Windows1252BothWays)
{
    struct Case
    {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"Caf\xC3\xA9", "Caf\xE9"},         // é
        {"\xE2\x82\xAC 5", "\x80 5"},       // €
        {"\xE2\x80\x94", "\x97"},           // em dash
        {"\xC5\xB8", "\x9F"},               // Ÿ
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"}, // two CJK characters: not in the page
        {"\xF0\x9F\x94\x94!", "?!"},        // one emoji, one character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
        if (std::string(c.ansi).find('?') == std::string::npos) {
            EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
        }
    }
    // The five bytes the page leaves undefined come back as the C1 controls.
    EXPECT_EQ(AnsiToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(Utf8ToAnsi("\xC2\x81"), "\x81");
    // Broken UTF-8 becomes the default character rather than vanishing.
    EXPECT_EQ(Utf8ToAnsi("a\xFF"
                         "b"),
              "a?b");
}

TEST(AnsiCodePage, LimitCountsCharactersNotBytes)
{
    EXPECT_EQ(Utf8ToAnsi("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xE9\xE9");
    EXPECT_EQ(Utf8ToAnsi("abc", 0), "");
}
