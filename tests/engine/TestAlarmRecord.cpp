// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"
#include "AlarmRecord.h"
#include "AnsiCodePage.h"
#include "TempDir.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace tindra;

namespace {

TAlarms Sample()
{
    TAlarms r;
    r.Recurring = true;
    r.Time = 46371.3125; // 2026-12-15 07:30
    r.Message = "Caf\xE9";
    r.Sound = "/s.wav";
    r.Days = {false, true, false, false, false, true, false};
    return r;
}

} // namespace

TEST(AlarmRecord, EncodesByteForByteAsTheLayoutTable)
{
    // Expected bytes written out by hand from the layout: offset, then bytes.
    RecordBytes expected{};
    expected[0] = 1;                                                                // Recurring
    const unsigned char time[8] = {0x00, 0x00, 0x00, 0x00, 0x6A, 0xA4, 0xE6, 0x40}; // 46371.3125 LE
    std::memcpy(&expected[8], time, 8);
    expected[16] = 4; // message length
    std::memcpy(&expected[17], "Caf\xE9", 4);
    expected[122] = 6; // sound length
    std::memcpy(&expected[123], "/s.wav", 6);
    expected[379] = 1; // Mon
    expected[383] = 1; // Fri

    const RecordBytes got = EncodeRecord(Sample());
    ASSERT_EQ(got.size(), 392u);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "byte " << i;
    EXPECT_EQ(DecodeRecord(got.data()), Sample());
}

TEST(AlarmRecord, DecodesAFileWrittenElsewhere)
{
    // Made by hand from the layout, with junk in the padding and past the strings.
    std::vector<TAlarms> records;
    const FileScan scan =
        ScanRecords(std::string(ENGINE_FIXTURES) + "/two_records_and_piece.alm", ScanOpen::ReadOnly,
                    [&](const TAlarms& r, std::size_t) { records.push_back(r); });
    EXPECT_EQ(scan.Records, 2u);
    EXPECT_EQ(scan.TrailingBytes, 100u);
    ASSERT_EQ(records.size(), 2u);

    EXPECT_TRUE(records[0].Recurring);
    EXPECT_EQ(records[0].Time, EncodeDateTime(2026, 12, 15, 7, 30));
    EXPECT_EQ(records[0].MessageText(), "Caf\xC3\xA9 \xE2\x82\xAC 5");
    EXPECT_EQ(records[0].SoundText(), "C:\\Sounds\\Bell.wav");
    EXPECT_EQ(records[0].Days, (DayMask{false, true, false, false, false, true, false}));

    EXPECT_TRUE(records[1].Recurring) << "any non-zero byte is true";
    EXPECT_EQ(records[1].Time, EncodeDateTime(2026, 12, 16, 18, 0));
    EXPECT_EQ(records[1].Message, "");
    EXPECT_EQ(records[1].Sound, "");
    EXPECT_FALSE(records[1].AnyDay());
}

TEST(AlarmRecord, TextIsCutToItsFieldNeverRefused)
{
    struct Case
    {
        std::string message, sound;
        std::size_t messageBytes, soundBytes;
    } cases[] = {
        {std::string(150, 'm'), std::string(300, 's'), 105, 255},
        {"", "", 0, 0},
        {std::string(105, 'm'), std::string(255, 's'), 105, 255},
        {"\xE6\x97\xA5", "", 1, 0}, // unrepresentable: one default character
    };
    for (const auto& c : cases) {
        const TAlarms r = MakeRecord(false, 1.0, {}, c.message, c.sound);
        EXPECT_EQ(r.Message.size(), c.messageBytes);
        EXPECT_EQ(r.Sound.size(), c.soundBytes);
        const RecordBytes b = EncodeRecord(r);
        EXPECT_EQ(b[16], c.messageBytes);
        EXPECT_EQ(b[122], c.soundBytes);
    }
}

