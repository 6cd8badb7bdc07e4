// SPDX-License-Identifier: GPL-3.0-or-later
// The watcher tells a change of what the sources name, and only that: files
// written beside the alarm file (the handled mark, the settings) change no alarm.

#include "SourceWatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(SourceWatcher, ToldOfTheFileAndFolderItWatchesNotOfTheirNeighbours)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/Alarms.alm";
    const QString items = dir.path() + "/calendar";
    ASSERT_TRUE(QDir().mkpath(items));
    Write(file, "one");
    SourceWatcher watcher;
    QSignalSpy changed(&watcher, &SourceWatcher::Changed);
    watcher.Watch({file.toStdString(), items.toStdString()});

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    const Step steps[] = {
        {"a file beside it", [&] { Write(dir.path() + "/Alarms.handled", "mark"); }, false},
        {"the file written in place", [&] { Write(file, "two"); }, true},
        {"the file replaced by a rename",
         [&] {
             Write(dir.path() + "/copy", "three");
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(dir.path() + "/copy", file));
         },
         true},
        {"the file deleted", [&] { ASSERT_TRUE(QFile::remove(file)); }, true},
        {"the file made again", [&] { Write(file, "four"); }, true},
        {"an item added to the folder", [&] { Write(items + "/a.ics", "BEGIN"); }, true},
        {"nothing", [] {}, false},
    };
    for (const Step& step : steps) {
        const qsizetype before = changed.size();
        step.act();
        watcher.CheckNow();
        EXPECT_EQ(changed.size() - before, step.changes ? 1 : 0) << step.what;
    }
    // By itself, too, once a burst is over.
    Write(file, "five");
    EXPECT_TRUE(changed.wait(10'000));
}

} // namespace
} // namespace tindra::test
