// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping the computer awake while an alarm is due or rings: a laptop woken
// with its lid closed goes back to sleep about 30 seconds later, and an idle
// desktop later still. logind grants a "sleep" lock in block mode for as long
// as we hold the descriptor it hands back. Where logind or the system bus is
// absent the alarm rings all the same; that is said once.

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>
#include <functional>

namespace tindra {

class SleepInhibitor final : public QObject
{
    Q_OBJECT
public:
    // bus: the system bus (tests give a private one). Asked for at the first take.
    explicit SleepInhibitor(std::function<QDBusConnection()> bus, QObject* parent = nullptr);
    ~SleepInhibitor() override;

    // Asks for the lock, unless it is held or asked for already.
    void Take();
    // Gives the lock back, or drops the one still on its way.
    void Release();

    // Whether the lock is held now.
    bool Held() const { return fd_ >= 0; }
    // Why the last request failed, if one did.
    const QString& Problem() const { return problem_; }

    // What logind is told.
    static constexpr const char* Who = "Tindra";
    static constexpr const char* Why =
        QT_TRANSLATE_NOOP("tindra::SleepInhibitor", "An alarm is ringing");

signals:
    void HeldChanged(bool held);

private:
    void Answered(const QDBusPendingCall& call);

    std::function<QDBusConnection()> bus_;
    bool wanted_ = false;
    bool asking_ = false;
    int fd_ = -1;
    QString problem_;
};

} // namespace tindra
