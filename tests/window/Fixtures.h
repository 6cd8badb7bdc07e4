// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles for what the alarm window is handed: a player that records, a
// tips dialog that answers as scripted, an error box that remembers, clocks
// that show what they are told, and a documents folder of its own.

#include "AlarmFileSource.h"
#include "AlarmWake.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "GlassEnvironment.h"
#include "MediaPlayer.h"
#include "Pictures.h"
#include "SmartMessageBox.h"
#include "TipsDialog.h"
#include "Unit4.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

// Readable failures for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.toPercentEncoding(" /[]=;\n").toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(", ").toStdString() << ']';
}

namespace tindra::test {

// The program's sources with the alarm file at path alone.
inline AlarmSources FileSources(const std::string& path)
{
    AlarmSources sources;
    sources.Add(std::make_unique<AlarmFileSource>(path, ScanOpen::ReadWriteCreate));
    return sources;
}

class FakeMediaPlayer final : public TMediaPlayer
{
public:
    QString FileName() const override { return fileName; }
    void SetFileName(const QString& path) override
    {
        fileName = path;
        calls << "FileName=" + path;
    }
    void Open() override
    {
        if (failOpen)
            throw std::runtime_error("Cannot open the sound \"" + fileName.toStdString() +
                                     "\": not a sound this player knows");
        opened = fileName;
        calls << "Open";
    }
    void Play() override { calls << "Play"; }
    void Stop() override { calls << "Stop"; }
    bool Enabled() const override { return enabled; }
    void SetInsistent(bool on) override
    {
        insistent = on;
        calls << (on ? "Insistent" : "NotInsistent");
    }
    void SetFallbackSound(const QString& path) override { fallback = path; }
    void SetEnabled(bool e) override
    {
        enabled = e;
        calls << (e ? "Enable" : "Disable");
    }

    QString fileName;
    QString opened;
    bool enabled = true;
    bool insistent = false;
    QString fallback;
    bool failOpen = false;
    QStringList calls;
};

class ScriptedTips final : public MessageDialog
{
public:
    int Execute(const QString& text) override
    {
        shown << text;
        if (onShow)
            onShow();
        if (answers.empty())
            return TAdvSmoothMessageDialog::OkResult;
        const int r = answers.front();
        answers.pop_front();
        return r;
    }
    std::deque<int> answers;
    QStringList shown;
    std::function<void()> onShow;
};

class RecordingErrorBox final : public ErrorBox
{
public:
    void Show(const QString& message) override
    {
        messages << message;
        if (onShow)
            onShow();
    }
    QStringList messages;
    std::function<void()> onShow;
};

// Answers the sound dialog as a user would: confirms the next scripted name,
// or cancels when none is left.
class ScriptedFileDialog final : public TFileOpenDialog
{
public:
    bool Execute(QWidget*, const TFileOpenDialogSettings& s,
                 const std::function<void(const QString&)>& onFileOk) override
    {
        settings = s;
        ++runs;
        if (next.empty())
            return false;
        const QString name = next.front();
        next.pop_front();
        onFileOk(name);
        return true;
    }
    std::deque<QString> next;
    TFileOpenDialogSettings settings;
    int runs = 0;
};

class FakeMonotonicClock final : public MonotonicClock
{
public:
    qint64 ElapsedMs() const override { return ms; }
    qint64 ms = 1000;
};

inline constexpr const char* ProgramFolder = "/opt/tindra-test/";

// One alarm window with every service faked, on a documents folder of its own.
struct WindowFixture
{
    QTemporaryDir documents;
    FixedClock clock{EncodeDateTime(2026, 3, 10, 9, 0, 0)};
    FakeMediaPlayer player;
    ScriptedTips tips;
    RecordingErrorBox errors;
    FakeMonotonicClock noticeClock;
    ScriptedFileDialog fileDialog;
    QStringList events; // sleeps, terminations and opened pages, in order
    std::function<void()> onSleep;
    // Made on the fixture's clock where a test wakes the computer.
    std::unique_ptr<AlarmWake> wake;
    std::unique_ptr<TAlarm> alarm;

    // A desktop without a compositor unless a test gives another, and without a
    // notification server unless a test gives the bus of one.
    explicit WindowFixture(
        std::shared_ptr<const GlassEnvironment> glass = FixedGlassEnvironment::classic(),
        std::function<bool()> trayAvailable = {},
        const std::function<std::unique_ptr<AlarmWake>(const Clock&)>& makeWake = {},
        QDBusConnection notificationBus = QDBusConnection(QString()))
    {
        if (makeWake)
            wake = makeWake(clock);
        alarm = std::make_unique<TAlarm>(AlarmServices{
            .clock = clock,
            .player = player,
            .tips = tips,
            .errorBox = errors,
            .noticeClock = noticeClock,
            .glass = std::move(glass),
            .documentsFolder = [this] { return documents.path(); },
            .programFolder = QString::fromLatin1(ProgramFolder),
            .sleep =
                [this](int ms) {
                    if (onSleep)
                        onSleep();
                    events << QStringLiteral("sleep %1").arg(ms);
                },
            .terminate = [this] { events << QStringLiteral("terminate"); },
            .openUrl = [this](const QUrl& url) { events << url.toString(); },
            .noticeRollMs = 0,
            .trayKind = TrayKind::XEmbed,
            .trayAvailable = std::move(trayAvailable),
            .fileDialog = &fileDialog,
            .wake = wake.get(),
            .notificationBus = std::move(notificationBus),
        });
    }

    QString DataFolder() const { return documents.path() + "/lumetrix/Tindra/"; }
    QString SettingsPath() const { return DataFolder() + "Tindra.ini"; }
    QString AlarmPath() const { return DataFolder() + "Alarms.alm"; }
    QString DefaultAlarmPath() const
    {
        return QString::fromLatin1(ProgramFolder) + "DefaultAlarm.wav";
    }

    void MakeDataFolder() const { QDir().mkpath(DataFolder()); }
    void WriteSettings(const QByteArray& bytes) const
    {
        MakeDataFolder();
        QFile f(SettingsPath());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("fixture: cannot write settings");
    }
    QByteArray ReadSettings() const
    {
        QFile f(SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An alarm file with no records: present, so not a first run.
    void MakeAlarmFile() const
    {
        MakeDataFolder();
        QFile f(AlarmPath());
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("fixture: cannot make the alarm file");
    }
};

} // namespace tindra::test
