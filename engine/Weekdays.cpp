// SPDX-License-Identifier: GPL-3.0-or-later
#include "Weekdays.h"

#include "Language.h"

#include <array>

namespace tindra {

// Takes DayMaskIndex's numbering, not DayOfTheWeek's: the latter's 7 for Sunday lies past the
// table, and at() throws std::out_of_range for it.
const char* ShortDayName(std::size_t day)
{
    static constexpr std::array<const char*, 7> names = {
        TINDRA_TEXT("Weekdays", "Sun"), TINDRA_TEXT("Weekdays", "Mon"),
        TINDRA_TEXT("Weekdays", "Tue"), TINDRA_TEXT("Weekdays", "Wed"),
        TINDRA_TEXT("Weekdays", "Thu"), TINDRA_TEXT("Weekdays", "Fri"),
        TINDRA_TEXT("Weekdays", "Sat")};
    return Translate("Weekdays", names.at(day));
}

} // namespace tindra
