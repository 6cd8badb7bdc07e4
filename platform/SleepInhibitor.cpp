// SPDX-License-Identifier: GPL-3.0-or-later
#include "SleepInhibitor.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tindra {

// Takes and returns logind's sleep lock without blocking the event loop. Take records the wish and
// sends one request, Answered stores a descriptor from the reply if the lock is still wanted, and
// Release closes it. The wish, the pending request and the held descriptor are tracked apart, so
// Take and Release may come in any order while a reply is on its way.
SleepInhibitor::SleepInhibitor(std::function<QDBusConnection()> bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus))
{}

SleepInhibitor::~SleepInhibitor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void SleepInhibitor::Take()
{
    if (wanted_)
        return;
    wanted_ = true;
    // After Take, Release and Take again during one request, the pending reply serves the second
    // Take, so no second lock is asked for.
    if (fd_ >= 0 || asking_)
        return;
    const QDBusConnection bus = bus_();
    if (!bus.isConnected()) {
        const QString why =
            bus.lastError().isValid() ? bus.lastError().message() : tr("no system bus");
        // Goes through Answered like a refused request, so both are recorded and warned of in one
        // place. The wish stays set: another Take asks again only after a Release.
        Answered(QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, why)));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QString::fromLatin1(Who) << tr(Why)
         << QStringLiteral("block");
    // Asynchronous: logind may take its time, and an alarm rings meanwhile.
    asking_ = true;
    // As a child of this object the watcher dies with it, so no reply reaches a destroyed
    // inhibitor.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        Answered(*w);
        w->deleteLater();
    });
}

void SleepInhibitor::Release()
{
    wanted_ = false;
    if (fd_ < 0)
        return;
    ::close(fd_);
    // Cleared before the signal, so a slot that calls Held() sees false.
    fd_ = -1;
    emit HeldChanged(false);
}

void SleepInhibitor::Answered(const QDBusPendingCall& call)
{
    asking_ = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply(call);
    if (reply.isError() || !reply.value().isValid()) {
        // Once: a machine without logind would say it before every alarm.
        const QString why =
            reply.isError() ? reply.error().message() : tr("no descriptor came back");
        if (problem_.isEmpty())
            qWarning("%s", qUtf8Printable(tr("Tindra cannot keep the computer from sleeping while "
                                             "an alarm rings (%1); the alarm rings all the same.")
                                              .arg(why)));
        problem_ = why;
        return;
    }
    // Our own copy: the reply's goes with the reply.
    const int fd = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (!wanted_) {
        ::close(fd); // released while it was on its way
        return;
    }
    fd_ = fd;
    emit HeldChanged(true);
}

} // namespace tindra
