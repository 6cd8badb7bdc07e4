// SPDX-License-Identifier: GPL-3.0-or-later
// The built tindra-alarms in the user's language: its help, CLI11's own words
// in it included, follows the locale; the plain and English locales keep the
// English text as it always was.
#include "Cli.h"
#include "Language.h"
#include "TempDir.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace tindra;
using tindra::test::TempDir;

namespace {

// Checks the command-line program's wording by running it as a separate process under a chosen
// locale and comparing its output with texts this process looks up or produces itself. RunWith
// starts the binary through the shell and reads back what it wrote, while English calls RunCli
// directly and so gives a baseline untouched by the environment. SetLanguage governs only this
// process, so a test has to name the language twice: as a locale for the child and as a code for
// its own lookups.
class CliLanguage : public ::testing::Test
{
protected:
    TempDir dir;

    // The language outlives the fixture, so a test that ended in French would otherwise pass it on
    // to the next one in this process.
    void TearDown() override { SetLanguage("en"); }

    // The binary's standard output, in an environment of nothing but this locale.
    std::string Run(const std::string& locale, const std::string& args)
    {
        return RunWith("LANG=" + locale, args);
    }
    // The same in an environment of nothing but these variables ("LANG=C LANGUAGE=fr").
    std::string RunWith(const std::string& environment, const std::string& args)
    {
        const std::string out = dir.File("out.txt");
        // env -i drops the developer's own LC_ALL, LANG or LANGUAGE, which could override the
        // locale under test. The arguments go to the shell unquoted so that it splits them; a
        // caller quotes its own blanks. Error output lands in the same file.
        const std::string command = "env -i " + environment + " '" + TINDRA_ALARMS_BIN + "' " +
                                    args + " > '" + out + "' 2>&1";
        // EXPECT, because ASSERT needs a function returning void. After a failed run the caller
        // still gets whatever the file holds.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const auto bytes = tindra::test::ReadBytes(out);
        return {bytes.begin(), bytes.end()};
    }

    // Runs in this process and leaves its language at English. The exit code and the error text
    // are dropped, so a failed call shows only as a wrong or empty page.
    static std::string English(const std::vector<std::string>& args)
    {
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
// These are lookup keys as well as expected texts, so they must match the marked wording to the
// letter.
const char* const AddHelp[] = {
    "set an alarm as the window's OK button does",
    "ring after H:M or H:M:S (H 0..12, M and S 0..59)",
    "every week (with --days, or every day)",
    "a Wave, MP3 or Windows Media Audio file",
};

} // namespace

// The child picks its language from the locale, this process looks the same texts up by code, and
// the two must meet. A text is searched for in one piece, so a page that broke it over two lines
// would fail too.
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
            SetLanguage(c.language);
            for (const char* text : page.texts) {
                const std::string translated = Translate("tindra-alarms", text);
                // Tells a missing translation apart from a page that does not use the one it has.
                EXPECT_NE(translated, text) << c.locale << ": untranslated " << text;
                EXPECT_NE(help.find(translated), std::string::npos) << c.locale << ": " << help;
                EXPECT_EQ(help.find(text), std::string::npos) << c.locale << ": " << help;
            }
            // CLI11's own labels.
            const std::string usage = std::string(Translate("tindra-alarms", "Usage")) + ":";
            const std::string options = std::string(Translate("tindra-alarms", "Options")) + ":";
            // The description fills the first line, so the usage must open the second, just after
            // the first line break.
            EXPECT_EQ(help.find(usage), help.find('\n') + 1) << c.locale << ": " << help;
            EXPECT_NE(help.find("\n" + options + "\n"), std::string::npos) << help;
            EXPECT_EQ(help.find("Usage:"), std::string::npos) << help;
        }
    }
}

TEST_F(CliLanguage, HelpStaysEnglishInThePlainAndEnglishLocales)
{
    const std::string english = English({"--help"});
    // rfind with position 0 tries only the start of the text, so this means "begins with". Pinning
    // the wording here keeps the comparisons below from passing when both sides have changed
    // alike.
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
    // xx_YY stands for a language without a translation, which must fall back to English.
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "en_US.UTF-8", "xx_YY.UTF-8"}) {
        EXPECT_EQ(Run(locale, "--help"), english) << locale;
        EXPECT_EQ(Run(locale, "add --help"), englishAdd) << locale;
    }
}

namespace {

// Where a text starts, in characters (a translation's letters may take two bytes).
std::size_t Column(const std::string& line, const std::string& text)
{
    const std::size_t at = line.find(text);
    if (at == std::string::npos)
        return at;
    std::size_t characters = 0;
    // Counts the bytes that begin a UTF-8 character and skips continuation bytes (binary
    // 10xxxxxx): "wöchentl." has 10 bytes but counts as 9.
    for (std::size_t i = 0; i < at; ++i)
        characters += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return characters;
}

// A final line break adds no empty line, and empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// Both alarms lie ahead when added on Monday 4 January. By Wednesday the 6th the one of Tuesday
// the 5th is past, while the weekly one is still pending for Monday the 11th, so one list shows
// both statuses.
TEST_F(CliLanguage, ListWordsSpeakTheLanguageUnderTheHeadingAndJsonStaysEnglish)
{
    const std::string file = "--file '" + dir.File("a.alm") + "' ";
    const std::string before = file + "--now '2027-01-04 08:00:00' ";
    Run("C", before + "add --time 9:00:00 --am --days mon,tue --recurring");
    Run("C", before + "add --time 10:00:00 --am --date 2027-01-05");
    const std::string after = file + "--now '2027-01-06 08:00:00' ";
    const struct Case
    {
        const char* locale;
        // The heading's status word; the weekly row's kind, days and status; the
        // one-time row's kind and status.
        const char* status;
        std::array<const char*, 5> words;
    } cases[] = {
        {"C", "status", {"recurring", "mon,tue", "pending", "one-time", "past"}},
        {"de_DE.UTF-8", "Status", {"wöchentl.", "Mo,Di", "offen", "einmalig", "vorbei"}},
        {"fr_FR.UTF-8", "état", {"récurrent", "lun,mar", "à venir", "unique", "passée"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Lines(Run(c.locale, after + "list"));
        // The heading and two rows are indexed below, so a shorter list has to stop the test here.
        ASSERT_GE(lines.size(), 3u) << c.locale;
        const std::size_t status = Column(lines[0], c.status);
        ASSERT_NE(status, std::string::npos) << c.locale << ": " << lines[0];
        const std::string& weekly = lines[1];
        const std::string& once = lines[2];
        for (const char* word : {c.words[0], c.words[1], c.words[2]})
            EXPECT_NE(weekly.find(word), std::string::npos) << c.locale << ": " << weekly;
        for (const char* word : {c.words[3], c.words[4]})
            EXPECT_NE(once.find(word), std::string::npos) << c.locale << ": " << once;
        // Compared in characters, since the accented letter in "récurrent" or "wöchentl." would
        // put a byte offset one too far although the columns line up on screen.
        EXPECT_EQ(Column(weekly, c.words[2]), status) << c.locale << ": " << weekly;
        EXPECT_EQ(Column(once, c.words[4]), status) << c.locale << ": " << once;
        // What scripts read keeps its English keys.
        const std::string json = Run(c.locale, "--json " + after + "list");
        EXPECT_NE(json.find("\"pending\""), std::string::npos) << c.locale << ": " << json;
        EXPECT_NE(json.find("\"past\""), std::string::npos) << c.locale << ": " << json;
    }
}
