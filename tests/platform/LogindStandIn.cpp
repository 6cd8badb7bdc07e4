// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for logind, which cannot run on the test machines: on the bus whose
// address it is given, it owns org.freedesktop.login1 and answers Manager.Inhibit
// as logind does, with the writing end of a pipe that is the lock. It prints
// one line for each request ("inhibit WHAT|WHO|WHY|MODE") and one for each
// lock given back ("released WHY"), when the last copy of its end is closed.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

void Say(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

class Manager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode)
    {
        Say(QStringLiteral("inhibit %1|%2|%3|%4").arg(what, who, why, mode));
        int ends[2];
        if (pipe(ends) != 0)
            return {};
        auto* watch = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
        connect(watch, &QSocketNotifier::activated, this, [watch, why, fd = ends[0]] {
            char c;
            if (read(fd, &c, 1) > 0)
                return;
            watch->setEnabled(false);
            close(fd);
            Say(QStringLiteral("released %1").arg(why));
            watch->deleteLater();
        });
        // The reply holds its own copy: ours goes.
        QDBusUnixFileDescriptor lock(ends[1]);
        close(ends[1]);
        return lock;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: logind-stand-in BUS-ADDRESS\n");
        return 2;
    }
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("logind"));
    Manager manager;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "logind-stand-in: %s\n", qUtf8Printable(bus.lastError().message()));
        return 1;
    }
    Say(QStringLiteral("ready"));
    return QCoreApplication::exec();
}

#include "LogindStandIn.moc"
