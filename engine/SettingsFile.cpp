// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include "AnsiCodePage.h"

namespace tindra {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEBom = "\xFF\xFE";
constexpr std::string_view Utf16BEBom = "\xFE\xFF";

constexpr char16_t ByteEscape = 0xDC00;

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Codes from 0x10000 up need a surrogate pair. For U+1F600 the remainder is 0xF600; its upper ten
// bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
void AppendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

// Each unit with what it stands for: a character (a pair counts once), or
// none for a unit that is no character.
template <class Visit> void ForEachCode(std::u16string_view text, Visit visit)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The bound is checked before looking ahead, so a high surrogate at the very end counts as
        // a lone one.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // The reverse of AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // index passed is that of the pair's first unit, and the extra step skips its second.
            visit(i, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            visit(i, std::nullopt);
        } else {
            visit(i, char32_t{c});
        }
    }
}

std::u16string DecodeUtf8(std::string_view bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        if (const auto sequence = Utf8SequenceAt(bytes, i)) {
            AppendUtf16(text, sequence->Code);
            i += sequence->Length;
        } else {
            // Moves on by a single byte, so decoding picks up again at the next byte and a
            // sequence cut short loses nothing that follows it.
            text += static_cast<char16_t>(ByteEscape | static_cast<unsigned char>(bytes[i++]));
        }
    }
    return text;
}

std::string EncodeUtf8(std::u16string_view text)
{
    std::string bytes;
    ForEachCode(text, [&](std::size_t i, std::optional<char32_t> code) {
        // The order matters: a low surrogate that belongs to a pair arrives as a character, so
        // only a lone one can be taken for a kept byte. Any other lone surrogate has no UTF-8 form
        // and becomes the default character.
        if (code)
            AppendUtf8(bytes, *code);
        else if (text[i] >= 0xDC80 && text[i] <= 0xDCFF)
            bytes += static_cast<char>(text[i] & 0xFF); // a kept byte
        else
            bytes += AnsiDefaultChar;
    });
    return bytes;
}

// Unit for unit, so that a lone surrogate, which a decoder would replace, is
// kept as it was. An odd last byte is no unit.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The bytes 41 00 give U+0041 in little-endian order and U+4100 in big-endian.
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

// Writes lone surrogates like any other unit, which together with DecodeUtf16 brings them back
// unchanged.
std::string EncodeUtf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t c : text) {
        const auto high = static_cast<char>(c >> 8);
        const auto low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Every byte of the code page stands for a character of the basic plane.
std::u16string DecodeAnsi(std::string_view bytes)
{
    return Utf8ToUtf16(AnsiToUtf8(bytes));
}

// Whether every unit stands for a character: a kept byte or a lone surrogate
// has none to write in the code page.
bool AllCharacters(std::u16string_view text)
{
    bool all = true;
    // An empty optional counts as false, so a single unit without a character settles the result.
    ForEachCode(text, [&](std::size_t, std::optional<char32_t> code) { all = all && code; });
    return all;
}

} // namespace

// The mark is cut off before decoding and remembered only as encoding_, from which Bytes puts it
// back. Without a mark the bytes are taken as ANSI, even if they would also be valid UTF-8.
SettingsFile::SettingsFile(std::string_view bytes)
{
    std::u16string text;
    if (bytes.starts_with(Utf8Bom)) {
        encoding_ = SettingsEncoding::Utf8;
        text = DecodeUtf8(bytes.substr(Utf8Bom.size()));
    } else if (bytes.starts_with(Utf16LEBom)) {
        encoding_ = SettingsEncoding::Utf16LE;
        text = DecodeUtf16(bytes.substr(Utf16LEBom.size()), false);
    } else if (bytes.starts_with(Utf16BEBom)) {
        encoding_ = SettingsEncoding::Utf16BE;
        text = DecodeUtf16(bytes.substr(Utf16BEBom.size()), true);
    } else {
        encoding_ = SettingsEncoding::Ansi;
        text = DecodeAnsi(bytes);
    }
    ini_ = IniText16(text);
}

std::optional<std::string> SettingsFile::ReadUtf8(std::string_view section,
                                                  std::string_view ident) const
{
    const std::u16string* value = ini_.Find(Utf8ToUtf16(section), Utf8ToUtf16(ident));
    // The null test keeps a missing key apart from one whose value is empty: the first gives none,
    // the second an empty string.
    return value != nullptr ? std::optional(Utf16ToUtf8(*value)) : std::nullopt;
}

std::string SettingsFile::Bytes(std::u16string_view lineBreak) const
{
    const std::u16string text = ini_.Text(lineBreak);
    switch (encoding_) {
    case SettingsEncoding::Utf8:
        return std::string(Utf8Bom) + EncodeUtf8(text);
    case SettingsEncoding::Utf16LE:
        return std::string(Utf16LEBom) + EncodeUtf16(text, false);
    case SettingsEncoding::Utf16BE:
        return std::string(Utf16BEBom) + EncodeUtf16(text, true);
    case SettingsEncoding::Ansi:
        break;
    }
    // AllCharacters has to look at the UTF-16 text itself: Utf16ToUtf8 turns a lone surrogate into
    // "?", which would then pass FitsAnsi and be lost without notice. encoding_ keeps its value
    // when UTF-8 is written here, so each call decides afresh from the current text.
    if (!AllCharacters(text) || !FitsAnsi(Utf16ToUtf8(text)))
        return std::string(Utf8Bom) + EncodeUtf8(text);
    return Utf8ToAnsi(Utf16ToUtf8(text));
}

// Meant for values handed to the engine, not for writing the file: unlike EncodeUtf8, it does not
// restore kept bytes.
std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string utf8;
    ForEachCode(text, [&](std::size_t, std::optional<char32_t> code) {
        if (code)
            AppendUtf8(utf8, *code);
        else
            utf8 += AnsiDefaultChar;
    });
    return utf8;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string utf16;
    for (std::size_t i = 0; i < text.size();) {
        const auto sequence = Utf8SequenceAt(text, i);
        // A broken byte is replaced here, not escaped as in DecodeUtf8, so it cannot be recovered
        // from the result.
        AppendUtf16(utf16, sequence ? sequence->Code : AnsiDefaultChar);
        i += sequence ? sequence->Length : 1;
    }
    return utf16;
}

} // namespace tindra
