// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncState.h"

#include "AlarmFileSource.h"
#include "CalendarExchange.h"
#include "CalendarSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace tindra::caldav {

// Keeps the state of a calendar's sync in JSON files, and builds the name its password is stored
// under. Both kinds of file go through the same reader and writer: whatever cannot be read as an
// object becomes an empty state, and writing replaces the file whole. RemoveDeletedOnServer joins
// the two, comparing what was published with what the last sync saw, then takes the missing items
// out of the alarm file and the published list. It relies on the sync state having been written
// first.
std::string KeychainKey(const std::string& url, const std::string& user)
{
    // An address without a scheme is used as it stands, with its path and its case.
    const std::size_t scheme = url.find("://");
    std::string origin = url;
    if (scheme != std::string::npos) {
        const std::size_t end = url.find_first_of("/?#", scheme + 3);
        origin = url.substr(0, end);
        // user@ in an address is not the host.
        const std::size_t at = origin.find('@', scheme + 3);
        if (at != std::string::npos)
            origin.erase(scheme + 3, at + 1 - (scheme + 3));
        for (char& c : origin)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return user + '@' + origin;
}

namespace {

// Gives null for a file that does not open and a discarded value for a failed parse, without
// throwing; callers catch both with is_object.
nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// A missing key or a value of another type reads as empty, so a damaged field does not throw.
std::string text_of(const nlohmann::json& o, const char* key)
{
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A server's text that is not UTF-8 is kept as replacement characters rather
// than refused: the state must be written whatever the server said.
void WriteJson(const std::string& path, const nlohmann::json& j)
{
    ReplaceWhole(path, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                 0600);
}

} // namespace

SyncState ReadSyncState(const std::string& path)
{
    SyncState state;
    const nlohmann::json j = ReadJson(path);
    if (!j.is_object())
        return state;
    state.Token = text_of(j, "token");
    state.LastSync = text_of(j, "last_sync");
    state.LastSuccess = text_of(j, "last_success");
    state.Error = text_of(j, "error");
    state.Failure = text_of(j, "failure");
    // An entry that is not an object is left out, and the others are still read.
    if (const auto items = j.find("items"); items != j.end() && items->is_object())
        for (const auto& [href, item] : items->items())
            if (item.is_object())
                state.Items[href] = {text_of(item, "etag"), text_of(item, "uid")};
    return state;
}

void WriteSyncState(const std::string& path, const SyncState& state)
{
    nlohmann::json j = {
        {"token", state.Token}, {"last_sync", state.LastSync}, {"last_success", state.LastSuccess},
        {"error", state.Error}, {"failure", state.Failure},    {"items", nlohmann::json::object()}};
    for (const auto& [href, item] : state.Items)
        j["items"][href] = {{"etag", item.Etag}, {"uid", item.Uid}};
    WriteJson(path, j);
}

PublishedItems ReadPublished(const std::string& path)
{
    PublishedItems items;
    const nlohmann::json j = ReadJson(path);
    if (!j.is_object())
        return items;
    for (const auto& [uid, item] : j.items())
        if (item.is_object())
            items[uid] = {text_of(item, "record"), text_of(item, "href"), text_of(item, "etag"),
                          text_of(item, "body"), text_of(item, "conflict")};
    return items;
}

void WritePublished(const std::string& path, const PublishedItems& items)
{
    // Made an object at the start, so that an empty list is written as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [uid, item] : items)
        j[uid] = {{"record", item.Record},
                  {"href", item.Href},
                  {"etag", item.Etag},
                  {"body", item.Body},
                  {"conflict", item.Conflict}};
    WriteJson(path, j);
}

std::vector<std::size_t> RemoveDeletedOnServer(const std::string& alarmFile,
                                               const std::string& cachePath)
{
    const std::string publishedPath = CalendarPublishedOf(cachePath);
    PublishedItems published = ReadPublished(publishedPath);
    const SyncState state = ReadSyncState(CalendarSyncStateOf(cachePath));
    // Only what the last sync saw whole: a failed one lists nothing.
    if (published.empty() || !state.Failure.empty() || state.LastSuccess.empty())
        return {};
    // Compared by UID and not by href, so an item the server now keeps under another href still
    // counts as held.
    std::set<std::string> held;
    for (const auto& [href, item] : state.Items)
        held.insert(item.Uid);
    std::vector<std::string> deleted;
    // An item without an href has no recorded place on the server, so its absence there does not
    // count as a deletion.
    for (const auto& [uid, item] : published)
        if (!item.Href.empty() && !held.count(uid))
            deleted.push_back(uid);
    if (deleted.empty())
        return {};
    std::vector<std::size_t> indices;
    if (std::filesystem::exists(alarmFile)) {
        AlarmFileSource file(alarmFile, ScanOpen::ReadOnly);
        // Indices are only gathered during the scan and removed together afterwards, so each one
        // refers to the file as it was before the removal.
        file.ForEachRecord([&](const TAlarms& r, std::size_t index) {
            const RecordBytes bytes = EncodeRecord(r);
            const bool gone =
                std::any_of(deleted.begin(), deleted.end(),
                            [&](const std::string& uid) { return IsExportedUid(uid, bytes); });
            if (gone)
                indices.push_back(index);
        });
        if (!indices.empty())
            file.RemoveAt(indices);
    }
    // Entries go even when no record matched or the alarm file is absent. The list is written
    // last, so an exception in the steps above leaves it unchanged on disk.
    for (const std::string& uid : deleted)
        published.erase(uid);
    WritePublished(publishedPath, published);
    return indices;
}

} // namespace tindra::caldav
