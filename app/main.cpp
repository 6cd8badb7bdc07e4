// SPDX-License-Identifier: GPL-3.0-or-later
// Tindra: an alarm clock that lives in the system tray.

#include "AlarmWake.h"
#include "AutostartQuestion.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "FreedMemory.h"
#include "GlassEnvironment.h"
#include "Language.h"
#include "LazyMediaPlayer.h"
#include "SessionEnd.h"
#include "ShellFolder.h"
#include "SingleInstance.h"
#include "SleepInhibitor.h"
#include "SmartMessageBox.h"
#include "TipsDialog.h"
#include "Translations.h"
#include "Unit4.h"
#include "UserAutostart.h"
#include "Wake.h"
#include "WakeHelper.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>

using namespace tindra;

namespace {

// Without a tray the program would run unseen: say so, above the alarm window
// that stays open, and keep the window reachable (another start opens it).
void NoTray(const QWidget& alarm)
{
    auto* box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Tindra"),
        QCoreApplication::translate(
            "main", "No system tray was found on this desktop, so Tindra cannot show its icon.\n\n"
                    "Tindra keeps running and your alarms will ring. Start Tindra again to open "
                    "its window; its icon appears as soon as a tray does."),
        QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->show(); // a message box settles its size as it shows
    QRect place(QPoint(0, 0), box->size());
    place.moveCenter(alarm.geometry().center());
    place.moveBottom(alarm.frameGeometry().top() - 24);
    box->move(place.left(), std::max(0, place.top()));
}

// A sound the system has no decoder for, or a damaged one: said plainly,
// beside whatever rings in its place, without stopping anything.
void UnplayableSound(const QString& message)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Tindra"), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->show();
}

// Whether the icon goes to a StatusNotifierItem host (as an item of our own on
// the session bus), as it does when one is registered there. Asked before the icon shows, so in one
// round trip: the watcher's property read straight, its absence the bus's
// error, and no watcher started for the asking.
TrayKind DesktopTrayKind()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return TrayKind::XEmbed;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false);
    const QDBusMessage reply = bus.call(get);
    const bool registered =
        reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
        qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
    return registered ? TrayKind::StatusNotifier : TrayKind::XEmbed;
}

// A later start: the running program opens its window. One that holds the lock
// but does not answer still runs, so this start ends rather than make two.
int HandOverToTheRunningProgram(const SingleInstance& single)
{
    if (single.HandOver())
        return 0;
    qCritical("%s", qUtf8Printable(QCoreApplication::translate(
                        "main", "Tindra is already running for this user but did not answer.")));
    return 1;
}

// In a Wayland session Tindra runs on X through XWayland when the session has it:
// there its window and notices keep the places they are given and stay above other
// windows, which Wayland grants no client. Without XWayland it runs natively, where
// the compositor places the windows. A platform the user chose (QT_QPA_PLATFORM or
// -platform) is kept.
void PreferXWayland(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return;
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Long after the tray has docked the icon.
constexpr int SoundModuleLoadDelayMs = 2000;

} // namespace

