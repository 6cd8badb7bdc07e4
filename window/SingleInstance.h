#pragma once
// One program per user: two would arm two timers on the same alarm file and
// ring every alarm twice. The first start holds a lock and listens; a later
// start finds the lock taken, asks the first one to open its window, and ends.

#include "Snooze.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace tindra {

class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    // key names the lock and the channel; one per user.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The key for the user running this program.
    static QString UserKey();

    // Takes the program for this user; false when a running one holds it. A lock
    // left behind by a program that died is taken over.
    bool Claim();
    // Asks the running program to open its window; false when it did not answer.
    bool HandOver(int timeoutMs = 3000) const;

    // Answers a snooze request with one line (see Snooze.h); without a handler
    // nothing rings.
    void SetSnoozeHandler(std::function<std::string(const SnoozeRequest&)> handler)
    {
        snooze_ = std::move(handler);
    }

signals:
    // A later start asked for the window.
    void OpenRequested();
    // Another writer (the command-line companion) added alarms to the file.
    void RescanRequested();

private:
    QString name_;
    QLockFile lock_;
    QLocalServer server_;
    std::function<std::string(const SnoozeRequest&)> snooze_;
};

} // namespace tindra
