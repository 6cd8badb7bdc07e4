// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule for blanks at the ends of a text, as the classic Trim has it:
// the space and every control character count, so that a tab, a CR or a stray
// control code never becomes part of a name or a number.

#include <string_view>
#include <type_traits>

namespace tindra {

template <class Char> constexpr bool IsBlank(Char c)
{
    return static_cast<std::make_unsigned_t<Char>>(c) <= 0x20;
}

template <class Char>
constexpr std::basic_string_view<Char> TrimBlanks(std::basic_string_view<Char> s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace tindra
