// SPDX-License-Identifier: GPL-3.0-or-later
// The ring sequence against a source made for the test: what rings, in which
// order, what is reported missed, and what the timer is armed for after the
// last ring, whatever happens to the source meanwhile.

#include "RingSequence.h"

#include "Fixtures.h"
#include "NextAlarm.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace tindra::test {
namespace {

// Runs a real scheduler, ringer and ring sequence over a list held in memory, a clock the tests
// set and a fake player. Sequence builds and starts these parts and collects the messages of what
// rang, was missed or went unanswered. Each SequenceCase gives the starting alarms, the steps that
// play timer and user, and the expected result, which one parameterised test compares. Two further
// tests start the parts again over files kept from an earlier run, so they build some or all of
// them by hand. Every moment is counted from Start.
const TDateTime Start = EncodeDateTime(2026, 5, 4, 8, 0, 0);

// Seconds may be negative for moments before Start: At(90) is 08:01:30 and At(-1800) is 07:30:00.
TDateTime At(std::int64_t seconds)
{
    return IncMilliSecond(Start, seconds * 1000);
}

// One-time alarms in a list, each keyed by its message; snoozes are kept here.
class ListSource final : public AlarmSource
{
public:
    struct Alarm
    {
        TDateTime When;
        std::string Message;
    };
    std::vector<Alarm> alarms;

    const std::string& Name() const override { return name_; }
    // Upcoming is sorted, so the first alarm before the horizon is the soonest. An alarm exactly
    // on the horizon or later is not returned; the horizon itself is then the due moment and the
    // scheduler looks again there.
    SourceNext Next(TDateTime now) override
    {
        SourceNext next;
        next.Due = IncMilliSecond(now, AlarmHorizonMs);
        for (const Occurrence& o : Upcoming(now))
            if (EarlierThan(o.When, next.Due))
                return SourceNext{o, o.When, false, false};
        return next;
    }
    // The range leaves out its start and takes in its end, so ranges laid end to end report an
    // alarm once: one at At(20) belongs to 10 to 20, not to 20 to 30.
    std::vector<Occurrence> Between(TDateTime from, TDateTime to) override
    {
        std::vector<Occurrence> found;
        for (const Occurrence& o : All())
            if (EarlierThan(from, o.When) && !EarlierThan(to, o.When))
                found.push_back(o);
        return found;
    }
    // An alarm due exactly now is no longer upcoming. It falls to Between instead, whose range
    // includes its end, so no moment is covered twice or skipped.
    std::vector<Occurrence> Upcoming(TDateTime now) override
    {
        std::vector<Occurrence> found;
        for (const Occurrence& o : All())
            if (EarlierThan(now, o.When))
                found.push_back(o);
        return found;
    }
    std::vector<std::string> Watched() const override { return {}; }
    bool Writable() const override { return true; }
    // Adds a new alarm and leaves the one that rang in the list, so the sequence must know by
    // itself not to ring that one again. The suffix tells the two apart in the recorded messages.
    // Widening minutes first keeps the product out of int range trouble.
    TDateTime Snooze(const Occurrence& ringing, TDateTime now, int minutes) override
    {
        const TDateTime when = IncMilliSecond(now, std::int64_t{minutes} * 60'000);
        alarms.push_back({when, ringing.Message + " again"});
        return when;
    }
    // Removes every alarm with this message and tells nobody; a step that wants the change noticed
    // at once calls SourcesChanged itself.
    void Remove(const std::string& message)
    {
        std::erase_if(alarms, [&](const Alarm& a) { return a.Message == message; });
    }

private:
    std::vector<Occurrence> All() const
    {
        std::vector<Occurrence> all;
        // The number in the key is the position in the unsorted list, so a removal shifts it for
        // the alarms behind: once B is gone from A, B, C, the number for C falls from 2 to 1.
        for (std::size_t i = 0; i < alarms.size(); ++i)
            all.push_back({{name_, alarms[i].Message, i}, alarms[i].When, alarms[i].Message, ""});
        // A stable sort keeps alarms of the same moment in the order they were added, so the ring
        // order is fixed for them too.
        std::stable_sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) {
            return EarlierThan(a.When, b.When);
        });
        return all;
    }
    std::string name_ = "list";
};

