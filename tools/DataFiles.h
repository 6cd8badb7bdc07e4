// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's files as the companion finds them: the data folder by the
// engine's rule for the documents folder (the program's rule too), so that
// the companion reads and writes the very same alarm file.

#include "HourClock.h"

#include <optional>
#include <string>

namespace tindra {

// Documents folder + "lumetrix/Tindra/", with the trailing separator; empty
// when there is no home folder.
std::string DataFolder();
// The folder this executable was started from, with a trailing separator. How
// to find it is per system: ProgramFolder<System>.cpp.
std::string ProgramFolder();

// The program's folder: the companion's own, where they are installed together.
std::string ProgramsFolder();

// [Alarm] Default Alarm from the settings file, if the file and key exist, read
// as the program reads it (SettingsFile). Throws EInOutError when the file is
// there but cannot be read.
std::optional<std::string> ReadDefaultAlarmSetting(const std::string& iniPath);
// The same from the settings file's bytes.
std::optional<std::string> ParseDefaultAlarmSetting(const std::string& bytes);

// The clock the program shows times on: [Alarm] Clock, else the locale's.
HourClock UsersClock();

// The default sound as the program takes it: the setting, or DefaultAlarm.wav
// beside the program. A settings file that cannot be read costs its setting
// only, as it does the program; problem, when given, then says why.
std::string DefaultSound(std::string* problem = nullptr);

} // namespace tindra
