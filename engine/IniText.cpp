// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniText.h"

#include "Trim.h"

#include <algorithm>

namespace tindra {

namespace {

// Parses settings text into a list of sections with their lines, answers look-ups and changes on
// that list, and turns it back into text. Find, Write and HasSection share FindSection, which
// stops at the first match, so a repeated section stays in the list and is written out but is not
// consulted. Names are compared through this folding, which touches only A to Z.
template <class Char> Char FoldAscii(Char c)
{
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

} // namespace

template <class Char>
bool SameIniName(std::basic_string_view<Char> a, std::basic_string_view<Char> b)
{
    // With both ends given, names of different lengths compare unequal and neither view is read
    // past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Char x, Char y) { return FoldAscii(x) == FoldAscii(y); });
}

template <class Char> BasicIniText<Char>::BasicIniText(View text)
{
    static constexpr Char LineEnds[] = {Char('\r'), Char('\n')};
    Section* current = nullptr;
    // A last line without a line end sets start to size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        // CR LF, LF and a lone CR each end a line.
        std::size_t end = text.find_first_of(View(LineEnds, 2), start);
        if (end == View::npos)
            end = text.size();
        const View line = TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        // In "a=1\r\nb=2" the CR is at 3, so start goes to 4 and then, past the LF, to 5.
        if (end < text.size() && text[end] == Char('\r') && start < text.size() &&
            text[start] == Char('\n'))
            ++start;

        if (line.empty() || line.front() == Char(';'))
            continue;
        if (line.size() >= 2 && line.front() == Char('[') && line.back() == Char(']')) {
            sections_.push_back({String(TrimBlanks(line.substr(1, line.size() - 2))), {}});
            // Taken anew after each push_back, which may move the sections and leave an older
            // pointer dangling.
            current = &sections_.back();
            continue;
        }
        if (current == nullptr)
            continue;
        // The first "=" splits the line: "a = b=c" gives the key "a" and the value "b=c".
        const std::size_t eq = line.find(Char('='));
        if (eq == View::npos)
            current->lines.push_back({String(line), {}, false});
        else
            current->lines.push_back({String(TrimBlanks(line.substr(0, eq))),
                                      String(TrimBlanks(line.substr(eq + 1))), true});
    }
}

template <class Char> auto BasicIniText<Char>::FindSection(View name) -> Section*
{
    for (Section& s : sections_)
        if (SameIniName<Char>(s.name, name))
            return &s;
    return nullptr;
}

template <class Char> auto BasicIniText<Char>::FindSection(View name) const -> const Section*
{
    // The other overload only searches, so casting const away changes nothing, and the result is
    // const again.
    return const_cast<BasicIniText*>(this)->FindSection(name);
}

template <class Char> auto BasicIniText<Char>::Find(View section, View ident) const -> const String*
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return nullptr;
    // Lines without "=" have no name and never match.
    for (const Line& line : s->lines)
        if (line.hasSeparator && SameIniName<Char>(line.key, ident))
            return &line.value;
    return nullptr;
}

template <class Char> void BasicIniText<Char>::Write(View section, View ident, View value)
{
    Section* s = FindSection(section);
    if (s == nullptr) {
        sections_.push_back({String(section), {}});
        s = &sections_.back();
    }
    for (Line& line : s->lines) {
        if (line.hasSeparator && SameIniName<Char>(line.key, ident)) {
            // Later keys of the same name keep their old values; Find does not reach them.
            line.value = value;
            return;
        }
    }
    s->lines.push_back({String(ident), String(value), true});
}

template <class Char> bool BasicIniText<Char>::HasSection(View section) const
{
    return FindSection(section) != nullptr;
}

template <class Char> auto BasicIniText<Char>::Text(View lineBreak) const -> String
{
    String text;
    for (const Section& section : sections_) {
        text += Char('[');
        text += section.name;
        text += Char(']');
        text += lineBreak;
        for (const Line& line : section.lines) {
            text += line.key;
            // A line read without "=" goes out without one.
            if (line.hasSeparator) {
                text += Char('=');
                text += line.value;
            }
            text += lineBreak;
        }
        text += lineBreak;
    }
    return text;
}

// The template bodies are in this source file, so another character type needs its own
// instantiation here.
template class BasicIniText<char16_t>;
template bool SameIniName(std::u16string_view, std::u16string_view);

} // namespace tindra
