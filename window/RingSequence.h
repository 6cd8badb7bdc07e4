// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole sequence of a ring, between the scheduler and the ringer: Timer1
// fires, the alarm rings, the ring ends, the alarms that fell due during it
// ring in turn, then the timer is armed for what lies ahead. With it snoozing,
// and what fell due while the program had not seen it: an alarm whose moment
// passed less than a minute ago rings at once, an older one is reported as
// missed. The handled mark never moves past an alarm that neither rang nor
// was reported. The window follows the signals and shows what they say.

#include "AlarmScheduler.h"
#include "AlarmSource.h"
#include "Clock.h"
#include "Ringer.h"
#include "Snooze.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tindra {

class RingSequence final : public QObject
{
    Q_OBJECT
public:
    // How long after its moment an alarm that the program sees late still rings.
    static constexpr std::int64_t LateRingMs = 60'000;

    // fallbackSound: what rings when the alarm's own sound will not play.
    RingSequence(AlarmScheduler& scheduler, Ringer& ringer, AlarmSources& sources,
                 const Clock& clock, std::function<QString()> fallbackSound,
                 QObject* parent = nullptr);

    bool Ringing() const { return ringer_.Ringing(); }
    // An alarm seen late waits to ring, as soon as the event loop runs.
    bool LateWaits() const { return late_.has_value(); }
    // The alarm that rings, or rings next.
    const Occurrence& Current() const { return scheduler_.NextAlarm(); }

    // The first choice at start-up: what fell due since the last run left
    // its mark is reported missed, and nothing rings for it.
    void StartUp();
    // Chooses the next alarm after a request or a ring; what fell due unseen
    // meanwhile rings at once or is reported. The timer is left as it is.
    void Choose();
    // The horizon reached, or a source changed: the next alarm is chosen again
    // and armed for, without a word to the window's own choice of sound.
    void LookAgain();
    // A source changed. While an alarm rings its end looks again anyway, and
    // a choice now would arm the next alarm over the one that rings.
    void SourcesChanged();
    void Arm() { scheduler_.Arm(); }

    // Timer1 fired: the alarm rings, or the horizon makes it look again.
    void TimerFired();
    // The ring ends, its sound and its timers.
    void EndRing();
    // After a ring's end: the first alarm that fell due after the one that rang
    // rings now, so that one after another they all ring; once none is left,
    // the timer is armed for what lies ahead.
    void RingNext();
    // Has the ringing alarm's source ring it again minutes from now, and ends
    // the ring; the new moment, or none when nothing rings. Throws when the
    // source cannot keep it: the alarm rings on.
    std::optional<TDateTime> Snooze(int minutes);
    // Up to now, or while an alarm rings up to that alarm's moment: what fell
    // due during a ring is not handled before it has rung.
    void MarkHandled();

    // How long a ring goes on unanswered; UntilStopped: until the user ends it.
    void SetRingMinutes(int minutes);
    int RingMinutes() const { return ringMinutes_; }
    // Where the rings that ran out are noted for the next start's missed list.
    void SetUnansweredNote(std::string path);
    const QTimer& RingOut() const { return ringOut_; }
    // The ring ran out (RingOut fired): its sound stops, it counts as
    // unanswered, and what fell due during it rings in turn.
    void RingRanOut();

signals:
    // A new next alarm was chosen; quietly: not after something the user did.
    void Chosen(bool quietly);
    // The alarm is about to ring: the sound it takes is loaded now.
    void AboutToRing();
    // The alarm rings; its sound has started.
    void RingStarted();
    // Alarms that fell due while the program did not see them.
    void Missed(const std::vector<tindra::Occurrence>& missed);
    // A ring ran out with no one there to answer it.
    void Unanswered(const tindra::Occurrence& alarm);

private:
    enum class Late
    {
        Rings,
        Reported,
    };
    void ChooseWith(Late late);
    // Rings the alarm the last choice saw late, once the event loop runs.
    void RingLate();
    void Ring();
    // What rang or was reported over the last minute, which a look at the
    // sources then must not take for an alarm seen late.
    void Remember(const Occurrence& o);
    bool DealtWith(const Occurrence& o) const;
    // Every alarm due after the one that rang, up to now, in ringing order.
    std::vector<Occurrence> DueAfterRung() const;

    AlarmScheduler& scheduler_;
    Ringer& ringer_;
    AlarmSources& sources_;
    const Clock& clock_;
    std::function<QString()> fallbackSound_;
    // The alarm that rings, or rang last while others may be waiting.
    struct Rung
    {
        TDateTime Due;
        AlarmId Id;
    };
    std::optional<Rung> rung_;
    // An alarm seen after its moment, about to ring.
    std::optional<Occurrence> late_;
    struct Dealt
    {
        std::string Source;
        std::string Key;
        TDateTime When;
    };
    std::vector<Dealt> dealtWith_;
    QTimer ringLate_;
    int ringMinutes_ = UntilStopped;
    QTimer ringOut_;
    std::string unansweredNote_;
};

} // namespace tindra
