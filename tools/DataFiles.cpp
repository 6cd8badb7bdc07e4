// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "DataLayout.h"
#include "DocumentsFolder.h"
#include "SettingsFile.h"

#include <fstream>
#include <iterator>

namespace tindra {

std::string DataFolder()
{
    const std::string docs = DocumentsFolder();
    return docs.empty() ? "" : DataFolderIn(docs);
}

namespace {

std::optional<SettingsFile> ReadSettings(const std::string& iniPath)
{
    std::ifstream in(iniPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return SettingsFile(bytes);
}

} // namespace

std::optional<std::string> ReadDefaultAlarmSetting(const std::string& iniPath)
{
    const std::optional<SettingsFile> settings = ReadSettings(iniPath);
    return settings ? settings->ReadUtf8(AlarmSection, DefaultAlarmKey) : std::nullopt;
}

std::optional<std::string> ParseDefaultAlarmSetting(const std::string& bytes)
{
    return SettingsFile(bytes).ReadUtf8(AlarmSection, DefaultAlarmKey);
}

HourClock UsersClock()
{
    const std::string data = DataFolder();
    std::optional<std::string> setting;
    if (!data.empty())
        if (const std::optional<SettingsFile> settings = ReadSettings(data + SettingsFileName))
            setting = settings->ReadUtf8(AlarmSection, ClockKey);
    return ClockSetting(setting.value_or(""), EnvironmentHourClock());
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
