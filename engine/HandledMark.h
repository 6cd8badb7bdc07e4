// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Up to which moment the program has dealt with alarms: written when it scans
// the alarm file, when an alarm rings and when it exits (never on a timer), and
// read at the next start to find the alarms that fell due while it was not
// running. Kept in a small file beside the alarm file, so that the settings
// file keeps its own rules.

#include "TDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace tindra {

inline constexpr const char* HandledMarkFileName = "Alarms.handled";

// None when there is no mark yet or it cannot be read as one.
std::optional<TDateTime> ReadHandledMark(const std::string& path);

// Replaces the mark whole (a new file renamed over the old one). The mark only
// makes a list of missed alarms: a failure to keep it must never cost an alarm,
// so it is reported by the result, not thrown.
bool WriteHandledMark(const std::string& path, TDateTime moment);

// The moments of rings that ran out unanswered, beside the mark: the mark
// passes them, since they rang, yet the next start lists them as missed.
inline constexpr const char* UnansweredFileName = "Alarms.unanswered";
bool NoteUnanswered(const std::string& path, TDateTime moment);
// The moments noted, earliest first; the note is gone afterwards.
std::vector<TDateTime> TakeUnanswered(const std::string& path);

} // namespace tindra