// Every kind of malformed UTF-8 is refused alike; the longer forms of a
// character most of all, since a lenient reader turns "\xC0\xAF" into '/'.
TEST(AnsiCodePage, OnlyWellFormedShortestUtf8Fits)
{
    struct Case
    {
        std::string text;
        bool fits;
    } cases[] = {
        {"a/b", true},
        {"caf\xC3\xA9 \xE2\x82\xAC", true}, // é and the euro sign
        {"a\xC0\xAF"
         "b",
         false},                          // '/' in two bytes
        {"a\xC1\xBF", false},             // DEL in two bytes
        {"a\xE0\x80\xAF", false},         // '/' in three bytes
        {"a\xE0\x83\xA9", false},         // é in three bytes
        {"a\xF0\x80\x80\xAF", false},     // '/' in four bytes
        {"a\xED\xA0\x80", false},         // a UTF-16 surrogate
        {"a\xF4\x90\x80\x80", false},     // past U+10FFFF
        {"a\xF8\x88\x80\x80\x80", false}, // five bytes
        {"a\x80", false},                 // a continuation alone
        {"a\xC3", false},                 // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsAnsi(c.text), c.fits) << c.text;
        if (!c.fits) {
            EXPECT_NE(Utf8ToAnsi(c.text).find('?'), std::string::npos) << c.text;
        }
    }
    EXPECT_EQ(Utf8ToAnsi("a\xC0\xAF"
                         "b"),
              "a?b");
}

TEST(AlarmRecord, DamagedLengthByteStaysInsideItsField)
{
    RecordBytes b = EncodeRecord(Sample());
    b[16] = 200; // longer than the message field
    const TAlarms r = DecodeRecord(b.data());
    EXPECT_EQ(r.Message.size(), 105u);
    EXPECT_EQ(r.SoundText(), "/s.wav");
}

// What the window and the companion refuse rather than store changed.
TEST(AlarmRecord, FitInFieldSaysWhatTheFieldWouldChange)
{
    using V = FieldFit::Verdict;
    const std::string fill(MessageCapacity, 'a');
    const std::string accents = [] {
        std::string s;
        for (std::size_t i = 0; i < MessageCapacity; ++i)
            s += "\xC3\xA9"; // é: two bytes here, one in the file
        return s;
    }();
    const struct Case
    {
        std::string text;
        std::size_t capacity;
        FieldFit fit;
    } cases[] = {
        {"", MessageCapacity, {}},
        {fill, MessageCapacity, {}},
        {accents, MessageCapacity, {}},
        {"\xE2\x82\xAC 5", 3, {}}, // € is one of the page's upper bytes
        {fill + "b", MessageCapacity, {V::TooLong, {}, MessageCapacity + 1}},
        {accents + "\xE2\x82\xAC", MessageCapacity, {V::TooLong, {}, MessageCapacity + 1}},
        {std::string(300, 'x'), std::string::npos, {}},
        // Each lacking character once, in the order the text first holds it.
        {"\xE6\x9D\xB1 \xE4\xBA\xAC \xE6\x9D\xB1 \xE2\x86\x92",
         MessageCapacity,
         {V::OutsideCodePage, {"\xE6\x9D\xB1", "\xE4\xBA\xAC", "\xE2\x86\x92"}, 0}},
        {"wake \xF0\x9F\x98\x80", MessageCapacity, {V::OutsideCodePage, {"\xF0\x9F\x98\x80"}, 0}},
        // A lacking character is named even where the text is too long as well.
        {fill + "\xE2\x86\x92", MessageCapacity, {V::OutsideCodePage, {"\xE2\x86\x92"}, 0}},
        // Broken UTF-8 is no character: named as the replacement character, once.
        {"a\xC3 b\x80", MessageCapacity, {V::OutsideCodePage, {"\xEF\xBF\xBD"}, 0}},
        {"\xC0\xAF", SoundCapacity, {V::OutsideCodePage, {"\xEF\xBF\xBD"}, 0}},
    };
    for (const Case& c : cases) {
        const FieldFit fit = FitInField(c.text, c.capacity);
        EXPECT_EQ(fit.Result, c.fit.Result) << c.text;
        EXPECT_EQ(fit.Lacking, c.fit.Lacking) << c.text;
        EXPECT_EQ(fit.Length, c.fit.Length) << c.text;
        // Fitting is exactly what a record gives back unchanged.
        if (c.capacity == MessageCapacity) {
            const TAlarms record = MakeRecord(false, 0, {}, c.text, "");
            EXPECT_EQ(fit.Result == V::Fits, record.MessageText() == c.text) << c.text;
        }
    }
}
