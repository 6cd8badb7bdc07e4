// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running program's one-per-user lock and the local socket it listens on:
// the program makes them, a second start and the command-line companion find
// them. They live in the user's private runtime folder, so that no other account
// can take or block them.

#include <optional>
#include <string>
#include <string_view>

namespace tindra {

// XDG_RUNTIME_DIR, without a trailing separator; /tmp where it is not set.
std::string UserRuntimeFolder();
// The local socket, named after the user, in that folder; the lock that makes
// the program one per user lies beside it.
std::string UserChannelPath();

// Requests and replies on the socket are lines, each ended by ChannelLineEnd
// and kept with it: "open\n" and "rescan\n" below, "snooze\n" and its replies
// in Snooze.h.
inline constexpr char ChannelLineEnd = '\n';
inline constexpr std::string_view OpenRequest = "open\n";
inline constexpr std::string_view RescanRequest = "rescan\n";

// Asks the running program to sync the calendars of servers now: all of them,
// or the one named. It answers at once, before any server does: the sync goes
// on after the reply, and its outcome is in each calendar's state.
inline constexpr std::string_view SyncRequestWord = "sync";
std::string SyncRequest(const std::string& calendar = {});
// The calendar named, empty for all; none when the line is no sync request.
std::optional<std::string> ParseSyncRequest(std::string_view line);
// The replies: how many syncs run now (begun or already running), or that no
// calendar of a server is (so) named.
inline constexpr std::string_view SyncingReply = "syncing ";
inline constexpr std::string_view NoServerCalendarReply = "no-server-calendar\n";
std::string SyncingReplyOf(int running);

// Takes the first whole line, with its end, out of what has arrived; none
// while no whole line has.
std::optional<std::string> TakeChannelLine(std::string& pending);

} // namespace tindra
