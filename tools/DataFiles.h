// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its files, found the same way the program finds them,
// so that the companion reads and writes the very same alarm file.

#include <optional>
#include <string>

namespace tindra {

// The user's documents folder as the desktop names it (XDG user dirs), or
// ~/Documents; empty when there is no home folder.
std::string DocumentsFolder();
// Documents folder + "lumetrix/Tindra/", with the trailing separator.
std::string DataFolder();
// The folder this executable was started from, with a trailing separator. How
// to find it is per system: ProgramFolder<System>.cpp.
std::string ProgramFolder();

// [Alarm] Default Alarm from the settings file, if the file and key exist, read
// by the program's own rules (IniText); UTF-8, UTF-16 (with their byte-order
// marks) and the ANSI code page are read.
std::optional<std::string> ReadDefaultAlarmSetting(const std::string& iniPath);
// The same from the settings file's bytes.
std::optional<std::string> ParseDefaultAlarmSetting(const std::string& bytes);

// The default sound as the program takes it: the setting, or DefaultAlarm.wav
// beside the program.
std::string DefaultSound();

} // namespace tindra