// Members are declared in the order they depend on each other: the scheduler refers to the clock
// and sources, the sequence to all of these and the ringer, and note is built from dir.
// Destruction runs the other way, so nothing outlives what it refers to.
struct Sequence
{
    QTemporaryDir dir;
    FixedClock clock{Start};
    AlarmSources sources;
    // Not owned: it points into the source that sources holds, so that steps can change the list
    // while the sequence runs.
    ListSource* list;
    AlarmScheduler scheduler{clock, sources};
    FakeMediaPlayer player;
    Ringer ringer{player};
    RingSequence sequence{scheduler, ringer, sources, clock, [] { return QString(); }};
    std::vector<std::string> rung;
    std::vector<std::string> missed;
    std::vector<std::string> unanswered;
    std::string note = (dir.path() + "/Alarms.unanswered").toStdString();

    // The signals are connected and both files named before StartUp, because StartUp already reads
    // what the last run left and may report missed alarms. Arm follows, so a case's steps begin
    // with the timer set.
    explicit Sequence(std::vector<ListSource::Alarm> alarms)
    {
        auto source = std::make_unique<ListSource>();
        source->alarms = std::move(alarms);
        // Taken before the move, which leaves source empty.
        list = source.get();
        sources.Add(std::move(source));
        // Current is read while the signal is being delivered; by the time the steps end, another
        // alarm may have taken its place.
        QObject::connect(&sequence, &RingSequence::RingStarted,
                         [this] { rung.push_back(sequence.Current().Message); });
        QObject::connect(&sequence, &RingSequence::Missed,
                         [this](const std::vector<Occurrence>& late) {
                             for (const Occurrence& o : late)
                                 missed.push_back(o.Message);
                         });
        QObject::connect(&sequence, &RingSequence::Unanswered,
                         [this](const Occurrence& o) { unanswered.push_back(o.Message); });
        scheduler.SetHandledMarkFile((dir.path() + "/Alarms.handled").toStdString());
        sequence.SetUnansweredNote(note);
        sequence.StartUp();
        sequence.Arm();
    }
    // Timer1 fires when it was armed to: at the moment armed for, or at once.
    void Fire()
    {
        // A failed assertion returns from this helper only; the steps that called it go on.
        ASSERT_TRUE(scheduler.IsArmed());
        // The clock only moves forward here. If a step has already set it past the due moment, the
        // timer fires late, as after a suspend.
        if (EarlierThan(clock.Now(), scheduler.NextDue()))
            clock.Set(scheduler.NextDue());
        sequence.TimerFired();
    }
    // Ends the ring and then asks for the next, the two halves of an answered ring. If another
    // alarm waits, it is ringing when this returns; otherwise the timer is armed again.
    void Stop()
    {
        ASSERT_TRUE(sequence.Ringing());
        sequence.EndRing();
        sequence.RingNext();
    }
    // Snoozing alone does not silence the ring: Stop first asserts that it still rings and then
    // ends it. The order matters, since the source needs the ringing occurrence to snooze.
    void Snooze(int minutes)
    {
        ASSERT_TRUE(sequence.Snooze(minutes));
        Stop();
    }
};

// The steps run on a started and armed Sequence and must leave nothing ringing. The two lists are
// compared exactly, so order and repeats count.
struct SequenceCase
{
    const char* name;
    std::vector<ListSource::Alarm> alarms;
    std::function<void(Sequence&)> steps;
    std::vector<std::string> rung;
    std::vector<std::string> missed;
    // What the timer waits for at the end; none: the horizon.
    std::optional<TDateTime> armedFor;
};

// GoogleTest finds this by its name and prints the case by it in failures, instead of dumping the
// bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RingSequenceCases : public ::testing::TestWithParam<SequenceCase>
{
};

