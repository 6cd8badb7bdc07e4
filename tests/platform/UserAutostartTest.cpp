// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserAutostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tindra;

namespace {

// A user's configuration folder of their own and a shipped entry beside a program.
class UserAutostartTest : public ::testing::Test
{
protected:
    // Runs before each case, so none sees the entry or the kept answer of another. Only the
    // shipped entry is written here: the config folder does not exist until something needs it.
    void SetUp() override
    {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        // Lies beside the config folder, not in it, so writing or removing the user's entry leaves
        // the shipped one as it was.
        shipped_ = dir_.filePath(QStringLiteral("tindra-autostart.desktop"));
        write(shipped_, "[Desktop Entry]\nExec=/usr/lib/tindra/tindra\n");
        // Read-only for everyone, as an installed file may be. A copy that took over these
        // permissions would leave the user an entry they could not change, which the isWritable()
        // checks below look for.
        QFile::setPermissions(shipped_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    // Replaces whatever the file held. ASSERT_TRUE returns from this helper alone: after a failed
    // open the calling case goes on, with the failure recorded.
    static void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A missing file reads as empty. Comparing with read(shipped_) still means something, because
    // SetUp has given that file content.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    // The environment belongs to the whole process, so the earlier value is kept here for
    // TearDown; later tests would otherwise be pointed at a folder that is gone.
    QByteArray saved_;
    QString shipped_;
    int asked_ = 0;
    // The user's answer to the question, counted.
    std::function<bool()> Answer(bool yes)
    {
        // Holds the fixture by pointer to count in asked_, so the function must not outlive the
        // case.
        return [this, yes] {
            ++asked_;
            return yes;
        };
    }
};

TEST_F(UserAutostartTest, AYesAtTheFirstStartPutsTheShippedEntryIntoTheUsersAutostartOnce)
{
    // A guard for the real user's settings: the case stops here, before writing or removing
    // anything, if the entry's path is not under the temporary folder.
    ASSERT_TRUE(UserAutostartEntryPath().startsWith(dir_.path()));
    EXPECT_TRUE(OfferUserAutostart(shipped_, Answer(true)));
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(read(UserAutostartEntryPath()), read(shipped_));
    EXPECT_TRUE(QFileInfo(UserAutostartEntryPath()).isWritable()) << "the user owns their entry";

    // The user opts out by removing it; later starts leave it removed, unasked.
    ASSERT_TRUE(QFile::remove(UserAutostartEntryPath()));
    // The answer would be yes again, so a false result with the count still at 1 shows that the
    // earlier offer decides, not the answer.
    EXPECT_FALSE(OfferUserAutostart(shipped_, Answer(true)));
    EXPECT_EQ(asked_, 1);
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
}

TEST_F(UserAutostartTest, ANoAtTheFirstStartWritesNoEntryAndIsNotAskedAgain)
{
    EXPECT_FALSE(OfferUserAutostart(shipped_, Answer(false)));
    EXPECT_EQ(asked_, 1);
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
    EXPECT_FALSE(UserAutostartOn());
    // After a no there is no entry to tell this start from the first one, so the offer leaves a
    // file of its own.
    EXPECT_TRUE(QFileInfo::exists(UserAutostartOfferedPath())) << "the answer is kept";
    EXPECT_FALSE(OfferUserAutostart(shipped_, Answer(true)));
    EXPECT_EQ(asked_, 1) << "asked once";
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
}

TEST_F(UserAutostartTest, AnEntryOfTheUsersOwnIsKept)
{
    // Hidden=true is how desktop settings switch an entry off.
    const QByteArray own = "[Desktop Entry]\nExec=/usr/lib/tindra/tindra\nHidden=true\n";
    write(UserAutostartEntryPath(), own);
    // An entry that is already there settles the matter without a question, and the offer still
    // counts as made.
    EXPECT_FALSE(OfferUserAutostart(shipped_, Answer(true)));
    EXPECT_EQ(asked_, 0);
    EXPECT_EQ(read(UserAutostartEntryPath()), own);
    EXPECT_TRUE(QFileInfo::exists(UserAutostartOfferedPath()));
}

TEST_F(UserAutostartTest, APerUserInstallShipsNoEntryAndIsLeftAlone)
{
    // With nothing to ship, the offer is not marked as made either, so it is not used up.
    EXPECT_FALSE(OfferUserAutostart(dir_.filePath(QStringLiteral("absent.desktop")), Answer(true)));
    EXPECT_EQ(asked_, 0);
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
    EXPECT_FALSE(QFileInfo::exists(UserAutostartOfferedPath()));
}

// What the session makes of the user's entry, as the switch in "Tindra Alarms"
// shows it: only an entry the session would run counts as on.
TEST_F(UserAutostartTest, OnOnlyWhenTheSessionWouldStartTheEntry)
{
    // The test program itself serves as the entry's program: it is running, so its file exists and
    // can be executed.
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    // Exec=x appears in rows that are on and in rows that are off, so those results rest on
    // TryExec, Hidden or the GNOME key. Hidden counts only in the [Desktop Entry] group, as the
    // last row shows.
    const struct
    {
        const char* what;
        QByteArray entry; // empty: no entry at all
        bool on;
    } cases[] = {
        {"no entry", "", false},
        {"a plain entry", "[Desktop Entry]\nExec=" + program + "\n", true},
        {"TryExec names the program", "[Desktop Entry]\nTryExec=" + program + "\nExec=x\n", true},
        {"TryExec names a removed program",
         "[Desktop Entry]\nTryExec=/usr/lib/tindra-removed/tindra\nExec=x\n", false},
        {"TryExec names a program on the PATH", "[Desktop Entry]\nTryExec=sh\nExec=x\n", true},
        {"hidden by the desktop's settings", "[Desktop Entry]\nExec=x\nHidden=true\n", false},
        {"switched off as GNOME does", "[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n",
         false},
        {"Hidden of another group", "[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n",
         true},
    };
    for (const auto& c : cases) {
        // The rows share one path. Without this, "no entry" and every later row could meet a
        // leftover; a failed removal is fine when nothing was there.
        QFile::remove(UserAutostartEntryPath());
        if (!c.entry.isEmpty())
            write(UserAutostartEntryPath(), c.entry);
        EXPECT_EQ(UserAutostartOn(), c.on) << c.what;
    }
}

TEST_F(UserAutostartTest, TheSwitchWritesAndRemovesTheEntryAndTheFirstStartOfferKeepsTheChoice)
{
    // Off before the first start: the offer does not bring it back.
    ASSERT_TRUE(SetUserAutostart(false, shipped_));
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
    EXPECT_FALSE(OfferUserAutostart(shipped_, Answer(true)));
    // Using the switch counts as the user's choice, so the offer is closed although nobody was
    // asked.
    EXPECT_EQ(asked_, 0);
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));

