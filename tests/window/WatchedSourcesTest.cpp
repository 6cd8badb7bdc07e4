// SPDX-License-Identifier: GPL-3.0-or-later
// The program follows the alarm file however another program changes it, with
// the alarm window hidden or shown: what is ahead is armed for, what fell due
// less than a minute before the program could see it rings at once, and what
// fell due longer ago is listed as missed.

#include "AlarmFile.h"
#include "Fixtures.h"
#include "MissedAlarmsWindow.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

std::string Path(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QStringList Messages(const QTableView* list)
{
    QStringList messages;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        messages << list->model()->index(row, 1).data().toString();
    return messages;
}

// Writes the records into a file at path, replacing what was there.
void WriteRecords(const QString& path, const std::vector<TAlarms>& records)
{
    QFile::remove(path);
    for (const TAlarms& r : records)
        AppendRecord(Path(path), r);
}

struct Change
{
    const char* name;
    // Puts these records into the alarm file of the window's data folder.
    std::function<void(const WindowFixture&, const std::vector<TAlarms>&)> apply;
};

const Change Changes[] = {
    {"WrittenInPlace",
     [](const WindowFixture& w, const std::vector<TAlarms>& records) {
         for (const TAlarms& r : records)
             AppendRecord(Path(w.AlarmPath()), r);
     }},
    {"RenamedIntoPlace",
     [](const WindowFixture& w, const std::vector<TAlarms>& records) {
         // As sync tools write a file: whole, under another name, then renamed.
         const QString copy = w.DataFolder() + ".Alarms.alm.syncing";
         WriteRecords(copy, records);
         ASSERT_EQ(std::rename(Path(copy).c_str(), Path(w.AlarmPath()).c_str()), 0);
     }},
    {"DeletedAndMadeAgain",
     [](const WindowFixture& w, const std::vector<TAlarms>& records) {
         ASSERT_TRUE(QFile::remove(w.AlarmPath()));
         WriteRecords(w.AlarmPath(), records);
     }},
    {"FolderReplaced",
     [](const WindowFixture& w, const std::vector<TAlarms>& records) {
         const QString folder = QDir(w.DataFolder()).absolutePath();
         const QString fresh = folder + ".new";
         ASSERT_TRUE(QDir().mkpath(fresh));
         WriteRecords(fresh + "/Alarms.alm", records);
         ASSERT_EQ(std::rename(Path(folder).c_str(), Path(folder + ".old").c_str()), 0);
         ASSERT_EQ(std::rename(Path(fresh).c_str(), Path(folder).c_str()), 0);
     }},
};

struct WatchCase
{
    Change change;
    bool windowShown;
};

void PrintTo(const WatchCase& c, std::ostream* os)
{
    *os << c.change.name << (c.windowShown ? " shown" : " hidden");
}

class WatchedAlarmFile : public ::testing::TestWithParam<WatchCase>
{
};

TEST_P(WatchedAlarmFile, AnAlarmFromAnotherProgramIsArmedRungOrListedAsMissed)
{
    const WatchCase& c = GetParam();
    WindowFixture w;
    w.MakeAlarmFile();
    w.alarm->FormCreate();
    if (c.windowShown)
        w.alarm->SetAnAlarm1Click();
    // The program sees nothing for five minutes; then the file changes.
    w.clock.AdvanceMs(5 * 60'000);
    const TDateTime now = w.clock.Now();
    const std::vector<TAlarms> records{
        MakeRecord(false, IncMilliSecond(now, -3 * 60'000), {}, "Old", ""),
        MakeRecord(false, IncHour(now, 1), {}, "Ahead", ""),
        MakeRecord(false, IncMilliSecond(now, -30'000), {}, "Recent", ""),
    };
    c.change.apply(w, records);

    QTRY_VERIFY_WITH_TIMEOUT(w.alarm->Ringing(), 10'000);
    EXPECT_EQ(w.alarm->NextAlarm().Message, "Recent");
    ASSERT_NE(w.alarm->MissedAlarms(), nullptr);
    EXPECT_TRUE(w.alarm->MissedAlarms()->isVisible());
    EXPECT_EQ(Messages(w.alarm->MissedAlarms()->List()), QStringList{"Old"});
    // Stopped, the alarm ahead is armed for.
    w.alarm->BtnCancelClick();
    EXPECT_FALSE(w.alarm->Ringing());
    EXPECT_EQ(w.alarm->NextDue(), IncHour(now, 1));
    EXPECT_EQ(w.alarm->NextAlarm().Message, "Ahead");
}

std::vector<WatchCase> AllCases()
{
    std::vector<WatchCase> cases;
    for (const Change& change : Changes)
        for (const bool shown : {false, true})
            cases.push_back({change, shown});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, WatchedAlarmFile, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<WatchCase>& info) {
                             return std::string(info.param.change.name) +
                                    (info.param.windowShown ? "Shown" : "Hidden");
                         });

} // namespace
} // namespace tindra::test
