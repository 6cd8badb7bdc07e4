// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a server calendar's sync keeps beside its cache: the server's sync
// token, each item's ETag and UID by its href, and when the last sync ran and
// how it ended. The helper writes it; the companion and the program read it
// to tell the user. Without Qt, so that the companion reads it as it is.

#include <map>
#include <string>
#include <vector>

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

// What Tindra published into a server calendar, by UID: the record it came
// from (its bytes in hexadecimal, as X-TINDRA-RECORD carries them), the item's
// href and ETag on the server, what was written (to write nothing when it is
// said again), and a conflict the server's copy won, for the user.
struct PublishedItem
{
    std::string Record, Href, Etag, Body, Conflict;
};
using PublishedItems = std::map<std::string, PublishedItem>;

// None when the file is missing or damaged.
PublishedItems ReadPublished(const std::string& path);
void WritePublished(const std::string& path, const PublishedItems& items);

// After a sync of this cache that succeeded: the published items the server
// no longer holds were deleted there, by the user on another machine, so
// their records leave the alarm file here; nothing else does. Returns the
// indices removed (in the file before the removal).
std::vector<std::size_t> RemoveDeletedOnServer(const std::string& alarmFile,
                                               const std::string& cachePath);

// What a password is kept under in the keychain: the user and the server's
// origin (scheme, host and port), so that the calendars of one account share it.
inline constexpr const char* KeychainServiceName = "Tindra CalDAV";
std::string KeychainKey(const std::string& url, const std::string& user);

} // namespace tindra::caldav
