// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the plain `list` in the user's language, under its translated
// heading: the record's kind, its weekdays and its status. `--json` and
// `--days` keep the English keys, which scripts and the manual use.

#include "AlarmRecord.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tindra {

// "one-time" or "recurring", translated.
std::string KindWord(bool recurring);
// The weekdays set, as a list of the language's short names ("mon,tue"), "-" for none.
std::string DaysWords(const DayMask& days);
// A status key ("pending", "past", "never", "damaged"), translated.
std::string StatusWord(std::string_view status);

// text followed by blanks up to width characters (not bytes: a translation's
// letters may take two), so that the columns stay under the heading.
std::string PadColumn(std::string_view text, std::size_t width);

} // namespace tindra
