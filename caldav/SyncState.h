// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a server calendar's sync keeps beside its cache: the server's sync
// token, each item's ETag and UID by its href, and when the last sync ran and
// how it ended. The helper writes it; the companion and the program read it
// to tell the user. Without Qt, so that the companion reads it as it is.

#include <map>
#include <string>

namespace tindra::caldav {

struct SyncItem
{
    std::string Etag, Uid;
};

struct SyncState
{
    std::string Token;
    std::map<std::string, SyncItem> Items; // by href
    // Local wall-clock times as "YYYY-MM-DD HH:MM:SS"; empty before the first.
    std::string LastSync, LastSuccess;
    // The last sync's error for the user, and its kind for programs (the
    // helper's failure words); both empty when it succeeded.
    std::string Error, Failure;
};

// Nothing kept when the file is missing or damaged: the next sync is a full one.
SyncState ReadSyncState(const std::string& path);
// Replaces the file whole (owner only: it names the calendar's items).
void WriteSyncState(const std::string& path, const SyncState& state);

// What a password is kept under in the keychain: the user and the server's
// origin (scheme, host and port), so that the calendars of one account share it.
inline constexpr const char* KeychainServiceName = "Tindra CalDAV";
std::string KeychainKey(const std::string& url, const std::string& user);

} // namespace tindra::caldav
