#pragma once
// Talking to a running program of the same user: it listens on a local socket
// (its single-instance channel) and takes one request per line.

namespace tindra {

// Asks the running program, if there is one, to read the alarm file again so
// that alarms added here ring without waiting for its next scan. Best effort:
// returns whether the request was handed over.
bool AskRunningProgramToRescan();

} // namespace tindra
