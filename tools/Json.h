// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion's JSON: documents built with nlohmann-json, written in the
// companion's layout (", " between items, ": " after keys, keys in the order
// made, the records of an array one to a line).

#include <nlohmann/json.hpp>
#include <string>

namespace tindra::json {

using Value = nlohmann::ordered_json;

std::string Write(const Value& v);

} // namespace tindra::json
