// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bus of the test's own standing in for the system bus, with the stand-in
// for logind on it (LogindStandIn.cpp), whose lines the test reads.

#include <QProcess>
#include <QStringList>
#include <QTest>

class PrivateSystemBus
{
public:
    PrivateSystemBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForReadyRead(10'000))
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
    ~PrivateSystemBus()
    {
        for (QProcess* p : {&logind_, &daemon_}) {
            p->kill();
            p->waitForFinished();
        }
    }
    const QString& Address() const { return address_; }

    // Starts the stand-in; true once it owns its name.
    bool StartLogind()
    {
        logind_.start(QStringLiteral(LOGIND_STAND_IN), {address_});
        return NextLine() == QStringLiteral("ready");
    }
    // Its next line, waiting for it (the event loop runs meanwhile); empty when
    // none comes within the deadline.
    QString NextLine(int deadlineMs = 10'000)
    {
        if (!QTest::qWaitFor([this] { return logind_.canReadLine(); }, deadlineMs))
            return {};
        return logind_.canReadLine() ? QString::fromUtf8(logind_.readLine().trimmed()) : QString();
    }

private:
    QProcess daemon_;
    QProcess logind_;
    QString address_;
};
