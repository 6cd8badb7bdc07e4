// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "AnsiCodePage.h"
#include "DataLayout.h"
#include "IniText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tindra {

namespace {

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        char32_t c = static_cast<char32_t>(hi << 8 | lo);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const auto lo2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 1 : 0)]);
            const auto hi2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 0 : 1)]);
            const char32_t c2 = static_cast<char32_t>(hi2 << 8 | lo2);
            if (c2 >= 0xDC00 && c2 < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (c2 - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string DecodeText(const std::string& raw)
{
    if (raw.rfind("\xEF\xBB\xBF", 0) == 0)
        return raw.substr(3);
    if (raw.rfind("\xFF\xFE", 0) == 0)
        return Utf16ToUtf8(raw.substr(2), false);
    if (raw.rfind("\xFE\xFF", 0) == 0)
        return Utf16ToUtf8(raw.substr(2), true);
    return AnsiToUtf8(raw);
}

} // namespace

std::string DocumentsFolder()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return "";
    const std::string homeDir = home;
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    const std::string config = cfg && *cfg ? std::string(cfg) : homeDir + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        line = Trim(line);
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = homeDir + value.substr(5);
        if (!value.empty() && value.front() == '/') {
            while (value.size() > 1 && value.back() == '/')
                value.pop_back();
            return value;
        }
    }
    return homeDir + "/Documents";
}

std::string DataFolder()
{
    const std::string docs = DocumentsFolder();
    return docs.empty() ? "" : DataFolderIn(docs);
}

std::optional<std::string> ReadDefaultAlarmSetting(const std::string& iniPath)
{
    std::ifstream in(iniPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    return ParseDefaultAlarmSetting({std::istreambuf_iterator<char>(in), {}});
}

std::optional<std::string> ParseDefaultAlarmSetting(const std::string& bytes)
{
    const IniText ini(DecodeText(bytes));
    const std::string* value = ini.Find(AlarmSection, DefaultAlarmKey);
    return value != nullptr ? std::optional(*value) : std::nullopt;
}

std::string DefaultSound()
{
    const std::string fallback = ProgramFolder() + DefaultSoundFileName;
    const std::string data = DataFolder();
    if (data.empty())
        return fallback;
    return ReadDefaultAlarmSetting(data + SettingsFileName).value_or(fallback);
}

} // namespace tindra
