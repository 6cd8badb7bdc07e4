// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its files and what it calls them: the program and
// the command-line companion both find them from here. The alarm file's and the
// handled mark's names stand beside their readers (AlarmFile.h, HandledMark.h),
// the snooze key beside the snooze (Snooze.h).

#include <string>
#include <string_view>

namespace tindra {

// The maker's folder in the user's documents folder, and the program's inside it.
inline constexpr std::string_view MakerFolderName = "lumetrix";
inline constexpr std::string_view DataFolderName = "Tindra";

// The maker's folder under documents (a folder without a trailing separator),
// with the trailing separator.
inline std::string MakerFolderIn(std::string_view documents)
{
    return std::string(documents) + '/' + std::string(MakerFolderName) + '/';
}
// The data folder under documents, with the trailing separator.
inline std::string DataFolderIn(std::string_view documents)
{
    return MakerFolderIn(documents) + std::string(DataFolderName) + '/';
}

// In the data folder: the settings file, and in it the section of the
// program's settings and the key of the default sound.
inline constexpr const char* SettingsFileName = "Tindra.ini";
inline constexpr const char* AlarmSection = "Alarm";
inline constexpr const char* DefaultAlarmKey = "Default Alarm";

// Beside the alarm file: the alarms switched off, in the alarm file's record
// format, so that the alarm file holds only what can ring; the note of a switch
// under way, which the next look finishes; the skipped occurrences.
inline constexpr const char* OffFileName = "Alarms.off";
inline constexpr const char* SwitchNoteFileName = "Alarms.switching";
inline constexpr const char* SkipFileName = "Alarms.skip";

// Beside the program: the sound rung when the settings name none.
inline constexpr const char* DefaultSoundFileName = "DefaultAlarm.wav";

} // namespace tindra
