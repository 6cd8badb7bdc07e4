// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "QtConversions.h"
#include "UserChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace tindra {

namespace {

// No request of ours is longer: a caller that sends more without a line end is
// not one of ours.
constexpr std::size_t LongestRequest = 4096;
// Requests acted on for one caller before the others have their turn.
constexpr int RequestsPerTurn = 16;
// When not even the reserve descriptor can be had, accepting rests this long.
constexpr int StarvedPauseMs = 500;
// How often callers are checked against their deadline while any are connected.
constexpr int DeadlineCheckMs = 250;

// Our callers connect, send one line and go: a few connections at a time is
// plenty, and far fewer than the descriptors the rest of the program needs.
std::size_t CallerCap()
{
    const std::size_t limit = OpenFileLimit();
    return limit == 0 ? 64 : std::clamp<std::size_t>(limit / 8, 4, 64);
}

QString LockProblem(int error, const QString& path)
{
    const QString reason =
        error == EACCES || error == EPERM || error == EROFS
            ? QCoreApplication::translate("SingleInstance", "permission denied")
            : QCoreApplication::translate("SingleInstance",
                                          "its folder is missing or cannot be written");
    return QCoreApplication::translate("SingleInstance", "Cannot make the lock \"%1\": %2")
        .arg(path, reason);
}

std::string ChannelPath(const QString& key)
{
    return FilePath(QDir::temp().filePath(key));
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), name_(key), lockPath_(QDir::temp().filePath(key + QStringLiteral(".lock"))),
      maxCallers_(CallerCap())
{
    lateCallers_.setInterval(DeadlineCheckMs);
    connect(&lateCallers_, &QTimer::timeout, this, &SingleInstance::HangUpLate);
}

SingleInstance::~SingleInstance()
{
    for (auto& [notifier, caller] : callers_)
        delete notifier;
    if (listener_.Valid())
        RemoveChannel(ChannelPath(name_));
}

QString SingleInstance::UserKey()
{
    return FromFilePath(UserChannelPath());
}

bool SingleInstance::Claim()
{
    int error = lock_.Open(FilePath(lockPath_), PlatformFile::Mode::ReadWriteCreate);
    if (error == 0)
        error = lock_.TryLockExclusive();
    if (error == EWOULDBLOCK)
        return false;
    if (error != 0) {
        lock_.Close();
        // Without the lock a socket of that name may be another program's: leave it.
        problem_ = LockProblem(error, lockPath_);
        return true;
    }
    // Holding the lock, any channel of that name is a leftover of a program that died.
    std::string reason;
    listener_ = ListenOnChannel(ChannelPath(name_), reason);
    if (!listener_.Valid()) {
        problem_ = tr("Cannot listen on \"%1\": %2").arg(name_, QString::fromStdString(reason));
        return true;
    }
    listening_ = std::make_unique<QSocketNotifier>(static_cast<qintptr>(listener_.Handle()),
                                                   QSocketNotifier::Read);
    connect(listening_.get(), &QSocketNotifier::activated, this, &SingleInstance::AcceptCallers);
    return true;
}

void SingleInstance::AcceptCallers()
{
    for (;;) {
        if (ChannelSocket socket = listener_.Accept(); socket.Valid()) {
            AdmitCaller(std::move(socket));
            continue;
        }
        if (!listener_.Full())
            return;
        // No descriptor for the caller: an idle one makes room, else the caller
        // is turned away rather than left to wake us again and again.
        if (HangUpOldestIdle() || listener_.TurnAway())
            continue;
        listening_->setEnabled(false);
        QTimer::singleShot(StarvedPauseMs, this, [this] { listening_->setEnabled(true); });
        return;
    }
}

bool SingleInstance::HangUpOldestIdle()
{
    // The idle caller that has had longest to send its line.
    auto oldest = callers_.end();
    for (auto it = callers_.begin(); it != callers_.end(); ++it) {
        if (!it->second.answering &&
            (oldest == callers_.end() || it->second.deadline < oldest->second.deadline))
            oldest = it;
    }
    if (oldest == callers_.end())
        return false;
    HangUp(oldest->first);
    return true;
}

void SingleInstance::AdmitCaller(ChannelSocket socket)
{
    // When all are being answered, the newcomer is the one hung up on.
    if (callers_.size() >= maxCallers_ && !HangUpOldestIdle())
        return;
    auto* notifier =
        new QSocketNotifier(static_cast<qintptr>(socket.Handle()), QSocketNotifier::Read);
    callers_.emplace(notifier,
                     Caller{std::move(socket), {}, QDeadlineTimer(LineDeadlineMs), false});
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] { ReadFrom(notifier); });
    if (!lateCallers_.isActive())
        lateCallers_.start();
}

