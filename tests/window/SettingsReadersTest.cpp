// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"
#include "DataLayout.h"
#include "TMemIniFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace tindra {
namespace {

// The program and the command-line companion read the same settings file; each
// file here must give both the same default sound.
struct SettingsCase
{
    const char* name;
    // A QByteArray made from a plain literal ends at the first zero byte, so UTF-16 text has to
    // come from Utf16() or with an explicit length.
    QByteArray bytes;
    // In UTF-8, whatever the encoding of the file. An empty string is not the same as nullptr: the
    // key is there, with nothing after the equals sign.
    const char* sound; // nullptr: the file names none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase. A failure then shows the case's name instead of a dump of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The encoder writes no byte order mark unless told to, so the caller's two bytes go in front.
// They must match the encoding, or the case tests something else.
QByteArray Utf16(const char* bom, QStringConverter::Encoding encoding, const char16_t* text)
{
    return QByteArray(bom, 2) + QStringEncoder(encoding)(QString::fromUtf16(text));
}

class SettingsReaders : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(SettingsReaders, AgreeOnTheDefaultSound)
{
    const SettingsCase& c = GetParam();
    // toStdString keeps the full length, zero bytes included, so both readers get the same bytes.
    const std::optional<std::string> companion = ParseDefaultAlarmSetting(c.bytes.toStdString());
    // A path with no file behind it, so that the settings come from SetText alone.
    TMemIniFile program(QStringLiteral("/nonexistent/none.ini"));
    program.SetText(c.bytes);
    // Stands for a missing key on both sides, which keeps it apart from a key whose value is
    // empty.
    const QString none = QStringLiteral("<none>");
    const QString programSound = program.ReadString(QString::fromLatin1(AlarmSection),
                                                    QString::fromLatin1(DefaultAlarmKey), none);

    const std::string expected = c.sound ? c.sound : "<none>";
    EXPECT_EQ(programSound.toStdString(), expected) << "the program";
    EXPECT_EQ(companion.value_or("<none>"), expected) << "the companion";
}

// Without a byte order mark the bytes read as a Windows code page: in AnsiCodePage, E9 becomes é
// and 80 becomes €. With the UTF-8 mark the same lone E9 is invalid and reads as "?", as
// Utf8StrayByte shows. Only one leading mark is dropped, so in SecondByteOrderMark the second one
// stays before the bracket and the section is not found. Of two sections or keys with the same
// name the first counts, even when the first section lacks the key. Utf16LELoneSurrogate gives its
// length of 54 because its text is full of zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReaders,
    ::testing::Values(
        SettingsCase{"Plain", "[Alarm]\nDefault Alarm=/s/a.wav\n", "/s/a.wav"},
        SettingsCase{"CrLf", "[Alarm]\r\nDefault Alarm=/s/a.wav\r\n", "/s/a.wav"},
        SettingsCase{"LoneCarriageReturns", "[Alarm]\rDefault Alarm=/s/a.wav\rX=1\r", "/s/a.wav"},
        SettingsCase{"LoneCarriageReturnEndsTheSection", "[Other]\r[Alarm]\rDefault Alarm=/s/b.wav",
                     "/s/b.wav"},
        SettingsCase{"ControlCharactersTrimmed",
                     "\x01[Alarm]\x1F\n\x0B"
                     "Default Alarm\x7=\x02/s/a b.wav\x1B\n",
                     "/s/a b.wav"},
        SettingsCase{"FirstOfTwoAlarmSections",
                     "[Alarm]\nOther=1\n[Colours]\nSky=blue\n[ALARM]\nDefault Alarm=/s/late.wav\n",
                     nullptr},
        SettingsCase{"FirstOfTwoKeys",
                     "[alarm]\ndefault ALARM=/s/first.wav\nDefault Alarm=/s/second.wav\n",
                     "/s/first.wav"},
        SettingsCase{"KeyBeforeAnySection", "Default Alarm=/s/a.wav\n[Alarm]\n", nullptr},
        SettingsCase{"KeyInAnotherSection", "[Alarms]\nDefault Alarm=/s/a.wav\n", nullptr},
        SettingsCase{"CommentedOut", "[Alarm]\n;Default Alarm=/s/a.wav\n", nullptr},
        SettingsCase{"SectionWithoutClosingBracket", "[Alarm\nDefault Alarm=/s/a.wav\n", nullptr},
        SettingsCase{"BlankNamesTrimmed", " [ Alarm ] \n Default Alarm  =  /s/a.wav \n",
                     "/s/a.wav"},
        SettingsCase{"EmptyValue", "[Alarm]\nDefault Alarm=\n", ""},
        SettingsCase{"EqualsInTheValue", "[Alarm]\nDefault Alarm=/s/a=b.wav\n", "/s/a=b.wav"},
        SettingsCase{"Empty", "", nullptr},
        SettingsCase{"AnsiCodePage", "[Alarm]\nDefault Alarm=/s/caf\xE9\x80.wav\n",
                     "/s/caf\xC3\xA9\xE2\x82\xAC.wav"},
        SettingsCase{"Utf8Mark", "\xEF\xBB\xBF[Alarm]\r\nDefault Alarm=/s/\xD0\xB6.wav\r\n",
                     "/s/\xD0\xB6.wav"},
        SettingsCase{"Utf16LE",
                     Utf16("\xFF\xFE", QStringConverter::Utf16LE,
                           u"[Alarm]\rDefault Alarm=/s/\u266b\U0001F3B5.wav\r"),
                     "/s/\xE2\x99\xAB\xF0\x9F\x8E\xB5.wav"},
        SettingsCase{"Utf16BE",
                     Utf16("\xFE\xFF", QStringConverter::Utf16BE,
                           u"[Alarm]\nOther\nDefault Alarm=/s/\u00e9.wav\n"),
                     "/s/\xC3\xA9.wav"},
        // Files in no valid encoding: a byte or unit that stands for no
        // character reads as "?" on both sides.
        SettingsCase{"Utf8MarkBetweenStrayBytes",
                     "\xEF\xBB\xBF[Alarm]\nDefault Alarm=/s\xC3\xEF\xBB\xBF\xA9\n",
                     "/s?\xEF\xBB\xBF?"},
        SettingsCase{"Utf8StrayByte", "\xEF\xBB\xBF[Alarm]\nDefault Alarm=/s/caf\xE9.wav\n",
                     "/s/caf?.wav"},
        SettingsCase{"Utf16LELoneSurrogate",
                     QByteArray("\xFF\xFE[\0A\0l\0a\0r\0m\0]\0\n\0D\0e\0f\0a\0u\0l\0t\0 \0"
                                "A\0l\0a\0r\0m\0=\0/\0\x00\xD8x\0\n\0",
                                54),
                     "/?x"},
        SettingsCase{"SecondByteOrderMark",
                     "\xEF\xBB\xBF\xEF\xBB\xBF[Alarm]\nDefault Alarm=/s/a.wav\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tindra
