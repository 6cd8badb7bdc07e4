// SPDX-License-Identifier: GPL-3.0-or-later
#include "Json.h"

namespace tindra::json {

namespace {

void Append(std::string& out, const Value& v)
{
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first)
                out += ", ";
            first = false;
            out += Value(key).dump();
            out += ": ";
            Append(out, item);
        }
        out += '}';
    } else if (v.is_array()) {
        // Records go one to a line; anything else stays on its line.
        const char* separator = !v.empty() && v[0].is_object() ? ",\n " : ", ";
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i)
                out += separator;
            Append(out, v[i]);
        }
        out += ']';
    } else {
        // Texts come from the code page's conversion and are valid UTF-8; a
        // stray byte is still written rather than failing the whole output.
        out += v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

} // namespace

std::string Write(const Value& v)
{
    std::string out;
    Append(out, v);
    return out;
}

} // namespace tindra::json