    // The switch works in both directions after the offer is closed; only the question is limited
    // to once.
    ASSERT_TRUE(SetUserAutostart(true, shipped_));
    EXPECT_EQ(read(UserAutostartEntryPath()), read(shipped_));
    EXPECT_TRUE(QFileInfo(UserAutostartEntryPath()).isWritable()) << "the user owns their entry";
    EXPECT_TRUE(UserAutostartOn());

    ASSERT_TRUE(SetUserAutostart(false, shipped_));
    EXPECT_FALSE(QFileInfo::exists(UserAutostartEntryPath()));
    EXPECT_FALSE(UserAutostartOn());
}

TEST_F(UserAutostartTest, OnReplacesAnEntryTheDesktopSwitchedOffAndNeedsTheShippedOne)
{
    write(UserAutostartEntryPath(), "[Desktop Entry]\nExec=/usr/lib/tindra/tindra\nHidden=true\n");
    // Unlike the offer, which keeps a hidden entry, switching on is an explicit wish and
    // overwrites it with the shipped text.
    ASSERT_TRUE(SetUserAutostart(true, shipped_));
    EXPECT_EQ(read(UserAutostartEntryPath()), read(shipped_));

    // Nothing to copy: the switch says it could not, and what was there stays.
    ASSERT_TRUE(SetUserAutostart(false, shipped_));
    EXPECT_FALSE(SetUserAutostart(true, dir_.filePath(QStringLiteral("absent.desktop"))));
    EXPECT_FALSE(UserAutostartOn());
}

} // namespace
