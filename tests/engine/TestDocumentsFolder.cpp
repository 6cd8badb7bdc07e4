// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentsFolder.h"
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace tindra;

namespace {

// One input and its expected folder. The name becomes part of the test's name, so it must be
// unique and made of letters and digits only.
struct FolderCase
{
    const char* name;
    const char* userDirs;
    const char* home;
    const char* documents;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no state of its own; it only ties the parameter type to the tests.
class DocumentsFolderRule : public ::testing::TestWithParam<FolderCase>
{
};

// The file's text and the home folder are passed in as arguments, so these cases need neither
// files nor environment variables.
TEST_P(DocumentsFolderRule, FromUserDirsAndHome)
{
    EXPECT_EQ(DocumentsFolderIn(GetParam().userDirs, GetParam().home), GetParam().documents);
}

// The last usable line wins: A then B gives B, but A then a relative path stays with A. $HOME
// counts only as a whole name, so $HOMEDIR is not expanded. Trailing separators go, except that
// "/" itself stays. Backslash escapes are undone, so \$1 in the file becomes a plain $1. Without a
// home folder the result is empty, even when the line gives an absolute path.
INSTANTIATE_TEST_SUITE_P(
    Lines, DocumentsFolderRule,
    ::testing::Values(
        FolderCase{"NoFile", "", "/home/u", "/home/u/Documents"},
        FolderCase{"UnderHome", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u", "/home/u/Docs"},
        FolderCase{"Absolute", "XDG_DOCUMENTS_DIR=\"/data/Docs\"\n", "/home/u", "/data/Docs"},
        FolderCase{"TrailingSeparators", "XDG_DOCUMENTS_DIR=\"/data/Docs//\"", "/home/u",
                   "/data/Docs"},
        FolderCase{"Unquoted", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", "/home/u", "/home/u/Docs"},
        FolderCase{"CrLf", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\r\n", "/home/u", "/home/u/Docs"},
        FolderCase{"AmongOtherFolders",
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Dok\xC3\xBCmente\"\nXDG_MUSIC_DIR=\"$HOME/M\"\n",
                   "/home/u", "/home/u/Dok\xC3\xBCmente"},
        FolderCase{"CommentedOut", "# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u",
                   "/home/u/Documents"},
        FolderCase{"OtherFoldersOnly", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n", "/home/u",
                   "/home/u/Documents"},
        FolderCase{"LastLineCounts",
                   "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", "/home/u",
                   "/home/u/B"},
        FolderCase{"UnusableLineLeavesTheEarlierOne",
                   "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"relative\"\n", "/home/u",
                   "/home/u/A"},
        FolderCase{"HomeItself", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/u", "/home/u"},
        FolderCase{"Root", "XDG_DOCUMENTS_DIR=\"/\"\n", "/home/u", "/"},
        FolderCase{"IndentedLine", "  XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u",
                   "/home/u/Docs"},
        FolderCase{"EscapedQuotes", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\$1\"\n", "/home/u",
                   "/home/u/My \"Docs\" $1"},
        FolderCase{"HomeWithTrailingSeparator", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/",
                   "/home/u/Docs"},
        // Lines that name no folder: the desktop's own fallback.
        FolderCase{"Relative", "XDG_DOCUMENTS_DIR=\"Docs\"\n", "/home/u", "/home/u/Documents"},
        FolderCase{"Empty", "XDG_DOCUMENTS_DIR=\"\"\n", "/home/u", "/home/u/Documents"},
        FolderCase{"AnotherVariable", "XDG_DOCUMENTS_DIR=\"$HOMEDIR/Docs\"\n", "/home/u",
                   "/home/u/Documents"},
        FolderCase{"UnclosedQuote", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", "/home/u",
                   "/home/u/Documents"},
        FolderCase{"LongerKey", "XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"\n", "/home/u",
                   "/home/u/Documents"},
        FolderCase{"NoHome", "XDG_DOCUMENTS_DIR=\"/data/Docs\"\n", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets an environment variable for the test's length.
class ScopedVariable
{
public:
    // A null value removes the variable for the scope. The old value is copied before the change,
    // because the pointer from getenv may no longer be valid after setenv.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again instead of being left empty. Objects for
    // the same variable may nest, as they are destroyed in reverse order and each puts back what
    // it found.
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, which is different from being set to an empty text.
    std::optional<std::string> old_;
};

// Covers what the parameterised cases leave out: which user-dirs.dirs is read, depending on HOME
// and XDG_CONFIG_HOME.
TEST(DocumentsFolder, ReadsUserDirsWhereTheConfigFolderIs)
{
    tindra::test::TempDir dir;
    const std::string home = dir.Path().string();
    std::filesystem::create_directories(dir.Path() / ".config");
    std::filesystem::create_directories(dir.Path() / "elsewhere");
    const auto write = [](const std::string& path, std::string_view text) {
        tindra::test::WriteBytes(path, {text.begin(), text.end()});
    };
    // The two files name different folders, so the result shows which of them was read: A for
    // .config, B for elsewhere.
    write(dir.File(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/A\"\n");
    write(dir.File("elsewhere/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/B\"\n");
    const ScopedVariable homeVariable("HOME", home.c_str());
    {
        // With the variable unset, the config folder is .config under HOME.
        const ScopedVariable config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(DocumentsFolder(), home + "/A");
    }
    {
        const ScopedVariable config("XDG_CONFIG_HOME", dir.File("elsewhere").c_str());
        EXPECT_EQ(DocumentsFolder(), home + "/B");
    }
    {
        // A relative config folder is no config folder.
        const ScopedVariable config("XDG_CONFIG_HOME", "elsewhere");
        EXPECT_EQ(DocumentsFolder(), home + "/A");
    }
    {
        // An absolute config folder without the file leads to the default Documents folder.
        // Falling back to .config would give A here.
        const ScopedVariable config("XDG_CONFIG_HOME", dir.File("missing").c_str());
        EXPECT_EQ(DocumentsFolder(), home + "/Documents");
    }
    // Hides the HOME set above until the test ends, then restores it before homeVariable restores
    // the original.
    const ScopedVariable noHome("HOME", nullptr);
    EXPECT_EQ(DocumentsFolder(), "");
}

} // namespace
