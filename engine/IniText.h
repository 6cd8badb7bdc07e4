// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's text and its classic rules, those of the Windows desktop
// this program came from, kept exactly so that files travel both ways: a line
// ends at CR LF, LF or a lone CR; lines are trimmed of blanks and every control
// character; blank lines and ";" comments are skipped; lines before the first
// section are dropped; section and key names match without regard to the case
// of their letters; the first section and the first key of a name count.
// Every other section and key is written back in its order; comments are not.
//
// The text is already decoded (SettingsFile does that), as UTF-16 units: the
// rules look only at ASCII, so any unit they do not know passes through
// untouched.

#include <string>
#include <string_view>
#include <vector>

namespace tindra {

template <class Char> class BasicIniText
{
public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    BasicIniText() = default;
    explicit BasicIniText(View text);

    // The value of the first key of that name in the first section of that
    // name; nullptr when either is missing. A key with an empty value gives "".
    const String* Find(View section, View ident) const;
    // Replaces the first such key's value, or appends the key (and the section) at the end.
    void Write(View section, View ident, View value);
    bool HasSection(View section) const;

    // Every section, each followed by a blank line, lines ended by lineBreak.
    String Text(View lineBreak) const;

private:
    struct Line
    {
        String key; // the whole line when it holds no "="
        String value;
        bool hasSeparator = true;
    };
    struct Section
    {
        String name;
        std::vector<Line> lines;
    };

    Section* FindSection(View name);
    const Section* FindSection(View name) const;

    std::vector<Section> sections_;
};

using IniText16 = BasicIniText<char16_t>;

// Whether two names are the same to the rules above.
template <class Char>
bool SameIniName(std::basic_string_view<Char> a, std::basic_string_view<Char> b);

extern template class BasicIniText<char16_t>;
extern template bool SameIniName(std::u16string_view, std::u16string_view);

} // namespace tindra
