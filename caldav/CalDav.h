// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CalDAV account as Tindra uses it: its calendars found from the server's
// address, one calendar brought into a local cache, Tindra's own alarms
// published into the calendar chosen as their home, and a stopped alarm
// acknowledged there. The cache is what rings (an .ics file the calendar
// source reads like any other), so that whatever the server does costs at
// most the sync. Writes are conditional (If-None-Match, If-Match): what the
// server holds that Tindra did not know of is never overwritten.

#include "DavRequest.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <string>
#include <utility>
#include <vector>

namespace tindra::caldav {

struct CalendarInfo
{
    QUrl Url;
    QString Name;
    bool Events = true, Todos = true;
    bool SyncCollection = false;
};

struct Discovery
{
    Failure Failed = Failure::None;
    QString Detail;
    QList<CalendarInfo> Calendars;
};

// /.well-known/caldav, the user's principal and its calendar home, then the
// calendars in it; or the calendar itself when the address names one.
Discovery Discover(DavClient& client, const QUrl& address);

struct SyncResult
{
    Failure Failed = Failure::None;
    QString Detail;
    std::size_t Items = 0;   // in the cache after the sync
    std::size_t Fetched = 0; // bodies fetched from the server
    bool Full = false;       // every item listed again, not only the changes
    bool Changed = false;    // the cache was rewritten
};

// Brings the cache in line with the collection: incremental with the token
// the last sync kept, in full where there is none or the server refuses it.
// Nothing of the cache changes unless the whole sync succeeded; the state
// beside it notes the time and the error of each sync.
SyncResult Sync(DavClient& client, const QUrl& collection, const std::string& cachePath);

struct PushResult
{
    Failure Failed = Failure::None;
    QString Detail;
    std::vector<std::string> Written, Unchanged; // UIDs
    // UIDs whose item the server changed or held already, with what the user
    // is told; the server's copy is kept, in the cache.
    std::vector<std::pair<std::string, std::string>> Conflicts;
    // UIDs Tindra published that the server no longer holds: not written again.
    std::vector<std::string> Deleted;
    SyncResult Synced; // the sync after the writes
};

// Publishes each VEVENT of the text (an export of the alarm file's records)
// as an item of its own, under its UID: new ones with If-None-Match, changed
// ones with If-Match and the ETag of what was published; one that says what
// was published already is not written. A sync before and after, so that the
// cache holds what the server now holds. The published state beside the
// cache keeps each UID's record, href and ETag.
PushResult Push(DavClient& client, const QUrl& collection, const std::string& cachePath,
                const std::string& items);

struct AcknowledgeResult
{
    Failure Failed = Failure::None;
    QString Detail;
};

// Writes ACKNOWLEDGED, now, on this alarm of this instance of the item (see
// AcknowledgedItem) with If-Match; when the item changed meanwhile, once more
// on the server's new copy. Then syncs the cache.
AcknowledgeResult Acknowledge(DavClient& client, const QUrl& collection,
                              const std::string& cachePath, const std::string& uid,
                              const std::string& instance, std::size_t alarm);

} // namespace tindra::caldav
