// SPDX-License-Identifier: GPL-3.0-or-later
// The built tindra-alarms in the user's language: its help, CLI11's own words
// in it included, follows the locale; the plain and English locales keep the
// English text as it always was.
#include "Cli.h"
#include "Language.h"
#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// Runs the built command-line program as a child process under a chosen locale and compares its
// help with text made in this process. Run goes through a shell and a file in a temporary
// directory, while English calls RunCli directly and the first test looks up its expected words
// with Translate. The language chosen with SetLanguage belongs to the test process alone; the
// child goes by LANG. TearDown puts English back, so one test's choice doesn't reach the next.
class CliLanguage : public ::testing::Test
{
protected:
    TempDir dir;

    void TearDown() override { SetLanguage("en"); }

    // The binary's standard output, in an environment of nothing but this locale.
    std::string Run(const std::string& locale, const std::string& args)
    {
        const std::string out = dir.File("out.txt");
        // env -i also drops LC_ALL and LANGUAGE, which would outrank LANG. The quotes keep a path
        // with spaces whole; args stays unquoted so that "add --help" splits into two arguments.
        const std::string command = "env -i LANG=" + locale + " '" + TINDRA_ALARMS_BIN + "' " +
                                    args + " > '" + out + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const auto bytes = tindra::test::ReadBytes(out);
        return {bytes.begin(), bytes.end()};
    }

    static std::string English(const std::vector<std::string>& args)
    {
        // A language left from an earlier step would otherwise colour this text.
        SetLanguage("en");
        std::ostringstream out, err;
        RunCli(args, out, err);
        return out.str();
    }
};

// Texts of each help page, as the code marks them.
const char* const MainHelp[] = {
    "List, inspect, add, remove and snooze the alarms of Tindra, the tray alarm clock.",
    "Print this help message and exit",
    "Display program version information and exit",
    "the alarm file (default: the program's own)",
    "output as JSON",
    "every alarm record in file order",
    "whether the running program wakes the computer for its next alarm, and if not, why",
    ("Exit codes: 0 done, 1 an error (nothing written) or, for wake, no wake, 2 a usage error, 3 "
     "an alarm refused as the window refuses it."),
};
// These strings are the keys given to Translate, so a wording changed in the program must change
// here to the letter.
const char* const AddHelp[] = {
    "set an alarm as the window's OK button does",
    "ring after H:M:S (H 0..12, M and S 0..59)",
    "every week (with --days, or every day)",
    "a Wave, MP3 or Windows Media Audio file",
};

} // namespace

TEST_F(CliLanguage, HelpSpeaksTheLocalesLanguage)
{
    const struct Case
    {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"fr_FR.UTF-8", "fr"}};
    const struct Page
    {
        std::string args;
        std::vector<const char*> texts;
    } pages[] = {{"--help", {std::begin(MainHelp), std::end(MainHelp)}},
                 {"add --help", {std::begin(AddHelp), std::end(AddHelp)}}};
    for (const Case& c : cases) {
        for (const Page& page : pages) {
            const std::string help = Run(c.locale, page.args);
            // Set for the Translate calls below; the child has already ended.
            SetLanguage(c.language);
            for (const char* text : page.texts) {
                const std::string translated = Translate("tindra-alarms", text);
                // A text without a translation gets its own message here, before the checks on the
                // page fail less clearly.
                EXPECT_NE(translated, text) << c.locale << ": untranslated " << text;
                EXPECT_NE(help.find(translated), std::string::npos) << c.locale << ": " << help;
                EXPECT_EQ(help.find(text), std::string::npos) << c.locale << ": " << help;
            }
            // CLI11's own labels.
            const std::string usage = std::string(Translate("tindra-alarms", "Usage")) + ":";
            const std::string options = std::string(Translate("tindra-alarms", "Options")) + ":";
            // The first line is the description, so the usage label must start right after the
            // first line break.
            EXPECT_EQ(help.find(usage), help.find('\n') + 1) << c.locale << ": " << help;
            EXPECT_NE(help.find("\n" + options + "\n"), std::string::npos) << help;
            EXPECT_EQ(help.find("Usage:"), std::string::npos) << help;
        }
    }
}

TEST_F(CliLanguage, HelpStaysEnglishInThePlainAndEnglishLocales)
{
    const std::string english = English({"--help"});
    // rfind from position 0 can match only at the very start. The literal text pins the English
    // down; comparing the two runs alone would pass if both changed together.
    EXPECT_EQ(english.rfind("List, inspect, add, remove and snooze the alarms of Tindra, the tray "
                            "alarm clock.\nUsage: tindra-alarms [OPTIONS] SUBCOMMAND\n\nOptions:\n"
                            "  -h,--help                   Print this help message and exit\n",
                            0),
              0u)
        << english;
    EXPECT_NE(english.find("\nSubcommands:\n  list                        every alarm record in "
                           "file order\n"),
              std::string::npos)
        << english;
    const std::string englishAdd = English({"add", "--help"});
    // xx_YY names no known language and must fall back to English. The pages are compared whole,
    // standard error included.
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "en_US.UTF-8", "xx_YY.UTF-8"}) {
        EXPECT_EQ(Run(locale, "--help"), english) << locale;
        EXPECT_EQ(Run(locale, "add --help"), englishAdd) << locale;
    }
}
