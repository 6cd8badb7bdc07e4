// SPDX-License-Identifier: GPL-3.0-or-later
// The companion tells a running program to read the alarm file again, over the
// program's own single-instance channel.

#include "RunningProgram.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tindra;

TEST(HandOver, AddedAlarmsReachTheRunningProgram)
{
    // Channels live in the user's runtime folder; give this test one of its own.
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());

    EXPECT_FALSE(AskRunningProgramToRescan()) << "nobody is listening yet";

    SingleInstance program(SingleInstance::UserKey());
    ASSERT_TRUE(program.Claim());
    int rescans = 0, opens = 0;
    QObject::connect(&program, &SingleInstance::RescanRequested, [&] { ++rescans; });
    QObject::connect(&program, &SingleInstance::OpenRequested, [&] { ++opens; });

    EXPECT_TRUE(AskRunningProgramToRescan());
    const QDeadlineTimer deadline(5000);
    while (rescans == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(rescans, 1);
    EXPECT_EQ(opens, 0) << "a rescan does not open the window";

    qputenv("XDG_RUNTIME_DIR", saved);
}