void SingleInstance::ReadFrom(QSocketNotifier* notifier)
{
    for (int answered = 0;;) {
        // A request may open a window and run its own event loop, in which this
        // caller can be heard from again or hung up on: find it anew each time.
        const auto it = callers_.find(notifier);
        if (it == callers_.end())
            return;
        Caller& caller = it->second;
        if (caller.pending.find(ChannelLineEnd) != std::string::npos) {
            if (answered == RequestsPerTurn) {
                // The rest may already be read: come back to them after the others.
                QTimer::singleShot(0, this, [this, notifier] { ReadFrom(notifier); });
                return;
            }
            const std::string line = *TakeChannelLine(caller.pending);
            caller.deadline = QDeadlineTimer(LineDeadlineMs); // the next line's
            Answer(line, notifier);
            ++answered;
            continue;
        }
        if (caller.pending.size() > LongestRequest) {
            HangUp(notifier);
            return;
        }
        const ChannelSocket::Received got = caller.socket.Receive(caller.pending);
        if (got == ChannelSocket::Received::Closed)
            HangUp(notifier);
        if (got != ChannelSocket::Received::Data)
            return;
    }
}

void SingleInstance::Answer(const std::string& line, QSocketNotifier* notifier)
{
    callers_.at(notifier).answering = true;
    const auto done = [this, notifier]() -> Caller* {
        const auto it = callers_.find(notifier);
        if (it == callers_.end())
            return nullptr;
        it->second.answering = false;
        return &it->second;
    };
    std::string reply;
    try {
        if (line == OpenRequest)
            emit OpenRequested();
        else if (line == RescanRequest)
            emit RescanRequested();
        else if (line == WakeRequest)
            reply = wake_ ? wake_()
                          : WakeStatusReply(
                                {WakeState::NoHelper, 0, 0, tr("not built in").toStdString()});
        else if (const auto calendar = ParseSyncRequest(line))
            reply = sync_ ? sync_(*calendar) : std::string(NoServerCalendarReply);
        else if (const auto snooze = ParseSnoozeRequest(line))
            reply = snooze->BadMinutes ? std::string(BadMinutesReply)
                    : snooze_          ? snooze_(*snooze)
                                       : std::string(NotRingingReply);
    } catch (...) {
        done();
        throw;
    }
    Caller* caller = done();
    if (caller != nullptr && !reply.empty() && !caller->socket.Send(reply))
        HangUp(notifier);
}

void SingleInstance::HangUp(QSocketNotifier* notifier)
{
    const auto it = callers_.find(notifier);
    if (it == callers_.end())
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    callers_.erase(it);
    if (callers_.empty())
        lateCallers_.stop();
}

void SingleInstance::HangUpLate()
{
    std::vector<QSocketNotifier*> late;
    for (const auto& [notifier, caller] : callers_) {
        if (!caller.answering && caller.deadline.hasExpired())
            late.push_back(notifier);
    }
    for (QSocketNotifier* notifier : late)
        HangUp(notifier);
}

bool SingleInstance::HandOver(int timeoutMs) const
{
    // The running program may still be starting: try until the deadline.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (const ChannelSocket channel = ConnectToChannel(ChannelPath(name_)); channel.Valid())
            return channel.Send(OpenRequest);
        QThread::msleep(50);
    }
    return false;
}

} // namespace tindra
