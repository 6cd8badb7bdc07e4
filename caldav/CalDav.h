// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CalDAV account as Tindra uses it: its calendars found from the server's
// address, and one calendar brought into a local cache. The cache is what
// rings (an .ics file the calendar source reads like any other); the server
// is only read, so that whatever it does costs at most the sync.

#include "DavRequest.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <string>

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

} // namespace tindra::caldav
