// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's notifications (org.freedesktop.Notifications on the session
// bus): the ringing alarm's notification, with Stop and Snooze, which reaches
// the person on a locked screen or another workspace; and the countdown, which
// on a StatusNotifier tray goes here rather than through the tray.
//
// Every call is asynchronous: a slow or missing server never holds up a ring.
// Without a server nothing shows and nothing else changes.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <list>
#include <optional>
#include <vector>

class QDBusMessage;

namespace tindra {

class DesktopNotifications final : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* Service = "org.freedesktop.Notifications";
    static constexpr const char* Path = "/org/freedesktop/Notifications";
    // The icon and the desktop entry the package installs, so that the desktop
    // ties every notification to the program.
    static constexpr const char* IconName = "tindra";
    static constexpr const char* DesktopEntry = "tindra";
    // The keys of the ring's actions.
    static constexpr const char* StopKey = "stop";
    static constexpr const char* SnoozeKey = "snooze";
    static constexpr const char* OpenKey = "default";
    // Followed by the minutes: "snooze-15".
    static constexpr const char* SnoozeForKey = "snooze-";

    explicit DesktopNotifications(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);
    // A program that ends during a ring takes the ring's notification with it.
    ~DesktopNotifications() override;

    // The ring's notification: critical, resident, never expiring, with the
    // actions Stop and Snooze; a click on it opens the ringing window. Another
    // ring's replaces it; the same ring's again changes nothing.
    void ShowRing(const QString& message);
    // Closes the ring's notification; nothing when none shows.
    void CloseRing();
    // A ring that ran out unanswered: a notification of its own that stays
    // until the user closes it, each such ring adding its own.
    void ShowUnanswered(const QString& message);
    bool UnansweredShown() const { return !unanswered_.empty(); }
    // The countdown, replacing the countdown shown before.
    void ShowCountdown(const QString& title, const QString& text, int timeoutMs);
    // Closes the countdown; nothing when none shows.
    void CloseCountdown();

    // What the server was last asked to show for each (tests and the tray read it).
    bool RingShown() const { return ring_.wanted; }
    bool CountdownShown() const { return countdown_.wanted; }
    // The server's id of the ring's notification; 0 until it has answered.
    uint RingId() const { return ring_.id; }

signals:
    void StopRequested();
    void SnoozeRequested();
    void SnoozeForRequested(int minutes);
    // With the token a Wayland compositor activates the window by, when the server gave one.
    void OpenRequested(const QString& activationToken);

private slots:
    void ActionInvoked(uint id, const QString& key);
    void ActivationToken(uint id, const QString& token);
    void NotificationClosed(uint id, uint reason);

private:
    struct Request
    {
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeoutMs = -1;
    };
    // One notification of ours that each new one replaces. Requests made while
    // the server has not yet answered with the id wait for it, so that quick
    // repeats replace rather than pile up.
    struct Slot
    {
        uint id = 0;
        bool pending = false;
        std::optional<Request> queued;
        bool closeWanted = false;
        bool wanted = false; // shown, or on its way
    };

    void Send(Slot& slot, Request request);
    void Close(Slot& slot);
    void Notify(Slot& slot, const Request& request);
    void WithCapabilities(std::function<void()> then);
    QString Body(const QString& text) const;
    QVariantMap CommonHints() const;

    QDBusConnection bus_;
    Slot ring_;
    QString ringMessage_;
    // Sent by the server just before the action it goes with.
    QString activationToken_;
    Slot countdown_;
    std::list<Slot> unanswered_;
    bool capabilitiesKnown_ = false;
    bool capabilitiesPending_ = false;
    bool bodyMarkup_ = false;
    std::vector<std::function<void()>> waiting_;
};

} // namespace tindra
