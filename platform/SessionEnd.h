// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of the session as the system tells it: SIGTERM (a session manager,
// systemd, `kill`) and SIGHUP (a terminal or session that closed). Their
// default action ends the program on the spot, with nothing of its close run;
// while a SessionEnd exists they are told from the event loop instead, so that
// the program closes as it does at Exit. The handler only writes a byte to a
// pipe the event loop watches, which is all a signal handler may safely do.

#include <QObject>

class QSocketNotifier;

namespace tindra {

class SessionEnd final : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(QObject* parent = nullptr);
    // The signals' default actions come back.
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

signals:
    // Once for each signal that came, in the event loop (any loop, a dialog's too).
    void Ended(int signal);

private:
    void Read();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tindra
