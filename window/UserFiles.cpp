// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFiles.h"

#include "AlarmFile.h"
#include "DataLayout.h"
#include "HandledMark.h"
#include "QtConversions.h"

#include <QDir>
#include <QFileInfo>

namespace tindra {

namespace {

// Joins file names to two folders, the program's and the data folder, and holds the settings in
// memory between opening and closing. Open has to run first: until then the data folder is an
// empty string and the data paths are bare file names. A null settings_ stands for settings that
// are not loaded, and both reading and writing test for it.
const QString Section = QString::fromLatin1(AlarmSection);
const QString DefaultAlarm = QString::fromLatin1(DefaultAlarmKey);

} // namespace

UserFiles::UserFiles(std::function<QString()> documentsFolder, QString programFolder)
    : documentsFolder_(std::move(documentsFolder)), programFolder_(std::move(programFolder))
{}

QString UserFiles::DefaultAlarmPath() const
{
    return programFolder_ + QString::fromLatin1(DefaultSoundFileName);
}

QString UserFiles::HelpFile() const
{
    return programFolder_ + QStringLiteral("TindraHelp.html");
}

QString UserFiles::SettingsPath() const
{
    return dataFolder_ + QString::fromLatin1(SettingsFileName);
}

QString UserFiles::AlarmFilePath() const
{
    return dataFolder_ + QString::fromLatin1(AlarmFileName);
}

QString UserFiles::HandledMarkPath() const
{
    return dataFolder_ + QString::fromLatin1(HandledMarkFileName);
}

std::string UserFiles::AlarmFile() const
{
    return FilePath(AlarmFilePath());
}

void UserFiles::Open()
{
    // The parent level is made whole: a fresh account may have no documents
    // folder yet, and the alarms must still find a home. The data folder itself
    // comes with the settings below.
    const QString documents = documentsFolder_();
    QDir().mkpath(documents + QString::fromStdString(MakerFolderIn({})));
    dataFolder_ = documents + QString::fromStdString(DataFolderIn({}));

    if (QFileInfo(dataFolder_).isDir()) {
        if (QFileInfo::exists(SettingsPath())) {
            try {
                settings_ = std::make_unique<TMemIniFile>(SettingsPath());
            } catch (const EInOutError& e) {
                // The constructor threw before the assignment, so settings_ stays null and later
                // writes cannot touch the unreadable file.
                problem_ = QString::fromUtf8(e.what());
            }
            // Taken after a failed read too; going on would put fresh settings in place of the
            // file's.
            return;
        }
    } else {
        // mkdir makes a single level, so it relies on the mkpath above.
        QDir().mkdir(dataFolder_);
    }
    // Nothing reaches the disk until a close completes.
    settings_ = std::make_unique<TMemIniFile>(SettingsPath());
    settings_->WriteString(Section, DefaultAlarm, DefaultAlarmPath());
}

QString UserFiles::Setting(const char* key, const QString& def) const
{
    return settings_ ? settings_->ReadString(Section, QString::fromLatin1(key), def) : def;
}

void UserFiles::SetSetting(const char* key, const QString& value)
{
    if (!settings_)
        return;
    settings_->WriteString(Section, QString::fromLatin1(key), value);
    // When this throws, the new value is already in memory, and Setting returns it for the rest of
    // the run.
    settings_->UpdateFile();
}

QString UserFiles::DefaultSound() const
{
    return Setting(DefaultAlarmKey, DefaultAlarmPath());
}

void UserFiles::Close()
{
    if (!settings_)
        return;
    settings_->WriteString(Section, DefaultAlarm, DefaultAlarmPath());
    settings_->UpdateFile();
    // Reached only after a successful write: if UpdateFile throws, the settings stay loaded and
    // Close can be called again. After it, a second Close does nothing.
    settings_.reset();
}

} // namespace tindra