TEST_P(RingSequenceCases, RingsEachAlarmOnceInOrderAndArmsForWhatIsLeft)
{
    const SequenceCase& c = GetParam();
    Sequence s(c.alarms);
    c.steps(s);
    EXPECT_EQ(s.rung, c.rung);
    EXPECT_EQ(s.missed, c.missed);
    EXPECT_FALSE(s.sequence.Ringing());
    ASSERT_TRUE(s.scheduler.IsArmed());
    // NextDue alone cannot tell an alarm from the horizon, since both give a moment, so AtHorizon
    // is checked as well.
    if (c.armedFor) {
        EXPECT_FALSE(s.scheduler.AtHorizon());
        EXPECT_EQ(s.scheduler.NextDue(), *c.armedFor);
    } else {
        EXPECT_TRUE(s.scheduler.AtHorizon());
    }
    // Nothing that rang or was reported lies after the mark, and nothing else
    // before it.
    ASSERT_TRUE(s.scheduler.HandledMark());
    // The mark may equal the present but not pass it, or an alarm still to come would count as
    // dealt with.
    EXPECT_FALSE(EarlierThan(s.clock.Now(), *s.scheduler.HandledMark()));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RingSequenceCases,
    ::testing::Values(SequenceCase{"AlarmsDueDuringARingRingAfterItInOrder",
                                   {{At(30), "C"}, {At(10), "A"}, {At(20), "B"}, {At(90), "Later"}},
                                   [](Sequence& s) {
                                       s.Fire();
                                       // B and C, at 20 and 30, are both due now. The first Stop
                                       // rings B, the second C, and the third finds only the alarm
                                       // at 90 and arms for it.
                                       s.clock.Set(At(35));
                                       s.Stop();
                                       s.Stop();
                                       s.Stop();
                                   },
                                   {"A", "B", "C"},
                                   {},
                                   At(90)},
                      SequenceCase{"SnoozeWhileOthersWaitRingsThemFirst",
                                   {{At(10), "A"}, {At(20), "B"}},
                                   [](Sequence& s) {
                                       s.Fire();
                                       s.clock.Set(At(25));
                                       // A is put off from the present, 25, to 25 + 300 = 325, not
                                       // from its own moment at 10. B, due at 20, rings when A
                                       // ends.
                                       s.Snooze(5);
                                       s.Stop();
                                   },
                                   {"A", "B"},
                                   {},
                                   At(25 + 300)},
                      SequenceCase{"AnAlarmAddedDuringARingRingsInTurn",
                                   {{At(10), "A"}},
                                   [](Sequence& s) {
                                       s.Fire();
                                       s.list->alarms.push_back({At(15), "D"});
                                       s.clock.Set(At(20));
                                       // Looked at when the ring ends, not over it.
                                       s.sequence.SourcesChanged();
                                       EXPECT_TRUE(s.sequence.Ringing());
                                       s.Stop();
                                       s.Stop();
                                   },
                                   {"A", "D"},
                                   {},
                                   std::nullopt},
                      SequenceCase{"AnAlarmRemovedWhileItWaitsItsTurnDoesNotRing",
                                   {{At(10), "A"}, {At(20), "B"}, {At(30), "C"}},
                                   [](Sequence& s) {
                                       s.Fire();
                                       s.clock.Set(At(35));
                                       // Nothing announces the removal. B stays silent only
                                       // because the source is asked again when A ends, rather
                                       // than a queue made earlier being followed.
                                       s.list->Remove("B");
                                       s.Stop();
                                       s.Stop();
                                   },
                                   {"A", "C"},
                                   {},
                                   std::nullopt},
                      SequenceCase{"AnAlarmSeenLateRingsAtOnceAnOlderOneIsMissed",
                                   {{At(600), "Ahead"}},
                                   [](Sequence& s) {
                                       // The program saw nothing of these until now: a
                                       // suspend, a sync landing late.
                                       s.clock.Set(At(300));
                                       // At 300 this one is 180 seconds late and the next only 30.
                                       // The limit between missed and still worth ringing lies
                                       // between the two.
                                       s.list->alarms.push_back({At(120), "Old"});
                                       s.list->alarms.push_back({At(270), "Recent"});
                                       s.sequence.SourcesChanged();
                                       EXPECT_TRUE(s.sequence.LateWaits());
                                       // At once, once the event loop runs.
                                       QTRY_VERIFY(s.sequence.Ringing());
                                       s.Stop();
                                   },
                                   {"Recent"},
                                   {"Old"},
                                   At(600)},
                      SequenceCase{"AnAlarmArrivingAfterTheMarkPassedItsMomentRingsOnce",
                                   {{At(600), "Ahead"}},
                                   [](Sequence& s) {
                                       // The mark moves on with a choice; then a sync lands
                                       // an alarm ten seconds old, before the mark.
                                       s.clock.Set(At(20));
                                       // Moves the mark to 20, so the alarm at 10 added next lies
                                       // before it. Looking only at what follows the mark would
                                       // lose that alarm.
                                       s.sequence.Choose();
                                       s.list->alarms.push_back({At(10), "Synced"});
                                       s.sequence.SourcesChanged();
                                       QTRY_VERIFY(s.sequence.Ringing());
                                       s.Stop();
                                       // Looked at again, it is no news.
                                       s.sequence.SourcesChanged();
                                       EXPECT_FALSE(s.sequence.LateWaits());
                                   },
                                   {"Synced"},
                                   {},
                                   At(600)},
                      SequenceCase{"ALateAlarmRingsBeforeOneThatRangAlreadyAndThatOneNotAgain",
                                   {{At(30), "Rang"}, {At(600), "Ahead"}},
                                   [](Sequence& s) {
                                       s.Fire();
                                       s.Stop();
                                       s.clock.Set(At(40));
                                       // Due at 20, before the alarm at 30 that has rung. Going
                                       // back for it passes over that one again, which must be
                                       // known as rung.
                                       s.list->alarms.push_back({At(20), "Late"});
                                       s.sequence.SourcesChanged();
                                       QTRY_VERIFY(s.sequence.Ringing());
                                       s.Stop();
                                   },
                                   {"Rang", "Late"},
                                   {},
                                   At(600)},
                      SequenceCase{"ARingThatRunsOutEndsUnansweredAndThoseDueMeanwhileRingInTurn",
                                   {{At(10), "A"}, {At(20), "B"}, {At(600), "Later"}},
                                   [](Sequence& s) {
                                       // Set before the ring starts, so that the ring begun by
                                       // Fire is timed by it: one minute gives the interval of
                                       // 60,000 ms.
                                       s.sequence.SetRingMinutes(1);
                                       s.Fire();
                                       ASSERT_TRUE(s.sequence.RingOut().isActive());
                                       EXPECT_EQ(s.sequence.RingOut().interval(), 60'000);
                                       // No one there: the minute passes and the timer fires.
                                       s.clock.Set(At(70));
                                       // Called directly instead of waiting a real minute. It ends
                                       // A and goes on to B without a Stop, and B gets a full time
                                       // of its own.
                                       s.sequence.RingRanOut();
                                       EXPECT_EQ(s.unanswered, std::vector<std::string>{"A"});
                                       EXPECT_TRUE(s.sequence.Ringing()) << "B, due during it";
                                       EXPECT_TRUE(s.sequence.RingOut().isActive());
                                       s.Stop();
                                       EXPECT_FALSE(s.sequence.RingOut().isActive());
                                       EXPECT_EQ(s.unanswered.size(), 1u) << "B was answered";
                                   },
                                   {"A", "B"},
                                   {},
                                   At(600)},
                      SequenceCase{"TheHorizonLooksAgainAndRingsNothing",
                                   {},
                                   [](Sequence& s) {
                                       // Added without notice and beyond the first horizon, so it
                                       // is found only when the timer fires there. Firing must
                                       // then ring nothing and arm for the alarm.
                                       s.list->alarms.push_back({IncHour(Start, 577), "Added"});
                                       s.Fire();
                                   },
                                   {},
                                   {},
                                   IncHour(Start, 577)}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// The mark passes a ring that ran out, since it rang; the next start lists it
// among the missed all the same, once.
TEST(RingSequence, ARingThatRanOutIsMissedAtTheNextStart)
{
    Sequence s({{At(10), "A"}, {At(300), "B"}});
    s.sequence.SetRingMinutes(1);
    s.Fire();
    s.clock.Set(At(70));
    s.sequence.RingRanOut();
    ASSERT_FALSE(s.sequence.Ringing());
    // With A over, the timer waits for B; this moves the clock from 70 to 300 and rings it.
    s.Fire();
    s.Stop();
    s.clock.Set(At(400));
    s.sequence.MarkHandled(); // the program ends

    // Builds a second run over the same sources, clock and files. A, at 10, lies before the mark
    // by now, so only the note can bring it back; reading it must also clear it, or the second
    // call would list A again.
    const auto startAgain = [&] {
        AlarmScheduler scheduler{s.clock, s.sources};
        Ringer ringer{s.player};
        RingSequence sequence{scheduler, ringer, s.sources, s.clock, [] { return QString(); }};
        std::vector<std::string> missed;
        QObject::connect(&sequence, &RingSequence::Missed,
                         [&](const std::vector<Occurrence>& late) {
                             for (const Occurrence& o : late)
                                 missed.push_back(o.Message);
                         });
        scheduler.SetHandledMarkFile((s.dir.path() + "/Alarms.handled").toStdString());
        sequence.SetUnansweredNote(s.note);
        sequence.StartUp();
        return missed;
    };
    EXPECT_EQ(startAgain(), std::vector<std::string>{"A"}) << "not B, which was answered";
    EXPECT_TRUE(startAgain().empty()) << "listed once";
}

TEST(RingSequence, WhatFellDueBeforeTheStartIsMissedAndNothingRingsForIt)
{
    QTemporaryDir dir;
    const std::string mark = (dir.path() + "/Alarms.handled").toStdString();
    // The last run dealt with everything up to an hour ago.
    {
        // An earlier run writes the mark file at 07:00 and is gone before the scheduler under test
        // reads it.
        FixedClock before{IncHour(Start, -1)};
        AlarmSources none;
        AlarmScheduler last{before, none};
        last.SetHandledMarkFile(mark);
        last.MarkHandled(before.Now());
    }
    FixedClock clock{Start};
    AlarmSources sources;
    auto source = std::make_unique<ListSource>();
    // These fall at 06:00, 07:30 and 07:59:50. The last is only ten seconds late, yet it is
    // missed: what fell due before the start does not ring, unlike a late alarm found while the
    // program runs.
    source->alarms = {{At(-7200), "Before the mark"}, {At(-1800), "Missed"}, {At(-10), "Just now"}};
    sources.Add(std::move(source));
    AlarmScheduler scheduler{clock, sources};
    FakeMediaPlayer player;
    Ringer ringer{player};
    RingSequence sequence{scheduler, ringer, sources, clock, [] { return QString(); }};
    QSignalSpy missed(&sequence, &RingSequence::Missed);
    scheduler.SetHandledMarkFile(mark);
    sequence.StartUp();
    sequence.Arm();
    // Both alarms come in one signal, so the user is told once.
    ASSERT_EQ(missed.size(), 1);
    std::vector<std::string> messages;
    for (const Occurrence& o : missed.at(0).at(0).value<std::vector<Occurrence>>())
        messages.push_back(o.Message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Missed", "Just now"}));
    EXPECT_TRUE(scheduler.AtHorizon()) << "nothing rings for them";
    EXPECT_EQ(scheduler.HandledMark(), Start);
}

} // namespace
} // namespace tindra::test
