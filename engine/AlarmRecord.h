// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One alarm as the alarm file stores it: a fixed 392-byte record, little-endian.

#include "TDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
RecordBytes EncodeRecord(const TAlarms& r);
TAlarms DecodeRecord(const std::uint8_t* bytes);
AlarmKey DecodeKey(const std::uint8_t* bytes);

// Fills a record the way the window does: the message and path are cut to their
// fields after conversion to the ANSI code page.
TAlarms MakeRecord(bool recurring, TDateTime time, const DayMask& days,
                   std::string_view messageUtf8, std::string_view soundUtf8);

} // namespace tindra
