// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tindra;

namespace {

// A user's configuration folder of their own and a shipped entry beside a program.
class UserAutostartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        shipped_ = dir_.filePath(QStringLiteral("tindra-autostart.desktop"));
        write(shipped_, "[Desktop Entry]\nExec=/usr/lib/tindra/tindra\n");
        QFile::setPermissions(shipped_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    static void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QByteArray saved_;
    QString shipped_;
};

TEST_F(UserAutostartTest, FirstStartPutsTheShippedEntryIntoTheUsersAutostartOnce)
{
    ASSERT_TRUE(UserAutostartEntryPath().startsWith(dir_.path()));
    EXPECT_TRUE(OfferUserAutostart(shipped_));
    EXPECT_EQ(read(UserAutostartEntryPath()), read(shipped_));
    EXPECT_TRUE(QFileInfo(UserAutostartEntryPath()).isWritable()) << "the user owns their entry";

    // The user opts out by removing it; later starts leave it removed.
    ASSERT_TRUE(QFile::remove(UserAutostartEntryPath()));
    EXPECT_FALSE(OfferUserAutostart(shipped_));
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
}

TEST_F(UserAutostartTest, AnEntryOfTheUsersOwnIsKept)
{
    // Hidden=true is how desktop settings switch an entry off.
    const QByteArray own = "[Desktop Entry]\nExec=/usr/lib/tindra/tindra\nHidden=true\n";
    write(UserAutostartEntryPath(), own);
    EXPECT_FALSE(OfferUserAutostart(shipped_));
    EXPECT_EQ(read(UserAutostartEntryPath()), own);
    EXPECT_TRUE(QFileInfo::exists(UserAutostartOfferedPath()));
}

TEST_F(UserAutostartTest, APerUserInstallShipsNoEntryAndIsLeftAlone)
{
    EXPECT_FALSE(OfferUserAutostart(dir_.filePath(QStringLiteral("absent.desktop"))));
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
    EXPECT_FALSE(QFileInfo::exists(UserAutostartOfferedPath()));
}

} // namespace
