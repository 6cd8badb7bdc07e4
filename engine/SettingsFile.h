// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's bytes: the encoding its byte-order mark names, the text
// decoded for IniText's rules, and the bytes written back. The program (through
// TMemIniFile) and the command-line companion both read the file here, so
// that any file, well-formed or not, gives both the same value.
//
// The file is read and written back byte-faithfully: a byte its encoding does
// not allow is kept as the lone low surrogate U+DC80..U+DCFF, which no
// well-formed text holds, and written back as that byte; a lone surrogate of a
// UTF-16 file is kept as the unit it is. Only the file's first bytes can be a
// byte-order mark; further inside, EF BB BF is the character U+FEFF.

#include "IniText.h"

#include <optional>
#include <string>
#include <string_view>

namespace tindra {

enum class SettingsEncoding
{
    Ansi,    // no byte-order mark: the ANSI code page
    Utf8,    // EF BB BF
    Utf16LE, // FF FE
    Utf16BE, // FE FF
};

class SettingsFile
{
public:
    // No file yet: empty, in the ANSI code page.
    SettingsFile() = default;
    explicit SettingsFile(std::string_view bytes);

    SettingsEncoding Encoding() const { return encoding_; }
    const IniText16& Ini() const { return ini_; }
    IniText16& Ini() { return ini_; }

    // A value as the engine's UTF-8 text (names given in UTF-8); none when the
    // section or key is missing.
    std::optional<std::string> ReadUtf8(std::string_view section, std::string_view ident) const;

    // The bytes to write, in the encoding read, lines ended by lineBreak. Text
    // the ANSI code page cannot hold would come back as "?" and name no file;
    // such a file is written in UTF-8 with its mark instead, which every reader
    // of these files understands.
    std::string Bytes(std::u16string_view lineBreak) const;

private:
    SettingsEncoding encoding_ = SettingsEncoding::Ansi;
    IniText16 ini_;
};

// UTF-16 text as UTF-8. A unit that is no character (a kept byte, a lone
// surrogate) becomes "?", as Qt converts the program's texts.
std::string Utf16ToUtf8(std::u16string_view text);
// Well-formed UTF-8 as UTF-16; a byte of broken UTF-8 becomes "?".
std::u16string Utf8ToUtf16(std::string_view text);

} // namespace tindra
