// SPDX-License-Identifier: GPL-3.0-or-later
#include "Countdown.h"

namespace tindra {

// Splits the whole seconds between now and the next alarm into days, hours, minutes and seconds,
// and joins the parts above zero into one line that ends in the alarm's message or a fixed word.
std::string CountdownText(bool armed, TDateTime nextDue, TDateTime now,
                          std::string_view messageUtf8)
{
    // The limit is strict: an alarm exactly seven days ahead gets the fallback text.
    if (!armed || !(ToMs(nextDue) < ToMs(IncHour(now, 7 * 24))))
        return Translate("Countdown", NoCountdownText);

    // The division drops a part second; 93784 s then splits into 1, 2, 3 and 4.
    std::int64_t s = MilliSecondsBetween(nextDue, now) / 1000;
    const std::int64_t days = s / 86400;
    s -= days * 86400;
    const std::int64_t hours = s / 3600;
    s -= hours * 3600;
    const std::int64_t minutes = s / 60;
    s -= minutes * 60;

    std::string text;
    const auto piece = [&text](std::int64_t n, const char* unit) {
        if (n > 0)
            text += std::to_string(n) + unit;
    };
    piece(days, TINDRA_TRANSLATE("Countdown", " Days "));
    piece(hours, TINDRA_TRANSLATE("Countdown", " Hours "));
    piece(minutes, TINDRA_TRANSLATE("Countdown", " Minutes "));
    piece(s, TINDRA_TRANSLATE("Countdown", " Seconds "));
    if (!messageUtf8.empty()) {
        text += TINDRA_TRANSLATE("Countdown", "until ");
        text += messageUtf8;
    } else {
        text += TINDRA_TRANSLATE("Countdown", "Remaining");
    }
    return text;
}

} // namespace tindra
