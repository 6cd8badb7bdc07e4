// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include <gtest/gtest.h>

using namespace tindra;

namespace {

// A file read and written back: every byte it held comes back, whatever its
// encoding allows, and the value reads as the program and the companion take it.
struct FileCase
{
    const char* name;
    std::string bytes;
    SettingsEncoding encoding;
    std::u16string units; // [A] k as read
    const char* utf8;     // the same as the engine's UTF-8 text
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsBytes : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(SettingsBytes, ReadAndWrittenBackAsTheyWere)
{
    const FileCase& c = GetParam();
    const SettingsFile file(c.bytes);
    EXPECT_EQ(file.Encoding(), c.encoding);
    const std::u16string* value = file.Ini().Find(u"A", u"k");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.units);
    EXPECT_EQ(file.ReadUtf8("a", "K"), c.utf8);
    EXPECT_EQ(file.Bytes(u"\n"), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBytes,
    ::testing::Values(
        FileCase{"Ansi", "[A]\nk=caf\xE9\x80\x81\n\n", SettingsEncoding::Ansi,
                 u"caf\u00e9\u20ac\u0081", "caf\xC3\xA9\xE2\x82\xAC\xC2\x81"},
        FileCase{"Utf8", "\xEF\xBB\xBF[A]\nk=\xD0\xB6\xF0\x9F\x8E\xB5\n\n", SettingsEncoding::Utf8,
                 u"\u0436\U0001F3B5", "\xD0\xB6\xF0\x9F\x8E\xB5"},
        // The byte-order mark between two stray bytes is a character of the
        // value, not a mark: dropping it made the two bytes "é" at the next save.
        FileCase{"Utf8MarkBetweenStrayBytes", "\xEF\xBB\xBF[A]\nk=/s\xC3\xEF\xBB\xBF\xA9\n\n",
                 SettingsEncoding::Utf8, u"/s\xDCC3\uFEFF\xDCA9", "/s?\xEF\xBB\xBF?"},
        FileCase{"Utf8Overlong",
                 "\xEF\xBB\xBF[A]\nk=a\xC0\xAF"
                 "b\n\n",
                 SettingsEncoding::Utf8,
                 u"a\xDCC0\xDCAF"
                 u"b",
                 "a??b"},
        FileCase{"Utf8EncodedSurrogate", "\xEF\xBB\xBF[A]\nk=\xED\xA0\x80\n\n",
                 SettingsEncoding::Utf8, u"\xDCED\xDCA0\xDC80", "???"},
        FileCase{"Utf16LE",
                 std::string("\xFF\xFE[\0A\0]\0\n\0k\0=\0\x3C\xD8\xB5\xDFx\0\n\0\n\0", 24),
                 SettingsEncoding::Utf16LE, u"\U0001F3B5x", "\xF0\x9F\x8E\xB5x"},
        FileCase{"Utf16BELoneSurrogate",
                 std::string("\xFE\xFF\0[\0A\0]\0\n\0k\0=\xD8\x00\0x\0\n\0\n", 22),
                 SettingsEncoding::Utf16BE, u"\xD800x", "?x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, OnlyTheFirstBytesAreAByteOrderMark)
{
    // A second mark starts the first line, which is then no section.
    const SettingsFile file("\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=v\n");
    EXPECT_EQ(file.Encoding(), SettingsEncoding::Utf8);
    EXPECT_FALSE(file.Ini().HasSection(u"A"));
    EXPECT_EQ(file.ReadUtf8("A", "k"), std::nullopt);
}

TEST(SettingsFile, WrittenInUtf8WhenTheCodePageCannotHoldATextOrAByte)
{
    SettingsFile plain;
    plain.Ini().Write(u"A", u"k", u"caf\u00e9");
    EXPECT_EQ(plain.Bytes(u"\r\n"), "[A]\r\nk=caf\xE9\r\n\r\n");

    SettingsFile path;
    path.Ini().Write(u"A", u"k", u"/\u0436.wav");
    EXPECT_EQ(path.Bytes(u"\n"), "\xEF\xBB\xBF[A]\nk=/\xD0\xB6.wav\n\n");

    // A kept byte stays that byte rather than becoming "?".
    SettingsFile kept;
    kept.Ini().Write(u"A", u"k", u"x\xDCE9");
    EXPECT_EQ(kept.Bytes(u"\n"), "\xEF\xBB\xBF[A]\nk=x\xE9\n\n");
}

} // namespace
