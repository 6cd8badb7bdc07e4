// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tindra {

SourceWatcher::SourceWatcher(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &SourceWatcher::CheckNow);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
}

void SourceWatcher::Watch(const std::vector<std::string>& paths)
{
    paths_.clear();
    for (const std::string& p : paths)
        paths_ << QFile::decodeName(QByteArray::fromStdString(p));
    Rewatch();
    stamps_ = Stamps();
}

void SourceWatcher::Rewatch()
{
    // Added afresh each time: a path whose file or folder was replaced still
    // names the old one in the watcher.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    QStringList wanted;
    for (const QString& path : std::as_const(paths_)) {
        const QString folder = QFileInfo(path).absolutePath();
        for (const QString& each : {path, folder, QFileInfo(folder).absolutePath()})
            if (!wanted.contains(each) && QFileInfo::exists(each))
                wanted << each;
    }
    if (!wanted.isEmpty())
        watcher_.addPaths(wanted);
}

void SourceWatcher::CheckNow()
{
    Rewatch();
    QStringList now = Stamps();
    if (now == stamps_)
        return;
    stamps_ = std::move(now);
    emit Changed();
}

QStringList SourceWatcher::Stamps() const
{
    QStringList stamps;
    for (const QString& path : paths_)
        stamps << Stamp(path);
    return stamps;
}

QString SourceWatcher::Stamp(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("-");
    // The file's identity, size and both times, to the nanosecond: a rename
    // over it, a write in place and a change of its mode all show.
    QString stamp = QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
                        .arg(st.st_dev)
                        .arg(st.st_ino)
                        .arg(st.st_size)
                        .arg(st.st_mtim.tv_sec)
                        .arg(st.st_mtim.tv_nsec)
                        .arg(st.st_ctim.tv_sec)
                        .arg(st.st_ctim.tv_nsec);
    if (S_ISDIR(st.st_mode)) {
        // A folder of items changes with any of them.
        for (const QString& name :
             QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            stamp += QLatin1Char('/') + name + QLatin1Char('=') + Stamp(path + '/' + name);
    }
    return stamp;
}

} // namespace tindra
