#include "SingleInstance.h"

#include "UserChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

namespace tindra {

namespace {

QByteArray Request(std::string_view request)
{
    return QByteArray(request.data(), static_cast<qsizetype>(request.size()));
}

QString LockProblem(const QLockFile& lock, const QString& path)
{
    const QString reason = lock.error() == QLockFile::PermissionError
                               ? QStringLiteral("permission denied")
                               : QStringLiteral("its folder is missing or cannot be written");
    return QStringLiteral("Cannot make the lock \"%1\": %2").arg(path, reason);
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), name_(key), lock_(QDir::temp().filePath(key + QStringLiteral(".lock")))
{
    lock_.setStaleLockTime(0); // only a dead owner makes a lock stale
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine();
                    if (line == Request(OpenRequest))
                        emit OpenRequested();
                    else if (line == Request(RescanRequest))
                        emit RescanRequested();
                    else if (const auto snooze = ParseSnoozeRequest(line.toStdString()))
                        socket->write(QByteArray::fromStdString(snooze->BadMinutes ? BadMinutesReply
                                                                : snooze_ ? snooze_(*snooze)
                                                                          : NotRingingReply));
                }
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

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
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_))
        problem_ = QStringLiteral("Cannot listen on \"%1\": %2").arg(name_, server_.errorString());
    return true;
}

bool SingleInstance::HandOver(int timeoutMs) const
{
    // The running program may still be starting: try until the deadline.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(
                static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(Request(OpenRequest));
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace tindra
