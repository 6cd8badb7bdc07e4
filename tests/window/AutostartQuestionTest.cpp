// SPDX-License-Identifier: GPL-3.0-or-later
// The first start asks whether Tindra starts with the session, once, and does
// what the user answered.

#include "AutostartQuestion.h"

#include "Fixtures.h"
#include "UserAutostart.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

class AutostartQuestion : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        shipped_ = dir_.filePath(QStringLiteral("tindra-autostart.desktop"));
        QFile entry(shipped_);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Tindra\nTryExec=sh\nExec=sh\n");
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    QTemporaryDir dir_;
    QByteArray saved_;
    QString shipped_;
};

TEST_P(AutostartQuestion, TheFirstStartAsksOnceAndDoesWhatTheUserAnswered)
{
    const bool yes = GetParam() == TAdvSmoothMessageDialog::OkResult;
    ScriptedTips dialog;
    dialog.answers = {GetParam()};
    EXPECT_EQ(AskUserAutostart(dialog, shipped_), yes);
    ASSERT_EQ(dialog.shown, QStringList({AutostartQuestionText()}));
    // It tells what is asked and where the answer can be changed.
    EXPECT_TRUE(dialog.shown.first().contains("Start With The Session"));
    EXPECT_TRUE(dialog.shown.first().contains("Tindra Alarms"));
    EXPECT_EQ(UserAutostartOn(), yes);
    EXPECT_EQ(QFileInfo::exists(UserAutostartEntryPath()), yes);

    // A later start asks nothing and keeps the answer.
    EXPECT_FALSE(AskUserAutostart(dialog, shipped_));
    EXPECT_EQ(dialog.shown.size(), 1);
    EXPECT_EQ(UserAutostartOn(), yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, AutostartQuestion,
                         ::testing::Values(TAdvSmoothMessageDialog::OkResult, 0),
                         [](const auto& info) {
                             return std::string(info.param ? "Yes" : "NoOrClosed");
                         });

} // namespace
} // namespace tindra::test
