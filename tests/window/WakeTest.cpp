// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window wakes the computer for the alarm its timer will ring: the
// real helper holds that moment less the lead, and a stand-in for logind (which
// cannot run on the test machines) records the sleep lock taken from the lead
// until the ring ends.

#include "Wake.h"

#include "AlarmFile.h"
#include "Fixtures.h"
#include "PrivateSystemBus.h"
#include "SleepInhibitor.h"
#include "WakeHelper.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tindra::test {
namespace {

const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0, 0);
constexpr std::int64_t Minute = 60'000;
const QString Inhibit = QStringLiteral("inhibit sleep|Tindra|An alarm is ringing|block");
const QString Released = QStringLiteral("released An alarm is ringing");

bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10'000);
}

// A window whose arming reaches the real helper and the stand-in's bus.
struct WakeWindow
{
    PrivateSystemBus bus;
    std::unique_ptr<WakeHelper> helper;
    std::unique_ptr<SleepInhibitor> lock;
    std::unique_ptr<WindowFixture> w;

    explicit WakeWindow(const QByteArray& settings = {})
    {
        EXPECT_TRUE(bus.StartLogind());
        helper = std::make_unique<WakeHelper>(QStringLiteral(TINDRA_WAKE_BIN));
        const QString address = bus.Address();
        lock = std::make_unique<SleepInhibitor>(
            [address] { return QDBusConnection::connectToBus(address, address); });
        w = std::make_unique<WindowFixture>(
            FixedGlassEnvironment::classic(), std::function<bool()>(), [this](const Clock& clock) {
                return std::make_unique<AlarmWake>(clock, *helper, *lock,
                                                   TAlarmTimer::Backend::Polling);
            });
        w->MakeAlarmFile();
        if (!settings.isEmpty())
            w->WriteSettings(settings);
    }
    void Add(TDateTime at, const std::string& message) const
    {
        AppendRecord(QFile::encodeName(w->AlarmPath()).toStdString(),
                     MakeRecord(false, at, DayMask{}, message, ""));
    }
    void StartUp() const
    {
        w->alarm->FormCreate();
        w->wake->Start();
    }
    std::int64_t Ms(TDateTime t) const { return w->clock.ToInstantMs(t); }
    // Waits until the helper holds the instant (none: disarmed).
    bool HelperHolds(std::optional<std::int64_t> instant) const
    {
        return WaitFor([&] {
            return helper->CurrentState() == WakeHelper::State::Running &&
                   helper->Armed() == instant;
        });
    }
};

} // namespace

TEST(Wake, TheHelperFollowsTheAlarmTheTimerWillRingAndTheLockHoldsFromTheLeadToTheRingsEnd)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the helper in the build tree has no capability; run as root";
    WakeWindow t;
    const TDateTime first = IncMilliSecond(Start, 60 * Minute);
    const TDateTime second = IncMilliSecond(Start, 120 * Minute);
    t.Add(first, "First");
    t.Add(second, "Second");
    t.StartUp();
    ASSERT_TRUE(t.HelperHolds(t.Ms(first) - WakeLeadMs));
    WakeStatus status = t.w->wake->Status();
    EXPECT_EQ(status.state, WakeState::Waking);
    EXPECT_EQ(status.alarmMs, t.Ms(first));
    EXPECT_EQ(status.wakeMs, t.Ms(first) - WakeLeadMs);

    // The window opened and cancelled: the same alarm, armed again.
    t.w->alarm->SetAnAlarm1Click();
    t.w->alarm->BtnCancelClick();
    EXPECT_EQ(t.w->wake->Status().wakeMs, t.Ms(first) - WakeLeadMs);

    // The first alarm removed from the file, as "Tindra Alarms" does.
    QFile::remove(t.w->AlarmPath());
    t.Add(second, "Second");
    t.w->alarm->AlarmFileChanged();
    ASSERT_TRUE(t.HelperHolds(t.Ms(second) - WakeLeadMs));

    // It rings: the lock is taken (the timer's own moment is within the lead).
    t.w->clock.Set(second);
    t.w->alarm->Timer1Timer();
    EXPECT_EQ(t.bus.NextLine(), Inhibit);
    ASSERT_TRUE(WaitFor([&] { return t.lock->Held(); }));

    // Snoozed: the lock goes, and the helper holds the snooze less the lead.
    t.w->clock.AdvanceMs(Minute);
    const std::optional<TDateTime> again = t.w->alarm->Snooze(5);
    ASSERT_TRUE(again);
    EXPECT_EQ(t.bus.NextLine(), Released);
    ASSERT_TRUE(t.HelperHolds(t.Ms(*again) - WakeLeadMs));

    // At the lead the lock is taken again, before the ring.
    t.w->clock.Set(IncMilliSecond(*again, -WakeLeadMs));
    t.w->wake->LeadTimer().Recheck();
    EXPECT_EQ(t.bus.NextLine(), Inhibit);

    // Rung and stopped with nothing left: the lock goes, the helper is disarmed.
    t.w->clock.Set(*again);
    t.w->alarm->Timer1Timer();
    t.w->alarm->Timer2Timer();
    t.w->clock.AdvanceMs(2000);
    t.w->alarm->AdvGlassButton1Click();
    EXPECT_FALSE(t.w->alarm->Ringing());
    EXPECT_EQ(t.bus.NextLine(), Released) << "the ring's lock was taken twice, or kept";
    ASSERT_TRUE(t.HelperHolds(std::nullopt));
    EXPECT_EQ(t.w->wake->Status().state, WakeState::NoAlarm);
}

