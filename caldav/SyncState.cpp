// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncState.h"

#include "CalendarSource.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tindra::caldav {

std::string KeychainKey(const std::string& url, const std::string& user)
{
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

SyncState ReadSyncState(const std::string& path)
{
    SyncState state;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return state;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object())
        return state;
    const auto text_of = [&](const nlohmann::json& o, const char* key) {
        const auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    state.Token = text_of(j, "token");
    state.LastSync = text_of(j, "last_sync");
    state.LastSuccess = text_of(j, "last_success");
    state.Error = text_of(j, "error");
    state.Failure = text_of(j, "failure");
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
    // A server's text that is not UTF-8 is kept as replacement characters
    // rather than refused: the state must be written whatever the server said.
    ReplaceWhole(path, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                 0600);
}

} // namespace tindra::caldav
