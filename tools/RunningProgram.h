// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Talking to a running program of the same user: it listens on a local socket
// (its single-instance channel) and takes one request per line.

#include <optional>
#include <string>
#include <string_view>

namespace tindra {

// Asks the running program, if there is one, to read the alarm file again so
// that alarms added here ring without waiting for its next scan. Best effort:
// returns whether the request was handed over.
bool AskRunningProgramToRescan();
// Whether a program of this user listens on its channel.
bool ProgramRuns();

// Sends one request line and reads one reply line, each with its end as
// UserChannel.h frames them. None when no program listens, or when it closes or
// stays silent for replyTimeoutMs without a whole line.
std::optional<std::string> AskRunningProgram(std::string_view requestLine, int replyTimeoutMs);

} // namespace tindra
