// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingSequence.h"

#include "HandledMark.h"

#include <algorithm>
#include <chrono>

namespace tindra {

RingSequence::RingSequence(AlarmScheduler& scheduler, Ringer& ringer, AlarmSources& sources,
                           const Clock& clock, std::function<QString()> fallbackSound,
                           QObject* parent)
    : QObject(parent), scheduler_(scheduler), ringer_(ringer), sources_(sources), clock_(clock),
      fallbackSound_(std::move(fallbackSound))
{
    // Apart from Timer1, which keeps counting for what lies ahead; a ring that
    // starts meanwhile takes the late alarm in turn.
    ringLate_.setSingleShot(true);
    ringLate_.setInterval(0);
    connect(&ringLate_, &QTimer::timeout, this, &RingSequence::RingLate);
    ringOut_.setSingleShot(true);
    connect(&ringOut_, &QTimer::timeout, this, &RingSequence::RingRanOut);
}

void RingSequence::SetRingMinutes(int minutes)
{
    ringMinutes_ = minutes;
}

void RingSequence::SetUnansweredNote(std::string path)
{
    unansweredNote_ = std::move(path);
}

void RingSequence::RingRanOut()
{
    if (!Ringing())
        return;
    const Occurrence alarm = Current();
    // It rang, so the mark may pass it; the note keeps it for the next start.
    if (!unansweredNote_.empty())
        NoteUnanswered(unansweredNote_, rung_ ? rung_->Due : alarm.When);
    EndRing();
    emit Unanswered(alarm);
    RingNext();
}

void RingSequence::StartUp()
{
    const std::optional<TDateTime> mark = scheduler_.HandledMark();
    ChooseWith(Late::Reported);
    // The rings that ran out unanswered last time, as their sources hold them now.
    if (unansweredNote_.empty())
        return;
    std::vector<Occurrence> unanswered;
    for (const TDateTime t : TakeUnanswered(unansweredNote_)) {
        try {
            for (Occurrence& o : sources_.Between(IncMilliSecond(t, -1), t))
                // One after the mark is listed missed by the choice already.
                if (ToMs(o.When) == ToMs(t) && (!mark || !EarlierThan(*mark, t)))
                    unanswered.push_back(std::move(o));
        } catch (const std::exception&) {
            // A source that cannot be read lists nothing; the alarms still ring.
        }
    }
    if (!unanswered.empty())
        emit Missed(unanswered);
}

void RingSequence::Choose()
{
    ChooseWith(Late::Rings);
}

void RingSequence::ChooseWith(Late late)
{
    scheduler_.Scan();
    const TDateTime now = clock_.Now();
    const TDateTime lateFrom = IncMilliSecond(now, -LateRingMs);
    std::erase_if(dealtWith_, [&](const Dealt& d) { return EarlierThan(d.When, lateFrom); });
    const std::optional<TDateTime> mark = scheduler_.HandledMark();
    // Since the mark, and over the last minute too: an alarm that arrives
    // late (a sync landing after its moment) may lie before the mark.
    const TDateTime from = mark && EarlierThan(*mark, lateFrom) ? *mark : lateFrom;
    std::vector<Occurrence> seen;
    try {
        seen = sources_.Between(from, now);
    } catch (const std::exception&) {
        // The choice has just read the same sources: what it did not throw
        // for, this does not either; nothing unseen is lost by waiting.
        return;
    }
    std::vector<Occurrence> missed;
    std::optional<Occurrence> rings;
    for (const Occurrence& o : seen) {
        if (DealtWith(o))
            continue;
        const bool sinceMark = mark && EarlierThan(*mark, o.When);
        const bool recent = !EarlierThan(o.When, lateFrom);
        if (late == Late::Reported) {
            // At start what fell due since the last run is listed; the minute
            // before the start is no news to a later look either.
            if (sinceMark)
                missed.push_back(o);
            else if (recent)
                Remember(o);
        } else if (recent) {
            // The earliest rings at once, the others in turn after it.
            if (!rings)
                rings = o;
        } else if (sinceMark) {
            missed.push_back(o);
        }
    }
    TDateTime upTo = now;
    if (rings) {
        late_ = *rings;
        if (mark && EarlierThan(*mark, rings->When))
            upTo = IncMilliSecond(rings->When, -1);
        else if (mark)
            upTo = *mark;
        ringLate_.start();
    }
    for (const Occurrence& o : missed)
        Remember(o);
    if (!missed.empty())
        emit Missed(missed);
    scheduler_.MarkHandled(upTo);
}

void RingSequence::Remember(const Occurrence& o)
{
    dealtWith_.push_back({o.Id.Source, o.Id.Key, o.When});
}

// Known by source, key and moment, not by place: a removal before it in its
// source moves it without making it another alarm.
bool RingSequence::DealtWith(const Occurrence& o) const
{
    return std::any_of(dealtWith_.begin(), dealtWith_.end(), [&](const Dealt& d) {
        return d.Source == o.Id.Source && d.Key == o.Id.Key && ToMs(d.When) == ToMs(o.When);
    });
}

void RingSequence::LookAgain()
{
    Choose();
    emit Chosen(true);
    Arm();
}

void RingSequence::SourcesChanged()
{
    if (!Ringing() && scheduler_.IsArmed())
        LookAgain();
}

void RingSequence::TimerFired()
{
    // What was seen late rings first; the alarm the timer was for comes after
    // it in turn.
    if (late_) {
        ringLate_.stop();
        RingLate();
        return;
    }
    // The horizon, not an alarm: nothing is due yet, so look again from here.
    if (scheduler_.AtHorizon()) {
        LookAgain();
        return;
    }
    rung_ = Rung{scheduler_.NextDue(), scheduler_.NextAlarm().Id};
    Remember(scheduler_.NextAlarm());
    MarkHandled();
    Ring();
}

void RingSequence::RingLate()
{
    if (!late_)
        return;
    // A ring that began meanwhile rings it when it ends (RingNext).
    if (Ringing())
        return;
    const Occurrence late = *late_;
    late_.reset();
    scheduler_.Take(late);
    rung_ = Rung{late.When, late.Id};
    Remember(late);
    MarkHandled();
    emit Chosen(true);
    Ring();
}

void RingSequence::Ring()
{
    emit AboutToRing();
    ringer_.Start(fallbackSound_());
    if (ringMinutes_ != UntilStopped)
        ringOut_.start(std::chrono::minutes(ringMinutes_));
    emit RingStarted();
}

void RingSequence::EndRing()
{
    ringOut_.stop();
    ringer_.Stop();
    scheduler_.Disarm();
}

std::vector<Occurrence> RingSequence::DueAfterRung() const
{
    std::vector<Occurrence> due;
    try {
        // From just before the one that rang, for alarms at the same moment
        // later in their source.
        due = sources_.Between(IncMilliSecond(rung_->Due, -1), clock_.Now());
    } catch (const std::exception&) {
        // The choice that follows says what is wrong with the source.
        return {};
    }
    // What comes after the alarm that rang, in ringing order.
    const auto rang = std::find_if(due.begin(), due.end(), [this](const Occurrence& a) {
        return ToMs(a.When) == ToMs(rung_->Due) && a.Id == rung_->Id;
    });
    if (rang != due.end())
        due.erase(due.begin(), rang + 1);
    else
        std::erase_if(due,
                      [this](const Occurrence& a) { return !EarlierThan(rung_->Due, a.When); });
    // An alarm seen late rings before ones that rang already: those do not
    // ring again after it. At the rung one's own moment its source's order holds.
    std::erase_if(due, [this](const Occurrence& a) {
        return ToMs(a.When) != ToMs(rung_->Due) && DealtWith(a);
    });
    return due;
}

void RingSequence::RingNext()
{
    // What was seen late may lie before the alarm that rang: it rings first.
    if (late_) {
        ringLate_.stop();
        RingLate();
        return;
    }
    std::vector<Occurrence> due;
    if (rung_)
        due = DueAfterRung();
    if (due.empty()) {
        rung_.reset();
        Choose();
        emit Chosen(false);
        Arm();
        return;
    }
    const Occurrence& next = due.front();
    scheduler_.Take(next);
    rung_ = Rung{next.When, next.Id};
    Remember(next);
    MarkHandled();
    emit Chosen(true);
    Ring();
}

std::optional<TDateTime> RingSequence::Snooze(int minutes)
{
    if (!Ringing())
        return std::nullopt;
    const Occurrence& ringing = Current();
    AlarmSource* source = sources_.Find(ringing.Id.Source);
    if (!source)
        throw ReadOnlySource(ringing.Id.Source);
    return source->Snooze(ringing, clock_.Now(), minutes);
}

void RingSequence::MarkHandled()
{
    const TDateTime now = clock_.Now();
    if (rung_) {
        // Alarms that fell due during a ring and have not rung yet are not handled.
        scheduler_.MarkHandled(DueAfterRung().empty() ? now : rung_->Due);
        return;
    }
    // An alarm seen late and about to ring is not handled either.
    scheduler_.MarkHandled(late_ ? IncMilliSecond(late_->When, -1) : now);
}

} // namespace tindra