TEST(Wake, AnAlarmDueDuringARingRingsAfterItUnderTheSameLock)
{
    WakeWindow t;
    const TDateTime first = IncMilliSecond(Start, 60 * Minute);
    t.Add(first, "First");
    t.Add(IncMilliSecond(first, Minute), "Second");
    t.StartUp();
    QList<bool> held;
    QObject::connect(t.lock.get(), &SleepInhibitor::HeldChanged,
                     [&held](bool now) { held << now; });
    t.w->clock.Set(first);
    t.w->alarm->Timer1Timer();
    EXPECT_EQ(t.bus.NextLine(), Inhibit);
    ASSERT_TRUE(WaitFor([&] { return t.lock->Held(); }));

    // Left ringing past the second alarm, then stopped: the second rings at once.
    t.w->clock.AdvanceMs(2 * Minute);
    t.w->alarm->Timer2Timer();
    t.w->alarm->AdvGlassButton1Click();
    ASSERT_TRUE(t.w->alarm->Ringing()) << "the second alarm did not ring after the first";
    EXPECT_EQ(t.w->alarm->windowTitle(), "Alarm - Second");
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.lock->Held()) << "the computer could sleep between the rings";

    // The second stopped: the lock goes, once.
    t.w->alarm->Timer2Timer();
    t.w->alarm->AdvGlassButton1Click();
    EXPECT_FALSE(t.w->alarm->Ringing());
    EXPECT_EQ(t.bus.NextLine(), Released);
    EXPECT_EQ(held, (QList<bool>{true, false})) << "the lock was given back between the rings";
}

TEST(Wake, TheProgramsEndGivesTheLockBackAndEndsTheHelper)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the helper in the build tree has no capability; run as root";
    WakeWindow t;
    // Within the lead: the computer is woken at the alarm's own moment, and
    // kept awake from now.
    const TDateTime soon = IncMilliSecond(Start, 10'000);
    t.Add(soon, "Soon");
    t.StartUp();
    ASSERT_TRUE(t.HelperHolds(t.Ms(soon)));
    EXPECT_EQ(t.bus.NextLine(), Inhibit);

    t.w->alarm->Exit1Click();
    ASSERT_TRUE(t.w->alarm->Closed());
    const qint64 pid = t.helper->ProcessId();
    // As main's end tears the program down.
    t.w.reset();
    t.lock.reset();
    t.helper.reset();
    EXPECT_EQ(t.bus.NextLine(), Released);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1/fdinfo").arg(pid)))
        << "the helper outlived the program";
}

TEST(Wake, TurnedOffInTheSettingsNothingStartsAndTheSettingIsWrittenBackAsItWas)
{
    WakeWindow t;
    const QByteArray settings =
        "[Alarm]\nDefault Alarm=" + t.w->DefaultAlarmPath().toUtf8() + "\nWake Computer=0\n\n";
    t.w->WriteSettings(settings);
    t.Add(IncMilliSecond(Start, 10'000), "Soon");
    t.StartUp();
    EXPECT_EQ(t.helper->CurrentState(), WakeHelper::State::NotStarted);
    EXPECT_EQ(t.w->wake->Status().state, WakeState::TurnedOff);
    EXPECT_FALSE(t.lock->Held());
    EXPECT_TRUE(t.lock->Problem().isEmpty()) << "logind was asked";

    t.w->alarm->Exit1Click();
    EXPECT_EQ(t.w->ReadSettings(), settings);
}

TEST(Wake, OnByDefaultAndWithAnyOtherValue)
{
    for (const QByteArray& line :
         {QByteArray(), QByteArray("Wake Computer=1\n"), QByteArray("Wake Computer=yes\n")}) {
        WakeWindow t;
        t.w->WriteSettings("[Alarm]\n" + line);
        t.StartUp();
        EXPECT_TRUE(t.w->wake->TurnedOn()) << line.toStdString();
        EXPECT_NE(t.helper->CurrentState(), WakeHelper::State::NotStarted);
    }
}

} // namespace tindra::test
