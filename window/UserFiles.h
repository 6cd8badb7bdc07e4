// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's data folder and what the window keeps there: where the alarm
// file, the settings file and the handled mark live, and the settings held in
// memory between start and close.

#include "TMemIniFile.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace tindra {

class UserFiles
{
public:
    // documentsFolder: the user's documents folder, empty when it cannot be found.
    // programFolder: the running program's folder, with a trailing separator.
    UserFiles(std::function<QString()> documentsFolder, QString programFolder);

    // Finds (and where needed makes) the data folder, then reads the settings.
    // Settings that cannot be read cost the settings, not the alarms: the run
    // goes on with the defaults, Problem() says why, and the file is left as it is.
    void Open();
    // Writes the settings back; throws when the file cannot be written. Does
    // nothing when they could not be read at start, so that they are not lost.
    void Close();
    bool SettingsLoaded() const { return settings_ != nullptr; }
    const TMemIniFile* Settings() const { return settings_.get(); }
    const QString& Problem() const { return problem_; }

    // A setting of the program's section; def when the key or the file is missing.
    QString Setting(const char* key, const QString& def) const;
    // Sets it and writes the settings at once; throws when they cannot be
    // written, and does nothing when they could not be read at start.
    void SetSetting(const char* key, const QString& value);
    // The sound rung when the settings name none, and the one they name.
    QString DefaultAlarmPath() const;
    QString DefaultSound() const;
    QString HelpFile() const;

    const QString& DataFolder() const { return dataFolder_; }
    QString SettingsPath() const;
    QString AlarmFilePath() const;
    QString HandledMarkPath() const;
    // The alarm file's path as the engine's file calls take it.
    std::string AlarmFile() const;

private:
    std::function<QString()> documentsFolder_;
    QString programFolder_;
    QString dataFolder_;
    std::unique_ptr<TMemIniFile> settings_;
    QString problem_;
};

} // namespace tindra
