// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMemIniFile.h"

#include "AlarmFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tindra {
namespace {

// Checks the settings file class mainly in memory: bytes go in through SetText, values are read or
// written by section and key, and Text gives the bytes that would be saved. This helper names a
// path that does not exist, so construction loads nothing before SetText. The tests at the end use
// a temporary folder instead, for loading, for UpdateFile and for the errors both throw. A mark at
// the start of the bytes chooses the encoding, which must survive from reading to writing.
TMemIniFile Parse(const QByteArray& bytes)
{
    TMemIniFile ini(QStringLiteral("/nonexistent/none.ini"));
    ini.SetText(bytes);
    return ini;
}

// The text is the file's raw bytes, while the expected value is UTF-8: in AnsiBytes the single
// byte E9 must come back as C3 A9.
struct ReadCase
{
    const char* name;
    QByteArray text;
    const char* section;
    const char* key;
    const char* expected; // "<default>" when the default comes back
};

class IniRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniRead, FindsValuesByTheClassicRules)
{
    const ReadCase& c = GetParam();
    const TMemIniFile ini = Parse(c.text);
    // The default is a text that no case has as a value, so a key found empty can be told from a
    // key not found.
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), QString::fromUtf8(c.expected));
}

// Names are trimmed and compared without case, so "k" and "K" are the same key and the first one,
// with 1, wins. Only the first "=" splits a line: k=v=w reads as "v=w". Blanks inside a value
// stay, as in "/a b.wav".
INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    ::testing::Values(
        ReadCase{"Plain", "[Alarm]\nDefault Alarm=/a/b.wav\n", "Alarm", "Default Alarm",
                 "/a/b.wav"},
        ReadCase{"TrimmedEverywhere", "  [ Alarm ]  \r\n\t Default Alarm \t=  /a b.wav  \r\n",
                 "Alarm", "Default Alarm", "/a b.wav"},
        ReadCase{"CaseOfNames", "[ALARM]\nDEFAULT alarm=x\n", "alarm", "Default Alarm", "x"},
        ReadCase{"FirstEqualsSplits", "[A]\nk=v=w\n", "A", "k", "v=w"},
        ReadCase{"EmptyValue", "[Alarm]\nDefault Alarm=\n", "Alarm", "Default Alarm", ""},
        ReadCase{"MissingKey", "[Alarm]\nOther=1\n", "Alarm", "Default Alarm", "<default>"},
        ReadCase{"MissingSection", "[Other]\nDefault Alarm=1\n", "Alarm", "Default Alarm",
                 "<default>"},
        ReadCase{"CommentIsNoKey", "[A]\n;k=1\nk=2\n", "A", "k", "2"},
        ReadCase{"BeforeFirstSectionDropped", "k=1\n[A]\n", "A", "k", "<default>"},
        ReadCase{"FirstOfDuplicateKeys", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        ReadCase{"LineWithoutEqualsHasNoName", "[A]\nk\n", "A", "k", "<default>"},
        ReadCase{"LoneCarriageReturns", "[A]\rk=1\r", "A", "k", "1"},
        ReadCase{"AnsiBytes", "[A]\nk=caf\xE9\n", "A", "k", "caf\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniWrite, KeepsOtherSectionsAndKeysInOrderButNotComments)
{
    TMemIniFile ini = Parse("; top comment\nstray=1\n[Colours]\nSky = blue\n; note\nsea\n\n"
                            "[alarm]\nExtra=1\nDefault Alarm=/old.wav\n[Last]\n");
    // Finds [alarm] in spite of the capital and changes the value where it stands, so the section
    // keeps its spelling and the key its place after Extra.
    ini.WriteString("Alarm", "Default Alarm", "/new.wav");
    // A section not there yet is added after the last one.
    ini.WriteString("Fresh", "Key", "v");
    // Comments and the stray line before the first section are gone, and the blanks around "="
    // too, but "sea", a line without "=", is kept. Each section ends in a blank line, even the
    // empty [Last].
    EXPECT_EQ(ini.Text(), QByteArray("[Colours]\nSky=blue\nsea\n\n"
                                     "[alarm]\nExtra=1\nDefault Alarm=/new.wav\n\n"
                                     "[Last]\n\n"
                                     "[Fresh]\nKey=v\n\n"));
}

// The converter and the encoding name the same thing twice, once for Qt, which makes the bytes,
// and once for the class under test.
struct EncodingCase
{
    const char* name;
    QByteArray bom;
    QStringConverter::Encoding converter;
    TMemIniFile::Encoding encoding;
};

class IniEncoding : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(IniEncoding, ReadsAndWritesBackInTheEncodingOfTheMark)
{
    const EncodingCase& c = GetParam();
    // Already in the form Text writes, blank line included, so the bytes can be compared whole.
    // The characters take two, two and three bytes in UTF-8, and the last two are outside Latin-1.
    const QString text = QStringLiteral("[Alarm]\nDefault Alarm=/h\u00f6me/\u0436/\u266b.wav\n\n");
    const QByteArray bytes = c.bom + QStringEncoder(c.converter)(text);
    TMemIniFile ini = Parse(bytes);
    EXPECT_EQ(ini.GetEncoding(), c.encoding);
    EXPECT_EQ(ini.ReadString("Alarm", "Default Alarm", ""),
              QStringLiteral("/h\u00f6me/\u0436/\u266b.wav"));
    EXPECT_EQ(ini.Text(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, IniEncoding,
    ::testing::Values(EncodingCase{"Utf8", "\xEF\xBB\xBF", QStringConverter::Utf8,
                                   TMemIniFile::Encoding::Utf8},
                      EncodingCase{"Utf16LE", QByteArray("\xFF\xFE", 2), QStringConverter::Utf16LE,
                                   TMemIniFile::Encoding::Utf16LE},
                      EncodingCase{"Utf16BE", QByteArray("\xFE\xFF", 2), QStringConverter::Utf16BE,
                                   TMemIniFile::Encoding::Utf16BE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniEncoding, WithoutMarkIsTheAnsiCodePageBothWays)
{
    TMemIniFile ini = Parse("[A]\nk=caf\xE9\n");
    EXPECT_EQ(ini.GetEncoding(), TMemIniFile::Encoding::Ansi);
    // The euro sign tells Windows-1252 from Latin-1: the first has it at byte 80, the second not
    // at all.
    ini.WriteString("A", "n", QStringLiteral("\u20ac"));
    EXPECT_EQ(ini.Text(), QByteArray("[A]\nk=caf\xE9\nn=\x80\n\n"));
}

TEST(IniEncoding, TextTheAnsiCodePageCannotHoldIsWrittenAsUtf8)
{
    // The new value holds a letter the code page lacks, so the whole text changes to UTF-8. The
    // mark goes in front, since without it the next read would take the bytes for the code page.
    TMemIniFile ini = Parse("");
    ini.WriteString("Alarm", "Default Alarm", QStringLiteral("/home/\u0436/DefaultAlarm.wav"));
    EXPECT_EQ(ini.Text(),
              QByteArray("\xEF\xBB\xBF[Alarm]\nDefault Alarm=/home/\xD0\xB6/DefaultAlarm.wav\n\n"));
}

// A byte the file's encoding does not allow is carried through a read and a
// write as it was, wherever it stands.
struct KeptBytesCase
{
    const char* name;
    QByteArray bytes;
    QString value; // what [A] k reads as
};

void PrintTo(const KeptBytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniBytesKept : public ::testing::TestWithParam<KeptBytesCase>
{
};

TEST_P(IniBytesKept, ThroughAReadAndAWrite)
{
    EXPECT_EQ(Parse(GetParam().bytes).Text(), GetParam().bytes);
    // Parsed afresh, because the write below changes the object.
    TMemIniFile ini = Parse(GetParam().bytes);
    EXPECT_EQ(ini.ReadString("A", "k", "none"), GetParam().value);
    ini.WriteString("B", "n", "v");
    EXPECT_TRUE(ini.Text().startsWith(GetParam().bytes)) << "a new section goes after the rest";
}

// In UTF-8 a byte that fits no character reads as U+DC00 plus the byte, so E9 becomes U+DCE9 and
// can be turned back. An encoded surrogate, ED A0 80, therefore gives three such units. In the
// case with the mark, C3 and A9 must stay apart: joined, they would be a valid letter. The UTF-16
// case gives its length, 22, because the literal contains zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Encodings, IniBytesKept,
    ::testing::Values(
        KeptBytesCase{"Utf8StrayLatin1Byte", "\xEF\xBB\xBF[A]\nk=caf\xE9\n\n",
                      QString::fromUtf16(u"caf\xDCE9")},
        KeptBytesCase{"Utf8CutSequence", "\xEF\xBB\xBF[A]\nk=\xE2\x99\n\n",
                      QString::fromUtf16(u"\xDCE2\xDC99")},
        KeptBytesCase{"Utf8EncodedSurrogate", "\xEF\xBB\xBF[A]\nk=\xED\xA0\x80x\n\n",
                      QString::fromUtf16(u"\xDCED\xDCA0\xDC80x")},
        KeptBytesCase{"Utf8MarkBetweenStrayBytes", "\xEF\xBB\xBF[A]\nk=/s\xC3\xEF\xBB\xBF\xA9\n\n",
                      QString::fromUtf16(u"/s\xDCC3\uFEFF\xDCA9")},
        KeptBytesCase{"Utf8OverlongSlash", "\xEF\xBB\xBF[A]\nk=\xC0\xAF\xF0\x9F\x8E\xB5\n\n",
                      QString::fromUtf16(u"\xDCC0\xDCAF\U0001F3B5")},
        KeptBytesCase{"Utf16LELoneSurrogate",
                      QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0\x00\xD8x\0\n\0\n\0", 22),
                      QString(QChar(0xD800)) + "x"},
        KeptBytesCase{"AnsiUndefinedByte", "[A]\nk=\x81\x8D\n\n", QStringLiteral("\u0081\u008D")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, LoadsOnlyAnExistingFileAndWritesItWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tindra.ini");
    TMemIniFile fresh(path);
    EXPECT_FALSE(fresh.SectionExists("Alarm"));
    EXPECT_FALSE(QFile::exists(path)) << "creating touches no file";
    fresh.WriteString("Alarm", "Default Alarm", "/x.wav");
    fresh.UpdateFile();

    // A second object has only the disk to read from, so the value shows that UpdateFile wrote it.
    const TMemIniFile again(path);
    EXPECT_EQ(again.ReadString("Alarm", "Default Alarm", ""), "/x.wav");
}

TEST(IniFile, FailingWriteThrowsAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    // A folder where the file should be cannot be replaced, whoever runs the test.
    const QString path = dir.filePath("Tindra.ini");
    // Constructed before the folder is made, because loading from a folder throws as well.
    TMemIniFile blocked(path);
    blocked.WriteString("A", "k", "v");
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_THROW(blocked.UpdateFile(), EInOutError);

    // UpdateFile does not create a missing parent folder; it throws.
    TMemIniFile noFolder(dir.filePath("missing/Tindra.ini"));
    EXPECT_THROW(noFolder.UpdateFile(), EInOutError);
    // Only files are listed, so the folder made above does not count, but a half-written file left
    // beside it would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(IniFile, UnreadableFileThrowsOnLoadNamingTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.filePath("Tindra.ini")));
    // A plain try in place of EXPECT_THROW, because the error code is needed too: EISDIR shows
    // that the system's own reason is passed on.
    try {
        TMemIniFile ini(dir.filePath("Tindra.ini"));
        ADD_FAILURE() << "a folder loaded as settings";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), EISDIR) << e.what();
    }
}

} // namespace
} // namespace tindra
