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
    // An empty folder is passed on unchanged, because DefaultSound tests for it before it appends
    // the settings file name.
    return docs.empty() ? "" : DataFolderIn(docs);
}

std::optional<std::string> ReadDefaultAlarmSetting(const std::string& iniPath)
{
    // Binary mode gives the parser the bytes as stored, with no line-end translation on Windows.
    std::ifstream in(iniPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    return ParseDefaultAlarmSetting({std::istreambuf_iterator<char>(in), {}});
}

std::optional<std::string> ParseDefaultAlarmSetting(const std::string& bytes)
{
    return SettingsFile(bytes).ReadUtf8(AlarmSection, DefaultAlarmKey);
}

std::string DefaultSound()
{
    const std::string fallback = ProgramFolder() + DefaultSoundFileName;
    const std::string data = DataFolder();
    if (data.empty())
        return fallback;
    // A settings file that cannot be opened comes back as nullopt, just as a missing key does, so
    // either one yields the fallback.
    return ReadDefaultAlarmSetting(data + SettingsFileName).value_or(fallback);
}

} // namespace tindra
