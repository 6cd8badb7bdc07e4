// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's notifications as a notification server sees them: a server of
// our own on a private message bus records every call and shows what a screen
// would show, and sends the signals a real one sends when the user acts.

#include "DesktopNotifications.h"

#include "AlarmClockIcon.h"
#include "AlarmFile.h"
#include "AlarmList.h"
#include "Fixtures.h"
#include "TrayIcon.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using tindra::ActivatePairing;
using tindra::DesktopNotifications;
using tindra::TrayKind;
using tindra::TTrayIcon;

namespace {

struct Notified
{
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeoutMs = 0;
};

class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    FakeNotificationServer(QDBusConnection bus, QStringList capabilities)
        : bus_(std::move(bus)), capabilities_(std::move(capabilities))
    {}

    std::vector<Notified> calls;
    std::vector<uint> closeCalls;
    std::map<uint, Notified> onScreen;

    void Invoke(uint id, const QString& key) { Emit(QStringLiteral("ActionInvoked"), {id, key}); }

public slots:
    QStringList GetCapabilities() { return capabilities_; }
    uint Notify(const QString&, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeoutMs)
    {
        const Notified n{replacesId, appIcon, summary, body, actions, hints, timeoutMs};
        calls.push_back(n);
        const uint id = onScreen.count(replacesId) ? replacesId : ++lastId_;
        onScreen[id] = n;
        return id;
    }
    void CloseNotification(uint id)
    {
        closeCalls.push_back(id);
        if (onScreen.erase(id))
            Emit(QStringLiteral("NotificationClosed"), {id, 3u});
    }

private:
    void Emit(const QString& name, const QVariantList& args)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), name);
        signal.setArguments(args);
        bus_.send(signal);
    }

    QDBusConnection bus_;
    QStringList capabilities_;
    uint lastId_ = 40;
};

// A message bus of the test's own, so that nothing on the machine's session bus
// takes part. It starts no service on demand: on a desktop with a display, the
// machine's notification daemon would otherwise be started on it by the first
// call and take the name the test's own server wants.
class PrivateBus
{
public:
    PrivateBus()
    {
        QFile config(folder_.filePath(QStringLiteral("session.conf")));
        if (config.open(QIODevice::WriteOnly))
            config.write(
                QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                               "Configuration 1.0//EN\"\n"
                               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                               "<auth>EXTERNAL</auth><policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                               "</busconfig>\n")
                    .arg(folder_.path())
                    .toUtf8());
        config.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config.fileName(),
                       QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(10000))
            while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
            }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    const QString& Address() const { return address_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
};

class DesktopNotificationsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { bus_ = new PrivateBus; }
    static void TearDownTestSuite()
    {
        delete bus_;
        bus_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(bus_->Address().isEmpty()) << "no private message bus";
        const QString name =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        serverBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_->Address(), name + QStringLiteral("-server")));
        clientBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_->Address(), name + QStringLiteral("-client")));
        ASSERT_TRUE(serverBus_->isConnected() && clientBus_->isConnected());
    }
    void TearDown() override
    {
        notifications_.reset();
        if (server_) {
            serverBus_->unregisterService(QString::fromLatin1(DesktopNotifications::Service));
            serverBus_->unregisterObject(QString::fromLatin1(DesktopNotifications::Path));
        }
        server_.reset();
        QDBusConnection::disconnectFromBus(serverBus_->name());
        QDBusConnection::disconnectFromBus(clientBus_->name());
    }

    void StartServer(QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")})
    {
        server_ = std::make_unique<FakeNotificationServer>(*serverBus_, std::move(capabilities));
        ASSERT_TRUE(serverBus_->registerObject(QString::fromLatin1(DesktopNotifications::Path),
                                               server_.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(
            serverBus_->registerService(QString::fromLatin1(DesktopNotifications::Service)));
    }
    DesktopNotifications& Client()
    {
        if (!notifications_)
            notifications_ = std::make_unique<DesktopNotifications>(*clientBus_);
        return *notifications_;
    }
    bool WaitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    static PrivateBus* bus_;
    std::unique_ptr<QDBusConnection> serverBus_;
    std::unique_ptr<QDBusConnection> clientBus_;
    std::unique_ptr<FakeNotificationServer> server_;
    std::unique_ptr<DesktopNotifications> notifications_;
};

PrivateBus* DesktopNotificationsTest::bus_ = nullptr;

QStringList ActionLabels(const QStringList& actions)
{
    QStringList labels;
    for (int i = 1; i < actions.size(); i += 2)
        labels << actions[i];
    return labels;
}

TEST_F(DesktopNotificationsTest, TheRingIsOneCriticalResidentNotificationWithStopAndSnooze)
{
    StartServer();
    Client().ShowRing(QStringLiteral("Tea is ready"));
    ASSERT_TRUE(WaitFor([&] { return server_->calls.size() == 1; }));
    const Notified& n = server_->calls.front();
    EXPECT_EQ(n.body, QStringLiteral("Tea is ready"));
    EXPECT_EQ(n.summary, QStringLiteral("Alarm"));
    EXPECT_EQ(n.appIcon, QStringLiteral("tindra"));
    EXPECT_EQ(n.hints.value(QStringLiteral("urgency")).value<uchar>(), 2);
    EXPECT_EQ(n.hints.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>())
        << "the urgency hint is a byte";
    EXPECT_TRUE(n.hints.value(QStringLiteral("resident")).toBool());
    EXPECT_EQ(n.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("tindra"));
    EXPECT_EQ(n.timeoutMs, 0) << "a ring's notification never expires";
    EXPECT_EQ(ActionLabels(n.actions),
              QStringList({"Open", "Stop", "Snooze", "For 5 Minutes", "For 10 Minutes",
                           "For 15 Minutes", "For 30 Minutes", "For 60 Minutes"}));
    EXPECT_EQ(n.actions.value(0), QStringLiteral("default")) << "a click on it opens the window";
    EXPECT_TRUE(Client().RingShown());

    // The alarm timer firing again during the ring announces nothing new; the
    // next alarm's ring replaces the notification. Calls arrive in order.
    ASSERT_TRUE(WaitFor([&] { return Client().RingId() != 0; }));
    const uint first = Client().RingId();
    Client().ShowRing(QStringLiteral("Tea is ready"));
    Client().ShowRing(QStringLiteral("Biscuits"));
    ASSERT_TRUE(WaitFor([&] { return server_->calls.size() >= 2; }));
    EXPECT_EQ(server_->calls.size(), 2u);
    EXPECT_EQ(server_->calls.back().body, QStringLiteral("Biscuits"));
    EXPECT_EQ(server_->calls.back().replacesId, first);
    EXPECT_EQ(server_->onScreen.size(), 1u);
}

// What the user chooses on the ring's notification reaches the program; what
// they choose on another program's notification does not.
TEST_F(DesktopNotificationsTest, TheRingsActionsBecomeRequestsOnlyForItsOwnNotification)
{
    StartServer();
    DesktopNotifications& client = Client();
    QSignalSpy stop(&client, &DesktopNotifications::StopRequested);
    QSignalSpy snooze(&client, &DesktopNotifications::SnoozeRequested);
    QSignalSpy open(&client, &DesktopNotifications::OpenRequested);
    client.ShowRing(QStringLiteral("Wake up"));
    ASSERT_TRUE(WaitFor([&] { return client.RingId() != 0; }));
    const uint ours = client.RingId();

    // Sent in this order, and signals arrive in the order sent: once the last
    // has arrived, so has every one before it.
    struct Case
    {
        uint id;
        const char* key;
    };
    const Case cases[] = {
        {ours + 100, "snooze"}, {ours + 100, "stop"}, {ours + 100, "default"}, {ours, "unknown"},
        {ours, "snooze"},       {ours, "stop"},       {ours, "default"},
    };
    for (const Case& c : cases)
        server_->Invoke(c.id, QString::fromLatin1(c.key));
    ASSERT_TRUE(WaitFor([&] { return open.size() > 0; }));
    EXPECT_EQ(snooze.size(), 1);
    EXPECT_EQ(stop.size(), 1);
    EXPECT_EQ(open.size(), 1);
}

// Beside Snooze, the lengths the window's menu offers, as far as the server
// shows actions; an unknown length is no request.
TEST_F(DesktopNotificationsTest, TheRingOffersEachSnoozeLengthAsAnAction)
{
    StartServer();
    DesktopNotifications& client = Client();
    QSignalSpy snoozeFor(&client, &DesktopNotifications::SnoozeForRequested);
    QSignalSpy open(&client, &DesktopNotifications::OpenRequested);
    client.ShowRing(QStringLiteral("Wake up"));
    ASSERT_TRUE(WaitFor([&] { return client.RingId() != 0; }));
    const QStringList actions = server_->calls.back().actions;
    for (const char* key : {"snooze-5", "snooze-10", "snooze-15", "snooze-30", "snooze-60"})
        EXPECT_TRUE(actions.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(actions.at(actions.indexOf("snooze-5") + 1), "For 5 Minutes");
    for (const char* key : {"snooze-7", "snooze-x", "snooze-5"})
        server_->Invoke(client.RingId(), QString::fromLatin1(key));
    server_->Invoke(client.RingId(), QStringLiteral("default"));
    ASSERT_TRUE(WaitFor([&] { return open.size() > 0; }));
    ASSERT_EQ(snoozeFor.size(), 1);
    EXPECT_EQ(snoozeFor.at(0).at(0).toInt(), 5);
}

// A ring that ran out leaves a notification of its own, which the ring's end
// and the next ring leave on the screen.
TEST_F(DesktopNotificationsTest, AnUnansweredRingLeavesANotificationThatStays)
{
    StartServer();
    DesktopNotifications& client = Client();
    client.ShowRing(QStringLiteral("Wake up"));
    ASSERT_TRUE(WaitFor([&] { return client.RingId() != 0; }));
    client.CloseRing();
    client.ShowUnanswered(QStringLiteral("Wake up"));
    ASSERT_TRUE(
        WaitFor([&] { return server_->calls.size() == 2 && server_->onScreen.size() == 1; }));
    const Notified& left = server_->onScreen.begin()->second;
    EXPECT_EQ(left.summary, "Alarm Not Answered");
    EXPECT_EQ(left.body, "Wake up");
    EXPECT_EQ(left.timeoutMs, 0) << "until the user closes it";
    EXPECT_EQ(left.replacesId, 0u);
    client.ShowRing(QStringLiteral("Next"));
    client.CloseRing();
    ASSERT_TRUE(WaitFor([&] { return server_->closeCalls.size() == 2; }));
    EXPECT_EQ(server_->onScreen.size(), 1u);
    EXPECT_EQ(server_->onScreen.begin()->second.summary, "Alarm Not Answered");
    EXPECT_TRUE(client.UnansweredShown());
}

TEST_F(DesktopNotificationsTest, TheRingsEndClosesItsNotificationEvenBeforeTheServerAnswered)
{
    StartServer();
    for (bool answered : {true, false}) {
        Client().ShowRing(QStringLiteral("Stand up"));
        if (answered) {
            ASSERT_TRUE(WaitFor([&] { return Client().RingId() != 0; }));
        }
        Client().CloseRing(); // before the id is known, when not answered
        EXPECT_FALSE(Client().RingShown());
        EXPECT_TRUE(WaitFor([&] {
            return server_->calls.size() == 1 && server_->onScreen.empty();
        })) << "still on screen, answered: "
            << answered;
        EXPECT_EQ(server_->closeCalls.size(), 1u);
        server_->calls.clear();
        server_->closeCalls.clear();
    }
    // A ring that ends twice closes once. Calls arrive in the order made, so a
    // second close would come before the next ring's notification.
    Client().CloseRing();
    Client().ShowRing(QStringLiteral("Again"));
    ASSERT_TRUE(WaitFor([&] { return server_->onScreen.size() == 1; }));
    EXPECT_TRUE(server_->closeCalls.empty());
}

// Ten quick clicks on the tray: each countdown replaces the one before it, even
// while the server has not yet answered for the first.
TEST_F(DesktopNotificationsTest, CountdownsReplaceEachOtherAndLeaveTheRingAlone)
{
    StartServer();
    Client().ShowRing(QStringLiteral("Meeting"));
    ASSERT_TRUE(WaitFor([&] { return server_->onScreen.size() == 1; }));
    for (int i = 1; i <= 10; ++i)
        Client().ShowCountdown(QStringLiteral("Alarm"), QStringLiteral("Left: %1").arg(i), 50000);
    ASSERT_TRUE(WaitFor([&] {
        return !server_->calls.empty() && server_->calls.back().body == QStringLiteral("Left: 10");
    }));
    EXPECT_EQ(server_->onScreen.size(), 2u) << "the ring's and one countdown";
    int countdowns = 0;
    for (const auto& [id, n] : server_->onScreen) {
        if (n.summary == QStringLiteral("Alarm") && n.body.startsWith(QStringLiteral("Left")))
            ++countdowns;
        EXPECT_EQ(n.appIcon, QStringLiteral("tindra"));
        EXPECT_EQ(n.hints.value(QStringLiteral("desktop-entry")).toString(),
                  QStringLiteral("tindra"));
    }
    EXPECT_EQ(countdowns, 1);
    const Notified& last = server_->calls.back();
    EXPECT_EQ(last.timeoutMs, 50000);
    EXPECT_TRUE(last.actions.isEmpty());
    EXPECT_NE(last.hints.value(QStringLiteral("urgency")).value<uchar>(), 2);
}

TEST_F(DesktopNotificationsTest, AMessageIsTextEvenOnAServerThatReadsMarkup)
{
    const QString message = QStringLiteral("Call <Bob> & Ann");
    struct Case
    {
        QStringList capabilities;
        QString body;
    };
    const Case cases[] = {
        {{QStringLiteral("body"), QStringLiteral("body-markup")},
         QStringLiteral("Call &lt;Bob&gt; &amp; Ann")},
        {{QStringLiteral("body")}, message},
    };
    for (const Case& c : cases) {
        StartServer(c.capabilities);
        notifications_.reset(); // asks the new server what it reads
        Client().ShowRing(message);
        ASSERT_TRUE(WaitFor([&] { return !server_->calls.empty(); }));
        EXPECT_EQ(server_->calls.back().body, c.body) << c.capabilities.join(' ').toStdString();
        serverBus_->unregisterService(QString::fromLatin1(DesktopNotifications::Service));
        serverBus_->unregisterObject(QString::fromLatin1(DesktopNotifications::Path));
    }
}

TEST_F(DesktopNotificationsTest, WithoutAServerNothingShowsAndAServerThatComesLaterIsUsed)
{
    Client().ShowRing(QStringLiteral("Nobody listens"));
    EXPECT_TRUE(WaitFor([&] { return !Client().RingShown(); }));
    StartServer();
    Client().ShowRing(QStringLiteral("Now somebody does"));
    EXPECT_TRUE(WaitFor([&] { return server_->onScreen.size() == 1; }));
}

// The alarm window's ring on the desktop: the notification names the alarm that
// rings, an alarm that fell due meanwhile and rings after it included, and its
// Stop and Snooze do what the window's buttons do. The tooltip names it too.
TEST_F(DesktopNotificationsTest, TheRingsNotificationFollowsEachAlarmThatRings)
{
    StartServer();
    tindra::test::WindowFixture w(tindra::FixedGlassEnvironment::classic(), {}, {}, *clientBus_);
    w.MakeAlarmFile();
    const tindra::TDateTime start = w.clock.Now();
    const std::string alarmFile = QFile::encodeName(w.AlarmPath()).toStdString();
    for (const auto& [ms, message] : {std::pair{10'000, "First"}, std::pair{20'000, "Second"}})
        tindra::AppendRecord(alarmFile, tindra::MakeRecord(false, tindra::IncMilliSecond(start, ms),
                                                           {}, message, ""));
    w.alarm->FormCreate();
    tindra::DesktopNotifications& ours = w.alarm->Notifications();
    const auto showing = [&](const QString& body) {
        return server_->onScreen.size() == 1 && server_->onScreen.begin()->second.body == body &&
               ours.RingId() == server_->onScreen.begin()->first;
    };
    const auto tooltip = [&] { return w.alarm->TrayIcon1().Icon().toolTip(); };

    w.clock.AdvanceMs(10'000);
    w.alarm->Timer1Timer();
    ASSERT_TRUE(WaitFor([&] { return showing(QStringLiteral("First")); }));
    EXPECT_TRUE(tooltip().endsWith(QStringLiteral("\nRinging: 9:00:10 AM - First")))
        << tooltip().toStdString();
    // Left ringing past the second alarm's moment.
    w.clock.AdvanceMs(30'000);
    w.alarm->Timer2Timer();

    server_->Invoke(ours.RingId(), QStringLiteral("stop"));
    ASSERT_TRUE(WaitFor([&] { return showing(QStringLiteral("Second")); }))
        << "the alarm that rings after it is the one named";
    EXPECT_TRUE(w.alarm->Ringing());
    EXPECT_EQ(w.alarm->windowTitle(), QStringLiteral("Alarm - Second"));
    EXPECT_TRUE(tooltip().endsWith(QStringLiteral("\nRinging: 9:00:20 AM - Second")))
        << tooltip().toStdString();

    const std::size_t records = tindra::ReadAlarmFile(alarmFile).size();
    server_->Invoke(ours.RingId(), QStringLiteral("snooze"));
    ASSERT_TRUE(WaitFor([&] { return !w.alarm->Ringing(); }));
    EXPECT_TRUE(WaitFor([&] { return server_->onScreen.empty(); }));
    EXPECT_EQ(tindra::ReadAlarmFile(alarmFile).size(), records + 1) << "the snooze's record";
    EXPECT_TRUE(w.alarm->Timer1().Enabled());
    EXPECT_FALSE(tooltip().contains(QStringLiteral("Ringing")));
}

// A StatusNotifier tray's clicks as the tray sees them. Qt's XEmbed tray gets
// the countdown through its balloon, and the double click from Qt itself.
TEST_F(DesktopNotificationsTest, OnAStatusNotifierTrayTheCountdownGoesToTheNotificationServer)
{
    StartServer();
    struct Case
    {
        TrayKind kind;
        bool notified;
    };
    for (const Case c : {Case{TrayKind::XEmbed, false}, Case{TrayKind::StatusNotifier, true}}) {
        server_->calls.clear();
        server_->onScreen.clear();
        TTrayIcon tray(QIcon(), c.kind);
        tray.UseNotifications(&Client());
        for (int i = 1; i <= 3; ++i)
            tray.ShowBalloon(QStringLiteral("Alarm"), QStringLiteral("Left: %1").arg(i), 50000);
        auto countdowns = [&] {
            int n = 0;
            for (const auto& [id, shown] : server_->onScreen)
                n += shown.body.startsWith(QStringLiteral("Left")) ? 1 : 0;
            return n;
        };
        if (c.notified) {
            // The last one: what comes while the server has not answered waits.
            ASSERT_TRUE(WaitFor([&] {
                return server_->calls.size() >= 2 &&
                       server_->calls.back().body == QStringLiteral("Left: 3");
            }));
        } else {
            // Calls arrive in the order made: once this one has, so would have
            // any countdown, none waiting for the server's answer to another.
            Client().ShowRing(QStringLiteral("Sentinel"));
            ASSERT_TRUE(WaitFor([&] { return !server_->calls.empty(); }));
            EXPECT_EQ(server_->calls.back().body, QStringLiteral("Sentinel"));
            Client().CloseRing();
        }
        EXPECT_EQ(countdowns(), c.notified ? 1 : 0) << int(c.kind);
        EXPECT_EQ(tray.LastBalloon().text, QStringLiteral("Left: 3"));
    }
}

TEST(ActivatePairing, TheSecondActivateWithinTheDoubleClickTimeIsADoubleClick)
{
    struct Case
    {
        const char* name;
        std::vector<qint64> atMs;
        std::vector<bool> second;
    };
    const Case cases[] = {
        {"one", {1000}, {false}},
        {"quick pair", {1000, 1300}, {false, true}},
        {"at the limit", {1000, 1400}, {false, true}},
        {"too slow", {1000, 1401}, {false, false}},
        {"a third starts anew", {1000, 1100, 1200, 1300}, {false, true, false, true}},
        {"slow then quick", {1000, 2000, 2100}, {false, false, true}},
        {"the clock went back", {1000, 900}, {false, false}},
    };
    for (const Case& c : cases) {
        ActivatePairing pairing;
        for (std::size_t i = 0; i < c.atMs.size(); ++i)
            EXPECT_EQ(pairing.Second(c.atMs[i], 400), c.second[i]) << c.name << " #" << i;
    }
}

// The countdown gives way to what answers the user next: the window a double
// click opens (its first click showed the countdown), or a ring.
TEST_F(DesktopNotificationsTest, TheCountdownGoesWhenADoubleClickOpensTheWindowOrAnAlarmRings)
{
    StartServer();
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(60000); // however slow the machine
    struct Case
    {
        const char* what;
        TrayKind kind;
        std::function<void(TTrayIcon&)> then;
    };
    const Case cases[] = {
        {"a StatusNotifier double click", TrayKind::StatusNotifier,
         [](TTrayIcon& tray) { emit tray.Icon().activated(QSystemTrayIcon::Trigger); }},
        {"a ring on a StatusNotifier tray", TrayKind::StatusNotifier,
         [](TTrayIcon& tray) { tray.SetRinging(true); }},
        {"an XEmbed double click", TrayKind::XEmbed,
         [](TTrayIcon& tray) { emit tray.Icon().activated(QSystemTrayIcon::DoubleClick); }},
        {"a ring on an XEmbed tray", TrayKind::XEmbed,
         [](TTrayIcon& tray) { tray.SetRinging(true); }},
    };
    for (const Case& c : cases) {
        server_->onScreen.clear();
        TTrayIcon tray(QIcon(), c.kind);
        tray.UseNotifications(&Client());
        int opens = 0;
        QObject::connect(&tray, &TTrayIcon::DoubleClick, [&] { ++opens; });
        // The first click: the countdown.
        QObject::connect(&tray, &TTrayIcon::Click,
                         [&] { tray.ShowCountdown([] { return QStringLiteral("Left: 1 h"); }); });
        emit tray.Icon().activated(QSystemTrayIcon::Trigger);
        ASSERT_TRUE(tray.CountdownShown()) << c.what;
        if (c.kind == TrayKind::StatusNotifier) {
            ASSERT_TRUE(WaitFor([&] { return server_->onScreen.size() == 1; })) << c.what;
        }
        c.then(tray);
        EXPECT_FALSE(tray.CountdownShown()) << c.what;
        if (c.kind == TrayKind::StatusNotifier) {
            EXPECT_TRUE(WaitFor([&] { return server_->onScreen.empty(); })) << c.what;
        }
        EXPECT_EQ(opens, std::string(c.what).find("double") != std::string::npos ? 1 : 0) << c.what;
    }
    QApplication::setDoubleClickInterval(interval);
}

TEST(StatusNotifierTray, TwoQuickActivatesAreAClickAndADoubleClick)
{
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(60000); // however slow the machine
    TTrayIcon tray(QIcon(), TrayKind::StatusNotifier);
    QStringList seen;
    QObject::connect(&tray, &TTrayIcon::Click, [&] { seen << "click"; });
    QObject::connect(&tray, &TTrayIcon::DoubleClick, [&] { seen << "open"; });
    for (int i = 0; i < 3; ++i)
        emit tray.Icon().activated(QSystemTrayIcon::Trigger);
    emit tray.Icon().activated(QSystemTrayIcon::MiddleClick);
    QApplication::setDoubleClickInterval(interval);
    EXPECT_EQ(seen, QStringList({"click", "open", "click", "open"}));
}

// The panel draws the theme's icon by name where the theme has it; the
// pixmaps are the same picture either way.
TEST(StatusNotifierTray, TheIconIsNamedOnlyWhereTheThemeHasIt)
{
    // The machine's own data folders are left out: a Tindra package installed
    // there would put the icon in the theme.
    QTemporaryDir data, system;
    const QByteArray saved = qgetenv("XDG_DATA_HOME"), savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    const QIcon picture = tindra::AlarmClockIcon();
    EXPECT_TRUE(tindra::ThemeNamedIcon(picture, "tindra").name().isEmpty());
    QDir().mkpath(data.path() + "/icons/hicolor/48x48/apps");
    ASSERT_TRUE(
        tindra::AlarmClockImage(48).save(data.path() + "/icons/hicolor/48x48/apps/tindra.png"));
    const QIcon named = tindra::ThemeNamedIcon(picture, "tindra");
    qputenv("XDG_DATA_HOME", saved);
    qputenv("XDG_DATA_DIRS", savedDirs);
    EXPECT_EQ(named.name(), QStringLiteral("tindra"));
    EXPECT_EQ(named.pixmap(22).toImage(), picture.pixmap(22).toImage());
    EXPECT_FALSE(named.availableSizes().isEmpty());
}

// While an alarm rings, the panel is given the ringing clock's name too, where
// the theme has it (the package installs it), not a picture without a name.
TEST(StatusNotifierTray, TheRingingIconIsNamedWhereTheThemeHasIt)
{
    QTemporaryDir data, system;
    const QByteArray saved = qgetenv("XDG_DATA_HOME"), savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    const QString apps = data.path() + "/icons/hicolor/48x48/apps/";
    QDir().mkpath(apps);
    ASSERT_TRUE(tindra::AlarmClockImage(48).save(apps + "tindra.png"));
    ASSERT_TRUE(tindra::RingingAlarmClockImage(48).save(apps + "tindra-ringing.png"));
    TTrayIcon tray(tindra::AlarmClockIcon(), TrayKind::StatusNotifier);
    const QString plain = tray.Icon().icon().name();
    tray.SetRinging(true);
    const QString ringing = tray.Icon().icon().name();
    tray.SetRinging(false);
    const QString after = tray.Icon().icon().name();
    qputenv("XDG_DATA_HOME", saved);
    qputenv("XDG_DATA_DIRS", savedDirs);
    EXPECT_EQ(plain, QStringLiteral("tindra"));
    EXPECT_EQ(ringing, QStringLiteral("tindra-ringing"));
    EXPECT_EQ(after, QStringLiteral("tindra"));
}

} // namespace

#include "DesktopNotificationsTest.moc"
