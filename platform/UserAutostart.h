// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting with the session, per user and opt-out: a system-wide install ships the
// autostart entry beside the program, and the program puts it into the autostart
// folder of each user who starts it, once. A user who removes the entry, or marks it
// hidden as the desktop's settings do, is never asked again.

#include <QString>

namespace tindra {

// Where the per-user entry and the note that it was offered live, under the
// desktop's configuration folder (XDG_CONFIG_HOME).
QString UserAutostartEntryPath();
QString UserAutostartOfferedPath();

// Copies `shippedEntry` (absent: a per-user install, which placed the entry
// itself) into the user's autostart folder unless it was offered before or an
// entry of that name is already there. True when it wrote the entry.
bool OfferUserAutostart(const QString& shippedEntry);

} // namespace tindra
