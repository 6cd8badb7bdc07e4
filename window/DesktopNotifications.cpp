// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopNotifications.h"

#include "Snooze.h"
#include "SnoozeControl.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>
#include <cstring>
#include <utility>

namespace tindra {

namespace {

const QString Interface = QString::fromLatin1(DesktopNotifications::Service);

enum Urgency : uchar
{
    Normal = 1,
    Critical = 2,
};

} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus)
{
    // The server's signals go to every client; the ids tell ours apart.
    bus_.connect(Interface, QString::fromLatin1(Path), Interface, QStringLiteral("ActionInvoked"),
                 this, SLOT(ActionInvoked(uint, QString)));
    bus_.connect(Interface, QString::fromLatin1(Path), Interface, QStringLiteral("ActivationToken"),
                 this, SLOT(ActivationToken(uint, QString)));
    bus_.connect(Interface, QString::fromLatin1(Path), Interface,
                 QStringLiteral("NotificationClosed"), this, SLOT(NotificationClosed(uint, uint)));
}

DesktopNotifications::~DesktopNotifications()
{
    if (ring_.id == 0)
        return;
    // Waited for, briefly: a call left queued would leave with the program.
    QDBusMessage call = QDBusMessage::createMethodCall(
        Interface, QString::fromLatin1(Path), Interface, QStringLiteral("CloseNotification"));
    call << ring_.id;
    bus_.call(call, QDBus::Block, 1000);
}

QVariantMap DesktopNotifications::CommonHints() const
{
    return {{QStringLiteral("desktop-entry"), QString::fromLatin1(DesktopEntry)}};
}

// A server that reads markup in the body would take a message's "<" or "&" for it.
QString DesktopNotifications::Body(const QString& text) const
{
    return bodyMarkup_ ? text.toHtmlEscaped() : text;
}

void DesktopNotifications::ShowRing(const QString& message)
{
    // The alarm timer may fire again before the ring has settled: the same ring
    // is not announced twice.
    if (ring_.wanted && ringMessage_ == message)
        return;
    ringMessage_ = message;
    Request request;
    request.summary = tr("Alarm");
    request.body = message;
    // The default action is a click on the notification itself.
    request.actions = {QString::fromLatin1(OpenKey),   tr("Open"),
                       QString::fromLatin1(StopKey),   tr("Stop"),
                       QString::fromLatin1(SnoozeKey), tr("Snooze")};
    // As many as the server shows; the others are only left out.
    for (const int minutes : SnoozeChoices)
        request.actions << QString::fromLatin1(SnoozeForKey) + QString::number(minutes)
                        << SnoozeChoiceText(minutes);
    request.hints = CommonHints();
    request.hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(Critical)));
    // It stays after an action is chosen, until the ring ends and closes it.
    request.hints.insert(QStringLiteral("resident"), true);
    request.timeoutMs = 0; // until closed
    Send(ring_, std::move(request));
}

void DesktopNotifications::CloseRing()
{
    Close(ring_);
}

void DesktopNotifications::CloseCountdown()
{
    Close(countdown_);
}

void DesktopNotifications::ShowUnanswered(const QString& message)
{
    Request request;
    request.summary = tr("Alarm Not Answered");
    request.body = message.isEmpty() ? tr("An alarm rang and no one stopped it.") : message;
    request.hints = CommonHints();
    request.hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(Critical)));
    request.timeoutMs = 0; // until the user closes it
    // A slot of its own: no later notification replaces it.
    unanswered_.emplace_back();
    Send(unanswered_.back(), std::move(request));
}

void DesktopNotifications::ShowCountdown(const QString& title, const QString& text, int timeoutMs)
{
    Request request;
    request.summary = title;
    request.body = text;
    request.hints = CommonHints();
    request.hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(Normal)));
    // Out of date within the second: nothing for the desktop's history.
    request.hints.insert(QStringLiteral("transient"), true);
    request.timeoutMs = timeoutMs;
    Send(countdown_, std::move(request));
}

void DesktopNotifications::Send(Slot& slot, Request request)
{
    slot.wanted = true;
    slot.closeWanted = false;
    if (slot.pending) {
        slot.queued = std::move(request);
        return;
    }
    slot.pending = true;
    WithCapabilities([this, &slot, request = std::move(request)] { Notify(slot, request); });
}

void DesktopNotifications::Notify(Slot& slot, const Request& request)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Interface, QString::fromLatin1(Path),
                                                       Interface, QStringLiteral("Notify"));
    call << QStringLiteral("Tindra") << slot.id << QString::fromLatin1(IconName) << request.summary
         << Body(request.body) << request.actions << request.hints << request.timeoutMs;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, &slot](auto* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        slot.pending = false;
        // Without an answer the next request starts afresh.
        slot.id = reply.isValid() ? reply.value() : 0;
        if (slot.queued) {
            Request next = std::move(*slot.queued);
            slot.queued.reset();
            Send(slot, std::move(next));
        } else if (slot.closeWanted) {
            Close(slot);
        } else if (!reply.isValid()) {
            slot.wanted = false;
        }
    });
}

void DesktopNotifications::Close(Slot& slot)
{
    slot.wanted = false;
    slot.queued.reset();
    if (slot.pending) {
        slot.closeWanted = true;
        return;
    }
    slot.closeWanted = false;
    if (slot.id == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        Interface, QString::fromLatin1(Path), Interface, QStringLiteral("CloseNotification"));
    call << slot.id;
    slot.id = 0;
    bus_.asyncCall(call);
}

// Asked once, before the first notification, so that no call waits on the server.
void DesktopNotifications::WithCapabilities(std::function<void()> then)
{
    if (capabilitiesKnown_) {
        then();
        return;
    }
    waiting_.push_back(std::move(then));
    if (capabilitiesPending_)
        return;
    capabilitiesPending_ = true;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        Interface, QString::fromLatin1(Path), Interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](auto* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        capabilitiesPending_ = false;
        // A server that did not answer is asked again with the next notification.
        capabilitiesKnown_ = reply.isValid();
        bodyMarkup_ = reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
        std::vector<std::function<void()>> ready;
        ready.swap(waiting_);
        for (auto& run : ready)
            run();
    });
}

void DesktopNotifications::ActionInvoked(uint id, const QString& key)
{
    if (id == 0 || id != ring_.id)
        return;
    if (key == QLatin1String(StopKey))
        emit StopRequested();
    else if (key == QLatin1String(SnoozeKey))
        emit SnoozeRequested();
    else if (key == QLatin1String(OpenKey))
        emit OpenRequested(std::exchange(activationToken_, QString()));
    else if (key.startsWith(QLatin1String(SnoozeForKey))) {
        bool number = false;
        const int minutes = key.mid(int(std::strlen(SnoozeForKey))).toInt(&number);
        if (number &&
            std::find(SnoozeChoices.begin(), SnoozeChoices.end(), minutes) != SnoozeChoices.end())
            emit SnoozeForRequested(minutes);
    }
    activationToken_.clear();
}

void DesktopNotifications::ActivationToken(uint id, const QString& token)
{
    if (id != 0 && id == ring_.id)
        activationToken_ = token;
}

void DesktopNotifications::NotificationClosed(uint id, uint)
{
    if (id == 0)
        return;
    for (Slot* slot : {&ring_, &countdown_}) {
        if (slot->id != id)
            continue;
        slot->id = 0;
        if (!slot->pending)
            slot->wanted = false;
    }
    std::erase_if(unanswered_, [id](const Slot& s) { return s.id == id && !s.pending; });
}

} // namespace tindra
