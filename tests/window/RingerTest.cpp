// SPDX-License-Identifier: GPL-3.0-or-later
// The ring: insistent while it lasts, one announcement when it starts and when
// it ends, and the three ways it ends differ in what becomes of the sound.

#include "Ringer.h"

#include "Fixtures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

struct RingerFixture : ::testing::Test
{
    FakeMediaPlayer player;
    Ringer ringer{player};
    QSignalSpy changes{&ringer, &Ringer::RingingChanged};

    QList<bool> Changes() const
    {
        QList<bool> values;
        for (const QList<QVariant>& args : changes)
            values << args.at(0).toBool();
        return values;
    }
};

TEST_F(RingerFixture, AStartRingsInsistentlyWithTheFallbackAndIsToldOnce)
{
    ringer.Start(QStringLiteral("/sounds/default.wav"));
    ringer.Start(QStringLiteral("/sounds/default.wav")); // the alarm timer again
    EXPECT_TRUE(ringer.Ringing());
    EXPECT_TRUE(ringer.Timer2().isActive());
    EXPECT_EQ(ringer.Timer2().interval(), Ringer::RepeatTickMs);
    EXPECT_TRUE(player.insistent);
    EXPECT_EQ(player.fallback, QStringLiteral("/sounds/default.wav"));
    EXPECT_EQ(player.calls, (QStringList{"Insistent", "Play", "Insistent", "Play"}));
    EXPECT_EQ(Changes(), QList<bool>{true});
}

TEST_F(RingerFixture, TheThreeEndings)
{
    struct Case
    {
        const char* name;
        void (Ringer::*end)();
        QStringList calls; // after the start's
        bool stillRinging;
    };
    const Case cases[] = {
        {"Stop", &Ringer::Stop, {"Stop", "NotInsistent"}, false},
        // The OK button: the play-through goes on to its end.
        {"StopRepeating", &Ringer::StopRepeating, {"NotInsistent"}, false},
        // A preview's stop ends the sound, not the ring.
        {"StopSound", &Ringer::StopSound, {"Stop", "NotInsistent"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMediaPlayer p;
        Ringer r{p};
        QSignalSpy spy(&r, &Ringer::RingingChanged);
        r.Start({});
        p.calls.clear();
        (r.*c.end)();
        EXPECT_EQ(p.calls, c.calls);
        EXPECT_EQ(r.Ringing(), c.stillRinging);
        EXPECT_EQ(spy.count(), c.stillRinging ? 1 : 2);
        // Ending what does not ring tells nobody.
        (r.*c.end)();
        EXPECT_EQ(spy.count(), c.stillRinging ? 1 : 2);
    }
}

TEST_F(RingerFixture, EachTickPlaysOn)
{
    QSignalSpy ticks(&ringer, &Ringer::Tick);
    ringer.Start({});
    ASSERT_TRUE(ticks.wait(5000));
    player.calls.clear();
    ringer.PlayOn();
    EXPECT_EQ(player.calls, QStringList{"Play"});
}

} // namespace
} // namespace tindra::test
