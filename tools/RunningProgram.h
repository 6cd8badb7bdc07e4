// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Talking to a running program of the same user: it listens on a local socket
// (its single-instance channel) and takes one request per line.

#include <optional>
#include <string>

namespace tindra {

// Asks the running program, if there is one, to read the alarm file again so
// that alarms added here ring without waiting for its next scan. Best effort:
// returns whether the request was handed over.
bool AskRunningProgramToRescan();

// Sends one request line (without its newline) and reads one reply line
// (returned without its newline). None when no program listens, or when it
// closes or stays silent for replyTimeoutMs without a whole line.
std::optional<std::string> AskRunningProgram(const std::string& request, int replyTimeoutMs);

} // namespace tindra
