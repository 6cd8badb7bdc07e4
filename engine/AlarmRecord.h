// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One alarm as the alarm file stores it: a fixed 392-byte record, little-endian.

#include "TDateTime.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tindra {

// Seven weekday flags, index 0 Sunday to 6 Saturday.
using DayMask = std::array<bool, 7>;

inline constexpr std::size_t RecordSize = 392;
inline constexpr std::size_t MessageCapacity = 105;
inline constexpr std::size_t SoundCapacity = 255;

using RecordBytes = std::array<std::uint8_t, RecordSize>;

struct TAlarms
{
    bool Recurring = false;
    TDateTime Time = 0.0;
    std::string Message; // bytes in the ANSI code page, at most 105
    std::string Sound;   // bytes in the ANSI code page, at most 255
    DayMask Days{};

    bool AnyDay() const;
    std::string MessageText() const; // UTF-8
    std::string SoundText() const;   // UTF-8

    friend bool operator==(const TAlarms&, const TAlarms&) = default;
};

// What choosing the next alarm reads of a record: no strings.
struct AlarmKey
{
    bool Recurring = false;
    TDateTime Time = 0.0;
    DayMask Days{};
};

// Byte layout: 0 Recurring, 8 Time (IEEE double), 16 Message (length byte + 105),
// 122 Sound (length byte + 255), 378..384 Sun..Sat. Padding and the bytes past a
// string's length are written as zero; readers ignore them.
namespace layout {
inline constexpr std::size_t OffRecurring = 0;
inline constexpr std::size_t OffTime = 8;
inline constexpr std::size_t OffMessage = 16;
inline constexpr std::size_t OffSound = 122;
inline constexpr std::size_t OffDays = 378;
} // namespace layout

// A record's key fields read straight from its bytes, inline for the scan's
// inner loop, which weighs every record of the file and decodes almost none.
inline bool RecordRecurring(const std::uint8_t* bytes)
{
    return bytes[layout::OffRecurring] != 0;
}
inline TDateTime RecordTime(const std::uint8_t* bytes)
{
    TDateTime t;
    std::memcpy(&t, bytes + layout::OffTime, sizeof t);
    return t;
}
// Seven weekday flag bytes, Sunday's the lowest, as bits, Sunday the lowest; a
// flag is set when its byte is not zero. The eighth byte is not looked at.
inline unsigned DayBitsOfFlagBytes(std::uint64_t x)
{
    static_assert(std::endian::native == std::endian::little, "Sunday's byte is the lowest");
    x &= 0x00FF'FFFF'FFFF'FFFFu;
    // Each byte's bits folded into its lowest one; the bits a shift carries in
    // from the byte above never reach that lowest bit.
    x |= x >> 4;
    x |= x >> 2;
    x |= x >> 1;
    x &= 0x0101'0101'0101'0101u;
    // Byte i's bit moves to bit 56 + i; no two products meet or carry.
    return static_cast<unsigned>((x * 0x0102'0408'1020'4000u) >> 56);
}
// A record's weekday flags as bits, as DecodeKey reads them.
inline unsigned RecordDayBits(const std::uint8_t* bytes)
{
    static_assert(layout::OffDays + 8 <= RecordSize, "the padding after Saturday is read too");
    std::uint64_t x = 0;
    std::memcpy(&x, bytes + layout::OffDays, sizeof x);
    return DayBitsOfFlagBytes(x);
}
inline unsigned DayBits(const DayMask& days)
{
    static_assert(sizeof(DayMask) == 7);
    std::uint64_t x = 0;
    std::memcpy(&x, days.data(), sizeof(DayMask));
    return DayBitsOfFlagBytes(x);
}

RecordBytes EncodeRecord(const TAlarms& r);
TAlarms DecodeRecord(const std::uint8_t* bytes);
AlarmKey DecodeKey(const std::uint8_t* bytes);

// Fills a record the way the window does: the message and path are cut to their
// fields after conversion to the ANSI code page.
TAlarms MakeRecord(bool recurring, TDateTime time, const DayMask& days,
                   std::string_view messageUtf8, std::string_view soundUtf8);

// Whether a field would give a text back as it was given: the file keeps its
// code page's characters only (the others come back as "?"), and no more of
// them than the field's capacity. The window and the companion refuse such a
// text, each in its own words.
struct FieldFit
{
    enum class Verdict
    {
        Fits,
        OutsideCodePage,
        TooLong,
    };
    Verdict Result = Verdict::Fits;
    // OutsideCodePage: each character the code page lacks, as UTF-8, once, in
    // the order of first appearance; broken UTF-8 is U+FFFD, as Qt reads it.
    std::vector<std::string> Lacking;
    // TooLong: the text's length in the code page.
    std::size_t Length = 0;
};
FieldFit FitInField(std::string_view utf8, std::size_t capacity);

} // namespace tindra
