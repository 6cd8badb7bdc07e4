// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder and the settings: made where missing, written only at close,
// and settings that cannot be read are neither used nor overwritten.

#include "UserFiles.h"

#include "Fixtures.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

struct FilesFixture : ::testing::Test
{
    QTemporaryDir documents;
    UserFiles files{[this] { return documents.path() + "/Documents"; },
                    QStringLiteral("/opt/tindra/")};
    QString Data() const { return documents.path() + "/Documents/lumetrix/Tindra/"; }
};

TEST_F(FilesFixture, AFreshAccountGetsItsFoldersAndSettingsOnlyAtClose)
{
    files.Open();
    EXPECT_EQ(files.DataFolder(), Data());
    EXPECT_TRUE(QFileInfo(Data()).isDir());
    EXPECT_EQ(files.AlarmFilePath(), Data() + "Alarms.alm");
    EXPECT_EQ(files.HandledMarkPath(), Data() + "Alarms.handled");
    EXPECT_EQ(files.DefaultSound(), QStringLiteral("/opt/tindra/DefaultAlarm.wav"));
    EXPECT_FALSE(QFileInfo::exists(files.SettingsPath()));
    files.Close();
    QFile written(files.SettingsPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Default Alarm=/opt/tindra/DefaultAlarm.wav"));
}

TEST_F(FilesFixture, UnreadableSettingsCostTheSettingsOnly)
{
    // A folder where the file should be cannot be read as one.
    QDir().mkpath(Data() + "Tindra.ini");
    files.Open();
    EXPECT_FALSE(files.SettingsLoaded());
    EXPECT_FALSE(files.Problem().isEmpty());
    EXPECT_EQ(files.Setting("Snooze Minutes", QStringLiteral("10")), QStringLiteral("10"));
    files.Close(); // leaves it alone
    EXPECT_TRUE(QFileInfo(Data() + "Tindra.ini").isDir());
}

} // namespace
} // namespace tindra::test
