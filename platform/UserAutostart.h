// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting with the session, per user and asked: an install ships the autostart
// entry beside the program, and the program asks each user who starts it, once,
// whether to put it into their autostart folder. The answer is kept whatever it
// was, so a user who said no, removes the entry, or marks it hidden as the
// desktop's settings do, is never asked again; the switch in "Tindra Alarms"
// turns it on and off.
//
// The entry names the program in TryExec as well as Exec: once the program is
// removed, the session passes the entry over instead of failing to start it at
// every login.

#include <QString>
#include <functional>

namespace tindra {

// Where the per-user entry and the note that it was offered live, under the
// desktop's configuration folder (XDG_CONFIG_HOME).
QString UserAutostartEntryPath();
QString UserAutostartOfferedPath();

// The entry the install leaves beside the running program.
QString ShippedAutostartEntry();

// Asks `wanted` whether to copy `shippedEntry` (absent: a per-user install, which
// placed the entry itself) into the user's autostart folder, and copies it on a
// yes; asks nothing when it was offered before or an entry of that name is
// already there. True when it wrote the entry.
bool OfferUserAutostart(const QString& shippedEntry, const std::function<bool()>& wanted);

// Whether the session will start the program: the user's entry is there, is not
// hidden or switched off (Hidden, X-GNOME-Autostart-enabled), and its TryExec
// names a program that exists, as the session's autostart reads it.
bool UserAutostartOn();

// Turns starting with the session on (the shipped entry copied into the user's
// autostart folder, in place of one the desktop's settings switched off) or off
// (the user's entry removed). Either way the offer counts as made, so a later
// start does not undo the user's choice. True when the entry is now as asked.
bool SetUserAutostart(bool on, const QString& shippedEntry);

} // namespace tindra
