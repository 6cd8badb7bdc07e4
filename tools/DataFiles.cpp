// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "AlarmFile.h"
#include "DataLayout.h"
#include "DocumentsFolder.h"
#include "Language.h"
#include "PlatformFile.h"
#include "SettingsFile.h"

#include <cerrno>

namespace tindra {

// Finds the program's data folder and default sound, and reads the [Alarm] settings that the
// companion shares with the program. Settings on disk are read through ReadSettings, which loads
// the whole file and tells a missing one (no value) from an unreadable one (EInOutError). What
// becomes of that error differs by caller: ReadDefaultAlarmSetting lets it through, UsersClock
// drops it, and DefaultSound catches it and passes its text on. An empty data folder makes both of
// the latter skip the file and use their fallback.
std::string DataFolder()
{
    const std::string docs = DocumentsFolder();
    return docs.empty() ? "" : DataFolderIn(docs);
}

namespace {

// None for a missing file; a file that cannot be read throws, naming why.
std::optional<SettingsFile> ReadSettings(const std::string& iniPath)
{
    PlatformFile file;
    // Open gives 0 on success, else an errno value; ENOENT alone counts as having no settings.
    if (const int err = file.Open(iniPath, PlatformFile::Mode::Read)) {
        if (err == ENOENT)
            return std::nullopt;
        throw EInOutError(TINDRA_TRANSLATE("tindra-alarms", "Cannot open the settings file"),
                          iniPath, err);
    }
    std::string bytes;
    char block[65536];
    // got starts at a full block so that the loop is entered, and a short read ends it. A file of
    // 70000 bytes takes reads of 65536 and 4464; one of exactly 65536 needs a second read that
    // gets 0.
    for (std::size_t got = sizeof block; got == sizeof block;) {
        if (const int err = file.ReadAt(block, sizeof block, bytes.size(), got))
            throw EInOutError(TINDRA_TRANSLATE("tindra-alarms", "Cannot read the settings file"),
                              iniPath, err);
        bytes.append(block, got);
    }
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
    // Settings that cannot be read are the defaults' here; DefaultSound says why.
    if (!data.empty()) {
        try {
            if (const std::optional<SettingsFile> settings = ReadSettings(data + SettingsFileName))
                setting = settings->ReadUtf8(AlarmSection, ClockKey);
        } catch (const EInOutError&) {
        }
    }
    return ClockSetting(setting.value_or(""), EnvironmentHourClock());
}

std::string ProgramsFolder()
{
    const std::string own = ProgramFolder();
#if defined(TINDRA_BUILD_COMPANION_DIR) && defined(TINDRA_BUILD_PROGRAM_DIR)
    // Built, not installed, the two have folders of their own, and the default
    // sound lies beside the program.
    if (own == TINDRA_BUILD_COMPANION_DIR "/")
        return TINDRA_BUILD_PROGRAM_DIR "/";
#endif
    return own;
}

std::string DefaultSound(std::string* problem)
{
    const std::string fallback = ProgramsFolder() + DefaultSoundFileName;
    const std::string data = DataFolder();
    if (data.empty())
        return fallback;
    try {
        return ReadDefaultAlarmSetting(data + SettingsFileName).value_or(fallback);
    } catch (const EInOutError& e) {
        // Written only on failure, so a caller that tests the text must pass in an empty string.
        if (problem)
            *problem = e.what();
        return fallback;
    }
}

} // namespace tindra
