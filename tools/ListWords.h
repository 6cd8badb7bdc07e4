// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the plain `list` in the user's language, under its translated
// heading: the record's kind, its weekdays and its status. `--json` and
// `--days` keep the English keys, which scripts and the manual use.

#include "AlarmRecord.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tindra {

// "one-time" or "recurring", translated.
std::string KindWord(bool recurring);
// The weekdays set, as a list of the language's short names ("mon,tue"), "-" for none.
std::string DaysWords(const DayMask& days);
// A status key ("pending", "past", "never", "damaged", "off"), translated.
std::string StatusWord(std::string_view status);

// The three columns of words, each padded to its width, looked up once for
// the language set: a list of a million records asks for them a million times.
class ListColumns
{
public:
    // The table for the language set now; made at the first call.
    static const ListColumns& Get();
    const std::string& Kind(bool recurring) const { return kinds_[recurring ? 1 : 0]; }
    const std::string& Days(const DayMask& days) const { return days_[DayBits(days)]; }
    const std::string& Status(std::string_view status) const;

private:
    ListColumns();
    std::array<std::string, 2> kinds_;
    std::array<std::string, 128> days_;
    std::array<std::pair<std::string, std::string>, 5> statuses_; // key, padded word
};

// text followed by blanks up to width characters (not bytes: a translation's
// letters may take two), so that the columns stay under the heading.
std::string PadColumn(std::string_view text, std::size_t width);

} // namespace tindra
