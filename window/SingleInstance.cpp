#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tindra {

namespace {

const QByteArray OpenRequest = "open\n";
const QByteArray RescanRequest = "rescan\n";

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
                    if (line == OpenRequest)
                        emit OpenRequested();
                    else if (line == RescanRequest)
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
#ifdef Q_OS_UNIX
    return QStringLiteral("tindra-%1").arg(::getuid());
#else
    return QStringLiteral("tindra-") + qEnvironmentVariable("USERNAME");
#endif
}

bool SingleInstance::Claim()
{
    if (!lock_.tryLock(0))
        return false;
    // Holding the lock, any channel of that name is a leftover of a program that died.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(name_);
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
            socket.write(OpenRequest);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace tindra
