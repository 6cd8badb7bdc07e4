// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsiCodePage.h"

#include <array>
#include <cstdint>

namespace tindra {

namespace {

// Windows-1252's 0x80..0x9F; 0 marks the five bytes the page leaves undefined,
// which Windows maps to the C1 control of the same number.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ByteToCode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t c = High[b - 0x80];
        return c ? c : b;
    }
    return b;
}

int CodeToByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < High.size(); ++i) {
        const char32_t mapped = High[i] ? High[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Decodes one UTF-8 sequence; returns U+FFFD for malformed input and advances
// past at least one byte.
char32_t NextCode(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // A longer form than the character needs ("\xC0\xAF" for '/') is malformed
    // too: read leniently, it would slip past checks made on the shortest form.
    constexpr char32_t Shortest[] = {0, 0x80, 0x800, 0x10000};
    if (c < Shortest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8ToAnsi(std::string_view utf8, std::size_t maxUnits)
{
    std::string out;
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = NextCode(utf8, i);
        // Characters beyond the basic plane take two UTF-16 units, and the
        // converter turns each unpaired half into the default character.
        const std::size_t width = c >= 0x10000 ? 2 : 1;
        if (units + width > maxUnits) {
            if (units < maxUnits)
                out += AnsiDefaultChar; // half a pair still becomes one character
            break;
        }
        units += width;
        const int b = CodeToByte(c);
        if (b < 0) {
            out += AnsiDefaultChar;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

bool FitsAnsi(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        if (CodeToByte(NextCode(utf8, i)) < 0)
            return false;
    }
    return true;
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (const char ch : ansi)
        AppendUtf8(out, ByteToCode(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<Utf8Sequence> Utf8SequenceAt(std::string_view utf8, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return Utf8Sequence{lead, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // shorter forms
        high = lead == 0xED ? 0x9F : 0xBF; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;  // shorter forms
        high = lead == 0xF4 ? 0x8F : 0xBF; // beyond U+10FFFF
    } else {
        return std::nullopt;
    }
    if (i + length > utf8.size() || at(i + 1) < low || at(i + 1) > high)
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (at(i + k) & 0x3F);
    }
    return Utf8Sequence{code, length};
}

} // namespace tindra
