// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running program's one-per-user lock and the local socket it listens on:
// the program makes them, a second start and the command-line companion find
// them. They live in the user's private runtime folder, so that no other account
// can take or block them.

#include <string>
#include <string_view>

namespace tindra {

// XDG_RUNTIME_DIR, without a trailing separator; /tmp where it is not set.
std::string UserRuntimeFolder();
// The local socket, named after the user, in that folder; the lock that makes
// the program one per user lies beside it.
std::string UserChannelPath();

// The requests the socket takes, one per line.
inline constexpr std::string_view OpenRequest = "open\n";
inline constexpr std::string_view RescanRequest = "rescan\n";

} // namespace tindra
