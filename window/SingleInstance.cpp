// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "UserChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <vector>

namespace tindra {

namespace {

// No request of ours is longer: a caller that sends more without a line end is
// not one of ours.
constexpr std::size_t LongestRequest = 4096;

QString LockProblem(const QLockFile& lock, const QString& path)
{
    const QString reason = lock.error() == QLockFile::PermissionError
                               ? QStringLiteral("permission denied")
                               : QStringLiteral("its folder is missing or cannot be written");
    return QStringLiteral("Cannot make the lock \"%1\": %2").arg(path, reason);
}

std::string ChannelPath(const QString& key)
{
    return QFile::encodeName(QDir::temp().filePath(key)).toStdString();
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), name_(key), lock_(QDir::temp().filePath(key + QStringLiteral(".lock")))
{
    lock_.setStaleLockTime(0); // only a dead owner makes a lock stale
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
    return QFile::decodeName(UserChannelPath().c_str());
}

bool SingleInstance::Claim()
{
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError)
            return false;
        // Without the lock a socket of that name may be another program's: leave it.
        problem_ = LockProblem(lock_, lock_.fileName());
        return true;
    }
    // Holding the lock, any channel of that name is a leftover of a program that died.
    std::string reason;
    listener_ = ListenOnChannel(ChannelPath(name_), reason);
    if (!listener_.Valid()) {
        problem_ = QStringLiteral("Cannot listen on \"%1\": %2")
                       .arg(name_, QString::fromStdString(reason));
        return true;
    }
    listening_ = std::make_unique<QSocketNotifier>(static_cast<qintptr>(listener_.Handle()),
                                                   QSocketNotifier::Read);
    connect(listening_.get(), &QSocketNotifier::activated, this, &SingleInstance::AcceptCallers);
    return true;
}

void SingleInstance::AcceptCallers()
{
    for (ChannelSocket socket; (socket = AcceptCaller(listener_)).Valid();) {
        auto* notifier =
            new QSocketNotifier(static_cast<qintptr>(socket.Handle()), QSocketNotifier::Read);
        callers_.emplace(notifier, Caller{std::move(socket), {}});
        connect(notifier, &QSocketNotifier::activated, this,
                [this, notifier] { ReadFrom(notifier); });
    }
}

void SingleInstance::ReadFrom(QSocketNotifier* notifier)
{
    const auto it = callers_.find(notifier);
    if (it == callers_.end())
        return;
    Caller& caller = it->second;
    ChannelSocket::Received got;
    while ((got = caller.socket.Receive(caller.pending)) == ChannelSocket::Received::Data) {
    }
    std::vector<std::string> lines;
    for (std::size_t nl; (nl = caller.pending.find('\n')) != std::string::npos;) {
        lines.push_back(caller.pending.substr(0, nl + 1));
        caller.pending.erase(0, nl + 1);
    }
    const bool done =
        got == ChannelSocket::Received::Closed || caller.pending.size() > LongestRequest;
    // A request may open a window and run its own event loop, in which this caller
    // can be heard from again: act on lines taken out, and find the caller anew.
    for (const std::string& line : lines) {
        const auto again = callers_.find(notifier);
        if (again == callers_.end())
            return;
        Answer(line, again->second.socket);
    }
    if (done)
        HangUp(notifier);
}

void SingleInstance::Answer(const std::string& line, const ChannelSocket& socket)
{
    if (line == OpenRequest)
        emit OpenRequested();
    else if (line == RescanRequest)
        emit RescanRequested();
    else if (const auto snooze = ParseSnoozeRequest(line))
        socket.Send(snooze->BadMinutes ? std::string(BadMinutesReply)
                    : snooze_          ? snooze_(*snooze)
                                       : std::string(NotRingingReply));
}

void SingleInstance::HangUp(QSocketNotifier* notifier)
{
    const auto it = callers_.find(notifier);
    if (it == callers_.end())
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    callers_.erase(it);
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