int main(int argc, char** argv)
{
    ShareOneHeap();
    PreferXWayland(argc, argv);
    // Callers of the socket cannot take more than a share of what we may open,
    // and the more there is, the less that share matters.
    RaiseOpenFileLimit();
    MessageErrorBox errorBox;
    GuardedApplication app(argc, argv, errorBox);
    QApplication::setApplicationName(QStringLiteral("Tindra"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tindra"));
    // The engine's texts (notices, dates, errors) in the language the window
    // speaks, which the companion would speak too.
    SetLanguage(InstallUserLanguage(app).toStdString());
    // Hidden windows and dialogs come and go; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance single(SingleInstance::UserKey());
    if (!single.Claim())
        return HandOverToTheRunningProgram(single);
    if (!single.Problem().isEmpty())
        qWarning("%s",
                 qUtf8Printable(QCoreApplication::translate(
                                    "main", "Tindra runs on without its one-per-user lock and "
                                            "socket. %1")
                                    .arg(single.Problem())));

    const QString programDir =
        QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');

    SystemClock clock;
    // Sound comes from a module beside the program, loaded once the icon is shown.
    LazyMediaPlayer player(programDir + QStringLiteral(TINDRA_SOUND_MODULE));
    // The helper beside the program wakes the computer for the next alarm, and
    // logind keeps it awake from then until the ring ends.
    WakeHelper wakeHelper(programDir + QString::fromLatin1(WakeHelperFileName));
    SleepInhibitor sleepLock([] { return QDBusConnection::systemBus(); });
    AlarmWake wake(clock, wakeHelper, sleepLock);
    player.SetUnplayableSoundReport(UnplayableSound);
    SmoothMessageDialogRunner tips;
    SteadyClock noticeClock;
    TAlarm alarm(AlarmServices{
        .clock = clock,
        .player = player,
        .tips = tips,
        .errorBox = errorBox,
        .noticeClock = noticeClock,
        .glass = GlassEnvironment::system(),
        .documentsFolder = [] { return ShellFolderPath(CSIDL_PERSONAL); },
        .programFolder = programDir,
        .sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
        .terminate = [] { QCoreApplication::quit(); },
        .openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); },
        .noticeRollMs = 220,
        .trayKind = DesktopTrayKind(),
        .trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); },
        .wake = &wake,
        .notificationBus = QDBusConnection::sessionBus(),
    });
    QObject::connect(&single, &SingleInstance::OpenRequested, &alarm, &TAlarm::SetAnAlarm1Click);
    // Alarms the command-line companion adds or removes take effect without
    // waiting for the next OK or Cancel.
    QObject::connect(&single, &SingleInstance::RescanRequested, &alarm, &TAlarm::AlarmFileChanged);
    // The companion is answered as soon as the outcome is known: a failure's
    // error box waits its turn in the event loop, where it would otherwise hold
    // the reply until the user closed it.
    single.SetSnoozeHandler([&alarm, &app](const SnoozeRequest& request) {
        try {
            const std::optional<TDateTime> when = alarm.Snooze(request.Minutes);
            return when ? SnoozedReply(*when) : std::string(NotRingingReply);
        } catch (const std::exception& e) {
            const std::exception_ptr failure = std::current_exception();
            QTimer::singleShot(0, &app, [&app, failure] {
                app.Guard().Run([failure] { std::rethrow_exception(failure); });
            });
            return NotSnoozedReply(e.what());
        }
    });
    single.SetWakeStatusHandler([&wake] { return WakeStatusReply(wake.Status()); });
    single.SetSyncHandler([&alarm](const std::string& name) { return alarm.SyncCalendars(name); });
    // SIGTERM and SIGHUP end the session: the program closes as at Exit, and
    // what it owns (the helper, the sleep lock) ends with it on the way out.
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::Ended, &alarm.End(), &ProgramEnd::EndWithSession);

    app.Guard().Run([&] { alarm.FormCreate(); });
    // Exit chosen while a dialog of the start-up ran its own loop ended that
    // loop: the main one must then not start.
    if (alarm.Closed())
        return 0;
    // Asked once the alarms are armed and the first start's tips are done.
    AutostartQuestionRunner autostartQuestion;
    app.Guard().Run([&] { AskUserAutostart(autostartQuestion, ShippedAutostartEntry()); });
    if (alarm.Closed())
        return 0;
    // The sound module is loaded once the icon is in the tray, so that it neither
    // slows the start nor waits for the first alarm: a module replaced by an
    // upgrade while the program runs would not fit the program any more.
    // The start's passing work (files read, pictures drawn) is given back then too.
    QTimer::singleShot(SoundModuleLoadDelayMs, &app, [&player] {
        player.LoadNow();
        GiveBackFreedMemory();
    });
    // The wake helper starts once the loop runs, well after the icon shows; it
    // takes the alarm armed meanwhile.
    QTimer::singleShot(0, &app, [&wake] { wake.Start(); });
    if (!alarm.TrayStarted()) {
        alarm.SetAnAlarm1Click();
        NoTray(alarm);
    }
    return QApplication::exec();
}
