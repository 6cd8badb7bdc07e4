// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One program per user: two would arm two timers on the same alarm file and
// ring every alarm twice. The first start holds a lock and listens; a later
// start finds the lock taken, asks the first one to open its window, and ends.
// Never none, though: when the lock or the socket cannot be made, the program
// runs without them rather than not at all.

#include "LocalChannel.h"
#include "PlatformFile.h"
#include "Snooze.h"
#include "Wake.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;

namespace tindra {

class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // key names the lock and the channel; one per user. A key that is a bare name
    // puts both in the temporary folder.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The key for the user running this program, in the user's runtime folder.
    static QString UserKey();

    // Takes the program for this user; false only when a running one holds it.
    // The lock is the system's on an open file, so it ends with its holder
    // however that ends, and is taken at once, with nothing written. A lock or socket
    // that cannot be made leaves Problem saying why, and still gives true.
    bool Claim();
    // Empty when this program holds the lock and listens.
    const QString& Problem() const { return problem_; }
    // Asks the running program to open its window; false when it did not answer.
    bool HandOver(int timeoutMs = 3000) const;

    // Answers a snooze request with one line (see Snooze.h); without a handler
    // nothing rings.
    void SetSnoozeHandler(std::function<std::string(const SnoozeRequest&)> handler)
    {
        snooze_ = std::move(handler);
    }

    // What one account's callers can hold of the program: this many open
    // connections (the oldest idle one goes when another comes), and this long to
    // send each whole line.
    std::size_t MaxCallers() const { return maxCallers_; }
    static constexpr int LineDeadlineMs = 2000;
    // Answers the wake request with one line (see Wake.h).
    void SetWakeStatusHandler(std::function<std::string()> handler) { wake_ = std::move(handler); }
    // Answers a sync request (see UserChannel.h) with one line; it must start
    // the syncs and return, never wait for a server.
    void SetSyncHandler(std::function<std::string(const std::string& calendar)> handler)
    {
        sync_ = std::move(handler);
    }

signals:
    // A later start asked for the window.
    void OpenRequested();
    // Another writer (the command-line companion) added alarms to the file.
    void RescanRequested();

private:
    struct Caller
    {
        ChannelSocket socket;
        std::string pending; // the start of a line still to come
        QDeadlineTimer deadline{LineDeadlineMs};
        bool answering = false; // its request is being acted on
    };
    void AcceptCallers();
    void AdmitCaller(ChannelSocket socket);
    bool HangUpOldestIdle();
    void ReadFrom(QSocketNotifier* notifier);
    void Answer(const std::string& line, QSocketNotifier* notifier);
    void HangUp(QSocketNotifier* notifier);
    void HangUpLate();

    QString name_;
    QString problem_;
    QString lockPath_;
    PlatformFile lock_;
    ChannelListener listener_;
    std::unique_ptr<QSocketNotifier> listening_;
    std::map<QSocketNotifier*, Caller> callers_;
    std::size_t maxCallers_;
    QTimer lateCallers_;
    std::function<std::string(const SnoozeRequest&)> snooze_;
    std::function<std::string()> wake_;
    std::function<std::string(const std::string&)> sync_;
};

} // namespace tindra
