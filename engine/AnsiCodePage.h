// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8-bit code page of the alarm file's texts. Files written on Windows hold
// bytes in that machine's ANSI page; Windows-1252 is what Western machines use,
// and we read and write it on every platform so files travel both ways.
// Texts inside the engine are UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tindra {

inline constexpr char AnsiDefaultChar = '?';

// Converts at most maxUnits UTF-16 code units' worth of UTF-8 text to
// Windows-1252; characters it cannot represent (and broken UTF-8) become '?'.
std::string Utf8ToAnsi(std::string_view utf8, std::size_t maxUnits = std::string::npos);
std::string AnsiToUtf8(std::string_view ansi);
// Whether every character of the UTF-8 text has a byte in the code page (and
// the text is well-formed), so that converting it loses nothing.
bool FitsAnsi(std::string_view utf8);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// The well-formed UTF-8 sequence that starts at byte i: shortest form, no
// surrogate, at most U+10FFFF. None when the bytes there are no such sequence.
struct Utf8Sequence
{
    char32_t Code = 0;
    std::size_t Length = 0;
};
std::optional<Utf8Sequence> Utf8SequenceAt(std::string_view utf8, std::size_t i);

} // namespace tindra
