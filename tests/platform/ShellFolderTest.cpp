// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tindra {
namespace {

// The program finds its documents folder by the engine's rule, which the
// command-line companion uses too. For the files a desktop writes, that rule
// must give what Qt's own lookup gives every other program of the session.
struct FolderCase
{
    // Becomes the suffix of the test's name through the lambda at the end of the suite, so it must
    // be unique among the cases and hold only letters, digits and underscores.
    const char* name;
    QByteArray userDirs;   // empty: no file
    const char* documents; // under the home folder; "/" + name when absolute
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase; without it a case would be printed as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShellFolderAsQt : public ::testing::TestWithParam<FolderCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        savedHome_ = qgetenv("HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home_.path()));
        // With the variable unset, the configuration folder falls back to .config under HOME,
        // which is where the test writes its file.
        qunsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing, so either state comes back as it was.
        if (savedConfig_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig_);
    }

    QTemporaryDir home_;
    QByteArray savedHome_, savedConfig_;
};

TEST_P(ShellFolderAsQt, DocumentsFolder)
{
    const FolderCase& c = GetParam();
    if (!c.userDirs.isEmpty()) {
        ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral(".config")));
        // The file closes when this block ends, so its bytes are written out before the two
        // lookups below read it.
        QFile file(home_.filePath(QStringLiteral(".config/user-dirs.dirs")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.userDirs);
    }
    const QString documents = QString::fromUtf8(c.documents);
    // "Docs" becomes the temporary home's path plus "/Docs", while "/srv/shared/Docs" already
    // starts with a slash and is expected unchanged.
    const QString expected =
        documents.startsWith(u'/') ? documents : home_.path() + u'/' + documents;
    // Both lookups are held against the same expectation rather than against each other, so a
    // failure shows which of the two strayed.
    EXPECT_EQ(ShellFolderPath(CSIDL_PERSONAL), expected);
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), expected)
        << "Qt finds another folder";
}

INSTANTIATE_TEST_SUITE_P(
    UserDirs, ShellFolderAsQt,
    ::testing::Values(
        FolderCase{"NoFile", "", "Documents"},
        FolderCase{"AsXdgUserDirsWritesIt",
                   "# This file is written by xdg-user-dirs-update\n"
                   "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                   "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
                   "Docs"},
        FolderCase{"Absolute", "XDG_DOCUMENTS_DIR=\"/srv/shared/Docs\"\n", "/srv/shared/Docs"},
        FolderCase{"TrailingSeparator", "XDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n", "Docs"},
        FolderCase{"Unquoted", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", "Docs"},
        FolderCase{"CrLf", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\r\n", "Docs"},
        FolderCase{"NonAscii", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente \xC3\xA4\"\n",
                   "Dokumente \xC3\xA4"},
        FolderCase{"CommentedOut", "#XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "Documents"},
        FolderCase{"OtherFoldersOnly", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "Documents"},
        FolderCase{"LastOfTwo", "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
                   "B"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tindra
